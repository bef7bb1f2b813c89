/*
 * Imitates a provider's API on a loopback server with one route. Each request passes the login
 * check first, then goes to the handler a test set for its action, then to the fixture file of
 * that name, and last to an empty list.
 */
#include "support/fake_xtream_panel.h"

#include <QFile>

namespace velmora::test {

FakeXtreamPanel::FakeXtreamPanel(QString username, QString password)
    : m_username(std::move(username)), m_password(std::move(password))
{
    // The route captures `this`, so the panel must stay at its address while the server can call
    // it.
    m_server.route(QStringLiteral("/player_api.php"), [this](const LoopbackRequest& r) { return answer(r); });
}

QByteArray FakeXtreamPanel::fixture(const QString& name)
{
    QFile file(QStringLiteral(VELMORA_TEST_DATA "/xtream/") + name);
    // Ends the test program at once, which is why answer() checks that the file exists before it
    // asks for it.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(file.fileName()));
    return file.readAll();
}

void FakeXtreamPanel::setAnswer(const QString& action, LoopbackResponse response)
{
    // Stored as a handler like any other, so the latest setAnswer() or setHandler() for an action
    // replaces the earlier one.
    m_handlers.insert(action, [response](const LoopbackRequest&) { return response; });
}

void FakeXtreamPanel::setHandler(const QString& action, LoopbackServer::Handler handler)
{
    m_handlers.insert(action, std::move(handler));
}

QList<LoopbackRequest> FakeXtreamPanel::requestsFor(const QString& action) const
{
    QList<LoopbackRequest> found;
    for (const LoopbackRequest& r : m_server.requests()) {
        if (r.path == u"/player_api.php" && r.param(QStringLiteral("action")).value_or(QString()) == action)
            found.append(r);
    }
    return found;
}

LoopbackResponse FakeXtreamPanel::answer(const LoopbackRequest& request)
{
    // A parameter that is absent differs from any stored value, even an empty one, so it is
    // refused too; handlers see only requests with the right login.
    if (request.param(QStringLiteral("username")) != m_username || request.param(QStringLiteral("password")) != m_password)
        return LoopbackResponse::json(R"({"user_info":{"auth":0}})");
    const QString action = request.param(QStringLiteral("action")).value_or(QString());
    if (const auto it = m_handlers.constFind(action); it != m_handlers.constEnd())
        return (*it)(request);
    // Panels answer actions they do not know with an empty list.
    const QString name = (action.isEmpty() ? QStringLiteral("sign_in") : action) + QStringLiteral(".json");
    if (!QFile::exists(QStringLiteral(VELMORA_TEST_DATA "/xtream/") + name))
        return LoopbackResponse::json("[]");
    return LoopbackResponse::json(fixture(name));
}

}  // namespace velmora::test
