#pragma once

#include "player/mini_session.h"

namespace velmora {

// What a player page asks of the program around it while it is up: the screensaver's busy counter, the
// display kept awake, and the mini player closed when a new stream starts. Every call may do nothing.
class PlayerHost {
public:
    virtual ~PlayerHost() = default;
    // Adds to (1) or takes from (-1) the count of players that keep the screensaver away.
    virtual void addBusy(int delta) {}
    // Keeps the display awake, or lets it sleep again; failures are the host's to swallow.
    virtual void keepAwake(bool on) {}
    // Closes a running mini player: a page that opens its own stream replaces it.
    virtual void closeMiniPlayer() {}
    // Hands the page's running engine to the mini player, which keeps it playing. False when there is no
    // mini player to take it: the page then keeps (and later disposes) its engine.
    virtual bool startMiniPlayer(MiniSession session) { return false; }
};

}  // namespace velmora
