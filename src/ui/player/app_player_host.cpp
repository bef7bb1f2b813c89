#include "ui/player/app_player_host.h"

#include "platform/keep_awake.h"
#include "ui/kit/screensaver.h"

namespace velmora {

void AppPlayerHost::addBusy(int delta) { Screensaver::instance()->addBusy(delta); }

void AppPlayerHost::keepAwake(bool on)
{
    if (on)
        KeepAwake::instance().acquire();
    else
        KeepAwake::instance().release();
}

}  // namespace velmora
