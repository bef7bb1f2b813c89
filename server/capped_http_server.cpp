#include "capped_http_server.h"

#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>

namespace {

using std::chrono::milliseconds;

// Qt would otherwise buffer whatever a client sends, without limit.
constexpr qint64 kReadBufferBytes = 64 * 1024;
// A chunk-size line is a hexadecimal number and perhaps an extension: nothing honest comes near this.
constexpr qsizetype kMaxChunkLineBytes = 1024;
// After an answer that closes the connection, what the client still sends is read and thrown away until it has
// been quiet for a moment (closing with its bytes unread would reset the connection and lose the answer), but
// never for longer than this.
constexpr milliseconds kQuietTime{300};
constexpr milliseconds kLingerTime{5000};

const char* reasonPhrase(int status)
{
    switch (status) {
    case 100: return "Continue";
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 409: return "Conflict";
    case 413: return "Content Too Large";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 503: return "Service Unavailable";
    default: return "Unknown";
    }
}

bool allDigits(const QByteArray& text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

}  // namespace

QByteArray HttpRequest::header(const QByteArray& name) const
{
    for (const auto& [key, value] : headers)
        if (key == name)
            return value;
    return {};
}

QByteArray HttpRequest::path() const
{
    const qsizetype query = target.indexOf('?');
    return query < 0 ? target : target.left(query);
}

struct CappedHttpServer::Connection {
    enum class Stage { head, body, chunkLine, chunkData, chunkEnd, trailer, closing };

    QTcpSocket* socket = nullptr;
    QTimer idle;
    QTimer deadline;
    Stage stage = Stage::head;
    bool started = false;  // bytes of a request arrived
    bool keepAlive = true;
    QByteArray head;
    QByteArray line;  // a chunk-size line or a trailer line being read
    HttpRequest request;
    qsizetype left = 0;   // body bytes still to come: of the declared length, or of the current chunk
    qsizetype held = 0;   // what this request counts against the bodies held together
};

CappedHttpServer::CappedHttpServer(HttpLimits limits, Handler handler, Refusal refusal, QObject* parent)
    : QObject(parent),
      m_limits(limits),
      m_handler(std::move(handler)),
      m_refusal(std::move(refusal)),
      m_server(new QTcpServer(this))
{
    // Connections are taken at once and the bound applied after: a burst of new ones waits in a queue of the
    // system's that is long enough for the kernel not to drop their handshakes (which clients take for a
    // connection that then never answers).
    m_server->setListenBacklogSize(1024);
    m_server->setMaxPendingConnections(64);
    connect(m_server, &QTcpServer::newConnection, this, &CappedHttpServer::accept);
}

CappedHttpServer::~CappedHttpServer()
{
    m_server->close();
    for (const auto& c : m_connections) {
        c->socket->disconnect(this);
        c->socket->abort();
    }
    m_connections.clear();
}

quint16 CappedHttpServer::listen(const QHostAddress& address, quint16 port)
{
    return m_server->listen(address, port) ? m_server->serverPort() : 0;
}

CappedHttpServer::Connection* CappedHttpServer::find(QTcpSocket* socket) const
{
    for (const auto& c : m_connections)
        if (c->socket == socket)
            return c.get();
    return nullptr;
}

void CappedHttpServer::accept()
{
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        // Room for a new client even while others hold connections open: the oldest makes way.
        while (int(m_connections.size()) >= m_limits.maxConnections && !m_connections.empty())
            drop(m_connections.front().get());

        auto c = std::make_unique<Connection>();
        Connection* raw = c.get();
        c->socket = socket;
        socket->setReadBufferSize(kReadBufferBytes);
        c->idle.setSingleShot(true);
        c->idle.setInterval(m_limits.idleTime);
        c->deadline.setSingleShot(true);
        c->deadline.setInterval(m_limits.requestTime);
        connect(&c->idle, &QTimer::timeout, this, [this, socket] { expire(socket, true); });
        connect(&c->deadline, &QTimer::timeout, this, [this, socket] { expire(socket, false); });
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            if (Connection* c = find(socket))
                onData(c);
        });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            if (Connection* c = find(socket))
                drop(c);
        });
        c->idle.start();
        m_connections.push_back(std::move(c));
        if (socket->bytesAvailable() > 0)
            onData(raw);
    }
}

void CappedHttpServer::expire(QTcpSocket* socket, bool quietly)
{
    // A timer is not deleted inside its own signal: the connection goes just after.
    QMetaObject::invokeMethod(this, [this, held = QPointer<QTcpSocket>(socket), quietly] {
        Connection* c = held ? find(held) : nullptr;
        if (!c)
            return;
        if (c->stage == Connection::Stage::closing) {
            // Quiet for a moment after the last answer: close (the answer is sent first); past the linger time: drop.
            if (quietly)
                close(c);
            else
                drop(c);
        } else if (c->started) {
            refuse(c, 408, QStringLiteral("The request did not arrive in time."));
        } else {
            close(c);  // an idle connection between requests
        }
    }, Qt::QueuedConnection);
}

void CappedHttpServer::onData(Connection* c)
{
    QTcpSocket* socket = c->socket;
    while (socket->bytesAvailable() > 0 && find(socket) == c) {
        char buffer[16 * 1024];
        const qint64 got = socket->read(buffer, sizeof buffer);
        if (got <= 0)
            break;
        if (c->stage == Connection::Stage::closing) {
            c->idle.start();  // thrown away; closes once the client is quiet
            continue;
        }
        c->idle.start();
        qsizetype at = 0;
        while (at < got && find(socket) == c && c->stage != Connection::Stage::closing)
            at += feed(c, buffer + at, qsizetype(got) - at);
    }
}

qsizetype CappedHttpServer::feed(Connection* c, const char* data, qsizetype size)
{
    using Stage = Connection::Stage;
    if (!c->started) {
        c->started = true;
        c->deadline.start();
    }
    switch (c->stage) {
    case Stage::head: {
        // At most one byte past the cap is kept before the head is refused.
        const qsizetype before = c->head.size();
        const qsizetype take = std::min(size, m_limits.maxHeadBytes + 1 - before);
        c->head.append(data, take);
        const qsizetype end = c->head.indexOf("\r\n\r\n", std::max<qsizetype>(0, before - 3));
        if (end < 0) {
            if (c->head.size() > m_limits.maxHeadBytes)
                refuse(c, 431, QStringLiteral("The request's head is too large."));
            return take;
        }
        const qsizetype used = end + 4 - before;
        c->head.truncate(end);
        if (!onHead(c))
            return used;
        if (c->stage == Stage::body && c->left == 0)
            complete(c);
        return used;
    }
    case Stage::body:
    case Stage::chunkData: {
        const qsizetype take = std::min(size, c->left);
        c->request.body.append(data, take);
        c->left -= take;
        if (c->left == 0) {
            if (c->stage == Stage::body)
                complete(c);
            else
                c->stage = Stage::chunkEnd;
        }
        return take;
    }
    case Stage::chunkLine:
    case Stage::chunkEnd:
    case Stage::trailer: {
        const char* newline = static_cast<const char*>(memchr(data, '\n', size_t(size)));
        const qsizetype take = newline ? qsizetype(newline - data) + 1 : size;
        c->line.append(data, take);
        const qsizetype cap = c->stage == Stage::trailer ? m_limits.maxHeadBytes : kMaxChunkLineBytes;
        if (c->line.size() > cap) {
            refuse(c, c->stage == Stage::trailer ? 431 : 400, QStringLiteral("The request was not understood."));
            return take;
        }
        if (newline)
            takeChunkLine(c);
        return take;
    }
    case Stage::closing:
        break;
    }
    return size;
}

bool CappedHttpServer::takeChunkLine(Connection* c)
{
    using Stage = Connection::Stage;
    const QByteArray line = std::exchange(c->line, {}).trimmed();
    if (c->stage == Stage::chunkEnd) {
        if (!line.isEmpty()) {
            refuse(c, 400, QStringLiteral("The request was not understood."));
            return false;
        }
        c->stage = Stage::chunkLine;
        return true;
    }
    if (c->stage == Stage::trailer) {
        if (line.isEmpty())
            complete(c);
        return true;
    }
    const qsizetype extension = line.indexOf(';');
    const QByteArray digits = (extension < 0 ? line : line.left(extension)).trimmed();
    bool ok = false;
    const qulonglong size = digits.toULongLong(&ok, 16);
    if (!ok || digits.isEmpty() || digits.size() > 16 || digits.startsWith('+') || digits.startsWith('-')) {
        refuse(c, 400, QStringLiteral("The request was not understood."));
        return false;
    }
    if (size == 0) {
        c->stage = Stage::trailer;
        return true;
    }
    // Without a declared length the cap holds as the body comes: nothing past it is read.
    if (size > qulonglong(m_limits.maxBodyBytes - c->request.body.size())) {
        refuse(c, 413, tooLarge());
        return false;
    }
    if (qsizetype(size) > m_limits.maxBodyBytesHeld - m_bodyBytesHeld) {
        refuse(c, 503, QStringLiteral("The server is busy. Try again in a moment."));
        return false;
    }
    c->held += qsizetype(size);
    m_bodyBytesHeld += qsizetype(size);
    c->left = qsizetype(size);
    c->stage = Stage::chunkData;
    return true;
}

QString CappedHttpServer::tooLarge() const
{
    return QStringLiteral("The request is too large: at most %1 MiB.").arg(m_limits.maxBodyBytes / (1024 * 1024));
}

bool CappedHttpServer::onHead(Connection* c)
{
    const QString notUnderstood = QStringLiteral("The request was not understood.");
    HttpRequest& r = c->request;
    const QList<QByteArray> lines = c->head.split('\n');
    c->head.clear();
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    if (requestLine.size() != 3 || !requestLine[2].startsWith("HTTP/1.") || requestLine[0].isEmpty()
        || !requestLine[1].startsWith('/')) {
        refuse(c, 400, notUnderstood);
        return false;
    }
    r.method = requestLine[0];
    r.target = requestLine[1];
    const bool http10 = requestLine[2] == "HTTP/1.0";
    QList<QByteArray> lengths;
    QByteArray coding;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray& line = lines[i];
        const qsizetype colon = line.indexOf(':');
        // A folded line or one without a name is refused: readers before this one might read it otherwise.
        if (colon <= 0 || line.startsWith(' ') || line.startsWith('\t')) {
            refuse(c, 400, notUnderstood);
            return false;
        }
        QByteArray name = line.left(colon).toLower();
        if (name != name.trimmed()) {
            refuse(c, 400, notUnderstood);
            return false;
        }
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "content-length")
            lengths << value;
        else if (name == "transfer-encoding")
            coding += (coding.isEmpty() ? "" : ",") + value.toLower();
        r.headers.append({std::move(name), value});
    }
    const QByteArray connection = r.header("connection").toLower();
    c->keepAlive = http10 ? connection.contains("keep-alive") : !connection.contains("close");

    if (!coding.isEmpty()) {
        // Only chunked is read; a length beside it is refused, as two readers could split the request apart.
        if (!lengths.isEmpty()) {
            refuse(c, 400, notUnderstood);
            return false;
        }
        if (coding.replace(' ', "") != "chunked") {
            refuse(c, 501, QStringLiteral("The request's transfer coding is not supported."));
            return false;
        }
        c->stage = Connection::Stage::chunkLine;
    } else {
        qulonglong length = 0;
        for (const QByteArray& value : lengths) {
            bool ok = false;
            const qulonglong n = value.toULongLong(&ok);
            if (!ok || !allDigits(value) || (&value != &lengths.first() && n != length)) {
                refuse(c, 400, notUnderstood);
                return false;
            }
            length = n;
        }
        // Refused from the head: not a byte of a body over the cap is read.
        if (length > qulonglong(m_limits.maxBodyBytes)) {
            refuse(c, 413, tooLarge());
            return false;
        }
        if (qsizetype(length) > m_limits.maxBodyBytesHeld - m_bodyBytesHeld) {
            refuse(c, 503, QStringLiteral("The server is busy. Try again in a moment."));
            return false;
        }
        c->left = qsizetype(length);
        c->held = c->left;
        m_bodyBytesHeld += c->held;
        r.body.reserve(c->left);
        c->stage = Connection::Stage::body;
    }
    if (r.header("expect").toLower() == "100-continue" && (c->stage != Connection::Stage::body || c->left > 0))
        c->socket->write("HTTP/1.1 100 Continue\r\n\r\n");
    return true;
}

void CappedHttpServer::complete(Connection* c)
{
    c->deadline.stop();
    const HttpAnswer answer = m_handler(c->request);
    if (onServed)
        onServed(c->request, answer.status);
    const bool keep = c->keepAlive;
    send(c, answer, !keep);
    if (keep)
        reset(c);
    else
        close(c);
}

void CappedHttpServer::refuse(Connection* c, int status, const QString& sentence)
{
    c->deadline.stop();
    HttpAnswer answer = m_refusal(status, sentence);
    answer.status = status;
    if (onServed)
        onServed(c->request, status);
    send(c, answer, true);
    release(c);
    // What the client still sends of this request is read and thrown away, then the connection closes.
    c->stage = Connection::Stage::closing;
    c->idle.setInterval(kQuietTime);
    c->idle.start();
    c->deadline.setInterval(kLingerTime);
    c->deadline.start();
}

void CappedHttpServer::send(Connection* c, const HttpAnswer& answer, bool close)
{
    QByteArray out = "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' + reasonPhrase(answer.status) + "\r\n";
    if (answer.status != 204) {
        out += "Content-Type: " + answer.contentType + "\r\n";
        out += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
    }
    if (close)
        out += "Connection: close\r\n";
    out += "\r\n";
    if (answer.status != 204 && c->request.method != "HEAD")
        out += answer.body;
    c->socket->write(out);
}

void CappedHttpServer::release(Connection* c)
{
    m_bodyBytesHeld -= std::exchange(c->held, 0);
}

void CappedHttpServer::reset(Connection* c)
{
    release(c);
    c->stage = Connection::Stage::head;
    c->started = false;
    c->head.clear();
    c->line.clear();
    c->request = HttpRequest();
    c->left = 0;
    c->idle.setInterval(m_limits.idleTime);
    c->idle.start();
}

void CappedHttpServer::close(Connection* c)
{
    release(c);
    c->stage = Connection::Stage::closing;
    c->idle.stop();
    // The answer goes out first; the connection stays counted until it is gone, and not beyond the linger time.
    c->deadline.setInterval(kLingerTime);
    c->deadline.start();
    c->socket->disconnectFromHost();
}

void CappedHttpServer::drop(Connection* c)
{
    release(c);
    QTcpSocket* socket = c->socket;
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
    std::erase_if(m_connections, [c](const auto& held) { return held.get() == c; });
}
