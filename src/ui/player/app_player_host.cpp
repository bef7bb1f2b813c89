/*
 * Passes the player pages' requests on to process-wide services, holding no state itself, so every
 * instance acts on the same screensaver, keep-awake service and mini player.
 */
#include "ui/player/app_player_host.h"

#include "platform/keep_awake.h"
#include "ui/kit/screensaver.h"
#include "ui/mini/mini_player.h"

namespace velmora {

void AppPlayerHost::addBusy(int delta) { Screensaver::instance()->addBusy(delta); }

void AppPlayerHost::keepAwake(bool on)
{
    if (on)
        KeepAwake::instance().acquire();
    else
        KeepAwake::instance().release();
}

void AppPlayerHost::closeMiniPlayer() { MiniPlayer::instance()->close(); }

bool AppPlayerHost::startMiniPlayer(MiniSession session)
{
    MiniPlayer::instance()->start(std::move(session));
    return true;
}

}  // namespace velmora
