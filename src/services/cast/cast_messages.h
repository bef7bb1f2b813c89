#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace velmora {

// The namespaces of the cast control connection.
inline constexpr char kCastConnectionNs[] = "urn:x-cast:com.google.cast.tp.connection";
inline constexpr char kCastHeartbeatNs[] = "urn:x-cast:com.google.cast.tp.heartbeat";
inline constexpr char kCastReceiverNs[] = "urn:x-cast:com.google.cast.receiver";
inline constexpr char kCastMediaNs[] = "urn:x-cast:com.google.cast.media";
// The public application id of the default media receiver.
inline constexpr char kDefaultReceiverAppId[] = "CC1AD845";

// The content type a receiver is told, by the ending of the address's path (lower case, without query and
// fragment; the whole text when it is no address).
QString castContentType(const QString& streamUrl);

// The LOAD message of the media namespace, its members in the order receivers expect them. The stream
// address goes as it is; the item's HTTP headers do not (the receiver fetches the address itself).
QByteArray castLoadMessage(bool live, const std::optional<QString>& poster, int requestId, const QString& title,
                           const QString& streamUrl);
// {"type": "PLAY" or "PAUSE", "mediaSessionId", "requestId"}, and the media STOP.
QByteArray castMediaCommand(const QString& type, qint64 mediaSessionId, int requestId);
// {"type": "LAUNCH", "appId": the default media receiver, "requestId"}.
QByteArray castLaunchMessage(int requestId);
// {"type": "STOP", "sessionId", "requestId"} of the receiver namespace: ends the running application.
QByteArray castReceiverStop(const QString& sessionId, int requestId);

}  // namespace velmora
