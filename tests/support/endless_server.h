#pragma once

#include <QByteArray>
#include <QString>
#include <QThread>
#include <QUrl>
#include <atomic>
#include <memory>

class QTcpServer;

namespace velmora::test {

// A hostile HTTP server on 127.0.0.1, on a thread of its own so that it writes as fast as the network takes
// its bytes whatever the test's thread does: every request gets a head without a length and then `piece`
// over and over without end. It counts the body bytes the network took, which tells how far a client read
// before it gave up.
class EndlessServer {
public:
    explicit EndlessServer(QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n\r\n",
                           QByteArray piece = QByteArray(64 * 1024, '#'));
    ~EndlessServer();
    EndlessServer(const EndlessServer&) = delete;
    EndlessServer& operator=(const EndlessServer&) = delete;

    QUrl url(const QString& path = QStringLiteral("/")) const;
    qint64 bytesSent() const { return m_sent->load(); }

private:
    QThread m_thread;
    QTcpServer* m_server = nullptr;  // lives on m_thread
    quint16 m_port = 0;
    std::shared_ptr<std::atomic<qint64>> m_sent = std::make_shared<std::atomic<qint64>>(0);
};

}  // namespace velmora::test
