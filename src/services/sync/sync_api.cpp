/*
 * Talks to the sync server over HTTP: each public request builds its path and JSON body, awaits
 * call() and judges the status and body that come back. call() throws only when no usable answer
 * arrived, so a 401 or 409 reaches the method that asked, which turns it into error() or, for
 * uploads, a Conflict. The bearer token is shared state: signIn() sets it, call() sends it, and
 * signOut() and deleteAccount() clear it. Answers of the wrong shape raise a plain Error rather
 * than a SyncException.
 */
#include "services/sync/sync_api.h"

#include "platform/clock.h"

#include <QCoroNetworkReply>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTimer>

namespace velmora {

namespace {

const QString notSyncServer = QStringLiteral("That address did not answer like a Velmora sync server.");

// Hosts of this device or of the local network, where plain http is still acceptable.
bool localHost(const QString& host)
{
    // Names are judged by their ending alone and never looked up, so a bare "nas" is not local and
    // needs https.
    const QString h = host.toLower();
    if (h == QStringLiteral("localhost") || h.endsWith(QStringLiteral(".local")) || h.endsWith(QStringLiteral(".lan"))
        || h.endsWith(QStringLiteral(".home.arpa")))
        return true;
    QHostAddress address;
    if (!address.setAddress(h))
        return false;
    if (address.isLoopback() || address.isLinkLocal() || address.isUniqueLocalUnicast())
        return true;
    for (const auto& [net, bits] : {std::pair{QStringLiteral("10.0.0.0"), 8}, {QStringLiteral("172.16.0.0"), 12},
                                   {QStringLiteral("192.168.0.0"), 16}}) {
        if (address.isInSubnet(QHostAddress(net), bits))
            return true;
    }
    return false;
}

std::optional<qint64> revOf(const Json& item, bool required)
{
    const auto it = item.find("rev");
    if (it == item.end() || it->is_null()) {
        if (required)
            throw Error(QStringLiteral("type error: the server's revision is missing"));
        return std::nullopt;
    }
    if (!it->is_number())
        throw Error(QStringLiteral("type error: the server's revision is not a number"));
    // Read as a double so that 7 and 7.0 both give 7; a fraction is cut off.
    return static_cast<qint64>(it->get<double>());
}

// A missing value and a JSON null both mean "no envelope". Any other type throws, because reading
// it as none would make a malformed item look like an emptied one.
std::optional<QString> envelopeOf(const Json& item)
{
    const auto it = item.find("value");
    if (it == item.end() || it->is_null())
        return std::nullopt;
    if (!it->is_string())
        throw Error(QStringLiteral("type error: the server's value is not a text"));
    return jsonString(*it);
}

}  // namespace

QString SyncApi::normalizeServer(const QString& input)
{
    QString text = input.trimmed();
    if (text.isEmpty())
        throw SyncException(QStringLiteral("Type the address of your sync server."));
    if (!text.contains(QStringLiteral("://")))
        text = QStringLiteral("https://") + text;
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QStringLiteral("https") && scheme != QStringLiteral("http")))
        throw SyncException(QStringLiteral("That does not look like a server address."));
    // The token and the account's data must not cross the internet unencrypted.
    if (scheme == QStringLiteral("http") && !localHost(url.host()))
        throw SyncException(QStringLiteral("Use https for a sync server outside your own network."));
    // Request paths begin with a slash, so one left here would give "//api/health".
    while (text.endsWith(u'/'))
        text.chop(1);
    return text;
}

// m_base is initialised first, so a refused address throws before a network manager exists.
SyncApi::SyncApi(const QString& server, std::optional<QString> token)
    : m_base(normalizeServer(server)), m_token(std::move(token)), m_nam(std::make_unique<QNetworkAccessManager>())
{
    m_nam->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

// Defined here because the header only forward-declares QNetworkAccessManager, and unique_ptr
// needs the full type to delete it.
SyncApi::~SyncApi() = default;

QUrl SyncApi::u(const QString& path) const { return QUrl(m_base + path, QUrl::StrictMode); }

// Prefers the server's own "error" text and falls back to the status number. The auth flag depends
// on the status alone, so a 401 sets it with either message.
SyncException SyncApi::error(int status, const std::optional<Json>& body)
{
    if (body) {
        if (const auto it = body->find("error"); it != body->end() && it->is_string())
            return SyncException(jsonString(*it), status == 401);
    }
    return SyncException(QStringLiteral("The server answered with an error (%1).").arg(status), status == 401);
}

// Sends one request and returns its status with the body, if that is a JSON object. Redirects are
// not followed, so a 302 comes back as an ordinary status for the caller to refuse.
QCoro::Task<SyncApi::Answer> SyncApi::call(QByteArray method, QString path, bool auth, std::optional<Json> body)
{
    QNetworkRequest request(u(path));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    if (auth && m_token)
        request.setRawHeader("authorization", "Bearer " + m_token->toUtf8());
    const QByteArray payload = body ? toJsonBytes(*body) : QByteArray();
    QPointer<QNetworkReply> reply = m_nam->sendCustomRequest(request, method, payload);

    bool headIn = false;
    bool timedOut = false;
    bool tooLarge = false;
    QTimer timer;
    timer.setSingleShot(true);
    // Limits only the wait for the head: once headIn is set, a timeout does nothing and the body
    // may take longer. The flag is set before abort() because aborting finishes the reply, and the
    // code after the await reads the flag to learn why.
    QObject::connect(&timer, &QTimer::timeout, reply, [&] {
        if (!headIn) {
            timedOut = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &timer, [&] { headIn = true; });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [&](qint64 received, qint64) {
        if (received > maxBodyBytes && !tooLarge) {
            tooLarge = true;
            reply->abort();
        }
    });
    bool tooSlow = false;
    // Runs from the start through head and body, so it also ends an answer that keeps arriving
    // slowly.
    const std::unique_ptr<Timer> whole = makeTimer(reply.data(), true, [&] {
        tooSlow = true;
        reply->abort();
    });
    timer.start(timeoutMs);
    whole->start(m_answerLimitMs);
    // -1 turns off the wait's own timeout; the two timers above decide instead.
    co_await qCoro(reply.data()).waitForFinished(std::chrono::milliseconds(-1));
    timer.stop();
    whole->stop();
    // The handlers capture locals of this coroutine by reference, so none may run once it has gone
    // on.
    QObject::disconnect(reply, nullptr, nullptr, nullptr);
    // Frees the reply on every return and throw below. deleteLater() is needed because the
    // coroutine may be resumed from inside one of the reply's own signals.
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> owner(reply.data(), [](QNetworkReply* r) { r->deleteLater(); });

    // These flags are checked before the status: a reply aborted after its head still has a status
    // code, and its cut-off body would otherwise be parsed.
    if (timedOut)
        throw SyncException(QStringLiteral("The sync server did not answer."));
    if (tooLarge)
        throw SyncException(QStringLiteral("The sync server's answer is too large."));
    if (tooSlow)
        throw SyncException(QStringLiteral("The sync server's answer did not arrive in time."));
    const QVariant statusAttr = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // No status code means no HTTP answer came at all, as when the connection fails; a 404 or 500
    // has one and passes on.
    if (!statusAttr.isValid()) {
        static const QRegularExpression space(QStringLiteral("\\s+"));
        QString message = QStringLiteral("Could not reach the sync server. Check the address and that you are online. (")
                          + reply->errorString() + u')';
        throw SyncException(message.replace(space, QStringLiteral(" ")));
    }
    Answer answer;
    answer.status = statusAttr.toInt();
    const QByteArray bytes = reply->readAll();
    // An empty body is valid, as with the 204 that deleteAccount() expects.
    if (bytes.isEmpty())
        co_return answer;
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString contentType = reply->header(QNetworkRequest::ContentTypeHeader).toString();
    // UTF-8 holds unless the header names a charset Qt knows. The 8 skips "charset=", and the rest
    // is cut at the next semicolon and stripped of quotes.
    if (const qsizetype at = contentType.indexOf(QStringLiteral("charset="), 0, Qt::CaseInsensitive); at >= 0) {
        QStringDecoder declared(contentType.mid(at + 8).section(u';', 0, 0).trimmed().remove(u'"').toLatin1().constData());
        if (declared.isValid())
            decoder = std::move(declared);
    }
    bool tooDeep = false;
    const auto parsed = parseJson(QString(decoder(bytes)), &tooDeep);
    if (tooDeep)
        throw SyncException(QStringLiteral("The sync server's answer is nested too deeply."));
    if (!parsed)
        throw SyncException(notSyncServer);
    // Other valid JSON, such as an array, leaves the body unset, so callers can use find() on it
    // without checking its type.
    if (parsed->is_object())
        answer.body = *parsed;
    co_return answer;
}

QCoro::Task<QString> SyncApi::health()
{
    const Answer a = co_await call("GET", QStringLiteral("/api/health"), false);
    // Only a literal true passes; 1 or "true" counts as some other server.
    if (a.status != 200 || !a.body || a.body->value("ok", Json()) != Json(true))
        throw SyncException(notSyncServer);
    const auto it = a.body->find("registration");
    co_return it != a.body->end() && it->is_string() ? jsonString(*it) : QStringLiteral("first");
}

// Creates an account or logs in, and stores the token only after a successful answer, so a failed
// attempt leaves the earlier one in place. The email is trimmed, the password sent exactly as
// typed.
QCoro::Task<QString> SyncApi::signIn(QString email, QString password, bool create, QString device)
{
    Json body = Json::object();
    body["email"] = email.trimmed().toStdString();
    body["password"] = password.toStdString();
    body["device"] = device.toStdString();
    const Answer a = co_await call("POST", create ? QStringLiteral("/api/register") : QStringLiteral("/api/login"),
                                   false, body);
    // The placeholder iterator is never compared, since the test below checks a.body first.
    const auto token = a.body ? a.body->find("token") : Json::const_iterator();
    if ((a.status != 200 && a.status != 201) || !a.body || token == a.body->end() || !token->is_string())
        throw error(a.status, a.body);
    m_token = jsonString(*token);
    const auto known = a.body->find("email");
    co_return known != a.body->end() && known->is_string() ? jsonString(*known) : email;
}

QCoro::Task<std::map<QString, RemoteItem>> SyncApi::fetch()
{
    const Answer a = co_await call("GET", QStringLiteral("/api/data"));
    if (a.status != 200)
        throw error(a.status, a.body);
    if (!a.body)
        throw Error(QStringLiteral("type error: the server's answer has no items"));
    co_return itemsOf(*a.body);
}

// Missing or null items give an empty map. A single malformed item throws for the whole answer, so
// a merge never works on part of an account.
std::map<QString, RemoteItem> SyncApi::itemsOf(const Json& body)
{
    std::map<QString, RemoteItem> out;
    const auto items = body.find("items");
    if (items == body.end() || items->is_null())
        return out;
    if (!items->is_object())
        throw Error(QStringLiteral("type error: the server's items are not an object"));
    for (auto it = items->begin(); it != items->end(); ++it) {
        if (!it->is_object())
            throw Error(QStringLiteral("type error: a server item is not an object"));
        out[QString::fromStdString(it.key())] = RemoteItem{envelopeOf(*it), revOf(*it, true).value_or(0)};
    }
    return out;
}

// Uploads one key, where base is the revision the change builds on (SyncEngine passes 0 for a key
// the server lacks) and an absent envelope goes out as null. A 409 is returned, not thrown, so
// that the engine can merge with the server's item and try again.
QCoro::Task<std::variant<qint64, Conflict>> SyncApi::put(QString key, std::optional<QString> envelope, qint64 base)
{
    Json body = Json::object();
    body["value"] = envelope ? Json(envelope->toStdString()) : Json();
    body["base"] = base;
    // Percent-encoding also covers slashes, so a key "a/b" stays one path segment, "a%2Fb".
    const Answer a = co_await call("PUT", QStringLiteral("/api/data/") + QString::fromLatin1(QUrl::toPercentEncoding(key)),
                                   true, body);
    if (a.status == 409) {
        // A conflict without a body or revision reads as no value at revision 0.
        const Json item = a.body ? *a.body : Json::object();
        co_return Conflict{RemoteItem{envelopeOf(item), revOf(item, false).value_or(0)}};
    }
    if (a.status != 200)
        throw error(a.status, a.body);
    if (!a.body)
        throw Error(QStringLiteral("type error: the server's answer to an upload has no body"));
    // Dereferencing is sound because revOf() throws when a required revision is missing.
    co_return *revOf(*a.body, true);
}

QCoro::Task<> SyncApi::signOut()
{
    try {
        co_await call("POST", QStringLiteral("/api/logout"), true, Json::object());
    } catch (...) {
        // Signing out goes on whatever the server says.
    }
    // Reached after a failed request too, so this client stops sending the token even when
    // offline.
    m_token.reset();
}

QCoro::Task<> SyncApi::deleteAccount(QString password)
{
    Json body = Json::object();
    body["password"] = password.toStdString();
    const Answer a = co_await call("DELETE", QStringLiteral("/api/account"), true, body);
    // Unlike signOut(), a refusal throws before the reset, so the session stays usable.
    if (a.status != 204)
        throw error(a.status, a.body);
    m_token.reset();
}

// Leaves m_token as it is; later calls go on with the same token.
QCoro::Task<> SyncApi::changePassword(QString oldPassword, QString newPassword)
{
    Json body = Json::object();
    body["old"] = oldPassword.toStdString();
    body["new"] = newPassword.toStdString();
    const Answer a = co_await call("POST", QStringLiteral("/api/password"), true, body);
    if (a.status != 204)
        throw error(a.status, a.body);
}

}  // namespace velmora
