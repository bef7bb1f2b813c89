#pragma once

#include "platform/json.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace velmora {

// A programme reminder: the channel (by item key) and the programme's title and start.
struct Reminder {
    QString ch;     // MediaItem key of the live channel
    QString name;   // the channel's name when the reminder was set
    QString title;  // the programme's title
    qint64 at = 0;  // the programme's start, milliseconds since the epoch

    // {"ch", "name", "title", "at"} in that order.
    Json toJson() const;
    // None unless the value is an object whose "ch" and "title" are texts and whose "at" is a number (a
    // fraction is cut off); a missing or non-text "name" takes the value of "ch".
    static std::optional<Reminder> fromJson(const Json& json);

    // The identity used for removal, de-duplication, the banner and notifications: the low 31 bits of the
    // 32-bit FNV-1a hash of the UTF-8 text "<ch>|<at>". The same on every device for the same programme.
    int id() const;
    // The start in local time.
    QDateTime start() const { return QDateTime::fromMSecsSinceEpoch(at); }

    friend bool operator==(const Reminder&, const Reminder&) = default;
};

}  // namespace velmora
