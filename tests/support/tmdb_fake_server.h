#pragma once

#include <QByteArray>
#include <QHash>
#include <QHttpServer>
#include <QHttpServerResponder>
#include <QList>
#include <QString>
#include <QUrlQuery>
#include <list>
#include <memory>
#include <vector>

namespace velmora::test {

// A stand-in for TMDB's API on 127.0.0.1: answers GET requests by path with canned bodies, records every
// request, and can leave a path unanswered to exercise time-outs. Unknown paths get TMDB's 404 answer.
class TmdbFakeServer {
public:
    struct Request {
        QString path;
        QString rawQuery;  // as sent, still percent-encoded
        QList<std::pair<QString, QString>> query;  // decoded, in the order sent
        QByteArray userAgent;
    };

    TmdbFakeServer();
    ~TmdbFakeServer();

    // "http://127.0.0.1:<port>"
    QString base() const;

    void serve(const QString& path, const QByteArray& body, int status = 200);
    // Serves tests/data/tmdb/<name>.
    void serveFixture(const QString& path, const QString& name);
    // Never answers requests for the path (until the server goes away or they are released).
    void hang(const QString& path);
    // The held requests not answered yet.
    int heldCount() const { return int(m_held.size()); }
    // Answers the oldest held request.
    void releaseHeld(const QByteArray& body, int status = 200);

    const QList<Request>& requests() const { return m_requests; }
    void clearRequests() { m_requests.clear(); }

    static QByteArray fixture(const QString& name);

private:
    struct Answer {
        QByteArray body;
        int status = 200;
        bool hang = false;
    };

    void handle(const QHttpServerRequest& request, QHttpServerResponder&& responder);

    std::unique_ptr<QHttpServer> m_server;
    quint16 m_port = 0;
    QHash<QString, Answer> m_answers;
    QList<Request> m_requests;
    std::list<QHttpServerResponder> m_held;  // a list: responders cannot be assigned
};

}  // namespace velmora::test
