/*
 * Forwards the player's storage calls to the application state and keeps no data of its own. Most
 * calls pass straight through; the two asynchronous ones await the state's task, and the intro
 * lookup turns a pointer into an optional value.
 */
#include "ui/player/app_playback_store.h"

#include "state/app_state.h"

namespace velmora {

void AppPlaybackStore::savePosition(const MediaItem& item, std::chrono::milliseconds position,
                                    std::chrono::milliseconds duration, bool notify)
{
    m_app.savePosition(item, position, duration, notify);
}

void AppPlaybackStore::markWatched(const MediaItem& item) { m_app.markWatched(item); }

std::optional<std::chrono::milliseconds> AppPlaybackStore::resumeFor(const MediaItem& item) const
{
    return m_app.resumeFor(item);
}

// The channel comes by value so that the coroutine owns it whatever the caller does with its own.
// The state is used only before the suspension, not after it.
QCoro::Task<QList<EpgEntry>> AppPlaybackStore::epg(MediaItem channel)
{
    // Held in a named local, so the task lives in the coroutine frame until it has finished.
    QCoro::Task<QList<EpgEntry>> task = m_app.epg(std::move(channel));
    QList<EpgEntry> entries = co_await task;
    co_return entries;
}

std::optional<QString> AppPlaybackStore::catchUpUrl(const MediaItem& channel, const Programme& programme) const
{
    return m_app.catchUpUrl(channel, programme);
}

QList<MediaItem> AppPlaybackStore::alternatesFor(const MediaItem& channel) const { return m_app.alternatesFor(channel); }

bool AppPlaybackStore::canCatchUp(const MediaItem& channel) const { return m_app.canCatchUp(channel); }

QCoro::Task<> AppPlaybackStore::loadGuide()
{
    QCoro::Task<> task = m_app.loadGuide();
    co_await task;
}

QList<Programme> AppPlaybackStore::programmesFor(const MediaItem& channel) const { return m_app.programmesFor(channel); }

bool AppPlaybackStore::isDead(const MediaItem& channel) const { return m_app.isDead(channel); }

std::optional<IntroWindow> AppPlaybackStore::introFor(const QString& seriesKey) const
{
    // The window is copied out, so the caller keeps no pointer into the state's collection; a null
    // pointer, meaning no entry, becomes nullopt.
    if (const IntroWindow* window = m_app.introWindows().find(seriesKey))
        return *window;
    return std::nullopt;
}

void AppPlaybackStore::rememberIntro(const QString& seriesKey, const IntroWindow& window)
{
    m_app.rememberIntro(seriesKey, window);
}

bool AppPlaybackStore::isFavorite(const MediaItem& item) const { return m_app.isFavorite(item); }

void AppPlaybackStore::toggleFavorite(const MediaItem& item) { m_app.toggleFavorite(item); }

}  // namespace velmora
