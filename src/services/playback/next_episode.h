#pragma once

#include "models/media_item.h"

#include <QList>
#include <optional>

namespace velmora {

// The episode after the current item in the series' list: the entry right after the first one with the
// item's key. None without a list, for the last episode and for an item that is not in the list.
std::optional<MediaItem> nextEpisodeAfter(const std::optional<QList<MediaItem>>& episodes, const MediaItem& current);

// The countdown of an up-next offer, the same on every player page: it starts at 10 and steps down once a
// second; the step after 1 plays the next episode. The page keeps the offered episode and the timer; this
// keeps the count.
class UpNextCountdown {
public:
    static constexpr int kSeconds = 10;
    static constexpr int kStepMs = 1000;

    enum class Step {
        idle,     // nothing offered (a stray tick)
        counted,  // one second less on the card
        play,     // the count ran out: play the next episode now
    };

    void start() { m_left = kSeconds; }
    void cancel() { m_left = 0; }
    // One second passed.
    Step tick();
    bool running() const { return m_left > 0; }
    // The seconds the card shows, 0 while nothing is offered.
    int left() const { return m_left; }

private:
    int m_left = 0;
};

}  // namespace velmora
