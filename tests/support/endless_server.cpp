/*
 * Answers HTTP requests on loopback from a thread of its own, either with one finite reply or with
 * a head and then the same piece without end. The constructor starts that thread, listens on it
 * and returns once the port is known. On each connection the first data read picks the answer;
 * from then on every bytesWritten adds to the shared sent counter and tops up the socket's queue.
 * When the total passes a MiB mark, the kernel's queues are subtracted from it to raise the taken
 * counter.
 */
#include "support/endless_server.h"

#include <QFile>
#include <QHostAddress>
#include <QMetaObject>
#include <QTcpServer>
#include <QTcpSocket>

#include <algorithm>

namespace velmora::test {

namespace {

// From an empty queue, four pieces of 64 KiB reach this mark and the refill loop stops, so a slow
// client does not make an endless answer pile up in this process.
constexpr qint64 kKeepQueued = 256 * 1024;  // refill the socket's queue below this
constexpr qint64 kSampleEvery = 1 << 20;     // how often the kernel's queues are read

// The bytes waiting in the kernel for the connection from `local` to `remote` (loopback, IPv4): its send queue
// and its receive queue, as /proc/net/tcp lists them. -1 when the connection is not listed.
qint64 kernelQueued(quint16 local, quint16 remote)
{
    QFile table(QStringLiteral("/proc/net/tcp"));
    if (!table.open(QIODevice::ReadOnly))
        return -1;
    // The table writes a port as four upper-case hex digits after a colon: 8080 becomes ":1F90"
    // and 80 becomes ":0050", which would match no row without the padding.
    const QByteArray localField = ':' + QByteArray::number(local, 16).toUpper().rightJustified(4, '0');
    const QByteArray remoteField = ':' + QByteArray::number(remote, 16).toUpper().rightJustified(4, '0');
    // Read whole: a file of /proc tells no size, so QFile sees its end at once.
    const QList<QByteArray> lines = table.readAll().split('\n');
    for (const QByteArray& line : lines) {
        // "sl local_address rem_address st tx_queue:rx_queue ..."
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 5 || !fields[1].endsWith(localField) || !fields[2].endsWith(remoteField))
            continue;
        const QList<QByteArray> queues = fields[4].split(':');
        if (queues.size() != 2)
            return -1;
        // Both sizes are hexadecimal: "00000010:00000020" gives 16 + 32 = 48 bytes.
        return queues[0].toLongLong(nullptr, 16) + queues[1].toLongLong(nullptr, 16);
    }
    return -1;
}

void sampleTaken(QTcpSocket* socket, qint64 sentNow, const std::shared_ptr<std::atomic<qint64>>& taken)
{
    const qint64 atServer = kernelQueued(socket->localPort(), socket->peerPort());
    // Both ends are on this machine, so swapping the ports finds the client's row in the same
    // table.
    const qint64 atClient = kernelQueued(socket->peerPort(), socket->localPort());
    if (atServer < 0 || atClient < 0)
        return;
    // With 10 MiB sent, 4 MiB queued at the server and 3 MiB at the client, the client has read 3
    // MiB.
    const qint64 now = sentNow - atServer - atClient;
    qint64 before = taken->load();
    // Keeps the highest value: a failed exchange reloads `before`, so the loop ends once the
    // stored count is no lower.
    while (now > before && !taken->compare_exchange_weak(before, now)) {
    }
}

struct Answers {
    QByteArray head;
    QByteArray piece;
    QByteArrayList marks;  // none: every request is answered without end
    QByteArray finite;
};

void serve(QTcpSocket* socket, const Answers& answers, const std::shared_ptr<std::atomic<qint64>>& sent,
           const std::shared_ptr<std::atomic<qint64>>& taken)
{
    // The handlers share these flags through pointers: once `endless` is false, the bytesWritten
    // of a finite answer calls refill without appending a piece.
    auto started = std::make_shared<bool>(false);
    auto endless = std::make_shared<bool>(true);
    const auto refill = [socket, piece = answers.piece, endless] {
        while (*endless && socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < kKeepQueued)
            socket->write(piece);
    };
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, answers, started, endless, refill] {
        const QByteArray request = socket->readAll();
        if (*started)
            return;
        *started = true;
        *endless = answers.marks.isEmpty()
            || std::any_of(answers.marks.begin(), answers.marks.end(), [&](const QByteArray& m) { return request.contains(m); });
        if (!*endless) {
            socket->write(answers.finite);
            socket->disconnectFromHost();
            return;
        }
        socket->write(answers.head);
        refill();
    });
    QObject::connect(socket, &QTcpSocket::bytesWritten, socket, [socket, sent, taken, refill](qint64 n) {
        const qint64 before = sent->fetch_add(n);
        // The quotient changes when a MiB mark is passed: 1,000,000 plus 65,536 goes from 0 to 1
        // and takes a sample.
        if (before / kSampleEvery != (before + n) / kSampleEvery)
            sampleTaken(socket, before + n, taken);
        refill();
    });
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    QObject::connect(socket, &QTcpSocket::errorOccurred, socket, [socket] { socket->deleteLater(); });
}

}  // namespace

EndlessServer::EndlessServer(QByteArray head, QByteArray piece) : EndlessServer(std::move(head), std::move(piece), {}, {})
{
}

EndlessServer::EndlessServer(QByteArray head, QByteArray piece, QByteArrayList marks, QByteArray finite)
{
    m_thread.start();
    // The server is made here, then listens and serves on its own thread.
    auto* server = new QTcpServer;
    server->moveToThread(&m_thread);
    // Blocking until this has run lets the caller read m_port afterwards without a lock; the
    // thread must already be started, or the call would never return.
    QMetaObject::invokeMethod(
        server,
        [this, server, answers = Answers{std::move(head), std::move(piece), std::move(marks), std::move(finite)},
         sent = m_sent, taken = m_taken] {
            server->listen(QHostAddress::LocalHost, 0);
            m_port = server->serverPort();
            QObject::connect(server, &QTcpServer::newConnection, server, [server, answers, sent, taken] {
                while (QTcpSocket* socket = server->nextPendingConnection())
                    serve(socket, answers, sent, taken);
            });
        },
        Qt::BlockingQueuedConnection);
    m_server = server;
}

EndlessServer::~EndlessServer()
{
    // The server and the sockets it owns are deleted on their own thread while its event loop
    // still runs, so this comes before quit().
    QMetaObject::invokeMethod(m_server, [server = m_server] { delete server; }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

QUrl EndlessServer::url(const QString& path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path));
}

}  // namespace velmora::test
