#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QString>
#include <QThread>
#include <QUrl>
#include <atomic>
#include <memory>

class QTcpServer;

namespace velmora::test {

// A hostile HTTP server on 127.0.0.1, on a thread of its own so that it writes as fast as the network takes
// its bytes whatever the test's thread does: every request gets a head without a length and then `piece`
// over and over without end. It counts the bytes the network took and, apart from them, the bytes the client
// process itself took from its socket: the kernel's socket buffers (up to tens of MiB on loopback, by the
// machine's settings) hold the rest, which is not the client's memory.
class EndlessServer {
public:
    explicit EndlessServer(QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n\r\n",
                           QByteArray piece = QByteArray(64 * 1024, '#'));
    // Only requests whose head contains one of `marks` get the endless answer; the others get `finite` whole.
    EndlessServer(QByteArray head, QByteArray piece, QByteArrayList marks, QByteArray finite);
    ~EndlessServer();
    EndlessServer(const EndlessServer&) = delete;
    EndlessServer& operator=(const EndlessServer&) = delete;

    QUrl url(const QString& path = QStringLiteral("/")) const;
    qint64 bytesSent() const { return m_sent->load(); }
    // The most the client had read out of its socket (what was sent, less what still waited in either
    // socket's kernel queue), sampled every MiB sent. Linux only; -1 where the queues cannot be read.
    qint64 bytesTakenByClient() const { return m_taken->load(); }

private:
    QThread m_thread;
    QTcpServer* m_server = nullptr;  // lives on m_thread
    quint16 m_port = 0;
    std::shared_ptr<std::atomic<qint64>> m_sent = std::make_shared<std::atomic<qint64>>(0);
    std::shared_ptr<std::atomic<qint64>> m_taken = std::make_shared<std::atomic<qint64>>(-1);
};

}  // namespace velmora::test
