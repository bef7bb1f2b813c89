#pragma once

#include "models/media_item.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace velmora {

// What the live-TV home layouts (cable, lounge, mosaic, prime) decide, as plain functions of the channel
// list, the watch history, the short guide and the clock. Their views only lay these out.

// The position in `channels` of the most recently watched live channel of `recents` (newest first), found
// by key; 0 when there is none or it is not in the list.
int recentPosition(const QList<MediaItem>& channels, const QList<MediaItem>& recents);

// A kept index clamped to the list: 0 for an empty list and for no index at all.
int clampedPosition(std::optional<int> kept, int count);

// The index after a step of `delta` within `count` channels (no wrapping); none when there is no channel.
std::optional<int> steppedIndex(std::optional<int> kept, int delta, int count);

// The positions around `shown`: shown - 2 ... shown + 2, those that exist in a list of `count`.
QList<int> neighbourPositions(int shown, int count);

// The chip of a chosen category in a row that starts with "All": 0 for none or one not among `categories`.
int categoryChip(const QList<Category>& categories, const std::optional<QString>& chosen);

// The name of a category among `categories`, none when no category carries the id.
std::optional<QString> categoryName(const QList<Category>& categories, const QString& id);

// The programme block of the cable banner.
struct BannerGuide {
    std::optional<EpgEntry> now;
    std::optional<EpgEntry> next;
    double progress = 0;  // 0 ... 1, 0 without a programme on now
    int minutesLeft = 0;  // 0 ... 9999
};
BannerGuide bannerGuide(const QList<EpgEntry>& entries, const QDateTime& now);

// "Title  ·  20:00 to 21:00": the text of one programme line of the banner.
QString programmeLine(const EpgEntry& entry, bool use24h);

// The line under the channel's name on the cable picture: the category (or "Live") and how to watch.
QString cableCategoryLine(const std::optional<QString>& category, bool wide);

// The caption's guide line of the lounge: "Now: Title  ·  until 21:00", else "Press OK to watch".
QString loungeGuideLine(const QList<EpgEntry>& entries, const QDateTime& now, bool use24h);

// The mosaic's four starting slots: up to four distinct recently watched live channels (newest first), then
// the first channels of the list not yet taken, then -1 for tiles without a channel.
QList<int> mosaicSlots(const QList<MediaItem>& live, const QList<MediaItem>& recents);

// The spoken label of a mosaic tile (`tile` counted from 1).
QString mosaicTileLabel(int tile, const std::optional<QString>& channelName, bool selected);


// A span written from its whole minutes: "45 min", "2h 5m".
QString spanText(qint64 seconds);

// Whether a programme is on the air at `now` (start not after now, now before the stop).
bool onAirAt(const QDateTime& start, const QDateTime& stop, const QDateTime& now);

// The prime header's time line: "20:00 – 21:00" and " · 45 min left", " · starts in 2h 5m" or " · ended".
QString primeWhen(const QDateTime& start, const QDateTime& stop, const QDateTime& now, bool use24h);

// The prime header's height: 48 until a channel and programme are focused, then 150 wide and 96 narrow.
int primeHeaderHeight(bool focused, bool wide);

}  // namespace velmora
