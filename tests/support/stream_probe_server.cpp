/*
 * Accepts loopback connections, collects each request's head, holds it on a timer, then answers
 * and closes the connection. The count of held requests rises when a head is complete and falls
 * when the answer is due or the client hangs up, and its peak is kept for the test. It all runs
 * from signals and timers, so the thread's event loop must be running.
 */
#include "support/stream_probe_server.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

namespace velmora::test {

StreamProbeServer::StreamProbeServer(int holdMs, QObject* parent) : QObject(parent), m_holdMs(holdMs)
{
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, &StreamProbeServer::accept);
}

QString StreamProbeServer::base() const
{
    return QStringLiteral("http://127.0.0.1:") + QString::number(m_server.serverPort());
}

void StreamProbeServer::reset()
{
    m_paths.clear();
    // Requests still held stay counted, so the new peak starts from them: with 2 held it restarts
    // at 2, not 0.
    m_maxInFlight = m_inFlight;
}

void StreamProbeServer::accept()
{
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // Per connection: the bytes of the head so far, and whether a request of it is being held.
        auto buffer = std::make_shared<QByteArray>();
        auto held = std::make_shared<bool>(false);
        // Runs from both the timer and the disconnect; the flag lets only the first of them lower
        // the count.
        const auto release = [this, held] {
            if (*held) {
                *held = false;
                --m_inFlight;
            }
        };
        connect(socket, &QTcpSocket::disconnected, this, release);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer, held, release] {
            *buffer += socket->readAll();
            const qsizetype end = buffer->indexOf("\r\n\r\n");
            // A head may arrive in pieces, so wait for the blank line that ends it.
            if (end < 0 || *held)
                return;
            const QList<QByteArray> requestLine = buffer->left(buffer->indexOf("\r\n")).split(' ');
            // "GET /a.ts HTTP/1.1" gives "/a.ts"; a line without a second word gives an empty
            // path.
            const QString path = QString::fromLatin1(requestLine.value(1));
            buffer->clear();
            m_paths.append(path);
            *held = true;
            m_maxInFlight = std::max(m_maxInFlight, ++m_inFlight);
            // The client may hang up during the hold and the socket be deleted, which the timer
            // must notice.
            QPointer<QTcpSocket> alive(socket);
            QTimer::singleShot(m_holdMs, this, [this, alive, path, release] {
                if (!alive)
                    return;
                const Answer a = m_handler ? m_handler(path) : Answer();
                release();
                alive->write("HTTP/1.1 " + QByteArray::number(a.status) + " Status\r\nContent-Type: " + a.contentType
                             + "\r\nContent-Length: " + QByteArray::number(a.body.size())
                             + "\r\nConnection: close\r\n\r\n" + a.body);
                alive->disconnectFromHost();
            });
        });
    }
}

}  // namespace velmora::test
