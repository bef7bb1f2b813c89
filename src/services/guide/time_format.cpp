/*
 * Formats a clock time, converting to local time before the hour is read.
 */
#include "services/guide/time_format.h"

namespace velmora {

QString fmtTime(const QDateTime& time, bool use24h)
{
    const QTime t = time.toLocalTime().time();
    const int h = t.hour();
    const QString minutes = QStringLiteral("%1").arg(t.minute(), 2, 10, QLatin1Char('0'));
    if (use24h)
        return QStringLiteral("%1:%2").arg(h, 2, 10, QLatin1Char('0')).arg(minutes);
    // Hours 0 and 12 both show as 12: 00:05 gives 12:05 AM.
    const int h12 = h % 12 == 0 ? 12 : h % 12;
    return QStringLiteral("%1:%2 %3").arg(h12).arg(minutes, h < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

}  // namespace velmora
