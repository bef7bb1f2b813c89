#include "services/playback/failover.h"

namespace velmora {

std::optional<MediaItem> FailoverCursor::next(const QString& key, const QList<MediaItem>& alternates)
{
    for (int i = std::max(0, cursor(key)); i < alternates.size(); ++i) {
        const std::optional<QString>& url = alternates[i].url();
        if (url && !url->isEmpty()) {
            m_cursor.insert(key, i + 1);
            return alternates[i];
        }
    }
    return std::nullopt;
}

}  // namespace velmora
