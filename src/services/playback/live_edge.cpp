#include "services/playback/live_edge.h"

namespace velmora {

qint64 behindLiveMs(const std::optional<LiveAnchor>& anchor, qint64 nowMs, qint64 positionMs)
{
    if (!anchor)
        return 0;
    const qint64 behind = anchor->positionMs + (nowMs - anchor->wallMs) - positionMs;
    return behind < 0 ? 0 : behind;
}

QString fmtDuration(qint64 ms)
{
    const QString sign = ms < 0 ? QStringLiteral("-") : QString();
    const qint64 total = (ms < 0 ? -ms : ms) / 1000;
    const qint64 h = total / 3600, m = total / 60 % 60, s = total % 60;
    const auto two = [](qint64 v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    if (h > 0)
        return sign + QString::number(h) + u':' + two(m) + u':' + two(s);
    return sign + two(m) + u':' + two(s);
}

bool rewindReachedBack(qint64 beforeMs, qint64 afterMs) { return afterMs < beforeMs - 1000; }

bool SeekDebounce::allow(qint64 nowMs)
{
    if (m_last && nowMs - *m_last < kSeekDebounceMs)
        return false;
    m_last = nowMs;
    return true;
}

}  // namespace velmora
