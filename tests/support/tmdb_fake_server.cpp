/*
 * Answers HTTP requests on a loopback port from a table of canned answers keyed by path. Each
 * request is recorded first, then answered from the table, refused with a 404, or parked until the
 * test releases it. Tests fill the table beforehand and read the record afterwards; requests are
 * handled on the event loop.
 */
#include "support/tmdb_fake_server.h"

#include <QFile>
#include <QHostAddress>
#include <QHttpServerRequest>

namespace velmora::test {

TmdbFakeServer::TmdbFakeServer() : m_server(std::make_unique<QHttpServer>())
{
    // No routes are registered, so every request falls through to this handler.
    m_server->setMissingHandler([this](const QHttpServerRequest& request, QHttpServerResponder&& responder) {
        handle(request, std::move(responder));
    });
    // Port 0 lets the system pick a free one, so servers running side by side don't collide.
    m_port = m_server->listen(QHostAddress(QHostAddress::LocalHost), 0);
    if (m_port == 0)
        qFatal("the fake TMDB server could not listen on 127.0.0.1");
}

TmdbFakeServer::~TmdbFakeServer()
{
    // Held responders refer to the server's sockets: drop them first.
    m_held.clear();
    m_server.reset();
}

QString TmdbFakeServer::base() const
{
    return QStringLiteral("http://127.0.0.1:") + QString::number(m_port);
}

void TmdbFakeServer::serve(const QString& path, const QByteArray& body, int status)
{
    // Replaces an earlier answer for the same path, including a hanging one; requests already held
    // stay held.
    m_answers.insert(path, Answer{body, status, false});
}

void TmdbFakeServer::serveFixture(const QString& path, const QString& name)
{
    serve(path, fixture(name));
}

void TmdbFakeServer::hang(const QString& path)
{
    m_answers.insert(path, Answer{{}, 200, true});
}

void TmdbFakeServer::releaseHeld(const QByteArray& body, int status)
{
    // With nothing held this does nothing, so wait for the held count to rise before calling it.
    if (m_held.empty())
        return;
    // Taken out of the list before answering, so the held count drops and the next call gets the
    // next oldest.
    QHttpServerResponder responder = std::move(m_held.front());
    m_held.erase(m_held.begin());
    responder.write(body, QByteArrayLiteral("application/json;charset=utf-8"), QHttpServerResponder::StatusCode(status));
}

QByteArray TmdbFakeServer::fixture(const QString& name)
{
    QFile file(QStringLiteral(VELMORA_TEST_DATA "/tmdb/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing TMDB fixture %s", qPrintable(name));
    return file.readAll();
}

void TmdbFakeServer::handle(const QHttpServerRequest& request, QHttpServerResponder&& responder)
{
    const QUrl url = request.url();
    Request seen;
    seen.path = url.path();
    seen.rawQuery = url.query(QUrl::FullyEncoded);
    for (const auto& [name, value] : request.query().queryItems(QUrl::FullyDecoded))
        seen.query.append({name, value});
    seen.userAgent = request.value("User-Agent");
    // Recorded before the lookup, so unknown and held paths show up in the record too.
    m_requests.append(seen);

    // Only the path is matched: "/3/movie/1?language=en" and "/3/movie/1" get the same answer.
    const auto it = m_answers.constFind(seen.path);
    if (it == m_answers.cend()) {
        responder.write(QByteArrayLiteral(R"({"success":false,"status_code":34,"status_message":"The resource you requested could not be found."})"),
                        QByteArrayLiteral("application/json"), QHttpServerResponder::StatusCode::NotFound);
        return;
    }
    if (it->hang) {
        // Keeping the responder leaves the request open without an answer.
        m_held.push_back(std::move(responder));
        return;
    }
    responder.write(it->body, QByteArrayLiteral("application/json;charset=utf-8"),
                    QHttpServerResponder::StatusCode(it->status));
}

}  // namespace velmora::test
