#pragma once

#include "platform/json.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace velmora {

// How a synced preference key is merged.
enum class SyncKind { scalar, set, map, byId };

}  // namespace velmora

namespace velmora::SyncPolicy {

// What the policy knows of the settings, handed down by the settings' owner: the keys of the settings table
// and the ids of the shaders built into the program.
struct SettingsFacts {
    QStringList settingKeys;
    QStringList builtInShaders;
};
void useSettings(SettingsFacts facts);

// The merge kind of a preference key; none for keys that never leave this device.
std::optional<SyncKind> kindOf(const QString& key);
// The key without its profile suffix: the part before the first ":".
QString baseOf(const QString& key);
// The id of one record of a by-id value ("profiles": "id", "sources": "name", reminders: "ch|at"); none when
// the record lacks it. Throws Error when the member is there but not a text.
std::optional<QString> idOf(const QString& key, const Json& record);

// The value to merge and upload: saved sources lose their passwords. Throws Error on a malformed source.
Json outgoing(const QString& key, const Json& local);
// The value to store: a synced source whose cleaned form equals the local copy keeps the local text (and so
// the password this device has).
Json incoming(const QString& key, const Json& merged, const Json& local);
// What this device takes of a merged value: a companion address that is not https stays out (the local one
// is kept), and custom shaders enabled elsewhere stay disabled here. The result is also what this device
// agrees on in its base, so the parts held back are neither deleted nor uploaded by it.
Json heldBack(const QString& key, const Json& merged, const Json& local);

// A copy of a source record without its password, and its link without the password it carries.
Json sanitizeSource(const Json& source);

// The link with the password cut out of its path, when the path carries one: a whole path segment equal to
// the source's own password, or the password of an Xtream stream path ("/live/USER/PASS/123.ts"). The
// segment is left empty, so the rest of the link stays as it was.
QString stripPathPassword(const QString& link, const QString& pass = {});

// Removes the password of a playlist link: the value of every password parameter, then the password of a
// leading user-info part. Stored and synced links are kept in this form.
QString stripUrlPassword(const QString& link);

// Puts a password into the first empty password parameter, else into a user-info part without one, else into
// the first empty path segment (where a password was cut out of the path).
QString fillUrlPassword(const QString& link, const QString& password);

// True when the link's password is missing: an empty password parameter, a user name without password, or an
// empty path segment.
bool urlPasswordBlank(const QString& link);

}  // namespace velmora::SyncPolicy
