#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QtSql/QSqlDatabase>
#include <functional>
#include <memory>
#include <optional>
#include <variant>

#include "capped_http_server.h"

// The sync server: accounts by e-mail, and per account one envelope text and revision per key. Everything
// lives in one SQLite file.
class SyncServer : public QObject {
    Q_OBJECT
public:
    enum class Registration { first, open, closed };

    struct Options {
        QString databaseFile;
        Registration registration = Registration::first;
        int hashIterations = 210'000;  // PBKDF2-HMAC-SHA256
        // What one client may make the server hold, and for how long (see CappedHttpServer).
        HttpLimits limits = defaultLimits();
    };
    static HttpLimits defaultLimits();

    static std::optional<Registration> registrationFromName(const QString& name);

    explicit SyncServer(Options options, QObject* parent = nullptr);
    ~SyncServer() override;

    // Called after every answer (the access log of the program).
    std::function<void(const HttpRequest& request, int status)> onServed;

    // Opens the database and listens; the port is the one bound (0 when it failed).
    quint16 listen(const QHostAddress& address, quint16 port);

    // Connections held now (the server keeps no more than its limits allow).
    int connectionCount() const;

    // Limits that keep one account from filling the disk or the memory.
    static constexpr qsizetype maxBodyBytes = 4 * 1024 * 1024;
    static constexpr qsizetype maxKeyBytes = 512;
    static constexpr int maxKeysPerAccount = 5000;

private:
    struct Account {
        qint64 id = 0;
        QString email;
    };

    HttpAnswer health();
    HttpAnswer registerAccount(const HttpRequest& request);
    HttpAnswer login(const HttpRequest& request);
    HttpAnswer fetch(const HttpRequest& request);
    HttpAnswer put(const HttpRequest& request);
    HttpAnswer logout(const HttpRequest& request);
    HttpAnswer deleteAccount(const HttpRequest& request);
    HttpAnswer changePassword(const HttpRequest& request);

    // The signed-in account, when the body's `member` is its password; otherwise the answer to send.
    std::variant<Account, HttpAnswer> confirmed(const HttpRequest& request, const QString& member,
                                                         QJsonObject& body);
    QString registrationState() const;
    std::optional<Account> authorize(const HttpRequest& request) const;
    bool checkPassword(qint64 account, const QString& password) const;
    QByteArray hashPassword(const QString& password, const QByteArray& salt, int iterations) const;
    QString issueToken(qint64 account, const QString& device);
    QSqlDatabase db() const;

    Options m_options;
    QString m_connection;
    HttpAnswer route(const HttpRequest& request);

    std::unique_ptr<CappedHttpServer> m_http;
};
