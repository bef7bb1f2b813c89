/*
 * Builds the JSON texts sent to a cast receiver and picks the content type for a stream address.
 * Each builder fills an ordered JSON object and serializes it compactly, so the order of the
 * assignments is the order of the members on the wire. Nothing is sent or remembered here; callers
 * supply the request ids and session ids.
 */
#include "services/cast/cast_messages.h"

#include <QUrl>
#include <nlohmann/json.hpp>

namespace velmora {

namespace {

using ordered = nlohmann::ordered_json;

QByteArray dump(const ordered& j)
{
    const std::string text = j.dump();
    return QByteArray(text.data(), qsizetype(text.size()));
}

// Gives UTF-8, which the serializer needs: nlohmann's dump throws on a string that is not valid
// UTF-8.
std::string utf8(const QString& s) { return s.toStdString(); }

}  // namespace

QString castContentType(const QString& streamUrl)
{
    const QUrl url(streamUrl, QUrl::StrictMode);
    const QString path = (url.isValid() && !url.scheme().isEmpty() ? url.path() : streamUrl).toLower();
    static const std::pair<const char*, const char*> table[] = {
        {".m3u8", "application/x-mpegURL"}, {".m3u", "application/x-mpegURL"}, {".mpd", "application/dash+xml"},
        {".mkv", "video/x-matroska"},       {".webm", "video/webm"},            {".ts", "video/mp2t"},
    };
    for (const auto& [ending, type] : table)
        if (path.endsWith(QLatin1String(ending)))
            return QString::fromLatin1(type);
    // Also the answer for a path without an ending, as many stream addresses have.
    return QStringLiteral("video/mp4");
}

QByteArray castLoadMessage(bool live, const std::optional<QString>& poster, int requestId, const QString& title,
                           const QString& streamUrl)
{
    ordered metadata = ordered::object();
    metadata["metadataType"] = 0;
    metadata["title"] = utf8(title);
    // A missing and an empty poster are treated alike: the images member is left out rather than
    // sent with an empty address.
    if (poster && !poster->isEmpty())
        metadata["images"] = ordered::array({ordered{{"url", utf8(*poster)}}});
    ordered media = ordered::object();
    media["contentId"] = utf8(streamUrl);
    media["contentType"] = utf8(castContentType(streamUrl));
    media["streamType"] = live ? "LIVE" : "BUFFERED";
    media["metadata"] = std::move(metadata);
    ordered load = ordered::object();
    load["type"] = "LOAD";
    load["requestId"] = requestId;
    load["autoplay"] = true;
    load["currentTime"] = 0;
    load["media"] = std::move(media);
    return dump(load);
}

QByteArray castMediaCommand(const QString& type, qint64 mediaSessionId, int requestId)
{
    ordered j = ordered::object();
    j["type"] = utf8(type);
    j["mediaSessionId"] = mediaSessionId;
    j["requestId"] = requestId;
    return dump(j);
}

QByteArray castLaunchMessage(int requestId)
{
    ordered j = ordered::object();
    j["type"] = "LAUNCH";
    j["appId"] = kDefaultReceiverAppId;
    j["requestId"] = requestId;
    return dump(j);
}

QByteArray castReceiverStop(const QString& sessionId, int requestId)
{
    ordered j = ordered::object();
    j["type"] = "STOP";
    j["sessionId"] = utf8(sessionId);
    j["requestId"] = requestId;
    return dump(j);
}

}  // namespace velmora
