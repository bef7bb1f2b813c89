/*
 * Serves a small HTTP page on the local network and hands over one source that a browser posts
 * with the right PIN. Starting picks an address from the network interfaces, listens there and
 * starts the expiry timer. Each accepted socket gets a Connection; onData collects its bytes,
 * onHead judges the request head, onBody the form, and answer queues the reply. The caller of
 * those handlers then passes the connection to drop, which flushes or aborts the socket. The PIN,
 * the count of wrong PINs and the taken flag belong to the session, so connections share them.
 */
#include "services/pairing/pairing_server.h"

#include "platform/errors.h"
#include "services/pairing/pairing_form.h"

#include <QCoroFuture>
#include <QNetworkInterface>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QtConcurrent>

namespace velmora {

// ------------------------------------------------------------------ addresses

bool isPrivateLanAddress(const QString& address)
{
    // The second number must be 16 to 31; the closing dot keeps 160 from passing as 16.
    static const QRegularExpression range172(QStringLiteral(R"(^172\.(1[6-9]|2\d|3[01])\.)"));
    return address.startsWith(QStringLiteral("192.168.")) || address.startsWith(QStringLiteral("10."))
        || range172.match(address).hasMatch();
}

std::optional<QString> chooseLanAddress(const QList<LanInterface>& interfaces)
{
    QStringList found;
    for (const LanInterface& i : interfaces) {
        if (!i.up || i.loopback)
            continue;
        for (const QHostAddress& a : i.addresses)
            if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback() && !a.isLinkLocal())
                found << a.toString();
    }
    // The first private address wins, in interface order; a public one is used only when there is
    // no private one.
    for (const QString& a : found)
        if (isPrivateLanAddress(a))
            return a;
    if (found.isEmpty())
        return std::nullopt;
    return found.first();
}

QList<LanInterface> systemInterfaces()
{
    QList<LanInterface> out;
    for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
        LanInterface li;
        // Both flags are needed: an interface can be enabled while it has no working link.
        li.up = i.flags().testFlag(QNetworkInterface::IsUp) && i.flags().testFlag(QNetworkInterface::IsRunning);
        li.loopback = i.flags().testFlag(QNetworkInterface::IsLoopBack);
        for (const QNetworkAddressEntry& e : i.addressEntries()) {
            // The two lists grow together, so index k means the same entry in both;
            // choosePairingPlace depends on that.
            li.addresses << e.ip();
            li.prefixLengths << e.prefixLength();
        }
        out << li;
    }
    return out;
}

std::optional<PairingPlace> choosePairingPlace(const QList<LanInterface>& interfaces)
{
    const auto address = chooseLanAddress(interfaces);
    if (!address)
        return std::nullopt;
    // The prefix length starts as -1, meaning unknown. If it stays so, peerAllowed skips its test
    // of the shown address's own network.
    PairingPlace place{*address, {QHostAddress(*address), -1, {}}};
    for (const LanInterface& i : interfaces) {
        for (qsizetype k = 0; k < i.addresses.size(); ++k) {
            // Addresses of every interface are gathered, even of those that are down, so that the
            // machine itself can open the page by any of them.
            place.peers.own << i.addresses[k];
            if (i.addresses[k] == place.peers.shown && i.up && !i.loopback)
                place.peers.prefixLength = i.prefixLengths.value(k, -1);
        }
    }
    return place;
}

bool peerAllowed(const QHostAddress& peer, const PairingPeers& peers)
{
    static const QList<std::pair<QHostAddress, int>> ranges = [] {
        QList<std::pair<QHostAddress, int>> r;
        for (const char* subnet : {"10.0.0.0/8", "172.16.0.0/12", "192.168.0.0/16", "169.254.0.0/16", "127.0.0.0/8",
                                   "::1/128", "fe80::/10", "fc00::/7"})
            r << QHostAddress::parseSubnet(QString::fromLatin1(subnet));
        return r;
    }();
    // An IPv4 client can appear as an IPv4-mapped IPv6 address. It is turned back into plain IPv4
    // first, as the IPv4 ranges would not match it otherwise.
    bool v4 = false;
    const quint32 ip4 = peer.toIPv4Address(&v4);
    const QHostAddress address = v4 ? QHostAddress(ip4) : peer;
    for (const auto& range : ranges)
        if (address.isInSubnet(range))
            return true;
    if (peers.own.contains(address))
        return true;
    // The shown address's own network, unless the system calls a good part of the internet one network.
    constexpr int kWidestNetwork = 8;
    return address.protocol() == QAbstractSocket::IPv4Protocol
        && peers.shown.protocol() == QAbstractSocket::IPv4Protocol && peers.prefixLength >= kWidestNetwork
        && peers.prefixLength <= 32 && address.isInSubnet(peers.shown, peers.prefixLength);
}

bool hostHeaderMatches(const QByteArray& host, const QString& address, quint16 port)
{
    // The port is part of the comparison, so a Host value without one does not match.
    const QString expected = address + u':' + QString::number(port);
    return QString::fromLatin1(host.trimmed()).compare(expected, Qt::CaseInsensitive) == 0;
}

// ------------------------------------------------------------------ pages of the answers

namespace {

QByteArray notFoundPage() { return pairingPage(QStringLiteral("Not found"), QStringLiteral("<p>Nothing here.</p>")); }

// The text becomes markup unescaped; the callers here pass fixed sentences.
QByteArray badPage(const QString& title, const QString& text)
{
    return pairingPage(title, QStringLiteral("<p class=\"bad\">") + text + QStringLiteral("</p>"));
}

QByteArray lockedPage()
{
    return badPage(QStringLiteral("Locked"),
                   QStringLiteral("Too many wrong PINs. Close the pairing screen on the TV and start again."));
}

QByteArray tooLargePage() { return badPage(QStringLiteral("Too large"), QStringLiteral("That request is too large.")); }

QByteArray badRequestPage()
{
    return badPage(QStringLiteral("Bad request"),
                   QStringLiteral("That request could not be read. Open the address shown on your TV."));
}

QByteArray takenPage()
{
    return badPage(QStringLiteral("Already sent"),
                   QStringLiteral("Your TV has already received a source from this page. To send another, start "
                                  "again on the TV."));
}

QByteArray sentPage()
{
    return pairingPage(QStringLiteral("Sent"),
                       QStringLiteral("<p class=\"ok\">Sent to your TV. You can close this page.</p>"));
}

const char* reasonPhrase(int status)
{
    switch (status) {
    case 100: return "Continue";
    case 200: return "OK";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 410: return "Gone";
    case 411: return "Length Required";
    case 413: return "Content Too Large";
    case 429: return "Too Many Requests";
    case 431: return "Request Header Fields Too Large";
    default: return "Error";
    }
}

constexpr int kMaxWrongPins = 5;

}  // namespace

// ------------------------------------------------------------------ session

struct PairingSession::Connection {
    // A child of the server, not owned here: destroying the Connection leaves the socket alive,
    // and drop or close must see to it.
    QTcpSocket* socket = nullptr;
    // Restarted whenever data arrives, so it ends a client that has gone silent.
    QTimer idle;
    // Started once on accept and not restarted, so a client that trickles bytes cannot hold its
    // place for long.
    QTimer deadline;
    // Holds the head while that is being read, and from then on only the body.
    QByteArray buffer;
    bool headDone = false;
    // Tells drop to let the socket flush its reply instead of aborting it.
    bool answered = false;
    bool complete = false;  // the whole request was read
    bool head = false;  // a HEAD request: the answer carries no body
    qsizetype bodyLength = 0;
};

PairingSession::PairingSession(const QString& address, std::chrono::milliseconds lifetime, PairingLimits limits)
    : m_server(new QTcpServer(this)), m_expiry(new QTimer(this)), m_limits(limits), m_address(address)
{
    // bounded(9000) gives 0 to 8999, so the PIN is 1000 to 9999: always four digits, without a
    // leading zero. The system generator is used because the PIN must not be predictable.
    m_pin = QString::number(1000 + QRandomGenerator::system()->bounded(9000));
    m_expiry->setSingleShot(true);
    m_expiry->setInterval(lifetime);
    connect(m_expiry, &QTimer::timeout, this, [this] {
        // Closed before the signal, so a listener finds the session already shut.
        close();
        Q_EMIT expired();
    });
    connect(m_server, &QTcpServer::newConnection, this, &PairingSession::accept);
}

std::unique_ptr<PairingSession> PairingSession::listen(const QString& address, std::chrono::milliseconds lifetime,
                                                       PairingLimits limits, PairingPeers peers)
{
    QHostAddress host;
    // Only a literal IPv4 address is taken; a host name fails here because setAddress does not
    // resolve names.
    if (!host.setAddress(address) || host.protocol() != QAbstractSocket::IPv4Protocol)
        throw Error(QStringLiteral("The pairing page cannot listen on ") + address + u'.');
    std::unique_ptr<PairingSession> session(new PairingSession(address, lifetime, limits));
    session->m_peers = std::move(peers);
    // Port 0 lets the system choose a free port. It is read back below because both the shown
    // address and the Host check need the real one. If this throws, the unique_ptr destroys the
    // half-started session.
    if (!session->m_server->listen(host, 0))
        throw Error(QStringLiteral("Could not open the pairing page: ") + session->m_server->errorString());
    session->m_port = session->m_server->serverPort();
    session->m_url = QStringLiteral("http://") + address + u':' + QString::number(session->m_port);
    session->m_expiry->start();
    return session;
}

std::unique_ptr<PairingSession> PairingSession::listenAmong(const QList<LanInterface>& interfaces,
                                                            std::chrono::milliseconds lifetime)
{
    // No usable address gives a null pointer, whereas a failure to listen comes out of listen as
    // an exception.
    const auto place = choosePairingPlace(interfaces);
    if (!place)
        return {};
    return listen(place->address, lifetime, {}, place->peers);
}

PairingSession::~PairingSession() { close(); }

// Runs from the expiry timer, the destructor or a caller. The flag makes repeated calls harmless
// and stops accept and a pending sourceReceived from going on.
void PairingSession::close()
{
    if (m_closed)
        return;
    m_closed = true;
    m_expiry->stop();
    m_server->close();
    m_connections.clear();
    // Also the connections that were answered and are still flushing.
    for (QTcpSocket* socket : m_server->findChildren<QTcpSocket*>()) {
        // Disconnected first because abort can emit disconnected, which would call back into this
        // session. Deletion is deferred since this may run inside one of the socket's own signals.
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
}

// The signal handlers hold the socket and look its connection up here, so a signal that comes
// after the connection was dropped finds null and does nothing.
PairingSession::Connection* PairingSession::find(QTcpSocket* socket) const
{
    for (const auto& c : m_connections)
        if (c->socket == socket)
            return c.get();
    return nullptr;
}

void PairingSession::accept()
{
    // One newConnection signal may stand for several waiting sockets, so all are taken.
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        if (m_closed || !peerAllowed(socket->peerAddress(), m_peers)) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // Room for a phone even while others hold connections open: the oldest unfinished one makes way.
        if (int(m_connections.size()) >= m_limits.maxConnections && !m_connections.empty())
            drop(m_connections.front().get());

        auto c = std::make_unique<Connection>();
        // The Connection lives on the heap, so this pointer stays valid when its unique_ptr moves
        // into the list.
        Connection* raw = c.get();
        c->socket = socket;
        // Qt would otherwise buffer whatever a client sends, without limit.
        socket->setReadBufferSize(64 * 1024);
        c->idle.setSingleShot(true);
        c->idle.setInterval(m_limits.idleTime);
        c->deadline.setSingleShot(true);
        c->deadline.setInterval(m_limits.requestTime);
        // A timer is not deleted inside its own signal: the drop runs just after.
        const auto expire = [this, socket] {
            // By the time the queued call runs, the socket may be deleted, which makes held null,
            // or its connection dropped, which makes find return null.
            QMetaObject::invokeMethod(this, [this, held = QPointer<QTcpSocket>(socket)] {
                if (Connection* c = held ? find(held) : nullptr)
                    drop(c);
            }, Qt::QueuedConnection);
        };
        connect(&c->idle, &QTimer::timeout, this, expire);
        connect(&c->deadline, &QTimer::timeout, this, expire);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            if (Connection* c = find(socket))
                onData(c);
        });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            if (Connection* c = find(socket))
                drop(c);
        });
        c->idle.start();
        c->deadline.start();
        // Stored before any data is read, because onData may drop the connection and drop removes
        // it from this list.
        m_connections.push_back(std::move(c));
        // Bytes that came in before readyRead was connected may raise no further signal, so they
        // are read now.
        if (socket->bytesAvailable() > 0)
            onData(raw);
    }
}

// Ends a connection's life in the session; c is destroyed on return and callers must not touch it
// again. An answered socket lives on by itself until its reply is out, an unanswered one is cut
// off at once.
void PairingSession::drop(Connection* c)
{
    QTcpSocket* socket = c->socket;
    // The session's handlers go first. Those connected below use the socket or its child timer as
    // context, so they vanish with the socket and need no Connection.
    socket->disconnect(this);
    if (c->answered) {
        // Let the answer reach the client, but not forever.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QTimer::singleShot(5000, socket, [socket] {
            socket->abort();
            socket->deleteLater();
        });
        if (c->complete) {
            // Qt sends what is still queued for writing before it closes.
            socket->disconnectFromHost();
        } else {
            // Answered before the client finished sending (too large, locked, ...): closing now, with its bytes
            // unread, would reset the connection and lose the answer. What it still sends is thrown away
            // until it has been quiet for a moment.
            auto* quiet = new QTimer(socket);
            quiet->setSingleShot(true);
            quiet->setInterval(300);
            connect(quiet, &QTimer::timeout, socket, [socket] { socket->disconnectFromHost(); });
            connect(socket, &QTcpSocket::readyRead, quiet, [socket, quiet] {
                socket->readAll();
                quiet->start();
            });
            // Throws away what is already buffered; a full read buffer would otherwise keep
            // further data, and its readyRead, from arriving.
            socket->readAll();
            quiet->start();
        }
    } else {
        socket->abort();
        socket->deleteLater();
    }
    // Comes last because it destroys c along with its two timers.
    std::erase_if(m_connections, [c](const auto& held) { return held.get() == c; });
}

void PairingSession::onData(Connection* c)
{
    c->idle.start();
    for (;;) {
        // Before the head is complete at most one byte past its cap is kept; after it, only the body it announced.
        const qsizetype room = c->headDone ? c->bodyLength - c->buffer.size()
                                           : m_limits.maxHeadBytes + 1 - c->buffer.size();
        // Zero means that the head has outgrown its cap or that the body is complete.
        if (room <= 0)
            break;
        const QByteArray chunk = c->socket->read(room);
        if (chunk.isEmpty())
            break;
        c->buffer += chunk;
        if (!c->headDone) {
            const qsizetype end = c->buffer.indexOf("\r\n\r\n");
            // The cap includes the blank line. With a cap of 100, a terminator at 96 ends at 100
            // and passes, while one at 97 is refused.
            if (end < 0 || end + 4 > m_limits.maxHeadBytes) {
                if (end >= 0 || c->buffer.size() > m_limits.maxHeadBytes)
                    answer(c, 431, tooLargePage());
                if (c->answered)
                    return drop(c);
                // No blank line yet, but still under the cap: read on, or leave the loop and wait
                // for the next readyRead.
                continue;
            }
            c->headDone = true;
            // The first bytes of the body may have come with the head. They are set aside so that
            // onHead sees the head alone.
            const QByteArray rest = c->buffer.mid(end + 4);
            c->buffer.truncate(end);
            onHead(c);
            if (c->answered)
                return drop(c);
            // Anything beyond the announced length is cut off: with a length of 10 and 14 bytes
            // here, 10 are kept.
            c->buffer = rest.left(c->bodyLength);
        }
    }
    // A length of 0 gets here at once with an empty body. Every path of onBody answers, so the
    // drop that follows always flushes a reply.
    if (c->headDone && c->buffer.size() >= c->bodyLength) {
        c->complete = true;
        onBody(c);
        drop(c);
    }
}

// Either answers the request or, for a post worth reading, sets bodyLength and returns without an
// answer. onData tells the two apart by the answered flag.
void PairingSession::onHead(Connection* c)
{
    const QList<QByteArray> lines = c->buffer.split('\n');
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    if (requestLine.size() != 3 || !requestLine[2].startsWith("HTTP/1."))
        return answer(c, 400, badRequestPage());
    const QByteArray method = requestLine[0];
    const QByteArray target = requestLine[1];
    // Set before the checks below, so that their answers leave out the body too.
    c->head = method == "HEAD";

    QList<QByteArray> hosts;
    QList<QByteArray> lengths;
    bool encoded = false;
    bool expectContinue = false;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray& line = lines[i];
        const qsizetype colon = line.indexOf(':');
        // A line without a name before the colon is refused, and so is one that starts with a
        // blank, the old way of continuing the previous header.
        if (colon <= 0 || line.startsWith(' ') || line.startsWith('\t'))
            return answer(c, 400, badRequestPage());
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        // Host and length values are collected rather than overwritten, so that repeated headers
        // can be noticed below.
        if (name == "host")
            hosts << value;
        else if (name == "content-length")
            lengths << value;
        else if (name == "transfer-encoding")
            encoded = true;
        else if (name == "expect")
            expectContinue = value.toLower() == "100-continue";
    }
    // Only requests that name the address shown on the TV: a page elsewhere cannot reach this one through a
    // name of its own that resolves here.
    if (hosts.size() != 1 || !hostHeaderMatches(hosts.first(), m_address, m_port))
        return answer(c, 400, badRequestPage());

    const qsizetype query = target.indexOf('?');
    const QByteArray path = query < 0 ? target : target.left(query);
    // With no body announced, the request is fully read and drop can close right after the reply.
    c->complete = lengths.isEmpty() && !encoded;
    if (method == "GET" && path == "/")
        return answer(c, m_taken ? 410 : 200, m_taken ? takenPage() : pairingFormPage());
    if (method != "POST" || path != "/add")
        return answer(c, 404, notFoundPage());

    // Taken and locked are tested before the body is asked for, so a refused login is not read at
    // all.
    if (m_taken)
        return answer(c, 410, takenPage());
    if (m_wrongPins >= kMaxWrongPins)
        return answer(c, 429, lockedPage());
    // A post without a length carries no PIN: it is refused without counting as a wrong one.
    if (encoded || lengths.isEmpty())
        return answer(c, 411, badRequestPage());
    qsizetype length = 0;
    for (const QByteArray& value : lengths) {
        bool ok = false;
        // The digit test is needed because toLongLong also accepts a sign: "+5" parses but is
        // refused. Repeated lengths must agree, so 5 and 5 pass while 5 and 6 do not.
        const qlonglong n = value.toLongLong(&ok);
        const bool digits = !value.isEmpty() && std::all_of(value.begin(), value.end(), [](char ch) {
            return ch >= '0' && ch <= '9';
        });
        if (!ok || !digits || (length != 0 && n != length))
            return answer(c, 400, badRequestPage());
        // Compared as a 64-bit number, before the conversion to qsizetype.
        if (n > m_limits.maxBodyBytes)
            return answer(c, 413, tooLargePage());
        length = qsizetype(n);
    }
    c->bodyLength = length;
    // Such a client holds its body back until told to go on. It is told only after every check of
    // the head has passed.
    if (expectContinue && length > 0)
        c->socket->write("HTTP/1.1 100 Continue\r\n\r\n");
}

void PairingSession::onBody(Connection* c)
{
    const auto fields = parseFormBody(c->buffer);
    // A form that cannot be decoded does not count as a wrong PIN.
    if (!fields)
        return answer(c, 400, pairingFormPage(QStringLiteral("That form could not be read. Please send it again.")));
    // Another post may have been accepted or locked the page while this one was being read.
    if (m_taken)
        return answer(c, 410, takenPage());
    if (m_wrongPins >= kMaxWrongPins)
        return answer(c, 429, lockedPage());

    const PairingForm form = readPairingForm(*fields);
    if (form.pin != m_pin) {
        const int before = m_wrongPins++;
        // The first wrong PIN has before at 0 and leaves 4 tries; the fifth has before at 4 and
        // leaves 0, which locks the session and emits the signal once.
        const int left = kMaxWrongPins - 1 - before;
        const QString error = left > 0 ? QStringLiteral("Wrong PIN. ") + QString::number(left)
                + (left == 1 ? QStringLiteral(" try left.") : QStringLiteral(" tries left."))
                                        : QStringLiteral("Too many wrong PINs.");
        answer(c, 403, pairingFormPage(error));
        if (left == 0)
            Q_EMIT locked();
        return;
    }

    // The PIN was right, but an unusable source leaves m_taken unset, so the user can correct the
    // form and send it again.
    const auto result = sourceFromForm(form);
    if (const QString* error = std::get_if<QString>(&result))
        return answer(c, 400, pairingFormPage(*error));
    const Source source = std::get<Source>(result);
    // From here on, other requests for the form or with a post get the "already sent" page.
    m_taken = true;
    answer(c, 200, sentPage());
    // Emitted from the event loop, not from here: onData still has to drop c, and a listener may
    // close or delete the session. The timer dies with the session, and the source is captured by
    // value.
    QTimer::singleShot(0, this, [this, source] {
        if (!m_closed)
            Q_EMIT sourceReceived(source);
    });
}

// Only queues the reply; closing the socket is left to drop, which the caller must run next.
void PairingSession::answer(Connection* c, int status, const QByteArray& page)
{
    c->answered = true;
    // Both timers stop because drop sets a time limit of its own for the flushing.
    c->idle.stop();
    c->deadline.stop();
    QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonPhrase(status) + "\r\n"
        + "Content-Type: text/html; charset=utf-8\r\n"
        + "Content-Length: " + QByteArray::number(page.size()) + "\r\n"
        + "Cache-Control: no-store\r\n"
        + "X-Content-Type-Options: nosniff\r\n"
        + "Connection: close\r\n\r\n";
    // A HEAD reply still states the length of the page it leaves out.
    c->socket->write(c->head ? head : head + page);
}

// ------------------------------------------------------------------ starting

QCoro::Task<std::unique_ptr<PairingSession>> startPairing(std::chrono::milliseconds lifetime)
{
    // Listing the interfaces can take a moment on some systems: never on the UI thread.
    const QList<LanInterface> interfaces = co_await QtConcurrent::run(&systemInterfaces);
    // The session is created after the await, back on the calling thread, because its sockets and
    // timers work through that thread's event loop.
    co_return PairingSession::listenAmong(interfaces, lifetime);
}

QCoro::Task<std::unique_ptr<PairingSession>> startPairingOn(const QString& address, std::chrono::milliseconds lifetime,
                                                            PairingLimits limits)
{
    // For a caller that already knows the address: no interfaces are listed, and the peers
    // argument keeps its default.
    co_return PairingSession::listen(address, lifetime, limits);
}

}  // namespace velmora
