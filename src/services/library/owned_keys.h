#pragma once

#include "platform/json.h"

#include <QSet>
#include <QString>
#include <functional>

namespace velmora::OwnedKeys {

// Item keys name their source ("live:News:12"). Data stored before that keyed the active source's items by
// kind and id alone ("live:12"); such a key belongs to the source that was active when it is converted.
struct Owners {
    QString main;            // the source a key without one belongs to
    QSet<QString> sources;   // every saved source name (a key naming one of them is left as it is)
};

// The marker of converted preferences: the stored value of `markerKey` is `version` once every personal
// entry was converted.
inline constexpr auto markerKey = "keyForm";
inline constexpr qint64 version = 2;

// One key in the form of today. A key that names a known source, or that is no item key at all, stays.
QString owned(const QString& key, const Owners& owners);

// Whether the personal entry of that preference name (without its profile suffix) holds item keys.
bool holdsItemKeys(const QString& base);

// A stored preference value as JSON (a list of texts, or a text, possibly holding JSON) of the entry `base`,
// with every item key in it converted; entries that become equal are kept once, in their first place. The
// value itself when the entry holds no item keys or cannot be read (nothing readable is lost).
Json ownedPref(const QString& base, const Json& value, const Owners& owners);

// A backup (the object that exportData writes) with every item key in it converted the same way.
Json ownedBackup(const Json& backup, const Owners& owners);

// A change of item keys over every kind of personal entry: the conversion above, the keys of a playlist
// whose ids were positions, a renamed source, a removed one.
struct KeyMap {
    // The key an item key becomes; an empty text drops the entry.
    std::function<QString(const QString& key)> key;
    // A stored item (a recently played one) as it becomes; null drops it. None: its key through `key`.
    std::function<Json(const Json& item)> item;
    // The name a source's own entries (its dead channels) move to; empty drops them. None: unchanged.
    std::function<QString(const QString& source)> source;
    // The map for the entries kept under one source's name. None: this map.
    std::function<KeyMap(const QString& source)> within;
};

// A stored item with its key changed as the map says (its id and source follow); null when dropped.
Json mappedItem(const Json& item, const KeyMap& map);
// ownedPref and ownedBackup with any map.
Json mappedPref(const QString& base, const Json& value, const KeyMap& map);
Json mappedBackup(const Json& backup, const KeyMap& map);

}  // namespace velmora::OwnedKeys
