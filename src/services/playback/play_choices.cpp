#include "services/playback/play_choices.h"

namespace velmora {

QString clock(std::chrono::milliseconds duration)
{
    // A negative duration (a position the engine has not settled yet) reads as zero.
    const qint64 total = std::max<qint64>(0, duration.count() / 1000);
    const qint64 hours = total / 3600;
    const qint64 minutes = total / 60 % 60;
    const qint64 seconds = total % 60;
    const auto two = [](qint64 n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    if (hours > 0)
        return QString::number(hours) + u':' + two(minutes) + u':' + two(seconds);
    return QString::number(minutes) + u':' + two(seconds);
}

}  // namespace velmora
