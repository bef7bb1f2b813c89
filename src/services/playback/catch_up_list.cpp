#include "services/playback/catch_up_list.h"

namespace velmora {

QList<Programme> catchUpProgrammes(const QList<Programme>& programmes, qint64 nowMs, int archiveDays)
{
    const qint64 oldest = nowMs - qint64(archiveDays) * 24 * 3600 * 1000;
    QList<Programme> out;
    for (auto it = programmes.crbegin(); it != programmes.crend() && out.size() < kCatchUpRows; ++it) {
        const qint64 start = it->start.toMSecsSinceEpoch();
        if (start <= nowMs && start > oldest)
            out.append(*it);
    }
    return out;
}

bool runningAt(const Programme& programme, qint64 nowMs) { return nowMs < programme.stop.toMSecsSinceEpoch(); }

}  // namespace velmora
