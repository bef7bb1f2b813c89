#pragma once

#include <QString>

namespace velmora {

// What the full-screen player does with a key. `ignored` passes the key on to the focused control's own
// handling (moving the focus between the overlay's buttons, activating one); `swallowed` keeps it and does
// nothing; every other action keeps the key.
enum class PlayerKeyAction {
    ignored,
    swallowed,
    back,               // leave the page, or hide the controls while they are shown
    togglePlay,
    zapNext,
    zapPrevious,
    seekForwardTrack,   // the media track keys on items that are not live: 30 s
    seekBackTrack,
    typeDigit,
    commitTyped,
    goLast,
    toggleFavorite,
    channelMenu,
    minimize,
    pickChannel,
    skip,
    restartHide,        // the controls are shown: the key goes on to them, the hide timer restarts
    playPauseAndShow,   // controls hidden: toggle play and pause and show the controls
    forward,            // live: towards live by the seek step; otherwise seek forward by it
    rewind,             // live: back in the live stream by the seek step; otherwise seek back by it
    showControls,
};

// What the page knows when a key arrives.
struct PlayerKeyContext {
    int queueCount = 0;  // 0 without a queue
    bool typedPending = false;
    bool live = false;
    bool controlsVisible = false;
    bool skipOffered = false;
};

// The key table of the full-screen player, for a key press or a key repeat (`autoRepeat`). `label` is the
// text the key types. Held keys repeat only for the arrows and the media track keys; other repeats are
// swallowed. Up is the next channel here.
PlayerKeyAction playerKeyAction(int qtKey, const QString& label, bool autoRepeat, const PlayerKeyContext& context);

}  // namespace velmora
