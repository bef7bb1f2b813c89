#pragma once

#include "platform/json.h"

#include <QSet>
#include <QString>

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

}  // namespace velmora::OwnedKeys
