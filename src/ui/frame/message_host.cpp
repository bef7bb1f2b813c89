/*
 * Makes the one message host on first use and never deletes it.
 */
#include "ui/frame/message_host.h"

namespace velmora {

MessageHost* MessageHost::instance()
{
    static MessageHost* host = new MessageHost;
    return host;
}

}  // namespace velmora
