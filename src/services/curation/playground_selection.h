#pragma once

#include "models/media_item.h"

#include <QDateTime>
#include <QList>
#include <QtGlobal>
#include <QSet>
#include <QString>
#include <array>
#include <chrono>
#include <optional>

namespace velmora {

// The six big tiles of the children's home, in the order of its grid.
enum class PlayTile { cartoons, movies, songs, learn, favorites, sleepy };

struct PlayTileLook {
    QString label;  // shown as it is, in every language
    QString icon;   // the name of a program icon
    quint32 colour;  // ARGB
    bool darkInk;   // icon and label in playInk rather than white
};

// The ink of the light tiles and of the children's home's own texts.
inline constexpr quint32 playInk = 0xFF2B2350;

inline constexpr std::array<PlayTile, 6> playTiles{PlayTile::cartoons, PlayTile::movies, PlayTile::songs,
                                                   PlayTile::learn,    PlayTile::favorites, PlayTile::sleepy};

const PlayTileLook& playTileLook(PlayTile tile);

// The children's items: those whose category (looked up among the categories of their own kind) is a kids
// category and not an adult one. Films first, then series, then live channels, each in catalogue order.
QList<MediaItem> kidsItems(const Catalog& catalog);

// The children's items under one tile, in kidsItems order; an item may be under several tiles.
QList<MediaItem> playgroundItems(PlayTile tile, const Catalog& catalog, const QSet<QString>& favoriteKeys);

// The bedtime setting holds "off" or a time of day "H:MM" (00:00 to 23:59); anything else is no bedtime, as
// the value may come from another device. The night lasts from the bedtime until 05:00.
bool pastBedtime(const QDateTime& now, const QString& bedtime);
// The time left until the coming bedtime; none without a bedtime or while it is bedtime.
std::optional<std::chrono::milliseconds> untilBedtime(const QDateTime& now, const QString& bedtime);
// "Bedtime now", "Bedtime in 25 min", "Bedtime in 2 h 5 min" (the same in every language).
QString bedtimeLabel(std::chrono::milliseconds left);

}  // namespace velmora
