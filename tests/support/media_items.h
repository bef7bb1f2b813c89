#pragma once

// Media items for tests: made with the fields a case needs, and their ids in order for comparisons.

#include "models/media_item.h"

#include <QStringList>
#include <optional>

namespace velmora::test {

inline MediaItem makeItem(MediaKind kind, const QString& id, const QString& name,
                          std::optional<QString> poster = std::nullopt)
{
    MediaItem::Fields f;
    f.id = id;
    f.name = name;
    f.kind = kind;
    f.url = QStringLiteral("http://127.0.0.1:9/") + id;
    f.poster = std::move(poster);
    f.cat = QStringLiteral("1");
    return MediaItem(f);
}

// An item in a category, with a rating and a plot when given.
inline MediaItem makeItemIn(MediaKind kind, const QString& id, const QString& name, const QString& cat,
                            std::optional<QString> rating = std::nullopt, std::optional<QString> plot = std::nullopt)
{
    MediaItem::Fields f;
    f.id = id;
    f.name = name;
    f.kind = kind;
    f.url = QStringLiteral("http://127.0.0.1:9/") + id;
    f.cat = cat;
    f.rating = std::move(rating);
    f.plot = std::move(plot);
    return MediaItem(f);
}

// The ids of the items, in order.
inline QStringList idsOf(const QList<MediaItem>& items)
{
    QStringList ids;
    for (const MediaItem& i : items)
        ids << i.id();
    return ids;
}

// The names of the items, in order.
inline QStringList names(const QList<MediaItem>& items)
{
    QStringList out;
    for (const MediaItem& i : items)
        out << i.name();
    return out;
}

}  // namespace velmora::test
