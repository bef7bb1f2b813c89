/*
 * Keeps playback state in public containers keyed by item, channel or series, which a test can
 * fill beforehand or inspect afterwards. Saving a position sorts it into resumable, finished or
 * too early to matter, and resumeFor() later reads what remains.
 */
#include "support/player/memory_playback_store.h"

namespace velmora {

void MemoryPlaybackStore::savePosition(const MediaItem& item, std::chrono::milliseconds position,
                                       std::chrono::milliseconds duration, bool notify)
{
    // Whole seconds are compared, so 59,999 ms counts as 59 and is ignored while 60,000 ms is
    // accepted.
    if (item.kind() == MediaKind::live || duration.count() / 1000 < 60)
        return;
    const QString& key = item.key();
    // For a 100-second film, 98 s marks it watched and drops its resume point, while 50 s is
    // stored. At 10 s or less an earlier resume point stays as it was.
    if (position.count() > duration.count() * 0.97) {
        if (!watched.contains(key))
            watched.append(key);
        positions.remove(key);
    } else if (position.count() > 10'000) {
        positions.insert(key, position.count());
    }
    durations.insert(key, duration.count());
    if (notify)
        ++notifications;
}

void MemoryPlaybackStore::markWatched(const MediaItem& item)
{
    // Removing the old entry first moves a repeated item to the front instead of listing it twice.
    recents.removeIf([&](const MediaItem& m) { return m.key() == item.key(); });
    recents.prepend(item);
    while (recents.size() > 20)
        recents.removeLast();
}

std::optional<std::chrono::milliseconds> MemoryPlaybackStore::resumeFor(const MediaItem& item) const
{
    const auto it = positions.constFind(item.key());
    if (it == positions.cend())
        return std::nullopt;
    return std::chrono::milliseconds(*it);
}

QCoro::Task<QList<EpgEntry>> MemoryPlaybackStore::epg(MediaItem channel)
{
    co_return guides.value(channel.key());
}

std::optional<QString> MemoryPlaybackStore::catchUpUrl(const MediaItem& channel, const Programme& programme) const
{
    // Calling an empty std::function would throw.
    if (!archive)
        return std::nullopt;
    return archive(channel, programme);
}

bool MemoryPlaybackStore::canCatchUp(const MediaItem& channel) const
{
    return channel.kind() == MediaKind::live && channel.arch() > 0 && bool(archive);
}

QCoro::Task<> MemoryPlaybackStore::loadGuide()
{
    ++guideLoads;
    co_return;
}

std::optional<IntroWindow> MemoryPlaybackStore::introFor(const QString& seriesKey) const
{
    const auto it = intros.constFind(seriesKey);
    if (it == intros.cend())
        return std::nullopt;
    return *it;
}

void MemoryPlaybackStore::toggleFavorite(const MediaItem& item)
{
    // remove() returns false when the key was absent, which is the case to add it.
    if (!favorites.remove(item.key()))
        favorites.insert(item.key());
}

}  // namespace velmora
