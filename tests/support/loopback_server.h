#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>
#include <QTcpServer>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace velmora::test {

using RawHeaders = QList<std::pair<QByteArray, QByteArray>>;

// One request as the server received it.
struct LoopbackRequest {
    QByteArray method;
    QByteArray target;  // as on the request line
    QString path;       // decoded path of the target
    QList<std::pair<QString, QString>> params;  // query items decoded as form values ("+" is a blank)
    RawHeaders headers;                         // in the order received
    QHostAddress localAddress;                  // the address the client connected to
    QByteArray body;                            // as sent (Content-Length bodies)

    QByteArray header(const QByteArray& name) const;  // first of that name, any letter case; empty when absent
    bool hasHeader(const QByteArray& name) const;
    std::optional<QString> param(const QString& name) const;
};

// What the server answers, and how it delivers it.
struct LoopbackResponse {
    enum class Mode {
        normal,          // head and body at once
        trickle,         // head, then the body in small pieces with pauses
        stallAfterHead,  // head (promising a body), then `body` (usually none), then nothing
        stall,           // nothing at all
        raw,             // `body` written as it is, then the connection is closed
        stepped,         // head, then the body as the test hands it out (LoopbackServer::sendNext)
    };

    int status = 200;
    RawHeaders headers;
    QByteArray body;
    Mode mode = Mode::normal;
    int chunkBytes = 16;
    int intervalMs = 20;

    static LoopbackResponse json(QByteArray body, int status = 200);
    static LoopbackResponse text(QByteArray body, int status = 200, QByteArray contentType = "text/plain");
    static LoopbackResponse trickle(QByteArray body, int chunkBytes, int intervalMs,
                                    QByteArray contentType = "application/json");
    static LoopbackResponse stallAfterHead(int status = 200, QByteArray contentType = "video/mp2t");
    static LoopbackResponse stall();
    static LoopbackResponse raw(QByteArray bytes);
    // The head at once (declaring the whole body), then each piece when the test sends it: the test decides
    // when bytes arrive and how long the answer holds.
    static LoopbackResponse stepped(QByteArray body, QByteArray contentType = "text/plain");
    static LoopbackResponse redirect(QByteArray location, int status = 302);
};

// A small HTTP/1.1 server on a loopback address for tests: answers by path (and query), can answer slowly,
// stall, send broken bytes, speak TLS, and records every request with its headers.
class LoopbackServer : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<LoopbackResponse(const LoopbackRequest&)>;

    // Listens on `address` (127.0.0.1 by default) at `port` (any free one by default).
    explicit LoopbackServer(const QHostAddress& address = QHostAddress(QHostAddress::LocalHost), quint16 port = 0,
                            QObject* parent = nullptr);
    ~LoopbackServer() override;

    bool isListening() const;
    quint16 port() const;
    QHostAddress address() const;
    // "http://127.0.0.1:<port>" ("https" once TLS is on).
    QString base() const;
    QUrl url(const QString& pathAndQuery) const;

    // A fixed answer for a path and query; query items match in any order, decoded as form values.
    void serve(const QString& pathAndQuery, LoopbackResponse response);
    // An answer computed for every request of a path, whatever its query.
    void route(const QString& path, Handler handler);
    // For requests nothing else matches; a 404 by default.
    void setFallback(Handler handler);

    // Speaks TLS with this certificate from now on.
    void useTls(const QSslCertificate& certificate, const QSslKey& key);

    // Writes the next `bytes` bytes of every stepped answer whose head went out.
    void sendNext(qint64 bytes);
    // Stepped answers whose head went out and whose body is not all sent.
    int steppedAnswers() const;

    QList<LoopbackRequest> requests() const { return m_requests; }
    void clearRequests() { m_requests.clear(); }
    int connectionCount() const { return m_connections; }

private:
    class Listener;
    class Connection;
    friend class Connection;

    LoopbackResponse answer(const LoopbackRequest& request);

    std::unique_ptr<Listener> m_listener;
    QList<QPointer<Connection>> m_stepped;
    QList<std::pair<QString, std::pair<QList<std::pair<QString, QString>>, LoopbackResponse>>> m_fixed;
    QList<std::pair<QString, Handler>> m_routes;
    Handler m_fallback;
    QList<LoopbackRequest> m_requests;
    int m_connections = 0;
    std::optional<std::pair<QSslCertificate, QSslKey>> m_tls;
};

// A listener that never accepts: the first connection fills its queue, and every later connect to it hangs
// without an answer, as to a host that drops packets.
class SilentListener {
public:
    SilentListener(const QHostAddress& address, quint16 port);
    ~SilentListener();
    bool isListening() const;

private:
    QTcpServer m_server;
    std::unique_ptr<class QTcpSocket> m_filler;
};

// Form decoding of a query ("+" is a blank), as servers read it.
QList<std::pair<QString, QString>> formItems(const QString& query);

}  // namespace velmora::test
