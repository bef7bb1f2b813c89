#pragma once

#include "models/media_item.h"
#include "platform/errors.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>

namespace velmora {

// The probe cannot run on this platform at all. Unlike every other failure it is not a verdict on one channel:
// it ends the whole check.
class ProbeUnsupportedError : public Error {
public:
    using Error::Error;
};

// Time a probe may take: connecting, sending and waiting for the first bytes.
inline constexpr std::chrono::milliseconds kStreamProbeLimit{8'000};

// Whether a channel's address answers like a stream: none when it does (or when it is not an http or https
// address, which is not judged), else a short reason: "bad address", "HTTP <status>", "no data",
// "not a stream", "timed out" or "unreachable". Redirects are followed. Throws only ProbeUnsupportedError.
QCoro::Task<std::optional<QString>> streamProblem(MediaItem item);

using StreamProbe = std::function<QCoro::Task<std::optional<QString>>(MediaItem)>;
// (item, reason or none, number of items done so far)
using StreamResult = std::function<void(const MediaItem&, const std::optional<QString>&, int)>;

// Probes the items with `workers` concurrent workers (clamped to 1..32), taking them in list order and
// reporting each result as it arrives. Once `cancelled` answers true no item is taken and no open probe is
// reported. Completes when every worker has stopped; a probe that throws (ProbeUnsupportedError) stops the
// workers and the check throws it. `probe` defaults to streamProblem.
QCoro::Task<> checkStreams(QList<MediaItem> items, std::function<bool()> cancelled, StreamResult onResult,
                           int workers, StreamProbe probe = {});

}  // namespace velmora
