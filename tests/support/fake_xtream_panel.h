#pragma once

#include "support/loopback_server.h"

#include <QHash>
#include <QString>

namespace velmora::test {

// An Xtream provider on 127.0.0.1: "/player_api.php" checks the login and answers each action from
// tests/data/xtream/<action>.json (the sign-in, without action, from sign_in.json) unless a test set another
// answer. A wrong login gets the provider's refusal ("auth" 0) whatever it asks.
class FakeXtreamPanel {
public:
    FakeXtreamPanel(QString username = QStringLiteral("alice"), QString password = QStringLiteral("s3cret"));

    LoopbackServer& server() { return m_server; }
    QString base() const { return m_server.base(); }

    // The answer of an action ("" is the sign-in), for every request of it.
    void setAnswer(const QString& action, LoopbackResponse response);
    void setHandler(const QString& action, LoopbackServer::Handler handler);

    // The requests of an action ("" is the sign-in), in order.
    QList<LoopbackRequest> requestsFor(const QString& action) const;

    static QByteArray fixture(const QString& name);

private:
    LoopbackResponse answer(const LoopbackRequest& request);

    QString m_username;
    QString m_password;
    LoopbackServer m_server;
    QHash<QString, LoopbackServer::Handler> m_handlers;
};

}  // namespace velmora::test
