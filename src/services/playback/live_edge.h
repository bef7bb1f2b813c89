#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

namespace velmora {

// How far a live picture is behind live, and the debounce of relative seeks.

// The first position above zero after a channel change, and the wall-clock time it arrived.
struct LiveAnchor {
    qint64 positionMs = 0;
    qint64 wallMs = 0;
};

// The picture counts as behind live from this far back.
inline constexpr qint64 kBehindLiveMs = 2000;
// A rewind is checked this long after its seek.
inline constexpr int kRewindCheckMs = 500;
// A seek less than this long after the last carried-out one is dropped.
inline constexpr qint64 kSeekDebounceMs = 160;

// anchor position + (now - anchor time) - position, never below zero; zero without an anchor.
qint64 behindLiveMs(const std::optional<LiveAnchor>& anchor, qint64 nowMs, qint64 positionMs);

// A duration as the player shows it: "h:mm:ss" from an hour on ("1:05:00"), otherwise "mm:ss" ("00:05").
// Negative durations show their amount after a minus sign.
QString fmtDuration(qint64 ms);

// Whether a rewind from `beforeMs` reached back: the position is now more than a second earlier.
bool rewindReachedBack(qint64 beforeMs, qint64 afterMs);

// Whether a relative seek at `nowMs` is carried out; when it is, it becomes the last carried-out seek.
class SeekDebounce {
public:
    bool allow(qint64 nowMs);

private:
    std::optional<qint64> m_last;
};

}  // namespace velmora
