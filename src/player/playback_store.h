#pragma once

#include "models/intro_window.h"
#include "models/media_item.h"
#include "services/guide/xmltv.h"

#include <QCoroTask>
#include <QHash>
#include <QSet>
#include <QList>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>

namespace velmora {

// What the players and item routing ask of the application state: resume points and durations, watched
// marks, the recently watched list, and the provider's short guide and archive addresses of a channel.
// The application state implements it.
class PlaybackStore {
public:
    virtual ~PlaybackStore() = default;

    // Ignored for live items and for durations under 60 whole seconds. Above 97 % of the duration the item
    // is marked watched and loses its resume point; otherwise a position above 10 s becomes its resume
    // point. The duration is kept under the item's key. Listeners hear of it (later) only with `notify`.
    virtual void savePosition(const MediaItem& item, std::chrono::milliseconds position,
                              std::chrono::milliseconds duration, bool notify = false) = 0;
    // Moves the item to the front of the recently watched list.
    virtual void markWatched(const MediaItem& item) = 0;
    // The stored resume point of the item, none without one.
    virtual std::optional<std::chrono::milliseconds> resumeFor(const MediaItem& item) const = 0;
    // The provider's short guide of a channel (empty for sources without one); a network failure throws.
    virtual QCoro::Task<QList<EpgEntry>> epg(MediaItem channel) = 0;
    // The provider's archive address of a programme of the channel; none when the channel has no catch-up.
    virtual std::optional<QString> catchUpUrl(const MediaItem& channel, const Programme& programme) const = 0;
    // The other copies of a live channel that merging found in other sources, in their merged order.
    virtual QList<MediaItem> alternatesFor(const MediaItem& channel) const = 0;
    // Whether the channel's provider keeps an archive of it that can be replayed.
    virtual bool canCatchUp(const MediaItem& channel) const = 0;
    // Loads the XMLTV guide unless it is loaded; never throws.
    virtual QCoro::Task<> loadGuide() = 0;
    // The guide's programmes of the channel, sorted by start.
    virtual QList<Programme> programmesFor(const MediaItem& channel) const = 0;
    // Whether the last stream check found the channel offline.
    virtual bool isDead(const MediaItem& channel) const = 0;
    // The intro window learned for a series (by the key of its first episode), none before one was learned.
    virtual std::optional<IntroWindow> introFor(const QString& seriesKey) const = 0;
    // Keeps the series' intro window (replacing an earlier one), without notifying listeners.
    virtual void rememberIntro(const QString& seriesKey, const IntroWindow& window) = 0;
    // My list: whether the item is on it (a live channel also through its merged copy), and adding or
    // removing it.
    virtual bool isFavorite(const MediaItem& item) const = 0;
    virtual void toggleFavorite(const MediaItem& item) = 0;
};

}  // namespace velmora
