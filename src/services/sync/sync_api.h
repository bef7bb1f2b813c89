#pragma once

#include "platform/errors.h"
#include "platform/json.h"

#include <QCoroTask>
#include <QString>
#include <QUrl>
#include <map>
#include <memory>
#include <optional>
#include <variant>

class QNetworkAccessManager;

namespace velmora {

// A sync failure meant for the user: one English sentence; `auth` when the server answered 401.
class SyncException : public Error {
public:
    explicit SyncException(const QString& message, bool auth = false) : Error(message), m_auth(auth) {}
    bool auth() const { return m_auth; }

private:
    bool m_auth;
};

// One item of the account on the server: an envelope text (or none) and its revision.
struct RemoteItem {
    std::optional<QString> value;
    qint64 rev = 0;
};

// The answer to an upload that lost a race: the server's current item.
struct Conflict {
    RemoteItem item;
};

// The client of the user's own sync server. Speaks JSON under "/api/", follows no redirect (the token must
// not travel to another host), waits at most 25 s for an answer's head and caps answer bodies and the time
// a whole answer may take.
class SyncApi {
public:
    static constexpr int timeoutMs = 25'000;
    static constexpr qint64 maxBodyBytes = 32 * 1024 * 1024;
    // A server that sends its head and then trickles would otherwise hold a run (and sign-in) for ever.
    static constexpr int answerLimitMs = 120'000;

    // Throws SyncException when the address is refused.
    explicit SyncApi(const QString& server, std::optional<QString> token = std::nullopt);
    ~SyncApi();

    // Trims, puts "https://" in front of a bare host and drops trailing slashes. Plain http is accepted only
    // for loopback and local-network hosts.
    static QString normalizeServer(const QString& text);

    QString server() const { return m_base; }
    const std::optional<QString>& token() const { return m_token; }
    // The time one whole answer may take, head and body (answerLimitMs unless set).
    void setAnswerLimit(int ms) { m_answerLimitMs = ms; }

    QCoro::Task<QString> health();
    QCoro::Task<QString> signIn(QString email, QString password, bool create, QString device);
    QCoro::Task<std::map<QString, RemoteItem>> fetch();
    // The items of an answer to fetch (an object). Throws Error when they are not of the expected shape.
    static std::map<QString, RemoteItem> itemsOf(const Json& body);
    QCoro::Task<std::variant<qint64, Conflict>> put(QString key, std::optional<QString> envelope, qint64 base);
    QCoro::Task<> signOut();
    QCoro::Task<> deleteAccount(QString password);
    QCoro::Task<> changePassword(QString oldPassword, QString newPassword);

private:
    struct Answer {
        int status = 0;
        std::optional<Json> body;  // an object, or none
    };
    QCoro::Task<Answer> call(QByteArray method, QString path, bool auth = true, std::optional<Json> body = std::nullopt);
    QUrl u(const QString& path) const;
    static SyncException error(int status, const std::optional<Json>& body);

    QString m_base;
    std::optional<QString> m_token;
    std::unique_ptr<QNetworkAccessManager> m_nam;
    int m_answerLimitMs = answerLimitMs;
};

}  // namespace velmora
