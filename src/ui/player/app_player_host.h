#pragma once

#include "player/player_host.h"

namespace velmora {

// The player pages' host in the running program: the screensaver's busy count and the process-wide
// keep-awake service, and the program's one mini player.
class AppPlayerHost final : public PlayerHost {
public:
    void addBusy(int delta) override;
    void keepAwake(bool on) override;
    void closeMiniPlayer() override;
    bool startMiniPlayer(MiniSession session) override;
};

}  // namespace velmora
