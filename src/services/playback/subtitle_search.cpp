#include "services/playback/subtitle_search.h"

#include "platform/json.h"
#include "services/metadata/tmdb_service.h"
#include "services/provider/http_client.h"
#include "services/provider/provider_url.h"

#include <QCoroNetworkReply>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <chrono>
#include <memory>

namespace velmora {

namespace {

const QByteArray kUserAgent = QByteArrayLiteral("Velmora v0.3");

QUrl& serviceBaseOverride()
{
    static QUrl base;
    return base;
}

bool loopbackHost(const QString& host)
{
    if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

// https always; plain http only between loopback addresses, where nothing crosses a network.
bool reachable(const QUrl& url, const QUrl& base)
{
    const QString scheme = url.scheme().toLower();
    if (scheme == QStringLiteral("https"))
        return !url.host().isEmpty();
    return scheme == QStringLiteral("http") && loopbackHost(url.host()) && loopbackHost(base.host());
}

struct Answer {
    int status = 0;
    QByteArray body;
};

using RawHeaders = QList<std::pair<QByteArray, QByteArray>>;

// One request on a connection of its own, closed when it ends; over within the time limit, its answer
// capped. Failures of the network throw with their text redacted.
QCoro::Task<Answer> send(QByteArray method, QUrl url, RawHeaders headers, QByteArray body)
{
    QNetworkAccessManager manager;
    manager.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    for (const auto& [name, value] : headers)
        request.setRawHeader(name, value);
    request.setRawHeader("Connection", "close");
    QPointer<QNetworkReply> reply = method == "GET" ? manager.get(request) : manager.sendCustomRequest(request, method, body);

    bool timedOut = false;
    bool tooLarge = false;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, reply, [&] {
        timedOut = true;
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [&](qint64 received, qint64) {
        if (received > SubtitleSearch::kMaxAnswerBytes && !tooLarge) {
            tooLarge = true;
            reply->abort();
        }
    });
    timer.start(SubtitleSearch::kTimeoutMs);
    co_await qCoro(reply.data()).waitForFinished(std::chrono::milliseconds(-1));
    timer.stop();
    QObject::disconnect(reply, nullptr, nullptr, nullptr);
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> owner(reply.data(),
                                                                   [](QNetworkReply* r) { r->deleteLater(); });
    if (timedOut)
        throw NetworkError::timedOut(std::chrono::milliseconds(SubtitleSearch::kTimeoutMs));
    if (tooLarge)
        throw SubtitleSearchError(QStringLiteral("OpenSubtitles sent an answer that is too large."));
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        throw NetworkError(NetworkError::Kind::other, redactUrls(reply->errorString()));
    co_return Answer{status.toInt(), reply->readAll()};
}

RawHeaders commonHeaders(const QString& apiKey)
{
    return {{"Api-Key", apiKey.toUtf8()},
            {"User-Agent", kUserAgent},
            {"Content-Type", "application/json"},
            {"Accept", "application/json"}};
}

Json parseAnswer(const QByteArray& body)
{
    std::optional<Json> json = parseJson(body);
    if (!json)
        throw Error(QStringLiteral("FormatException: the answer is not JSON"));
    return std::move(*json);
}

// A member that must be a text when present: none when absent or null.
std::optional<QString> textMember(const Json& object, const char* name)
{
    const auto it = object.find(name);
    if (it == object.end() || it->is_null())
        return std::nullopt;
    if (!it->is_string())
        throw Error(QStringLiteral("type error: \"%1\" is not a text").arg(QLatin1String(name)));
    return jsonString(*it);
}

// A member that must be an object (or list) when present: the empty one when absent or null.
Json containerMember(const Json& object, const char* name, bool list)
{
    const auto it = object.find(name);
    if (it == object.end() || it->is_null())
        return list ? Json::array() : Json::object();
    if (list ? !it->is_array() : !it->is_object())
        throw Error(QStringLiteral("type error: \"%1\" has the wrong shape").arg(QLatin1String(name)));
    return *it;
}

QString statusMessage(int status) { return QStringLiteral("OpenSubtitles answered %1.").arg(status); }

}  // namespace

std::optional<std::pair<int, int>> parseSeasonEpisode(const QString& name)
{
    static const QRegularExpression sxe(QStringLiteral(R"(\bS([0-9]{1,2})\s*E([0-9]{1,3})\b)"),
                                        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression nxn(QStringLiteral(R"(\b([0-9]{1,2})x([0-9]{2,3})\b)"),
                                        QRegularExpression::CaseInsensitiveOption);
    for (const QRegularExpression* pattern : {&sxe, &nxn}) {
        const QRegularExpressionMatch m = pattern->match(name);
        if (m.hasMatch())
            return std::pair{m.captured(1).toInt(), m.captured(2).toInt()};
    }
    return std::nullopt;
}

QUrl SubtitleSearch::defaultBase() { return QUrl(QStringLiteral("https://api.opensubtitles.com/api/v1/")); }

QUrl SubtitleSearch::serviceBase()
{
    const QUrl& base = serviceBaseOverride();
    return base.isEmpty() ? defaultBase() : base;
}

void SubtitleSearch::setServiceBase(const QUrl& base) { serviceBaseOverride() = base; }

SubtitleSearch::SubtitleSearch(QString apiKey, QString username, QString password, QUrl base)
    : m_apiKey(std::move(apiKey)), m_username(std::move(username)), m_password(std::move(password)),
      m_base(std::move(base))
{
}

SubtitleQuery SubtitleSearch::queryFor(const MediaItem& item, std::optional<int> season, std::optional<int> episode,
                                       const QString& languages)
{
    static const QRegularExpression year(QStringLiteral(R"(\b(19|20)[0-9]{2}\b)"));
    static const QRegularExpression marker(QStringLiteral(R"(\bS[0-9]{1,2}\s*E[0-9]{1,3}\b|\b[0-9]{1,2}x[0-9]{2,3}\b)"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QString name = item.name();
    const QRegularExpressionMatch yearMatch = year.match(name);
    const bool isEpisode = season.has_value() && episode.has_value();
    QString title = name;
    if (isEpisode) {
        const QRegularExpressionMatch m = marker.match(name);
        if (m.hasMatch())
            title = name.left(m.capturedStart());
    }
    SubtitleQuery query{{QStringLiteral("query"), cleanTitle(title)},
                        {QStringLiteral("type"), isEpisode ? QStringLiteral("episode") : QStringLiteral("movie")}};
    if (isEpisode) {
        query.append({QStringLiteral("season_number"), QString::number(*season)});
        query.append({QStringLiteral("episode_number"), QString::number(*episode)});
    } else if (yearMatch.hasMatch()) {
        query.append({QStringLiteral("year"), yearMatch.captured(0)});
    }
    if (!languages.isEmpty())
        query.append({QStringLiteral("languages"), languages.toLower()});
    query.append({QStringLiteral("order_by"), QStringLiteral("download_count")});
    return query;
}

QList<SubtitleHit> SubtitleSearch::parseHits(const QByteArray& body)
{
    const Json json = parseAnswer(body);
    QList<SubtitleHit> hits;
    if (!json.is_object())
        return hits;
    for (const Json& entry : containerMember(json, "data", true)) {
        if (!entry.is_object())
            throw Error(QStringLiteral("type error: a hit is not an object"));
        const Json attributes = containerMember(entry, "attributes", false);
        const Json files = containerMember(attributes, "files", true);
        if (files.empty())
            continue;
        const Json& file = files.front();
        if (!file.is_object())
            throw Error(QStringLiteral("type error: a file is not an object"));
        const auto id = file.find("file_id");
        if (id == file.end() || id->is_null())
            continue;
        SubtitleHit hit;
        hit.fileId = jsonTextForm(*id);
        hit.fileName = textMember(file, "file_name").value_or(textMember(attributes, "release").value_or(QString()));
        hit.language = textMember(attributes, "language").value_or(QString());
        if (const auto count = attributes.find("download_count"); count != attributes.end() && count->is_number())
            hit.downloadCount = qint64(count->get<double>());
        if (const auto hi = attributes.find("hearing_impaired"); hi != attributes.end())
            hit.hearingImpaired = hi->is_boolean() && hi->get<bool>();
        hits.append(std::move(hit));
    }
    return hits;
}

QCoro::Task<QList<SubtitleHit>> SubtitleSearch::search(SubtitleQuery query) const
{
    return doSearch(*this, std::move(query));
}

QCoro::Task<QString> SubtitleSearch::download(SubtitleHit hit) const { return doDownload(*this, std::move(hit)); }

QCoro::Task<QList<SubtitleHit>> SubtitleSearch::doSearch(SubtitleSearch self, SubtitleQuery query)
{
    if (self.m_apiKey.isEmpty())
        throw SubtitleSearchError(QStringLiteral("Add your OpenSubtitles API key in Settings first."));
    QUrl url = self.m_base.resolved(QUrl(QStringLiteral("subtitles")));
    QByteArrayList items;
    for (const auto& [name, value] : query)
        items.append(QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value));
    url.setQuery(QString::fromLatin1(items.join('&')), QUrl::StrictMode);
    if (!reachable(url, self.m_base))
        throw SubtitleSearchError(QStringLiteral("The subtitle service must be reached over https."));
    QCoro::Task<Answer> sent = send("GET", url, commonHeaders(self.m_apiKey), {});
    const Answer answer = co_await sent;
    if (answer.status == 200)
        co_return parseHits(answer.body);
    if (answer.status == 401 || answer.status == 403)
        throw SubtitleSearchError(QStringLiteral("OpenSubtitles did not accept the API key."));
    throw SubtitleSearchError(statusMessage(answer.status));
}

QCoro::Task<QString> SubtitleSearch::doDownload(SubtitleSearch self, SubtitleHit hit)
{
    const auto endpoint = [&self](const QString& path) {
        const QUrl url = self.m_base.resolved(QUrl(path));
        if (!reachable(url, self.m_base))
            throw SubtitleSearchError(QStringLiteral("The subtitle service must be reached over https."));
        return url;
    };
    std::optional<QString> token;
    if (!self.m_username.isEmpty() && !self.m_password.isEmpty()) {
        Json login = Json::object();
        login["username"] = self.m_username.toStdString();
        login["password"] = self.m_password.toStdString();
        QCoro::Task<Answer> sent = send("POST", endpoint(QStringLiteral("login")), commonHeaders(self.m_apiKey),
                                        toJsonBytes(login));
        const Answer answer = co_await sent;
        if (answer.status != 200)
            throw SubtitleSearchError(QStringLiteral("OpenSubtitles did not accept that username and password."));
        const Json json = parseAnswer(answer.body);
        if (json.is_object())
            token = textMember(json, "token");
    }

    RawHeaders headers = commonHeaders(self.m_apiKey);
    if (token)
        headers.append({"Authorization", "Bearer " + token->toUtf8()});
    Json request = Json::object();
    bool numeric = false;
    const qint64 id = hit.fileId.toLongLong(&numeric);
    if (numeric)
        request["file_id"] = id;
    else
        request["file_id"] = hit.fileId.toStdString();
    QCoro::Task<Answer> asked = send("POST", endpoint(QStringLiteral("download")), headers, toJsonBytes(request));
    const Answer answer = co_await asked;
    if (answer.status == 406)
        throw SubtitleSearchError(QStringLiteral("Today's OpenSubtitles download limit is used up."));
    if (answer.status == 401)
        throw SubtitleSearchError(QStringLiteral("Downloading needs your OpenSubtitles username and password in Settings."));
    if (answer.status != 200)
        throw SubtitleSearchError(statusMessage(answer.status));
    const Json json = parseAnswer(answer.body);
    const std::optional<QString> link = json.is_object() ? textMember(json, "link") : std::nullopt;
    if (!link)
        throw SubtitleSearchError(QStringLiteral("OpenSubtitles sent no file."));
    const QUrl file(*link, QUrl::StrictMode);
    // The link comes from outside: it is followed only over https.
    if (!file.isValid() || !reachable(file, self.m_base))
        throw SubtitleSearchError(QStringLiteral("OpenSubtitles sent a file address that is not https."));
    QCoro::Task<Answer> fetched = send("GET", file, {{"User-Agent", kUserAgent}}, {});
    const Answer content = co_await fetched;
    if (content.status != 200)
        throw SubtitleSearchError(QStringLiteral("The subtitle file could not be fetched (%1).").arg(content.status));
    co_return QString::fromUtf8(content.body);
}

}  // namespace velmora
