#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTcpServer>
#include <QUrl>
#include <functional>

namespace velmora::test {

// A stream server on 127.0.0.1 that holds every request for a while before it answers, and counts how many
// requests it holds at once: what a pool of stream probes looks like from the provider's side.
class StreamProbeServer : public QObject {
    Q_OBJECT
public:
    struct Answer {
        int status = 200;
        QByteArray contentType = "video/mp2t";
        QByteArray body = QByteArray(188, '\x47');
    };
    using Handler = std::function<Answer(const QString& path)>;

    explicit StreamProbeServer(int holdMs, QObject* parent = nullptr);

    QString base() const;
    QUrl url(const QString& path) const { return QUrl(base() + path); }
    void setHandler(Handler handler) { m_handler = std::move(handler); }

    // Paths of the requests received, in order.
    const QStringList& paths() const { return m_paths; }
    int inFlight() const { return m_inFlight; }
    int maxInFlight() const { return m_maxInFlight; }
    void reset();

private:
    void accept();

    QTcpServer m_server;
    int m_holdMs;
    Handler m_handler;
    QStringList m_paths;
    int m_inFlight = 0;
    int m_maxInFlight = 0;
};

}  // namespace velmora::test
