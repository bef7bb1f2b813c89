#pragma once

#include <QDateTime>
#include <QString>

namespace velmora {

// The time of day of a point in time, in local time: "07:05" in 24-hour form, "7:05 AM" otherwise.
// Callers pass the "use24h" setting.
QString fmtTime(const QDateTime& time, bool use24h);

}  // namespace velmora
