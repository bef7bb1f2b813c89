#pragma once

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>

namespace velmora {

// A cast device as discovery found it. Two devices are the same when their ids (the service instance
// names) are equal.
struct CastDevice {
    QString id;
    QString name;  // display name
    QString host;  // an address, never a name to look up
    quint16 port = 0;

    friend bool operator==(const CastDevice&, const CastDevice&) = default;
};

// Finds the cast devices of the local network; a failure throws Error with its text.
using CastDiscover = std::function<QCoro::Task<QList<CastDevice>>()>;

// The display name: the TXT values "md" (model) and "fn" (friendly name), those present, joined by " - ";
// the service instance name when neither is.
QString castDisplayName(const QString& instance, const QHash<QString, QString>& txt);

// What a device's announcement may point the program at: an address of the local network (private IPv4
// ranges, link-local, IPv6 unique-local) and a port above zero. Anything else (a public address, loopback,
// a name) is refused: the stream address, which may carry the provider login, is handed to the device.
bool isLocalCastAddress(const QString& host);

// A device as announced, made safe to keep: names cut to 128 characters without control characters; none
// when its address or port is refused.
std::optional<CastDevice> acceptCastDevice(const QString& instance, const QHash<QString, QString>& txt,
                                           const QString& host, int port);

// The devices in their order without duplicates (by id, the first kept), at most 64.
QList<CastDevice> uniqueCastDevices(const QList<CastDevice>& devices);

// The devices the local network announces within the time that the program may hand a stream to (see
// acceptCastDevice), without duplicates; a discovery that cannot run throws Error with its text.
QCoro::Task<QList<CastDevice>> discoverCastDevices(std::chrono::milliseconds browseFor = std::chrono::seconds(4));

}  // namespace velmora
