/*
 * Answers HTTP/1.1 requests on a local socket with fixed or computed responses and keeps a record
 * of the requests. The listener wraps an accepted socket in a Connection, which buffers bytes,
 * cuts complete requests out of them, records them on the server and asks answer() for the
 * response; respond() then delivers it as its mode demands. While a delivery is unfinished, a busy
 * flag leaves later requests in the buffer, so answers keep their order. Reading is driven by
 * socket signals, so the server's thread needs a running event loop. The silent listener at the
 * end shares none of this: it occupies its own accept queue.
 */
#include "support/loopback_server.h"

#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>

namespace velmora::test {

namespace {

QString formDecode(QStringView part)
{
    QByteArray raw = part.toUtf8();
    // Blanks come before percent decoding, so an encoded plus survives: "a%2Bb+c" becomes "a%2Bb
    // c" and then "a+b c".
    raw.replace('+', ' ');
    return QString::fromUtf8(QByteArray::fromPercentEncoding(raw));
}

QByteArray reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 206: return "Partial Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 303: return "See Other";
    case 307: return "Temporary Redirect";
    case 308: return "Permanent Redirect";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

bool hasRawHeader(const RawHeaders& headers, const QByteArray& name)
{
    return std::any_of(headers.begin(), headers.end(),
                       [&](const auto& h) { return h.first.compare(name, Qt::CaseInsensitive) == 0; });
}

// A Content-Length among the response's own headers wins over the argument, so a test can declare
// a length that differs from the body.
QByteArray head(const LoopbackResponse& r, std::optional<qint64> contentLength)
{
    QByteArray out = "HTTP/1.1 " + QByteArray::number(r.status) + ' ' + reason(r.status) + "\r\n";
    for (const auto& [name, value] : r.headers)
        out += name + ": " + value + "\r\n";
    if (contentLength && !hasRawHeader(r.headers, "Content-Length"))
        out += "Content-Length: " + QByteArray::number(*contentLength) + "\r\n";
    return out + "\r\n";
}

// Sorts a copy by name, then value, so that two queries compare equal in any order. Repeats still
// count: a=1&a=1 differs from a=1.
QList<std::pair<QString, QString>> sorted(QList<std::pair<QString, QString>> items)
{
    std::sort(items.begin(), items.end());
    return items;
}

}  // namespace

// Expects the query still percent-encoded: it is split first and decoded after, so an encoded "&"
// or "=" stays inside its item. "a=1&&b&c=x=y" gives (a, 1), (b, empty) and (c, x=y).
QList<std::pair<QString, QString>> formItems(const QString& query)
{
    QList<std::pair<QString, QString>> items;
    if (query.isEmpty())
        return items;
    for (QStringView pair : QStringView(query).split(u'&')) {
        if (pair.isEmpty())
            continue;
        const qsizetype eq = pair.indexOf(u'=');
        if (eq < 0)
            items.append({formDecode(pair), QString()});
        else
            items.append({formDecode(pair.first(eq)), formDecode(pair.sliced(eq + 1))});
    }
    return items;
}

// ------------------------------------------------------------------ LoopbackRequest / LoopbackResponse

QByteArray LoopbackRequest::header(const QByteArray& name) const
{
    for (const auto& [n, v] : headers) {
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return v;
    }
    return {};
}

// Tells a header sent with an empty value from an absent one, which header() reports alike.
bool LoopbackRequest::hasHeader(const QByteArray& name) const
{
    return hasRawHeader(headers, name);
}

// The first item of that name wins. An item without a value, as in "?b", is present with an empty
// string; only an absent name gives nullopt.
std::optional<QString> LoopbackRequest::param(const QString& name) const
{
    for (const auto& [k, v] : params) {
        if (k == name)
            return v;
    }
    return std::nullopt;
}

LoopbackResponse LoopbackResponse::json(QByteArray body, int status)
{
    return text(std::move(body), status, "application/json");
}

LoopbackResponse LoopbackResponse::text(QByteArray body, int status, QByteArray contentType)
{
    LoopbackResponse r;
    r.status = status;
    r.body = std::move(body);
    r.headers.append({"Content-Type", std::move(contentType)});
    return r;
}

LoopbackResponse LoopbackResponse::trickle(QByteArray body, int chunkBytes, int intervalMs, QByteArray contentType)
{
    LoopbackResponse r = text(std::move(body), 200, std::move(contentType));
    r.mode = Mode::trickle;
    // At least one byte per tick: with zero, the rest would never shrink and the timer would never
    // stop.
    r.chunkBytes = std::max(1, chunkBytes);
    r.intervalMs = intervalMs;
    return r;
}

LoopbackResponse LoopbackResponse::stallAfterHead(int status, QByteArray contentType)
{
    LoopbackResponse r = text({}, status, std::move(contentType));
    r.mode = Mode::stallAfterHead;
    return r;
}

// Only the mode counts here, since respond() writes neither head nor body for it.
LoopbackResponse LoopbackResponse::stall()
{
    LoopbackResponse r;
    r.mode = Mode::stall;
    return r;
}

// The bytes must hold the status line and headers too if the client is to see any, as no head is
// built for this mode.
LoopbackResponse LoopbackResponse::raw(QByteArray bytes)
{
    LoopbackResponse r;
    r.mode = Mode::raw;
    r.body = std::move(bytes);
    return r;
}

LoopbackResponse LoopbackResponse::stepped(QByteArray body, QByteArray contentType)
{
    LoopbackResponse r = text(std::move(body), 200, std::move(contentType));
    r.mode = Mode::stepped;
    return r;
}

LoopbackResponse LoopbackResponse::redirect(QByteArray location, int status)
{
    // The empty body makes the head declare Content-Length: 0, so a client can follow the redirect
    // without waiting for more.
    LoopbackResponse r = text({}, status);
    r.headers.append({"Location", std::move(location)});
    return r;
}

// ------------------------------------------------------------------ connections

class LoopbackServer::Connection : public QObject {
public:
    // The socket is the parent, so its deletion on disconnect also removes this object and a
    // running trickle timer, and clears the server's QPointer to it.
    Connection(LoopbackServer* server, QTcpSocket* socket) : QObject(socket), m_server(server), m_socket(socket)
    {
        connect(socket, &QTcpSocket::readyRead, this, &Connection::read);
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

    // The next piece of a stepped answer; true once its body is all sent.
    bool sendNext(qint64 bytes)
    {
        // left() stops at the end: with 10 bytes remaining, a call for 16 sends 10 and finishes.
        // An answer with an empty body counts as unfinished until its first call.
        const QByteArray piece = m_rest.left(bytes);
        m_rest.remove(0, piece.size());
        m_socket->write(piece);
        if (!m_rest.isEmpty())
            return false;
        // The flag must fall before read(), whose loop does nothing while it is set. read() then
        // takes up requests that arrived during the delivery.
        m_busy = false;
        read();
        return true;
    }

private:
    void read()
    {
        // Bytes are collected even while busy; they wait in the buffer until the current answer
        // ends.
        m_buffer += m_socket->readAll();
        while (!m_busy) {
            const qsizetype end = m_buffer.indexOf("\r\n\r\n");
            if (end < 0)
                return;
            const QByteArray headText = m_buffer.left(end);
            LoopbackRequest request = parse(headText);
            // An absent or unreadable length counts as 0, and a negative one is raised to 0. Until
            // the body is complete nothing leaves the buffer, so the same head is parsed again on
            // the next read.
            const qint64 length = std::max<qint64>(0, request.header("Content-Length").toLongLong());
            // The whole body first: a request's body may arrive after its head.
            if (m_buffer.size() - (end + 4) < length)
                return;
            request.body = m_buffer.mid(end + 4, length);
            // Takes off exactly one request, so what follows belongs to the next: a 40-byte head
            // with a 5-byte body removes 40 + 4 + 5 = 49 bytes.
            m_buffer.remove(0, end + 4 + length);
            // Recorded before the answer is chosen, so a handler already finds the request in the
            // list, and stalled requests appear there too.
            m_server->m_requests.append(request);
            respond(m_server->answer(request));
        }
    }

    LoopbackRequest parse(const QByteArray& headText) const
    {
        LoopbackRequest request;
        const QList<QByteArray> lines = headText.split('\n');
        // value() yields an empty string for a missing part, so a short request line leaves the
        // method or target empty instead of reading out of range.
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        request.method = first.value(0);
        request.target = first.value(1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].trimmed();
            const qsizetype colon = line.indexOf(':');
            if (colon > 0)
                request.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
        }
        // Proxies are sent absolute addresses; everyone else a path.
        const QUrl url = request.target.startsWith('/') ? QUrl(QStringLiteral("http://loopback") + QString::fromLatin1(request.target))
                                                        : QUrl(QString::fromLatin1(request.target));
        request.path = url.path(QUrl::FullyDecoded);
        // Unlike the path, the query is handed over encoded, because formItems() has to split it
        // before decoding.
        request.params = formItems(url.query(QUrl::FullyEncoded));
        request.localAddress = m_socket->localAddress();
        return request;
    }

    // Normal answers leave the busy flag alone, so read() goes straight on to the next buffered
    // request. Stepped and trickled ones clear it when the body is out; the raw and stalling modes
    // never do, so their connection handles no further request.
    void respond(const LoopbackResponse& r)
    {
        using Mode = LoopbackResponse::Mode;
        switch (r.mode) {
        case Mode::normal:
            m_socket->write(head(r, r.body.size()) + r.body);
            return;
        case Mode::raw:
            m_busy = true;
            m_socket->write(r.body);
            // Closes only after the pending bytes are written, so the client still receives them.
            m_socket->disconnectFromHost();
            return;
        case Mode::stall:
            m_busy = true;
            return;
        case Mode::stallAfterHead:
            m_busy = true;
            // Promises far more than is sent, so the client keeps waiting for the body. A
            // Content-Length set on the response replaces this figure.
            m_socket->write(head(r, 1'000'000) + r.body);
            return;
        case Mode::stepped:
            m_busy = true;
            m_socket->write(head(r, r.body.size()));
            m_rest = r.body;
            m_server->m_stepped.append(this);
            return;
        case Mode::trickle: {
            m_busy = true;
            m_socket->write(head(r, r.body.size()));
            auto* timer = new QTimer(this);
            // Shared, because the handler cannot change its own captured copies, and the remainder
            // has to carry over from tick to tick.
            auto rest = std::make_shared<QByteArray>(r.body);
            connect(timer, &QTimer::timeout, this, [this, timer, rest, size = r.chunkBytes] {
                m_socket->write(rest->left(size));
                // The last piece may be short: 40 bytes in chunks of 16 go out as 16, 16 and 8.
                // The first piece leaves one interval after the head.
                rest->remove(0, std::min<qsizetype>(size, rest->size()));
                if (rest->isEmpty()) {
                    // Deleted later, since this code runs inside the timer's own signal.
                    timer->deleteLater();
                    m_busy = false;
                    read();
                }
            });
            timer->start(r.intervalMs);
            return;
        }
        }
    }

    LoopbackServer* m_server;
    QTcpSocket* m_socket;
    QByteArray m_buffer;
    QByteArray m_rest;  // what a stepped answer has still to send
    // True while an answer is unfinished or the connection is to stay unanswered.
    bool m_busy = false;
};

class LoopbackServer::Listener : public QTcpServer {
public:
    explicit Listener(LoopbackServer* owner) : m_owner(owner) {}

protected:
    // Replaces Qt's queue of pending connections. The count rises before anything is read, so it
    // includes clients that never send a request or fail the TLS handshake.
    void incomingConnection(qintptr descriptor) override
    {
        ++m_owner->m_connections;
        QTcpSocket* socket = nullptr;
        if (m_owner->m_tls) {
            // TLS is looked up per connection, so useTls() leaves open ones as they are.
            // Descriptor, certificate and key must all be set before the handshake starts.
            auto* tls = new QSslSocket(this);
            tls->setSocketDescriptor(descriptor);
            tls->setLocalCertificate(m_owner->m_tls->first);
            tls->setPrivateKey(m_owner->m_tls->second);
            tls->startServerEncryption();
            socket = tls;
        } else {
            socket = new QTcpSocket(this);
            socket->setSocketDescriptor(descriptor);
        }
        new Connection(m_owner, socket);
    }

private:
    LoopbackServer* m_owner;
};

// ------------------------------------------------------------------ LoopbackServer

LoopbackServer::LoopbackServer(const QHostAddress& address, quint16 port, QObject* parent)
    : QObject(parent), m_listener(std::make_unique<Listener>(this))
{
    // A failure shows only through isListening(). With port 0 the system picks a free port, which
    // port() then reports.
    m_listener->listen(address, port);
}

LoopbackServer::~LoopbackServer() = default;

bool LoopbackServer::isListening() const
{
    return m_listener->isListening();
}

quint16 LoopbackServer::port() const
{
    return m_listener->serverPort();
}

QHostAddress LoopbackServer::address() const
{
    return m_listener->serverAddress();
}

QString LoopbackServer::base() const
{
    return (m_tls ? QStringLiteral("https://") : QStringLiteral("http://")) + address().toString() + u':'
        + QString::number(port());
}

QUrl LoopbackServer::url(const QString& pathAndQuery) const
{
    return QUrl(base() + pathAndQuery);
}

// The path is compared with the decoded path of a request, so it is registered decoded: "/a b",
// not "/a%20b". Without a query, it matches only requests that have no query items.
void LoopbackServer::serve(const QString& pathAndQuery, LoopbackResponse response)
{
    const qsizetype q = pathAndQuery.indexOf(u'?');
    const QString path = q < 0 ? pathAndQuery : pathAndQuery.left(q);
    const QString query = q < 0 ? QString() : pathAndQuery.mid(q + 1);
    m_fixed.append({path, {sorted(formItems(query)), std::move(response)}});
}

void LoopbackServer::sendNext(qint64 bytes)
{
    // A finished answer may start the next one of its connection, which joins the list.
    const QList<QPointer<Connection>> stepping = std::exchange(m_stepped, {});
    // Unfinished connections go back on the list; finished and closed ones drop out. An answer
    // that starts during this pass gets its first piece on the next call.
    for (const QPointer<Connection>& c : stepping) {
        if (c && !c->sendNext(bytes))
            m_stepped.append(c);
    }
}

int LoopbackServer::steppedAnswers() const
{
    // Closed connections stay in the list as null pointers until the next sendNext(), so they are
    // skipped here.
    return int(std::count_if(m_stepped.cbegin(), m_stepped.cend(), [](const auto& c) { return !c.isNull(); }));
}

void LoopbackServer::route(const QString& path, Handler handler)
{
    // Put in front, so the newest handler for a path is found first.
    m_routes.prepend({path, std::move(handler)});
}

void LoopbackServer::setFallback(Handler handler)
{
    m_fallback = std::move(handler);
}

void LoopbackServer::useTls(const QSslCertificate& certificate, const QSslKey& key)
{
    m_tls = std::make_pair(certificate, key);
}

// Fixed answers come before routes, and routes before the fallback. With serve("/a?x=1") and
// route("/a"), a request for /a?x=1 gets the fixed answer and /a?x=2 goes to the handler.
LoopbackResponse LoopbackServer::answer(const LoopbackRequest& request)
{
    const auto params = sorted(request.params);
    // Searched from the end, so serving the same path and query again overrides the earlier
    // answer.
    for (auto it = m_fixed.crbegin(); it != m_fixed.crend(); ++it) {
        if (it->first == request.path && it->second.first == params)
            return it->second.second;
    }
    for (const auto& [path, handler] : std::as_const(m_routes)) {
        if (path == request.path)
            return handler(request);
    }
    if (m_fallback)
        return m_fallback(request);
    return LoopbackResponse::text("not found", 404);
}

// ------------------------------------------------------------------ SilentListener

SilentListener::SilentListener(const QHostAddress& address, quint16 port)
{
    // The backlog takes effect in listen(), so it has to be set first.
    m_server.setListenBacklogSize(0);
    if (!m_server.listen(address, port))
        return;
    m_server.pauseAccepting();
    // The one connection the kernel queues for a listener that does not accept; later ones get no answer.
    m_filler = std::make_unique<QTcpSocket>();
    m_filler->connectToHost(address, m_server.serverPort());
    // The kernel completes this connect without an accept. Waiting makes sure the filler holds the
    // place before a test connects.
    m_filler->waitForConnected(2000);
}

SilentListener::~SilentListener() = default;

bool SilentListener::isListening() const
{
    // After a failed listen there is no filler, hence the null check. A filler that did not
    // connect also counts as failure, since the queue would still have room.
    return m_server.isListening() && m_filler && m_filler->state() == QAbstractSocket::ConnectedState;
}

}  // namespace velmora::test
