#pragma once

#include <QString>

namespace velmora::SyncPolicy {

// Removes the password of a playlist link: the value of every password parameter, then the password of a
// leading user-info part. Stored and synced links are kept in this form.
QString stripUrlPassword(const QString& link);

// Puts a password into the first empty password parameter, else into a user-info part without one.
QString fillUrlPassword(const QString& link, const QString& password);

// True when the link's password is missing: an empty password parameter, or a user name without password.
bool urlPasswordBlank(const QString& link);

}  // namespace velmora::SyncPolicy
