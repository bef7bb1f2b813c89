#pragma once

#include "services/guide/xmltv.h"

#include <QList>

namespace velmora {

// A catch-up sheet lists at most this many programmes.
inline constexpr int kCatchUpRows = 40;

// The programmes of a channel's archive that can be replayed, newest first: those (of a list sorted by
// start) that started no later than now and less than `archiveDays` days ago; at most 40.
QList<Programme> catchUpProgrammes(const QList<Programme>& programmes, qint64 nowMs, int archiveDays);

// Whether the programme is still running at `nowMs`.
bool runningAt(const Programme& programme, qint64 nowMs);

}  // namespace velmora
