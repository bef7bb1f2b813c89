#pragma once

#include "models/media_item.h"
#include "services/metadata/tmdb_service.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QUrl>
#include <optional>

namespace velmora {

// The identity of a title across copies: its cleaned, normalised name and, when the name carries one, its
// year ("the matrix 1999"). Kept with the item record.
QString titleKeyOf(const MediaItem& item);

// One title whichever source or copy it comes from: its kind and title key, so that a film watched from one
// source is the same film in another. A name that leaves no title key counts as its own item.
QString titleIdentityOf(const MediaItem& item);

// The other copies of the item's title in the library (same kind and title key), best picture quality first.
QList<MediaItem> versionsOf(const MediaItem& item, const QList<MediaItem>& library);

// Titles of the item's kind and category, best rated first (equal ratings in library order), at most `limit`.
QList<MediaItem> similarTo(const MediaItem& item, const QList<MediaItem>& library, int limit = 18);

// "4K", "1080p", "720p" or "SD" as a name says it; none when it says nothing.
std::optional<QString> qualityTagOf(const QString& name);
// 4 for "4K" down to 1 for "SD"; 0 without a tag.
int qualityRank(const QString& name);

// "2h 15m", "2h", "45m"; empty below one minute.
QString formatRuntime(int minutes);

// Whether an episode's air date (an ISO 8601 date or date and time) lies less than 15 whole days in the past.
bool isRecentEpisode(const std::optional<QString>& date);

// The episode to continue a series with, given per episode in order whether it is watched and whether it
// was started: the last started one when it is unfinished, else the one after the last watched or started
// (none after the last episode); the first when nothing was watched or started; none for no episodes.
std::optional<int> nextUpIndex(const QList<bool>& watched, const QList<bool>& started);

// Finds the library copy of a title from a TMDB list.
class LibraryMatcher {
public:
    LibraryMatcher(const QList<MediaItem>& films, const QList<MediaItem>& series);

    // The library item of the entry's title: one of the same year before one a year off or of an unknown
    // year (the first of those in library order); never one more than a year off.
    std::optional<MediaItem> find(const DiscoverTitle& title) const;

private:
    QHash<QString, QList<MediaItem>> m_films;
    QHash<QString, QList<MediaItem>> m_series;
};

// The companion service used when the setting is empty.
QString defaultLumbraAddress();

// The companion service address of the setting (the built-in one when it is empty): https, or http only on
// this machine; none for anything else.
std::optional<QUrl> lumbraAddress(const QString& setting);

// Whether the shell shows the companion tab.
bool lumbraTabVisible(const QString& addressSetting, bool tabSetting, bool tvMode);

}  // namespace velmora
