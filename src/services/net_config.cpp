/*
 * Builds the header list from one shared, process-wide user agent string.
 */
#include "services/net_config.h"

namespace velmora {

QString NetConfig::userAgent;

Headers NetConfig::headers()
{
    if (userAgent.isEmpty())
        return {};
    return {{QStringLiteral("User-Agent"), userAgent}};
}

}  // namespace velmora
