#pragma once

#include "player/playback_store.h"

#include <QHash>
#include <QSet>
#include <functional>

namespace velmora {

// The store in memory, with the rules of savePosition, for tests.
class MemoryPlaybackStore final : public PlaybackStore {
public:
    void savePosition(const MediaItem& item, std::chrono::milliseconds position, std::chrono::milliseconds duration,
                      bool notify = false) override;
    void markWatched(const MediaItem& item) override;
    std::optional<std::chrono::milliseconds> resumeFor(const MediaItem& item) const override;
    QCoro::Task<QList<EpgEntry>> epg(MediaItem channel) override;
    std::optional<QString> catchUpUrl(const MediaItem& channel, const Programme& programme) const override;
    QList<MediaItem> alternatesFor(const MediaItem& channel) const override { return alternates.value(channel.key()); }
    bool canCatchUp(const MediaItem& channel) const override;
    QCoro::Task<> loadGuide() override;
    QList<Programme> programmesFor(const MediaItem& channel) const override { return programmes.value(channel.key()); }
    bool isDead(const MediaItem& channel) const override { return dead.contains(channel.key()); }
    std::optional<IntroWindow> introFor(const QString& seriesKey) const override;
    void rememberIntro(const QString& seriesKey, const IntroWindow& window) override { intros.insert(seriesKey, window); }
    bool isFavorite(const MediaItem& item) const override { return favorites.contains(item.key()); }
    void toggleFavorite(const MediaItem& item) override;

    QHash<QString, qint64> positions;  // ms by item key
    QHash<QString, qint64> durations;  // ms by item key
    QList<QString> watched;            // keys
    QList<MediaItem> recents;          // newest first, at most 20
    int notifications = 0;             // savePosition calls with notify
    QHash<QString, QList<EpgEntry>> guides;  // by channel key
    // The archive address of a programme; none when unset or when it answers none.
    std::function<std::optional<QString>(const MediaItem&, const Programme&)> archive;
    QHash<QString, QList<MediaItem>> alternates;   // by channel key
    QHash<QString, QList<Programme>> programmes;   // the guide, by channel key
    QSet<QString> dead;                            // keys
    int guideLoads = 0;                            // loadGuide calls
    QHash<QString, IntroWindow> intros;            // by series key
    QSet<QString> favorites;                       // keys
};

}  // namespace velmora
