/*
 * Fetches http and https addresses with its own rules for connecting, time limits, redirects, size
 * and unpacking on top of Qt's network classes. get collects what stream hands out; stream calls
 * open, which follows redirects and has openOnce look the host up, probe its addresses in turn and
 * send the request to one that connects. stream then reads, unpacks and delivers the body piece by
 * piece. Waits on sockets and replies go through FirstSignal, and failures come out as
 * NetworkError, or ArgumentError for a request that is refused. diagnoseConnection and peekUrl
 * reuse these steps.
 */
#include "services/provider/http_client.h"

#include "platform/clock.h"
#include "services/provider/content_decoding.h"
#include "services/provider/download_time.h"
#include "services/provider/first_signal.h"
#include "services/provider/provider_url.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostInfo>
#include <QMetaMethod>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <coroutine>
#include <vector>

namespace velmora {

using std::chrono::milliseconds;
using Kind = NetworkError::Kind;

namespace {

// Awaits QHostInfo::lookupHost.
class HostLookup {
public:
    // The result is shared with the lookup's callback, so what the callback writes to does not
    // depend on this awaiter.
    explicit HostLookup(QString host) : m_host(std::move(host)), m_result(std::make_shared<QHostInfo>()) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle)
    {
        auto* context = new QObject;
        QHostInfo::lookupHost(m_host, context, [context, result = m_result, handle](const QHostInfo& info) {
            *result = info;
            context->deleteLater();
            // Resumes from the event loop rather than inside Qt's callback, so the coroutine does
            // not run nested in it.
            QTimer::singleShot(0, [handle] { handle.resume(); });
        });
    }
    QHostInfo await_resume() const { return *m_result; }

private:
    QString m_host;
    std::shared_ptr<QHostInfo> m_result;
};

const Clock* g_downloadClock = nullptr;
TimerSource* g_downloadTimers = nullptr;

// The time since a start, on the installed download clock when there is one, else on the monotonic clock.
class Stopwatch {
public:
    // The clock is picked once, here: installing another one later does not disturb a measurement
    // that is running, but the old clock must stay alive until it ends.
    explicit Stopwatch(const Clock* clock) : m_clock(clock), m_startMs(clock ? clock->nowMs() : 0) { m_timer.start(); }
    qint64 elapsed() const { return m_clock ? m_clock->nowMs() - m_startMs : m_timer.elapsed(); }

private:
    const Clock* m_clock;
    qint64 m_startMs;
    QElapsedTimer m_timer;
};

// Signals are cut first so that abort cannot reach a listener. deleteLater leaves the object
// standing until control is back in the event loop, in case its own code is still on the stack.
struct LaterDeleter {
    void operator()(QTcpSocket* socket) const
    {
        socket->disconnect();
        socket->abort();
        socket->deleteLater();
    }
};

// ------------------------------------------------------------------ errors

QString renderError(const QString& message, const QString& os, int osErrno, const QString& address, int port)
{
    // A failed lookup of the host tv with the system text "Host not found" reads "Failed host
    // lookup: 'tv' (OS Error: Host not found)". An errno of 0 and a negative port are left out,
    // and the port appears only together with an address.
    QString text = message;
    if (!os.isEmpty() || osErrno != 0) {
        text += QStringLiteral(" (OS Error: ") + os;
        if (osErrno != 0)
            text += (os.isEmpty() ? QString() : QStringLiteral(", ")) + QStringLiteral("errno = ")
                + QString::number(osErrno);
        text += u')';
    }
    if (!address.isEmpty()) {
        text += QStringLiteral(", address = ") + address;
        if (port >= 0)
            text += QStringLiteral(", port = ") + QString::number(port);
    }
    return text;
}

// Has a kind of its own, by which openOnce tells an address that does not respond from other
// failures.
NetworkError connectTimedOut(const QHostAddress& address, int port)
{
    return NetworkError(Kind::connectTimeout, QStringLiteral("Connection timed out"),
                        QStringLiteral("Connection timed out"), ETIMEDOUT, address.toString(), port);
}

// The limit is shown in seconds: 60000 ms reads "60 s" and 1500 ms "1.5 s".
NetworkError wholeTimedOut(milliseconds limit)
{
    return NetworkError(Kind::timeout, QStringLiteral("TimeoutException after %1 s: the answer did not arrive in time")
                                           .arg(QString::number(double(limit.count()) / 1000.0)));
}

NetworkError tooLarge(qint64 maxBytes)
{
    // Whole megabytes are rounded down: a cap of 8 << 20 gives "8 MB", one of 500000 gives "500000
    // bytes".
    const QString size = maxBytes >= (1 << 20) ? QString::number(maxBytes >> 20) + QStringLiteral(" MB")
                                               : QString::number(maxBytes) + QStringLiteral(" bytes");
    return NetworkError(Kind::tooLarge, QStringLiteral("The answer is larger than ") + size);
}

NetworkError compressionFailed()
{
    return NetworkError(Kind::other, QStringLiteral("The compressed answer is damaged or incomplete"));
}

// Qt takes a chunked body apart and nothing else: any other transfer coding would reach the caller as the
// coded bytes themselves.
bool unreadableTransferCoding(const QByteArray& header)
{
    // "gzip, chunked" is refused because of its first part. A missing header splits into one empty
    // name and passes.
    for (const QByteArray& coding : header.split(',')) {
        const QByteArray name = coding.trimmed().toLower();
        if (!name.isEmpty() && name != "chunked" && name != "identity")
            return true;
    }
    return false;
}

// A reply that ended without an answer, as a NetworkError.
NetworkError replyFailure(QNetworkReply* reply, const QHostAddress& address, int port)
{
    // Qt's texts can carry the request address, which holds the login of a provider.
    const QString text = redactSecrets(redactUrls(reply->errorString()));
    // Address and port come from the caller, which knows what was tried. Codes not listed here
    // keep Qt's text, already redacted.
    switch (reply->error()) {
    case QNetworkReply::ConnectionRefusedError:
        return NetworkError::fromSocket(QAbstractSocket::ConnectionRefusedError, text, address, port);
    case QNetworkReply::HostNotFoundError:
        return NetworkError::lookupFailed(reply->request().url().host(), text);
    case QNetworkReply::TimeoutError:
        return connectTimedOut(address, port);
    case QNetworkReply::SslHandshakeFailedError:
        return NetworkError(Kind::tls, text);
    case QNetworkReply::RemoteHostClosedError:
        return NetworkError(Kind::closed, QStringLiteral("Connection closed before the whole answer was received"));
    case QNetworkReply::OperationCanceledError:
        return NetworkError(Kind::cancelled, QStringLiteral("Connection cancelled"));
    default:
        return NetworkError(Kind::other, text);
    }
}

// Errors that Qt derives from the status code are answers, not failures.
bool isTransferFailure(QNetworkReply::NetworkError error)
{
    const int code = int(error);
    if (code == 0)
        return false;
    // Qt puts content errors in the 200s and server errors in the 400s of its own numbering: a 404
    // arrives as 203 and a 500 as 401, both answers here, while a connection closed by the other
    // side is 2 and a failure.
    return !((code >= 200 && code < 300) || (code >= 400 && code < 500));
}

bool isHttp(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == u"http" || scheme == u"https";
}

int portOf(const QUrl& url)
{
    return url.port(url.scheme().compare(u"https", Qt::CaseInsensitive) == 0 ? 443 : 80);
}

// Runs before each request, redirect targets included. A line break in a name or value would end
// the header early and turn the rest into a header of its own.
void checkRequest(const QUrl& url, const Headers& headers)
{
    if (!url.isValid() || !isHttp(url))
        throw ArgumentError(QStringLiteral("Only http and https addresses can be fetched"));
    if (url.host().isEmpty())
        throw ArgumentError(QStringLiteral("The address has no host name"));
    for (const auto& [name, value] : headers) {
        if (name.contains(u'\r') || name.contains(u'\n') || value.contains(u'\r') || value.contains(u'\n'))
            throw ArgumentError(QStringLiteral("An HTTP header holds a line break"));
    }
}

// Names the host of the original address, because the URL that send gives to Qt holds an IP
// instead. An IPv6 host gets its brackets back, and the port is left out when it is the scheme's
// default: https with 443 gives the bare host, with 8443 it gives "host:8443".
QString hostHeader(const QUrl& url)
{
    QString host = url.host(QUrl::FullyEncoded);
    if (host.contains(u':'))
        host = u'[' + host + u']';
    if (url.port() >= 0 && url.port() != portOf(url.adjusted(QUrl::RemovePort)))
        host += u':' + QString::number(url.port());
    return host;
}

// Other 3xx answers, such as 304, go to the caller as they are.
bool isRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Checks only that a TCP connection comes about; the socket is dropped on return, and the request
// is sent separately through Qt's access manager. Success is nullopt and a failure is returned as
// a value, so that callers can go on to the next address. A limit of zero waits until the socket
// itself reports.
QCoro::Task<std::optional<NetworkError>> probeConnect(QHostAddress address, int port, milliseconds limit)
{
    std::unique_ptr<QTcpSocket, LaterDeleter> socket(new QTcpSocket);
    socket->setProxy(QNetworkProxy::NoProxy);
    socket->connectToHost(address, quint16(port));
    // A loopback connect can finish, or fail, inside connectToHost, before anyone listens to its signals.
    int event = 0;
    if (socket->state() == QAbstractSocket::ConnectedState)
        event = 0;
    else if (socket->state() == QAbstractSocket::UnconnectedState)
        event = 1;
    else
        event = co_await FirstSignal(limit)
                    .on(socket.get(), &QTcpSocket::connected)
                    .on(socket.get(), &QTcpSocket::errorOccurred);
    // The numbers follow the order of the `on` calls: 0 is connected, 1 is an error, and -1 means
    // the time ran out.
    if (event == 0)
        co_return std::nullopt;
    if (event < 0)
        co_return connectTimedOut(address, port);
    co_return NetworkError::fromSocket(socket->error(), socket->errorString(), address, port);
}

QString errorLine(const std::exception& e)
{
    if (const auto* net = dynamic_cast<const NetworkError*>(&e))
        return redactSecrets(net->reportText());
    return redactSecrets(errorText(e));
}

}  // namespace

// ------------------------------------------------------------------ NetworkError

NetworkError::NetworkError(Kind kind, const QString& message, const QString& osMessage, int osErrno,
                           const QString& address, int port)
    : Error(renderError(message, osMessage, osErrno, address, port)),
      m_kind(kind),
      m_message(message),
      m_osMessage(osMessage)
{
}

// Leaves out errno, address and port, which the text handed to the base class Error does carry.
QString NetworkError::reportText() const
{
    return m_osMessage.isEmpty() ? m_message : m_message + QStringLiteral(" (") + m_osMessage + u')';
}

NetworkError NetworkError::lookupFailed(const QString& host, const QString& osMessage)
{
    return NetworkError(Kind::lookup, QStringLiteral("Failed host lookup: '") + host + u'\'', osMessage);
}

// Only the pointers are kept: whoever installs the objects must keep them alive until they are
// replaced and no running download uses them any more.
void installDownloadTime(const Clock* clock, TimerSource* timers)
{
    g_downloadClock = clock;
    g_downloadTimers = timers;
}

TimerSource* downloadTimers() { return g_downloadTimers; }

// Used for the no-progress limit and for the wait for the head; a whole limit that is spent while
// the body arrives is reported by wholeTimedOut instead.
NetworkError NetworkError::timedOut(milliseconds limit)
{
    return NetworkError(Kind::timeout, QStringLiteral("TimeoutException after %1 s without progress")
                                           .arg(QString::number(double(limit.count()) / 1000.0)));
}

NetworkError NetworkError::fromSocket(QAbstractSocket::SocketError error, const QString& qtText,
                                      const QHostAddress& address, int port)
{
    const QString addr = address.toString();
    // Refusals, timeouts and unreachable targets get fixed texts and errno values, so those
    // messages do not vary with Qt's wording; `qtText` is used where the code alone says too
    // little.
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
        return NetworkError(Kind::refused, QStringLiteral("Connection refused"), QStringLiteral("Connection refused"),
                            ECONNREFUSED, addr, port);
    case QAbstractSocket::SocketTimeoutError:
        return connectTimedOut(address, port);
    case QAbstractSocket::NetworkError:
        // Qt has one code for both cases, so only its text tells an unreachable host from an
        // unreachable network.
        if (qtText.contains(QStringLiteral("Host unreachable"), Qt::CaseInsensitive))
            return NetworkError(Kind::unreachable, QStringLiteral("No route to host"),
                                QStringLiteral("No route to host"), EHOSTUNREACH, addr, port);
        return NetworkError(Kind::unreachable, QStringLiteral("Network is unreachable"),
                            QStringLiteral("Network is unreachable"), ENETUNREACH, addr, port);
    case QAbstractSocket::HostNotFoundError:
        return lookupFailed(addr, qtText);
    case QAbstractSocket::RemoteHostClosedError:
        return NetworkError(Kind::closed, QStringLiteral("Connection closed by the server"), {}, 0, addr, port);
    case QAbstractSocket::SslHandshakeFailedError:
        return NetworkError(Kind::tls, qtText, {}, 0, addr, port);
    default:
        return NetworkError(Kind::other, qtText, {}, 0, addr, port);
    }
}

// ------------------------------------------------------------------ HttpReply

HttpReply& HttpReply::operator=(HttpReply&& other) noexcept
{
    // Without this check a self-move would abort the very reply it is meant to keep.
    if (this != &other) {
        reset();
        m_reply = std::exchange(other.m_reply, nullptr);
    }
    return *this;
}

void HttpReply::reset()
{
    if (QNetworkReply* reply = m_reply.data()) {
        // Only the reply's public signals are cut: the abort reaches the network thread through signals of
        // the reply's own class, and without it the connection stays taken and the host's few connection
        // slots run out after a handful of failed downloads.
        const QMetaObject& meta = QNetworkReply::staticMetaObject;
        // Starts after QObject's own methods, so `destroyed` stays connected, and stops at the end
        // of QNetworkReply's, which leaves out the signals of the class behind it.
        for (int i = QObject::staticMetaObject.methodCount(); i < meta.methodCount(); ++i) {
            if (const QMetaMethod method = meta.method(i); method.methodType() == QMetaMethod::Signal)
                QObject::disconnect(reply, method, nullptr, QMetaMethod());
        }
        // Comes after the disconnecting: abort can emit finished, which would otherwise reach a
        // listener that is still connected.
        reply->abort();
        reply->deleteLater();
    }
    m_reply = nullptr;
}

// 0 stands for no reply or no status yet; openOnce waits for as long as it sees that value.
int HttpReply::status() const
{
    return m_reply ? m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : 0;
}

QByteArray HttpReply::contentType() const
{
    return m_reply ? m_reply->rawHeader("Content-Type") : QByteArray();
}

// ------------------------------------------------------------------ HttpClient

HttpClient::HttpClient() : m_nam(std::make_unique<QNetworkAccessManager>()), m_lookup(&HttpClient::systemLookup)
{
    // Proxies are not part of the connection rule; the program never configures one.
    m_nam->setProxy(QNetworkProxy::NoProxy);
}

HttpClient::~HttpClient() = default;

QCoro::Task<QList<QHostAddress>> HttpClient::systemLookup(QString host, QAbstractSocket::NetworkLayerProtocol family)
{
    const QHostInfo info = co_await HostLookup(host);
    if (info.error() != QHostInfo::NoError)
        throw NetworkError::lookupFailed(host, info.errorString());
    // A host without an address of the wanted family gives an empty list, while a failed lookup
    // throws; openOnce handles both.
    QList<QHostAddress> found;
    for (const QHostAddress& address : info.addresses()) {
        if (family == QAbstractSocket::AnyIPProtocol || address.protocol() == family)
            found.append(address);
    }
    co_return found;
}

void HttpClient::setLookup(Lookup lookup)
{
    // An empty function puts the system lookup back, so m_lookup stays callable.
    m_lookup = lookup ? std::move(lookup) : Lookup(&HttpClient::systemLookup);
}

QCoro::Task<QList<QHostAddress>> HttpClient::lookup(QString host, QAbstractSocket::NetworkLayerProtocol family) const
{
    // An address written as an IP is its own answer.
    if (const QHostAddress literal(host); !literal.isNull()) {
        // An IPv6 literal asked for as IPv4 gives an empty list. That sends openOnce on to its
        // second lookup, for any family, where the literal fits.
        const bool fits = family == QAbstractSocket::AnyIPProtocol || literal.protocol() == family;
        co_return fits ? QList<QHostAddress>{literal} : QList<QHostAddress>{};
    }
    co_return co_await m_lookup(std::move(host), family);
}

QNetworkReply* HttpClient::send(const QUrl& url, const QHostAddress& address, const Headers& headers)
{
    QUrl target = url;
    // With an IP in the URL Qt has no name to look up and connects to the address just probed. The
    // name lives on in the Host header and in the TLS check.
    target.setHost(address.toString());
    target.setFragment(QString());
    QNetworkRequest request(target);
    // Redirects go through the connection rule again; HTTP/2 would name the address instead of the host.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    // Stored cookies are not sent and received ones are not kept, so requests do not influence
    // each other through them.
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setRawHeader("Host", hostHeader(url).toLatin1());
    if (url.scheme().compare(u"https", Qt::CaseInsensitive) == 0) {
        // TLS checks the certificate against the host name (and names it in SNI), not against the address.
        if (QHostAddress(url.host()).isNull())
            request.setPeerVerifyName(url.host());
        if (m_ssl)
            request.setSslConfiguration(*m_ssl);
    }
    // Set last, so a caller's header replaces one of the same name from above, Host included.
    for (const auto& [name, value] : headers)
        request.setRawHeader(name.toUtf8(), value.toUtf8());
    QNetworkReply* reply = m_nam->get(request);
    // Qt reads the socket ahead of its reader without bound: a body that arrives faster than it is taken
    // would pile up in memory past any cap, already while the caller waits for the head. Bounded read-ahead
    // from the first byte keeps the rest waiting in the network.
    reply->setReadBufferSize(kReadAheadBytes);
    return reply;
}

// Each address is probed before the request goes out, so a dead one costs at most the connect
// limit and not the whole head limit. A failed connect, a refusal or a failed TLS handshake leads
// on to the next address; when all are used up, the first failure is thrown, as later ones are
// often less telling.
QCoro::Task<HttpReply> HttpClient::openOnce(QUrl url, Headers headers, milliseconds limit)
{
    // Started before the lookups, so their time counts towards `limit`.
    const Stopwatch elapsed(g_downloadClock);
    const QString host = url.host();
    const int port = portOf(url);

    QList<QHostAddress> addresses;
    try {
        addresses = co_await lookup(host, QAbstractSocket::IPv4Protocol);
    } catch (const NetworkError& e) {
        // Only a failed lookup leads on to the wider one below; other errors end the request.
        if (e.kind() != Kind::lookup)
            throw;
    }
    if (addresses.isEmpty()) {
        // No IPv4 address: the host's other addresses, in the resolver's order.
        addresses = co_await lookup(host, QAbstractSocket::AnyIPProtocol);
        if (addresses.isEmpty())
            throw NetworkError::lookupFailed(host, QStringLiteral("No address associated with hostname"));
    }

    // What is left of `limit`. Zero means no limit, here and in FirstSignal alike, so a spent
    // limit has to throw: passed on as zero it would wait without end.
    const auto left = [&]() -> milliseconds {
        if (limit.count() <= 0)
            return milliseconds{0};
        const milliseconds rest = limit - milliseconds(elapsed.elapsed());
        if (rest.count() <= 0)
            throw NetworkError::timedOut(limit);
        return rest;
    };

    std::optional<NetworkError> first;
    for (const QHostAddress& address : addresses) {
        milliseconds connectLimit = m_connectLimit;
        bool cutShort = false;
        // With 3 s left and a connect limit of 5 s, the probe gets 3 s. If it then runs out, the
        // request's own limit has ended and not just the address's, so the timeout is thrown and
        // no further address is tried.
        if (const milliseconds rest = left(); rest.count() > 0 && rest < connectLimit) {
            connectLimit = rest;
            cutShort = true;
        }
        if (auto failure = co_await probeConnect(address, port, connectLimit)) {
            if (cutShort && failure->kind() == Kind::connectTimeout)
                throw NetworkError::timedOut(limit);
            if (!first)
                first = *failure;
            continue;
        }

        HttpReply reply(send(url, address, headers));
        // The state is tested before each wait, as the reply may be finished already, and again
        // after it, as a signal alone does not prove that a status is there. Each round waits only
        // for the time still left.
        while (!reply->isFinished() && reply.status() == 0) {
            const int event = co_await FirstSignal(left(), g_downloadTimers)
                                  .on(reply.get(), &QNetworkReply::metaDataChanged)
                                  .on(reply.get(), &QNetworkReply::finished);
            if (event < 0)
                throw NetworkError::timedOut(limit);
        }
        // An error page such as a 404 is returned like any other answer; a status that came with a
        // transfer failure is not.
        if (reply.status() > 0 && !isTransferFailure(reply->error()))
            co_return std::move(reply);
        NetworkError failure = replyFailure(reply.get(), address, port);
        // An address that refuses or fails the TLS handshake is passed over like one that does not connect.
        if (failure.kind() == Kind::refused || failure.kind() == Kind::tls) {
            if (!first)
                first = failure;
            continue;
        }
        // Other failures end the request even when addresses are left.
        throw failure;
    }
    // `first` is set here: there was at least one address, and a round that neither returned nor
    // threw has filled it.
    throw *first;
}

QCoro::Task<HttpReply> HttpClient::open(QUrl url, Headers headers, milliseconds headLimit)
{
    // Each hop passes all the checks again, so with m_httpsOnly set a redirect cannot lead from
    // https to http. `headLimit` starts afresh for each hop.
    for (int redirects = 0;; ++redirects) {
        checkRequest(url, headers);
        if (m_httpsOnly && url.scheme().compare(u"https", Qt::CaseInsensitive) != 0)
            throw ArgumentError(QStringLiteral("Only https addresses can be fetched here"));
        HttpReply reply = co_await openOnce(url, headers, headLimit);
        const QByteArray location = reply->rawHeader("Location").trimmed();
        // A redirect status without a Location has nowhere to go and is handed back as the answer.
        if (!isRedirect(reply.status()) || location.isEmpty())
            co_return std::move(reply);
        // Tested after the answer is in: kMaxRedirects redirects are followed, and the next one
        // throws.
        if (redirects >= kMaxRedirects)
            throw NetworkError(Kind::other, QStringLiteral("Redirect limit exceeded"));
        // The target may be relative: "/b" keeps the scheme, host and port of the current address.
        url = url.resolved(QUrl::fromEncoded(location));
    }
}

void BodyBuffer::append(const QByteArray& piece)
{
    // Larger than the C library ever serves from its heap: the block is mapped on its own and grows in place.
    constexpr qsizetype kSmall = qsizetype(1) << 20;
    constexpr qsizetype kOwnBlock = qsizetype(64) << 20;
    // 900 KiB held plus a piece of 200 KiB passes 1 MiB, so 64 MiB are reserved at once. Smaller
    // bodies, and those whose block is already that large, grow in the usual way.
    const qsizetype needed = m_bytes.size() + piece.size();
    if (needed > kSmall && m_bytes.capacity() < kOwnBlock)
        m_bytes.reserve(std::max(needed, kOwnBlock));
    m_bytes.append(piece);
}

QByteArray BodyBuffer::take()
{
    // Gives back the unused part of the reserved block, which for a body of 2 MiB would be 62 MiB.
    m_bytes.squeeze();
    return std::exchange(m_bytes, {});
}

QCoro::Task<HttpResponse> HttpClient::get(QUrl url, Headers headers, milliseconds idleLimit, qint64 maxBytes,
                                          milliseconds wholeLimit)
{
    auto body = std::make_shared<BodyBuffer>();
    // A pieceBytes of 0 has each piece appended as soon as it is unpacked. The sink's coroutine
    // reaches `body` through the lambda object, so that object must outlive it; stream holds the
    // sink and awaits each call.
    auto streaming = stream(std::move(url), std::move(headers), idleLimit, maxBytes, wholeLimit, 0,
                            [body](int, QByteArray piece) -> QCoro::Task<> {
                                body->append(piece);
                                co_return;
                            });
    const HttpHead head = co_await streaming;
    co_return HttpResponse{head.status, body->take(), head.contentType};
}

QCoro::Task<HttpHead> HttpClient::stream(QUrl url, Headers headers, milliseconds idleLimit, qint64 maxBytes,
                                         milliseconds wholeLimit, qint64 pieceBytes, BodySink sink)
{
    // Runs through the wait for the head, the body and the sink's work alike, so all of it counts
    // towards `wholeLimit`.
    const Stopwatch elapsed(g_downloadClock);
    milliseconds headLimit = idleLimit;
    // The smaller of the limits that are set bounds the head: 20 s idle and 60 s whole give 20 s,
    // while no idle limit and 60 s whole give 60 s.
    if (wholeLimit.count() > 0 && (headLimit.count() <= 0 || wholeLimit < headLimit))
        headLimit = wholeLimit;
    // Compressed bodies are unpacked here, not by Qt: Qt takes a gzip body cut short at its Content-Length
    // as complete, and asking for the encoding ourselves turns its own unpacking off.
    const bool ownDecoding = std::none_of(headers.cbegin(), headers.cend(), [](const auto& h) {
        return h.first.compare(u"Accept-Encoding", Qt::CaseInsensitive) == 0;
    });
    if (ownDecoding)
        headers.append({QStringLiteral("Accept-Encoding"), QStringLiteral("gzip, deflate")});
    HttpReply reply = co_await open(url, std::move(headers), headLimit);
    HttpHead head{reply.status(), reply.contentType()};
    bool sizeKnown = false;
    const qint64 declared = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&sizeKnown);
    // A declared length past the cap fails before any of the body is read. Without that header the
    // cap still holds through the room passed to feed.
    if (sizeKnown && declared > maxBytes)
        throw tooLarge(maxBytes);
    if (unreadableTransferCoding(reply->rawHeader("Transfer-Encoding")))
        throw NetworkError(Kind::other, QStringLiteral("The answer came in a transfer coding that cannot be read"));
    // A caller that sent its own Accept-Encoding gets the bytes as they come: an empty encoding
    // name makes the decoder pass them through.
    ContentDecoder decoder(ownDecoding ? reply->rawHeader("Content-Encoding") : QByteArray());
    qint64 received = 0;  // body bytes after decoding: what the cap counts
    qint64 wire = 0;      // bytes as they came over the network: what earns time
    QByteArray pending;
    for (;;) {
        if (const qint64 available = reply->bytesAvailable(); available > 0) {
            // The cap holds while the body streams in: nothing past it is ever taken. A compressed body is
            // unpacked a small piece at a time, and what it unpacks to handed on before more is unpacked: a
            // piece of a bomb unpacks to a thousand times its size.
            const QByteArray raw = reply->read(decoder.decodes() ? std::min(available, kUnpackStepBytes) : available);
            wire += raw.size();
            const qsizetype before = pending.size();
            const ContentDecoder::Result fed = decoder.feed(raw, pending, maxBytes - received);
            if (fed == ContentDecoder::Result::tooLarge)
                throw tooLarge(maxBytes);
            received += pending.size() - before;
            // On an error page the damage is let pass, so the caller still learns the status; what
            // was unpacked before it is kept.
            if (fed == ContentDecoder::Result::damaged && head.status < 400)
                throw compressionFailed();
        }
        // Both parts are needed, as a finished reply can still hold unread bytes.
        const bool finished = reply->isFinished() && reply->bytesAvailable() == 0;
        if (!pending.isEmpty() && (finished || pending.size() >= pieceBytes)) {
            // Awaiting the sink delivers the pieces in order and one at a time. Nothing is read
            // while it works, so the bounded read-ahead fills up and the sender has to slow down.
            auto taking = sink(head.status, std::exchange(pending, {}));
            co_await taking;
            continue;  // more may have arrived meanwhile
        }
        if (finished)
            break;
        // Bytes left over from a small unpacking step are already here, and readyRead need not
        // come for them again, so waiting now could stall.
        if (reply->bytesAvailable() > 0)
            continue;
        milliseconds wait = idleLimit;
        bool wholeBound = false;
        if (wholeLimit.count() > 0) {
            // Bytes received extend the whole limit. At exactly kFastBodyBytesPerSecond a body
            // earns a second for each second it takes and the time left stays the same; at half
            // that rate a limit of 60 s is spent after 120 s.
            const milliseconds left = wholeLimit + earnedTime(wire) - milliseconds(elapsed.elapsed());
            if (left.count() <= 0)
                throw wholeTimedOut(wholeLimit);
            if (wait.count() <= 0 || left < wait) {
                // Remembers which limit set the wait, so that the error names the right one.
                wait = left;
                wholeBound = true;
            }
        }
        // The signals are connected as the wait begins, and no event loop runs between the checks
        // above and that moment, so an arrival is not missed.
        const int event = co_await FirstSignal(wait, g_downloadTimers)
                              .on(reply.get(), &QNetworkReply::readyRead)
                              .on(reply.get(), &QNetworkReply::finished);
        if (event < 0)
            throw wholeBound ? wholeTimedOut(wholeLimit) : NetworkError::timedOut(idleLimit);
    }
    // A content failure of an answer that is not an error page (a compressed body that does not unpack) is
    // a failed download, not a short one.
    if (isTransferFailure(reply->error()) || (reply->error() != QNetworkReply::NoError && head.status < 400)) {
        // The URL Qt was given has the probed address as its host, see send.
        QHostAddress address(reply->url().host());
        throw replyFailure(reply.get(), address, portOf(url));
    }
    // Catches a reply that ended without an error but in the middle of its compressed stream.
    if (!decoder.complete() && head.status < 400)
        throw compressionFailed();
    co_return head;
}

milliseconds HttpClient::earnedTime(qint64 bytes)
{
    return milliseconds(bytes * 1000 / kFastBodyBytesPerSecond);
}

std::unique_ptr<HttpClient> makeHttpClient()
{
    return std::make_unique<HttpClient>();
}

HttpClient& appHttp()
{
    // Kept for the whole run and deliberately never destroyed: it must outlive every request of the program.
    static HttpClient* client = makeHttpClient().release();
    return *client;
}

// ------------------------------------------------------------------ connection report

QCoro::Task<QString> diagnoseConnection(QUrl url, HttpClient& client)
{
    using namespace std::chrono_literals;
    // Each step adds its outcome, good or bad, as a line, and failures are caught where they
    // happen, so the later steps still run. `client` is held by reference and must outlive the
    // task.
    QStringList lines;
    const QString host = url.host();
    const int port = url.port() >= 0 ? url.port() : (url.scheme().compare(u"https", Qt::CaseInsensitive) == 0 ? 443 : 80);
    lines << QStringLiteral("Host: ") + host + u':' + QString::number(port);

    QList<QHostAddress> kept;
    const std::pair<QAbstractSocket::NetworkLayerProtocol, QString> families[] = {
        {QAbstractSocket::IPv4Protocol, QStringLiteral("IPv4")}, {QAbstractSocket::IPv6Protocol, QStringLiteral("IPv6")}};
    // An address written as an IP needs no lookup: it is its own answer, in its own family only.
    const QHostAddress literal(host);
    for (const auto& [family, name] : families) {
        if (!literal.isNull() && literal.protocol() != family)
            continue;
        QString line = QStringLiteral("DNS ") + name + QStringLiteral(": ");
        if (!literal.isNull()) {
            lines << line + literal.toString() + QStringLiteral(" (an address, no lookup)");
            kept << literal;
            continue;
        }
        try {
            const QList<QHostAddress> found = co_await client.lookup(host, family);
            // Thrown and caught within this block, so an empty result is written in the same way
            // as a failed lookup.
            if (found.isEmpty())
                throw NetworkError::lookupFailed(host, QStringLiteral("No address associated with hostname"));
            QStringList texts;
            for (const QHostAddress& a : found)
                texts << a.toString();
            line += texts.join(QStringLiteral(", "));
            // At most two addresses of each family are kept, so with 6 s apiece the probes below
            // take about 24 s at worst.
            kept += found.mid(0, 2);
        } catch (const std::exception& e) {
            line += errorLine(e);
        }
        lines << line;
    }

    for (const QHostAddress& address : std::as_const(kept)) {
        QElapsedTimer stopwatch;
        stopwatch.start();
        // Goes on after a success, unlike openOnce: the report shows how each kept address fares.
        const auto failure = co_await probeConnect(address, port, 6s);
        const QString ms = QString::number(stopwatch.elapsed());
        if (!failure)
            lines << QStringLiteral("Connect ") + address.toString() + QStringLiteral(": ok in ") + ms + QStringLiteral(" ms");
        else
            lines << QStringLiteral("Connect ") + address.toString() + QStringLiteral(": failed after ") + ms
                    + QStringLiteral(" ms, ") + errorLine(*failure);
    }

    // The root of the same server: no path or query of the given address leaves the device.
    QUrl root;
    root.setScheme(url.scheme());
    root.setHost(url.host());
    if (url.port() >= 0)
        root.setPort(url.port());
    root.setPath(QStringLiteral("/"));
    try {
        // Passes through the same checks, lookup and redirects as a download, so the status can be
        // that of a redirect's target.
        const HttpReply reply = co_await client.open(root, {}, 15s);
        lines << QStringLiteral("HTTP GET /: ") + QString::number(reply.status());
    } catch (const std::exception& e) {
        lines << QStringLiteral("HTTP GET /: failed, ") + errorLine(e);
    }

    QString report = lines.join(u'\n');
    while (!report.isEmpty() && report.back().isSpace())
        report.chop(1);
    co_return report;
}

// ------------------------------------------------------------------ probe

QCoro::Task<UrlPeek> peekUrl(QUrl url, Headers headers, milliseconds limit)
{
    // A client of its own, closed with everything it holds when this returns or fails.
    const std::unique_ptr<HttpClient> client = makeHttpClient();
    // `limit` applies to each stage by itself: a connect, the head of each hop and the wait for
    // the first bytes. The whole call can therefore take longer than `limit`.
    client->setConnectLimit(limit);
    // Declared after `client`, so on leaving the function the reply is released before the client
    // it came from.
    HttpReply reply = co_await client->open(url, std::move(headers), limit);

    UrlPeek peek;
    peek.status = reply.status();
    const QByteArray type = reply.contentType();
    // Cuts off the parameters: "Video/MP2T; charset=x" becomes "video/mp2t".
    peek.mimeType = QString::fromLatin1(type.left(type.indexOf(';') < 0 ? type.size() : type.indexOf(';')))
                        .trimmed()
                        .toLower();
    // Waits once for the start of the body. If the time runs out, the result is still returned,
    // with `firstBytes` empty, rather than an error.
    if (reply->bytesAvailable() == 0 && !reply->isFinished()) {
        co_await FirstSignal(limit)
            .on(reply.get(), &QNetworkReply::readyRead)
            .on(reply.get(), &QNetworkReply::finished);
    }
    // Takes whatever has arrived by now, which may be less than the body; the read-ahead set in
    // send keeps it small.
    peek.firstBytes = reply->readAll();
    co_return peek;
}

}  // namespace velmora
