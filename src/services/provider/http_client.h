#pragma once

#include "models/media_item.h"
#include "platform/errors.h"

#include <QAbstractSocket>
#include <QByteArray>
#include <QCoroTask>
#include <QHostAddress>
#include <QList>
#include <QNetworkReply>
#include <QPointer>
#include <QSslConfiguration>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;

namespace velmora {

// A failed lookup, connection or transfer. The text is what friendlyError reads: "Failed host lookup: 'h'",
// "Connection refused (OS Error: …, errno = 111), address = 1.2.3.4, port = 80", "TimeoutException after …".
class NetworkError : public Error {
public:
    enum class Kind { lookup, refused, unreachable, connectTimeout, timeout, tls, closed, tooLarge, cancelled, other };

    NetworkError(Kind kind, const QString& message, const QString& osMessage = {}, int osErrno = 0,
                 const QString& address = {}, int port = -1);

    Kind kind() const { return m_kind; }
    // The socket message alone, and the operating system's text when there is one.
    const QString& socketMessage() const { return m_message; }
    const QString& osMessage() const { return m_osMessage; }
    // "message (OS text)": how the connection report writes a failure.
    QString reportText() const;

    static NetworkError lookupFailed(const QString& host, const QString& osMessage = {});
    static NetworkError timedOut(std::chrono::milliseconds limit);
    static NetworkError fromSocket(QAbstractSocket::SocketError error, const QString& qtText,
                                   const QHostAddress& address, int port);

private:
    Kind m_kind;
    QString m_message;
    QString m_osMessage;
};

struct HttpHead {
    int status = 0;
    QByteArray contentType;  // the Content-Type header as sent; empty when absent
};

struct HttpResponse {
    int status = 0;
    QByteArray body;
    QByteArray contentType;  // the Content-Type header as sent; empty when absent
};

// A body being received whole. Its growth never copies it: once past its first MiB it moves, once, into
// memory of its own (not the shared heap, where every move as it doubles would leave the old copy behind),
// which then grows in place. What is held is what arrived, and a little.
class BodyBuffer {
public:
    void append(const QByteArray& piece);
    // The body, with no room to spare; the buffer is empty after.
    QByteArray take();
    qsizetype size() const { return m_bytes.size(); }

private:
    QByteArray m_bytes;
};

// A reply of our own client; aborts and releases the reply when dropped.
class HttpReply {
public:
    HttpReply() = default;
    explicit HttpReply(QNetworkReply* reply) : m_reply(reply) {}
    HttpReply(HttpReply&& other) noexcept : m_reply(std::exchange(other.m_reply, nullptr)) {}
    HttpReply& operator=(HttpReply&& other) noexcept;
    HttpReply(const HttpReply&) = delete;
    HttpReply& operator=(const HttpReply&) = delete;
    ~HttpReply() { reset(); }

    QNetworkReply* get() const { return m_reply.data(); }
    QNetworkReply* operator->() const { return m_reply.data(); }
    explicit operator bool() const { return !m_reply.isNull(); }
    void reset();

    int status() const;
    QByteArray contentType() const;

private:
    QPointer<QNetworkReply> m_reply;
};

// The HTTP client of the program's own downloads. Its connection rule: the host's IPv4 addresses are looked
// up first and tried one after another (each with the connect limit); the first that accepts a connection
// carries the request, which still names the host (Host header, TLS name check and SNI). A host without an
// IPv4 address is reached through its other addresses. Only http and https addresses are fetched.
class HttpClient {
public:
    // Looks up the addresses of one family (AnyIPProtocol for all). Fails with NetworkError::lookupFailed.
    using Lookup =
        std::function<QCoro::Task<QList<QHostAddress>>(QString host, QAbstractSocket::NetworkLayerProtocol family)>;

    static constexpr std::chrono::milliseconds kConnectLimit{12'000};
    static constexpr int kMaxRedirects = 5;
    static constexpr qint64 kMaxBodyBytes = qint64(1) << 30;

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The platform's resolver (QHostInfo).
    static QCoro::Task<QList<QHostAddress>> systemLookup(QString host, QAbstractSocket::NetworkLayerProtocol family);
    void setLookup(Lookup lookup);
    QCoro::Task<QList<QHostAddress>> lookup(QString host, QAbstractSocket::NetworkLayerProtocol family) const;

    void setConnectLimit(std::chrono::milliseconds limit) { m_connectLimit = limit; }
    std::chrono::milliseconds connectLimit() const { return m_connectLimit; }

    // Trust settings for https (tests add their own certificate authority here).
    void setSslConfiguration(const QSslConfiguration& config) { m_ssl = config; }
    // Refuses every address that is not https, redirects included (for downloads that are run as code).
    void setHttpsOnly(bool only) { m_httpsOnly = only; }

    // Bytes Qt may read ahead of a body's reader.
    static constexpr qint64 kReadAheadBytes = qint64(4) << 20;
    // Compressed bytes unpacked at a time: at most about 16 MiB come of them (deflate's ratio is at most 1032).
    static constexpr qint64 kUnpackStepBytes = qint64(16) << 10;
    // A body that arrives at least this fast earns the time it needs beyond a whole-request limit.
    static constexpr qint64 kFastBodyBytesPerSecond = 128 * 1024;

    // A GET whose body is read whole. `idleLimit` bounds the time without progress (connecting, waiting for
    // the head, between two pieces of the body); zero means no limit. `wholeLimit` (zero: none) bounds the
    // whole request, plus the time its body earns by arriving fast (earnedTime), so a server that trickles
    // keeps nothing pending for ever while a large body on a good line is not cut off. A body larger than
    // `maxBytes` fails as soon as it grows past it. Any status is an answer; failures to connect or transfer
    // (a compressed body that does not unpack included) throw NetworkError, a non-http(s) address throws
    // ArgumentError.
    QCoro::Task<HttpResponse> get(QUrl url, Headers headers = {}, std::chrono::milliseconds idleLimit = {},
                                  qint64 maxBytes = kMaxBodyBytes, std::chrono::milliseconds wholeLimit = {});

    // Takes one piece of a body, with the answer's status; the next piece waits until it is done.
    using BodySink = std::function<QCoro::Task<>(int status, QByteArray piece)>;

    // get() with the body handed to `sink` as it arrives, in pieces of at least `pieceBytes` (the last one
    // may be smaller), instead of held whole: while the sink works, at most the read-ahead waits in memory.
    // The same limits and failures as get(); a failure after some pieces were taken still fails the request.
    QCoro::Task<HttpHead> stream(QUrl url, Headers headers, std::chrono::milliseconds idleLimit, qint64 maxBytes,
                                 std::chrono::milliseconds wholeLimit, qint64 pieceBytes, BodySink sink);

    // The time beyond a whole-request limit that `bytes` of body earn: their length at kFastBodyBytesPerSecond.
    static std::chrono::milliseconds earnedTime(qint64 bytes);

    // Sends a GET by the connection rule, follows redirects, and answers once the response head is in; the
    // body is left to the caller. `headLimit` bounds connecting and the wait for the head.
    QCoro::Task<HttpReply> open(QUrl url, Headers headers, std::chrono::milliseconds headLimit);

private:
    QCoro::Task<HttpReply> openOnce(QUrl url, Headers headers, std::chrono::milliseconds headLimit);
    QNetworkReply* send(const QUrl& url, const QHostAddress& address, const Headers& headers);

    std::unique_ptr<QNetworkAccessManager> m_nam;
    Lookup m_lookup;
    std::chrono::milliseconds m_connectLimit = kConnectLimit;
    std::optional<QSslConfiguration> m_ssl;
    bool m_httpsOnly = false;
};

// A new client with the connection rule above.
std::unique_ptr<HttpClient> makeHttpClient();

// The shared client of the whole run, made on first use.
HttpClient& appHttp();

// Plain-text report of DNS, TCP and HTTP reachability of the server of `url`, for the connection tests. The
// HTTP check asks for "/" only, so no path or query of the address (where logins live) is sent or shown.
QCoro::Task<QString> diagnoseConnection(QUrl url, HttpClient& client);

struct UrlPeek {
    int status = 0;
    QString mimeType;      // media type of Content-Type without parameters; empty when absent
    QByteArray firstBytes;  // the first piece of the body that arrived in time; may be empty
};

// Status, media type and first bytes of an address, through a client of its own that is closed afterwards.
// Connecting and the head must arrive within `limit`; a body that does not arrive in time gives empty bytes.
QCoro::Task<UrlPeek> peekUrl(QUrl url, Headers headers, std::chrono::milliseconds limit);

}  // namespace velmora
