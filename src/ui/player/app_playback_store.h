/*
 * Adapts the application state to the PlaybackStore interface, so that player code can depend on
 * the interface alone. Each override relies on the one reference given at construction.
 */
#pragma once

#include "player/playback_store.h"

namespace velmora {

class AppState;

// The players' view of the application state: resume points, watched marks, recents, the short guide and
// archive addresses of the running program.
class AppPlaybackStore final : public PlaybackStore {
public:
    explicit AppPlaybackStore(AppState& app) : m_app(app) {}

    // The default for notify counts for calls made through this type; a call through a
    // PlaybackStore reference takes its default from the base declaration.
    void savePosition(const MediaItem& item, std::chrono::milliseconds position, std::chrono::milliseconds duration,
                      bool notify = false) override;
    void markWatched(const MediaItem& item) override;
    std::optional<std::chrono::milliseconds> resumeFor(const MediaItem& item) const override;
    QCoro::Task<QList<EpgEntry>> epg(MediaItem channel) override;
    std::optional<QString> catchUpUrl(const MediaItem& channel, const Programme& programme) const override;
    QList<MediaItem> alternatesFor(const MediaItem& channel) const override;
    bool canCatchUp(const MediaItem& channel) const override;
    QCoro::Task<> loadGuide() override;
    QList<Programme> programmesFor(const MediaItem& channel) const override;
    bool isDead(const MediaItem& channel) const override;
    std::optional<IntroWindow> introFor(const QString& seriesKey) const override;
    void rememberIntro(const QString& seriesKey, const IntroWindow& window) override;
    bool isFavorite(const MediaItem& item) const override;
    void toggleFavorite(const MediaItem& item) override;

private:
    // Not owned: the state must outlive this store and any call made on it.
    AppState& m_app;
};

}  // namespace velmora
