#pragma once

#include "models/media_item.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

namespace velmora {

// The stall watch and failover of live channels, shared by both player pages.

// A live stream that shows no position above zero this long after it was opened counts as stalled.
inline constexpr int kStallWatchMs = 15'000;

// Which other copies of a channel have been tried. Every copy is tried at most once for the life of a
// page: the cursor of a channel only moves forward.
class FailoverCursor {
public:
    // The next copy of the channel `key` among its `alternates` (in their merged order) that has a stream
    // address, starting at the channel's cursor; the cursor then points past it. None when no copy is
    // left (the cursor stays).
    std::optional<MediaItem> next(const QString& key, const QList<MediaItem>& alternates);
    // The index of the next copy to try for the channel (0 before the first).
    int cursor(const QString& key) const { return m_cursor.value(key, 0); }

private:
    QHash<QString, int> m_cursor;
};

}  // namespace velmora
