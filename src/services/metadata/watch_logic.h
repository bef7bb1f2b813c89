#pragma once

#include "models/media_item.h"
#include "services/provider/xtream_episode.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>
#include <utility>

namespace velmora {

// Decisions of the watch page that need no screen: pure functions of their arguments, no settings, no engine,
// no failures. The series page builds the episode list they work on.

// One episode of a series paired with the item that plays it (its key is what the players compare).
struct WatchEpisode {
    Episode episode;
    MediaItem item;
};

// One video track of the engine's track list as the quality menu reads it. The list also holds the pseudo
// tracks "auto" and "no".
struct VideoTrack {
    QString id;
    std::optional<int> width;
    std::optional<int> height;
    std::optional<int> bitrate;

    friend bool operator==(const VideoTrack&, const VideoTrack&) = default;
};

// One entry of the picture-quality menu: a track to select, or none for the engine's own choice ("Auto",
// translated where it is shown).
struct QualityChoice {
    std::optional<VideoTrack> track;
    QString label;

    static QualityChoice automatic() { return {std::nullopt, QStringLiteral("Auto")}; }
    friend bool operator==(const QualityChoice&, const QualityChoice&) = default;
};

// The quality menu: one track per picture height (the higher bitrate wins, the first on a tie), largest first,
// after the automatic entry; empty when fewer than two heights exist.
QList<QualityChoice> qualityChoices(const QList<VideoTrack>& tracks);

// "S2 · E5".
QString episodeTag(const Episode& episode);

// The heading of what plays: the series' name and "S1 · E3 · Title" for an episode of a series, else the
// item's own name and no subtitle.
struct WatchHeading {
    QString title;
    std::optional<QString> subtitle;

    friend bool operator==(const WatchHeading&, const WatchHeading&) = default;
};
WatchHeading watchHeading(const std::optional<Episode>& episode, const MediaItem& item,
                          const std::optional<MediaItem>& series);

// The distinct seasons of the episodes, ascending.
QList<int> watchSeasons(const QList<WatchEpisode>& episodes);

// The season of the episode whose item has the key; the smallest season when none has; 1 for no episodes.
int seasonOfItem(const QList<WatchEpisode>& episodes, const QString& itemKey);

// The episodes of one season, in list order.
QList<WatchEpisode> inSeason(const QList<WatchEpisode>& episodes, int season);

// The programme on now (the last of several), the next one (earliest start after now, the first of equal
// starts) and how far the one on now has run, 0 to 1 in whole seconds.
struct NowAndNext {
    std::optional<EpgEntry> now;
    std::optional<EpgEntry> next;
    double progress = 0.0;
};
NowAndNext nowAndNext(const QList<EpgEntry>& entries, const QDateTime& now);

// The channels the channel list shows, at most 100: [first, end). The current channel sits ninth when
// enough channels surround it.
std::pair<int, int> channelWindow(int count, int index);

}  // namespace velmora
