#pragma once

#include "platform/json.h"

#include <QString>
#include <optional>

namespace velmora {

// How a synced preference key is merged.
enum class SyncKind { scalar, set, map, byId };

}  // namespace velmora

namespace velmora::SyncPolicy {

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

// A copy of a source record without its password, its link without a password, and without a link whose
// path carries the login.
Json sanitizeSource(const Json& source);

// True when the path of a link carries a login that cannot be cut out: the source's user name or password
// as a whole path segment, or an Xtream stream path ("/live/USER/PASS/ID").
bool pathCarriesLogin(const QString& link, const QString& user = {}, const QString& pass = {});

// Removes the password of a playlist link: the value of every password parameter, then the password of a
// leading user-info part. Stored and synced links are kept in this form.
QString stripUrlPassword(const QString& link);

// Puts a password into the first empty password parameter, else into a user-info part without one.
QString fillUrlPassword(const QString& link, const QString& password);

// True when the link's password is missing: an empty password parameter, or a user name without password.
bool urlPasswordBlank(const QString& link);

}  // namespace velmora::SyncPolicy
