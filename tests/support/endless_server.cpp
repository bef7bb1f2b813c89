#include "support/endless_server.h"

#include <QHostAddress>
#include <QMetaObject>
#include <QTcpServer>
#include <QTcpSocket>

namespace velmora::test {

namespace {

constexpr qint64 kKeepQueued = 256 * 1024;  // refill the socket's queue below this

void serve(QTcpSocket* socket, const QByteArray& head, const QByteArray& piece,
           const std::shared_ptr<std::atomic<qint64>>& sent)
{
    auto started = std::make_shared<bool>(false);
    const auto refill = [socket, piece] {
        while (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < kKeepQueued)
            socket->write(piece);
    };
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, head, started, refill] {
        socket->readAll();
        if (*started)
            return;
        *started = true;
        socket->write(head);
        refill();
    });
    QObject::connect(socket, &QTcpSocket::bytesWritten, socket, [sent, refill](qint64 n) {
        sent->fetch_add(n);
        refill();
    });
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    QObject::connect(socket, &QTcpSocket::errorOccurred, socket, [socket] { socket->deleteLater(); });
}

}  // namespace

EndlessServer::EndlessServer(QByteArray head, QByteArray piece)
{
    m_thread.start();
    // The server is made here, then listens and serves on its own thread.
    auto* server = new QTcpServer;
    server->moveToThread(&m_thread);
    QMetaObject::invokeMethod(
        server,
        [this, server, head = std::move(head), piece = std::move(piece), sent = m_sent] {
            server->listen(QHostAddress::LocalHost, 0);
            m_port = server->serverPort();
            QObject::connect(server, &QTcpServer::newConnection, server, [server, head, piece, sent] {
                while (QTcpSocket* socket = server->nextPendingConnection())
                    serve(socket, head, piece, sent);
            });
        },
        Qt::BlockingQueuedConnection);
    m_server = server;
}

EndlessServer::~EndlessServer()
{
    QMetaObject::invokeMethod(m_server, [server = m_server] { delete server; }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

QUrl EndlessServer::url(const QString& path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path));
}

}  // namespace velmora::test
