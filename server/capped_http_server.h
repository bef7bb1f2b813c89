#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QTcpServer;
class QTcpSocket;

// A small HTTP/1.1 server for a port that anyone on the network may reach. It holds no more than its limits
// allow, whatever a client sends: a body over the cap is refused from its declared length before a byte of it
// is read, a body without a length (chunked) is refused as soon as it passes the cap, a request whose head or
// body does not arrive in time is ended, and the connections held at once are bounded (a new one pushes out the
// oldest). The memory it holds for requests is therefore at most
//   maxConnections × (maxHeadBytes + 64 KiB read buffer) + maxBodyBytesHeld.
// Requests are answered at once by one handler, in the order they arrive; connections are kept alive.

struct HttpRequest {
    QByteArray method;
    QByteArray target;  // as sent: the path and the query, percent-encoded
    QList<std::pair<QByteArray, QByteArray>> headers;  // names in lower case
    QByteArray body;

    // The first value of a header (name in lower case); empty when absent.
    QByteArray header(const QByteArray& name) const;
    // The target without its query, still percent-encoded.
    QByteArray path() const;
};

struct HttpAnswer {
    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json";
};

struct HttpLimits {
    qsizetype maxHeadBytes = 16 * 1024;
    qsizetype maxBodyBytes = 4 * 1024 * 1024;
    // The bodies of all requests being read, together: a request that does not fit is refused with 503.
    qsizetype maxBodyBytesHeld = 64 * 1024 * 1024;
    int maxConnections = 512;
    // A connection that sends nothing for this long is closed; a request not complete after `requestTime`
    // from its first byte is ended however steadily it trickles.
    std::chrono::milliseconds idleTime{15000};
    std::chrono::milliseconds requestTime{60000};
};

class CappedHttpServer : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<HttpAnswer(const HttpRequest&)>;
    // The answer to a request the server refuses by itself (400, 408, 413, 431, 501, 503), from its status and a
    // sentence that says why.
    using Refusal = std::function<HttpAnswer(int status, const QString& sentence)>;

    CappedHttpServer(HttpLimits limits, Handler handler, Refusal refusal, QObject* parent = nullptr);
    ~CappedHttpServer() override;

    // Listens; the port bound, 0 when it failed.
    quint16 listen(const QHostAddress& address, quint16 port);

    // Called after every answer with the request's method, path and the status sent.
    std::function<void(const HttpRequest& request, int status)> onServed;

    const HttpLimits& limits() const { return m_limits; }
    // Connections held now, also those still sending an answer or closing.
    int connectionCount() const { return int(m_connections.size()); }
    // Body bytes held now for requests being read.
    qsizetype bodyBytesHeld() const { return m_bodyBytesHeld; }

private:
    struct Connection;

    void accept();
    void onData(Connection* c);
    // Takes bytes of the current request; the count taken (less than offered when the request was answered).
    qsizetype feed(Connection* c, const char* data, qsizetype size);
    bool onHead(Connection* c);
    bool takeChunkLine(Connection* c);
    void complete(Connection* c);
    void refuse(Connection* c, int status, const QString& sentence);
    void send(Connection* c, const HttpAnswer& answer, bool close);
    void reset(Connection* c);
    void release(Connection* c);
    void close(Connection* c);
    void drop(Connection* c);
    void expire(QTcpSocket* socket, bool quietly);
    Connection* find(QTcpSocket* socket) const;
    QString tooLarge() const;

    HttpLimits m_limits;
    Handler m_handler;
    Refusal m_refusal;
    QTcpServer* m_server = nullptr;
    std::vector<std::unique_ptr<Connection>> m_connections;  // oldest first
    qsizetype m_bodyBytesHeld = 0;
};
