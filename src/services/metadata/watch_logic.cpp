/*
 * Turns the engine's tracks, a series' episodes, programme entries and a channel position into the
 * small values a watch page displays. The functions share no state and can be called in any order.
 * Two build on others: watchHeading takes its subtitle from episodeTag, and seasonOfItem falls
 * back on the sorted list of watchSeasons. Missing or unusable input gives an empty or default
 * result.
 */
#include "services/metadata/watch_logic.h"

#include <algorithm>
#include <map>

namespace velmora {

QList<QualityChoice> qualityChoices(const QList<VideoTrack>& tracks)
{
    std::map<int, VideoTrack, std::greater<int>> byHeight;  // largest first
    for (const VideoTrack& t : tracks) {
        if (t.id == u"auto" || t.id == u"no" || !t.height || *t.height < 1)
            continue;
        auto it = byHeight.find(*t.height);
        // A missing bitrate counts as 0 and only a strictly higher one replaces the held track, so
        // of three 720 tracks with none, 3000 and 3000 the second stays.
        if (it == byHeight.end())
            byHeight.emplace(*t.height, t);
        else if (t.bitrate.value_or(0) > it->second.bitrate.value_or(0))
            it->second = t;
    }
    if (byHeight.size() < 2)
        return {};
    QList<QualityChoice> out{QualityChoice::automatic()};
    for (const auto& [height, track] : byHeight) {
        // Width or height alone is enough, so a wide 3840x1600 film is 4K while 1920x1080 gives
        // 1080p.
        const bool uhd = track.width.value_or(0) > 3199 || height > 1999;
        out.append({track, uhd ? QStringLiteral("4K") : QString::number(height) + u'p'});
    }
    return out;
}

QString episodeTag(const Episode& episode)
{
    return u'S' + QString::number(episode.season) + QStringLiteral(" \u00B7 E") + QString::number(episode.number);
}

WatchHeading watchHeading(const std::optional<Episode>& episode, const MediaItem& item,
                          const std::optional<MediaItem>& series)
{
    if (!series || !episode)
        return {item.name(), std::nullopt};
    const QString tag = episodeTag(*episode);
    const QString title = episode->title.trimmed();
    return {series->name(), title.isEmpty() ? tag : tag + QStringLiteral(" \u00B7 ") + title};
}

QList<int> watchSeasons(const QList<WatchEpisode>& episodes)
{
    QList<int> seasons;
    for (const WatchEpisode& e : episodes)
        if (!seasons.contains(e.episode.season))
            seasons.append(e.episode.season);
    std::sort(seasons.begin(), seasons.end());
    return seasons;
}

int seasonOfItem(const QList<WatchEpisode>& episodes, const QString& itemKey)
{
    for (const WatchEpisode& e : episodes)
        if (e.item.key() == itemKey)
            return e.episode.season;
    const QList<int> seasons = watchSeasons(episodes);
    return seasons.isEmpty() ? 1 : seasons.first();
}

QList<WatchEpisode> inSeason(const QList<WatchEpisode>& episodes, int season)
{
    QList<WatchEpisode> out;
    for (const WatchEpisode& e : episodes)
        if (e.episode.season == season)
            out.append(e);
    return out;
}

NowAndNext nowAndNext(const QList<EpgEntry>& entries, const QDateTime& now)
{
    NowAndNext r;
    for (const EpgEntry& e : entries) {
        // The end is exclusive: at the moment one programme ends and the next begins, only the
        // later one is on.
        if (e.start <= now && now < e.end)
            r.now = e;
        else if (e.start > now && (!r.next || e.start < r.next->start))
            r.next = e;
    }
    if (r.now) {
        // Whole seconds on both sides: a programme shorter than a second has no progress.
        const qint64 length = r.now->start.msecsTo(r.now->end) / 1000;
        if (length >= 1) {
            const qint64 elapsed = r.now->start.msecsTo(now) / 1000;
            r.progress = std::clamp(double(elapsed) / double(length), 0.0, 1.0);
        }
    }
    return r;
}

std::pair<int, int> channelWindow(int count, int index)
{
    constexpr int kShown = 100;
    constexpr int kBefore = 8;
    if (count <= kShown)
        return {0, count};
    // For 250 channels, index 50 gives 42 to 142, index 3 gives 0 to 100 and index 245 gives 150
    // to 250. The early return above keeps the upper bound from going negative.
    const int first = std::clamp(index - kBefore, 0, count - kShown);
    return {first, first + kShown};
}

}  // namespace velmora
