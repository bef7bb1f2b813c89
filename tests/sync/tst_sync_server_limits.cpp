// The sync server faces whatever its network sends: it refuses an oversized body from its head, stops reading a
// body without a length at the limit, ends requests that do not arrive in time and bounds the connections it
// holds. Driven with raw sockets on 127.0.0.1.
#include "support/raw_http.h"
#include "sync_server.h"

#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>
#include <vector>

using namespace velmora;
using namespace std::chrono_literals;

namespace {

// Generous: the machine running the tests may be busy. Nothing waits this long unless the server fails.
constexpr int kPatience = 30000;

struct Answer {
    int status = 0;
    QByteArray head;
    QByteArray body;
};

// The first answer in what a connection received, once its head and its declared body are in.
std::optional<Answer> firstAnswer(const QByteArray& received)
{
    const qsizetype end = received.indexOf("\r\n\r\n");
    if (end < 0)
        return std::nullopt;
    Answer a;
    a.head = received.left(end);
    a.status = a.head.split(' ').value(1).toInt();
    qsizetype length = 0;
    for (const QByteArray& line : a.head.split('\n'))
        if (line.toLower().startsWith("content-length:"))
            length = line.mid(15).trimmed().toLongLong();
    if (received.size() < end + 4 + length)
        return std::nullopt;
    a.body = received.mid(end + 4, length);
    return a;
}

}  // namespace

class TestSyncServerLimits : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<SyncServer> m_server;
    quint16 m_port = 0;

    void start(HttpLimits limits = SyncServer::defaultLimits())
    {
        SyncServer::Options options;
        options.databaseFile = m_dir.filePath(QStringLiteral("limits.sqlite"));
        options.hashIterations = 1000;
        options.limits = limits;
        m_server = std::make_unique<SyncServer>(options);
        m_port = m_server->listen(QHostAddress::LocalHost, 0);
        QVERIFY(m_port != 0);
    }

    std::unique_ptr<QTcpSocket> connectTo()
    {
        auto socket = std::make_unique<QTcpSocket>();
        socket->connectToHost(QHostAddress::LocalHost, m_port);
        return socket;
    }

private Q_SLOTS:
    void cleanup() { m_server.reset(); }

    // A body declared larger than the cap is refused from the head, before the client sent a byte of it; what
    // it then sends is thrown away.
    void declaredOversizedBodyRefusedFromHead()
    {
        start();
        auto socket = connectTo();
        socket->write("PUT /api/data/k HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                      "Content-Length: 2147483648\r\n\r\n");
        QByteArray received;
        QTRY_VERIFY_WITH_TIMEOUT((received += socket->readAll(), firstAnswer(received).has_value()), kPatience);
        const Answer a = *firstAnswer(received);
        QCOMPARE(a.status, 413);
        QCOMPARE(a.body, QByteArray(R"({"error":"The request is too large: at most 4 MiB."})"));
        QVERIFY(a.head.contains("Connection: close"));
        // The client sends on regardless: the server reads and forgets it, then closes.
        const QByteArray piece(1024 * 1024, 'x');
        for (int i = 0; i < 16 && socket->state() == QAbstractSocket::ConnectedState; ++i)
            socket->write(piece);
        QTRY_COMPARE_WITH_TIMEOUT(socket->state(), QAbstractSocket::UnconnectedState, kPatience);
        // And it still serves.
        const test::RawReply health =
            test::rawExchange(m_port, "GET /api/health HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n", kPatience);
        QCOMPARE(health.status, 200);
    }

    // A chunked body has no length to judge: it is read up to the cap and refused when it passes it, without
    // waiting for its end. One within the cap is read whole.
    void bodyWithoutLengthStoppedAtLimit()
    {
        start();
        auto socket = connectTo();
        socket->write("PUT /api/data/k HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n\r\n");
        const QByteArray chunk = QByteArray::number(64 * 1024, 16) + "\r\n" + QByteArray(64 * 1024, ' ') + "\r\n";
        // 8 MiB, twice the cap, and no last chunk: only a server that stops at the cap answers.
        for (int i = 0; i < 128; ++i)
            socket->write(chunk);
        QByteArray received;
        QTRY_VERIFY_WITH_TIMEOUT((received += socket->readAll(), firstAnswer(received).has_value()), kPatience);
        QCOMPARE(firstAnswer(received)->status, 413);
        QTRY_COMPARE_WITH_TIMEOUT(socket->state(), QAbstractSocket::UnconnectedState, kPatience);

        const QByteArray body = R"({"email":"nobody@example.org","password":"wrong password"})";
        const test::RawReply login = test::rawExchange(
            m_port,
            "POST /api/login HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n"
                + QByteArray::number(10, 16) + "\r\n" + body.left(10) + "\r\n" + QByteArray::number(body.size() - 10, 16)
                + "\r\n" + body.mid(10) + "\r\n0\r\n\r\n",
            kPatience);
        QCOMPARE(login.status, 401);  // read and understood: the account is unknown
    }

    void requestNotInTime_data()
    {
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<bool>("trickle");  // one more byte every few milliseconds, never the end
        QTest::newRow("head cut short") << QByteArray("GET /api/health HTTP/1.1\r\nHo") << false;
        QTest::newRow("body cut short")
            << QByteArray("POST /api/login HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 40\r\n\r\n{\"email\":") << false;
        QTest::newRow("head trickling") << QByteArray("GET /api/health HTTP/1.1\r\nX-Slow: ") << true;
    }

    // A request whose head or body does not arrive in time is answered 408 and its connection closed; a
    // trickle that keeps the connection busy does not make it last.
    void requestNotInTime()
    {
        QFETCH(QByteArray, sent);
        QFETCH(bool, trickle);
        HttpLimits limits = SyncServer::defaultLimits();
        limits.idleTime = trickle ? 60s : 200ms;
        limits.requestTime = trickle ? 300ms : 60s;
        start(limits);
        auto socket = connectTo();
        socket->write(sent);
        QTimer drip;
        drip.setInterval(10);
        connect(&drip, &QTimer::timeout, socket.get(), [&] { socket->write("a"); });
        if (trickle)
            drip.start();
        QByteArray received;
        QTRY_VERIFY_WITH_TIMEOUT((received += socket->readAll(), socket->state() == QAbstractSocket::UnconnectedState),
                                 kPatience);
        received += socket->readAll();
        QVERIFY2(firstAnswer(received), received.constData());
        QCOMPARE(firstAnswer(received)->status, 408);
    }

    // A connection between requests that stays quiet is closed without an answer.
    void quietConnectionClosed()
    {
        HttpLimits limits = SyncServer::defaultLimits();
        limits.idleTime = 200ms;
        start(limits);
        auto socket = connectTo();
        socket->write("GET /api/health HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        QByteArray received;
        QTRY_VERIFY_WITH_TIMEOUT((received += socket->readAll(), socket->state() == QAbstractSocket::UnconnectedState),
                                 kPatience);
        received += socket->readAll();
        QCOMPARE(received.count("HTTP/1.1 "), 1);
        QCOMPARE(firstAnswer(received)->status, 200);
    }

    // A thousand connections that send nothing: the server holds no more than its bound, the oldest make way,
    // and a new client is still answered.
    void idleConnectionsBounded()
    {
        start();
        const int bound = SyncServer::defaultLimits().maxConnections;
        QVERIFY(bound < 1000);
        std::vector<std::unique_ptr<QTcpSocket>> idle;
        for (int i = 0; i < 1000; ++i)
            idle.push_back(connectTo());
        const auto open = [&] {
            return std::count_if(idle.begin(), idle.end(), [](const auto& s) {
                return s->state() == QAbstractSocket::ConnectedState;
            });
        };
        const auto settled = [&] {
            return std::none_of(idle.begin(), idle.end(), [](const auto& s) {
                return s->state() == QAbstractSocket::ConnectingState || s->state() == QAbstractSocket::HostLookupState;
            });
        };
        QTRY_VERIFY2_WITH_TIMEOUT(settled() && open() <= bound,
                                  qPrintable(QStringLiteral("%1 open, %2 held by the server, settled %3")
                                                 .arg(open()).arg(m_server->connectionCount()).arg(settled())),
                                  kPatience);
        QTRY_VERIFY_WITH_TIMEOUT(m_server->connectionCount() <= bound, kPatience);
        // The newest ones were kept.
        QCOMPARE(idle.back()->state(), QAbstractSocket::ConnectedState);
        const test::RawReply health =
            test::rawExchange(m_port, "GET /api/health HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n", kPatience);
        QCOMPARE(health.status, 200);
    }

    // Requests the server cannot read safely are refused from their head.
    void unreadableHeads_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<int>("status");
        const QByteArray start = "POST /api/login HTTP/1.1\r\nHost: 127.0.0.1\r\n";
        QTest::newRow("length and chunked") << start + "Content-Length: 5\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n" << 400;
        QTest::newRow("two lengths") << start + "Content-Length: 5\r\nContent-Length: 6\r\n\r\nabcdef" << 400;
        QTest::newRow("signed length") << start + "Content-Length: +5\r\n\r\nabcde" << 400;
        QTest::newRow("other coding") << start + "Transfer-Encoding: gzip\r\n\r\n" << 501;
        QTest::newRow("folded header") << start + "X-A: 1\r\n  2\r\n\r\n" << 400;
        QTest::newRow("huge head") << start + "X-A: " + QByteArray(64 * 1024, 'a') + "\r\n\r\n" << 431;
        QTest::newRow("huge chunk") << start + "Transfer-Encoding: chunked\r\n\r\n7fffffffffffffff\r\n" << 413;
        QTest::newRow("not HTTP") << QByteArray("hello\r\n\r\n") << 400;
        QTest::newRow("unknown path") << QByteArray("GET /api/nothing HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n") << 404;
    }

    void unreadableHeads()
    {
        QFETCH(QByteArray, request);
        QFETCH(int, status);
        start();
        const test::RawReply reply = test::rawExchange(m_port, request, kPatience);
        QVERIFY(reply.closed);
        QCOMPARE(reply.status, status);
    }
};

QTEST_GUILESS_MAIN(TestSyncServerLimits)
#include "tst_sync_server_limits.moc"
