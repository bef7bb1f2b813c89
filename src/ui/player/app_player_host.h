#pragma once

#include "player/player_host.h"

namespace velmora {

// The player pages' host in the running program: the screensaver's busy count and the process-wide
// keep-awake service. There is no mini player in this build yet, so there is none to close.
class AppPlayerHost final : public PlayerHost {
public:
    void addBusy(int delta) override;
    void keepAwake(bool on) override;
    void closeMiniPlayer() override {}
};

}  // namespace velmora
