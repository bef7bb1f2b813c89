#include "services/playback/next_episode.h"

namespace velmora {

std::optional<MediaItem> nextEpisodeAfter(const std::optional<QList<MediaItem>>& episodes, const MediaItem& current)
{
    if (!episodes)
        return std::nullopt;
    const QString& key = current.key();
    for (qsizetype i = 0; i < episodes->size(); ++i) {
        if (episodes->at(i).key() != key)
            continue;
        if (i + 1 < episodes->size())
            return episodes->at(i + 1);
        return std::nullopt;
    }
    return std::nullopt;
}

UpNextCountdown::Step UpNextCountdown::tick()
{
    if (m_left <= 0)
        return Step::idle;
    if (m_left > 1) {
        --m_left;
        return Step::counted;
    }
    m_left = 0;
    return Step::play;
}

}  // namespace velmora
