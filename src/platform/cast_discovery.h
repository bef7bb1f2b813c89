#pragma once

#include "services/cast/cast_device.h"

#include <QCoroTask>
#include <QList>
#include <chrono>

namespace velmora {

// Browses the local network for "_googlecast._tcp" services for the given time, resolving each one found,
// and returns the devices it may hand a stream to (see acceptCastDevice), without duplicates. Avahi's
// client library on Linux (through the system's Avahi daemon), run on a worker thread; a missing daemon is
// an error with its text. Browse errors after the start are only logged.
QCoro::Task<QList<CastDevice>> discoverCastDevices(std::chrono::milliseconds browseFor = std::chrono::seconds(4));

}  // namespace velmora
