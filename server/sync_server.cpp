#include "sync_server.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QUrl>
#include <QUuid>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

namespace {

using Status = QHttpServerResponder::StatusCode;

QHttpServerResponse error(const QString& message, Status status)
{
    return QHttpServerResponse(QJsonObject{{QStringLiteral("error"), message}}, status);
}

QHttpServerResponse notUnderstood() { return error(QStringLiteral("The request was not understood."), Status::BadRequest); }

// The body as a JSON object, or the answer that refuses it: a body over the limit is told so, not called
// malformed.
std::variant<QJsonObject, QHttpServerResponse> bodyObject(const QHttpServerRequest& request)
{
    if (request.body().size() > SyncServer::maxBodyBytes)
        return error(QStringLiteral("The request is too large: at most %1 MiB.").arg(SyncServer::maxBodyBytes / (1024 * 1024)),
                     Status::PayloadTooLarge);
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(request.body(), &parseError);
    if (parseError.error != QJsonParseError::NoError || !doc.isObject())
        return notUnderstood();
    return doc.object();
}

QByteArray randomBytes(int count)
{
    QByteArray out(count, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(out.data()), count / 4);
    return out;
}

QByteArray bearer(const QHttpServerRequest& request)
{
    for (const auto& [name, value] : request.headers()) {
        if (name.compare("authorization", Qt::CaseInsensitive) == 0)
            return value.startsWith("Bearer ") ? value.mid(7).trimmed() : QByteArray();
    }
    return {};
}

QByteArray tokenHash(const QByteArray& token) { return QCryptographicHash::hash(token, QCryptographicHash::Sha256); }

bool plausibleEmail(const QString& email)
{
    const qsizetype at = email.indexOf(u'@');
    return email.size() <= 254 && at > 0 && at < email.size() - 1 && !email.contains(u' ');
}

// Constant-time comparison of two digests.
bool sameBytes(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

}  // namespace

std::optional<SyncServer::Registration> SyncServer::registrationFromName(const QString& name)
{
    if (name == QStringLiteral("first"))
        return Registration::first;
    if (name == QStringLiteral("open"))
        return Registration::open;
    if (name == QStringLiteral("closed"))
        return Registration::closed;
    return std::nullopt;
}

SyncServer::SyncServer(Options options, QObject* parent)
    : QObject(parent), m_options(std::move(options)), m_connection(QUuid::createUuid().toString())
{
}

SyncServer::~SyncServer()
{
    m_http.reset();
    { QSqlDatabase::database(m_connection, false).close(); }
    QSqlDatabase::removeDatabase(m_connection);
}

QSqlDatabase SyncServer::db() const { return QSqlDatabase::database(m_connection, false); }

quint16 SyncServer::listen(const QHostAddress& address, quint16 port)
{
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    database.setDatabaseName(m_options.databaseFile);
    if (!database.open()) {
        qWarning("cannot open the database: %s", qPrintable(database.lastError().text()));
        return 0;
    }
    QSqlQuery q(database);
    for (const char* sql : {
             "PRAGMA journal_mode=WAL",
             "PRAGMA foreign_keys=ON",
             // A deleted account's e-mail and data are overwritten in the file, not only unlinked.
             "PRAGMA secure_delete=ON",
             "CREATE TABLE IF NOT EXISTS accounts (id INTEGER PRIMARY KEY, email TEXT UNIQUE NOT NULL COLLATE NOCASE, "
             "salt BLOB NOT NULL, hash BLOB NOT NULL, iterations INTEGER NOT NULL)",
             "CREATE TABLE IF NOT EXISTS tokens (hash BLOB PRIMARY KEY, account INTEGER NOT NULL REFERENCES accounts(id) "
             "ON DELETE CASCADE, device TEXT, created INTEGER)",
             "CREATE TABLE IF NOT EXISTS items (account INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE, "
             "key TEXT NOT NULL, value TEXT, rev INTEGER NOT NULL, PRIMARY KEY (account, key))",
             "CREATE TABLE IF NOT EXISTS settings (name TEXT PRIMARY KEY, value TEXT)",
             // A file from before the owner was remembered: an account there means an owner existed.
             "INSERT OR IGNORE INTO settings (name, value) SELECT 'owned', '1' WHERE EXISTS (SELECT 1 FROM accounts)",
         }) {
        if (!q.exec(QString::fromLatin1(sql))) {
            qWarning("cannot prepare the database: %s", qPrintable(q.lastError().text()));
            return 0;
        }
    }

    m_http = std::make_unique<QHttpServer>();
    using M = QHttpServerRequest::Method;
    m_http->route(QStringLiteral("/api/health"), M::Get, [this] { return health(); });
    m_http->route(QStringLiteral("/api/register"), M::Post,
                  [this](const QHttpServerRequest& r) { return registerAccount(r); });
    m_http->route(QStringLiteral("/api/login"), M::Post, [this](const QHttpServerRequest& r) { return login(r); });
    m_http->route(QStringLiteral("/api/data"), M::Get, [this](const QHttpServerRequest& r) { return fetch(r); });
    m_http->route(QStringLiteral("/api/data/<arg>"), M::Put,
                  [this](const QUrl&, const QHttpServerRequest& r) { return put(r); });
    m_http->route(QStringLiteral("/api/logout"), M::Post, [this](const QHttpServerRequest& r) { return logout(r); });
    m_http->route(QStringLiteral("/api/account"), M::Delete,
                  [this](const QHttpServerRequest& r) { return deleteAccount(r); });
    m_http->route(QStringLiteral("/api/password"), M::Post,
                  [this](const QHttpServerRequest& r) { return changePassword(r); });
    m_http->afterRequest([this](QHttpServerResponse&& response, const QHttpServerRequest& request) {
        if (onServed)
            onServed(request, static_cast<int>(response.statusCode()));
        return std::move(response);
    });
    return m_http->listen(address, port);
}

QString SyncServer::registrationState() const
{
    switch (m_options.registration) {
    case Registration::open: return QStringLiteral("open");
    case Registration::closed: return QStringLiteral("closed");
    case Registration::first: break;
    }
    // Once an owner existed the server stays closed, even after that account is deleted: only the operator
    // opens it again.
    QSqlQuery q(db());
    q.exec(QStringLiteral("SELECT EXISTS (SELECT 1 FROM accounts) OR EXISTS (SELECT 1 FROM settings WHERE name = 'owned')"));
    return q.next() && q.value(0).toBool() ? QStringLiteral("closed") : QStringLiteral("first");
}

QHttpServerResponse SyncServer::health()
{
    return QHttpServerResponse(QJsonObject{{QStringLiteral("ok"), true}, {QStringLiteral("registration"), registrationState()}});
}

QByteArray SyncServer::hashPassword(const QString& password, const QByteArray& salt, int iterations) const
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, iterations, 32);
}

QString SyncServer::issueToken(qint64 account, const QString& device)
{
    const QByteArray token = randomBytes(32).toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    QSqlQuery q(db());
    q.prepare(QStringLiteral("INSERT INTO tokens (hash, account, device, created) VALUES (?, ?, ?, ?)"));
    q.addBindValue(tokenHash(token));
    q.addBindValue(account);
    q.addBindValue(device.left(200));
    q.addBindValue(QDateTime::currentMSecsSinceEpoch());
    if (!q.exec())
        return {};
    return QString::fromLatin1(token);
}

bool SyncServer::checkPassword(qint64 account, const QString& password) const
{
    QSqlQuery q(db());
    q.prepare(QStringLiteral("SELECT salt, hash, iterations FROM accounts WHERE id = ?"));
    q.addBindValue(account);
    if (!q.exec() || !q.next())
        return false;
    return sameBytes(hashPassword(password, q.value(0).toByteArray(), q.value(2).toInt()), q.value(1).toByteArray());
}

std::optional<SyncServer::Account> SyncServer::authorize(const QHttpServerRequest& request) const
{
    const QByteArray token = bearer(request);
    if (token.isEmpty())
        return std::nullopt;
    QSqlQuery q(db());
    q.prepare(QStringLiteral("SELECT accounts.id, accounts.email FROM tokens JOIN accounts ON accounts.id = tokens.account "
                             "WHERE tokens.hash = ?"));
    q.addBindValue(tokenHash(token));
    if (!q.exec() || !q.next())
        return std::nullopt;
    return Account{q.value(0).toLongLong(), q.value(1).toString()};
}

QHttpServerResponse SyncServer::registerAccount(const QHttpServerRequest& request)
{
    auto parsed = bodyObject(request);
    if (auto* refusal = std::get_if<QHttpServerResponse>(&parsed))
        return std::move(*refusal);
    const QJsonObject* body = &std::get<QJsonObject>(parsed);
    if (registrationState() == QStringLiteral("closed"))
        return error(QStringLiteral("This server is not accepting new accounts."), Status::Forbidden);
    const QString email = body->value(QStringLiteral("email")).toString().trimmed();
    const QString password = body->value(QStringLiteral("password")).toString();
    if (!plausibleEmail(email))
        return error(QStringLiteral("Type a valid e-mail address."), Status::BadRequest);
    if (password.size() < 8 || password.size() > 1024)
        return error(QStringLiteral("The password needs at least 8 characters."), Status::BadRequest);
    const QByteArray salt = randomBytes(16);
    QSqlQuery q(db());
    q.prepare(QStringLiteral("INSERT INTO accounts (email, salt, hash, iterations) VALUES (?, ?, ?, ?)"));
    q.addBindValue(email);
    q.addBindValue(salt);
    q.addBindValue(hashPassword(password, salt, m_options.hashIterations));
    q.addBindValue(m_options.hashIterations);
    if (!q.exec())
        return error(QStringLiteral("An account with this e-mail already exists."), Status::Conflict);
    const qint64 accountId = q.lastInsertId().toLongLong();
    QSqlQuery owned(db());
    if (!owned.exec(QStringLiteral("INSERT OR IGNORE INTO settings (name, value) VALUES ('owned', '1')")))
        qWarning("cannot remember the owner: %s", qPrintable(owned.lastError().text()));
    const QString token = issueToken(accountId, body->value(QStringLiteral("device")).toString());
    return QHttpServerResponse(QJsonObject{{QStringLiteral("token"), token}, {QStringLiteral("email"), email}},
                               Status::Created);
}

QHttpServerResponse SyncServer::login(const QHttpServerRequest& request)
{
    auto parsed = bodyObject(request);
    if (auto* refusal = std::get_if<QHttpServerResponse>(&parsed))
        return std::move(*refusal);
    const QJsonObject* body = &std::get<QJsonObject>(parsed);
    const QString email = body->value(QStringLiteral("email")).toString().trimmed();
    QSqlQuery q(db());
    q.prepare(QStringLiteral("SELECT id, email FROM accounts WHERE email = ?"));
    q.addBindValue(email);
    const bool known = q.exec() && q.next();
    // An unknown e-mail costs the same hash as a wrong password.
    const bool ok = known ? checkPassword(q.value(0).toLongLong(), body->value(QStringLiteral("password")).toString())
                          : (hashPassword(QStringLiteral("x"), randomBytes(16), m_options.hashIterations), false);
    if (!ok)
        return error(QStringLiteral("Wrong e-mail or password."), Status::Unauthorized);
    const QString token = issueToken(q.value(0).toLongLong(), body->value(QStringLiteral("device")).toString());
    return QHttpServerResponse(QJsonObject{{QStringLiteral("token"), token}, {QStringLiteral("email"), q.value(1).toString()}});
}

QHttpServerResponse SyncServer::fetch(const QHttpServerRequest& request)
{
    const auto account = authorize(request);
    if (!account)
        return error(QStringLiteral("Please sign in again."), Status::Unauthorized);
    QSqlQuery q(db());
    q.prepare(QStringLiteral("SELECT key, value, rev FROM items WHERE account = ? ORDER BY key"));
    q.addBindValue(account->id);
    q.exec();
    QJsonObject items;
    while (q.next()) {
        items.insert(q.value(0).toString(),
                     QJsonObject{{QStringLiteral("value"), q.value(1).isNull() ? QJsonValue() : QJsonValue(q.value(1).toString())},
                                 {QStringLiteral("rev"), q.value(2).toLongLong()}});
    }
    return QHttpServerResponse(QJsonObject{{QStringLiteral("items"), items}});
}

QHttpServerResponse SyncServer::put(const QHttpServerRequest& request)
{
    const auto account = authorize(request);
    if (!account)
        return error(QStringLiteral("Please sign in again."), Status::Unauthorized);
    // The key is taken from the encoded path so that "/" and ":" inside it survive.
    const QByteArray path = request.url().path(QUrl::FullyEncoded).toUtf8();
    const QByteArray prefix = "/api/data/";
    if (!path.startsWith(prefix))
        return notUnderstood();
    const QString key = QUrl::fromPercentEncoding(path.mid(prefix.size()));
    auto parsed = bodyObject(request);
    if (auto* refusal = std::get_if<QHttpServerResponse>(&parsed))
        return std::move(*refusal);
    const QJsonObject* body = &std::get<QJsonObject>(parsed);
    if (key.isEmpty() || key.toUtf8().size() > maxKeyBytes || !body->value(QStringLiteral("base")).isDouble()
        || !(body->value(QStringLiteral("value")).isString() || body->value(QStringLiteral("value")).isNull()))
        return notUnderstood();
    const qint64 base = static_cast<qint64>(body->value(QStringLiteral("base")).toDouble());
    const QJsonValue value = body->value(QStringLiteral("value"));

    QSqlDatabase database = db();
    database.transaction();
    QSqlQuery q(database);
    q.prepare(QStringLiteral("SELECT value, rev FROM items WHERE account = ? AND key = ?"));
    q.addBindValue(account->id);
    q.addBindValue(key);
    q.exec();
    const bool exists = q.next();
    const qint64 current = exists ? q.value(1).toLongLong() : 0;
    if (base != current) {
        const QJsonValue stored = exists && !q.value(0).isNull() ? QJsonValue(q.value(0).toString()) : QJsonValue();
        database.rollback();
        return QHttpServerResponse(QJsonObject{{QStringLiteral("value"), stored}, {QStringLiteral("rev"), current}},
                                   Status::Conflict);
    }
    if (!exists) {
        QSqlQuery count(database);
        count.prepare(QStringLiteral("SELECT COUNT(*) FROM items WHERE account = ?"));
        count.addBindValue(account->id);
        if (count.exec() && count.next() && count.value(0).toInt() >= maxKeysPerAccount) {
            database.rollback();
            return error(QStringLiteral("This account holds too many keys."), Status::PayloadTooLarge);
        }
    }
    QSqlQuery w(database);
    w.prepare(QStringLiteral("INSERT INTO items (account, key, value, rev) VALUES (?, ?, ?, ?) "
                             "ON CONFLICT (account, key) DO UPDATE SET value = excluded.value, rev = excluded.rev"));
    w.addBindValue(account->id);
    w.addBindValue(key);
    w.addBindValue(value.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(value.toString()));
    w.addBindValue(current + 1);
    if (!w.exec() || !database.commit()) {
        database.rollback();
        return error(QStringLiteral("The server could not save the value."), Status::InternalServerError);
    }
    return QHttpServerResponse(QJsonObject{{QStringLiteral("rev"), current + 1}});
}

QHttpServerResponse SyncServer::logout(const QHttpServerRequest& request)
{
    if (const QByteArray token = bearer(request); !token.isEmpty()) {
        QSqlQuery q(db());
        q.prepare(QStringLiteral("DELETE FROM tokens WHERE hash = ?"));
        q.addBindValue(tokenHash(token));
        q.exec();
    }
    return QHttpServerResponse(Status::NoContent);
}

std::variant<SyncServer::Account, QHttpServerResponse> SyncServer::confirmed(const QHttpServerRequest& request,
                                                                             const QString& member, QJsonObject& body)
{
    const auto account = authorize(request);
    if (!account)
        return error(QStringLiteral("Please sign in again."), Status::Unauthorized);
    auto parsed = bodyObject(request);
    if (auto* refusal = std::get_if<QHttpServerResponse>(&parsed))
        return std::move(*refusal);
    if (!checkPassword(account->id, std::get<QJsonObject>(parsed).value(member).toString()))
        return error(QStringLiteral("Wrong password."), Status::Forbidden);
    body = std::get<QJsonObject>(parsed);
    return *account;
}

QHttpServerResponse SyncServer::deleteAccount(const QHttpServerRequest& request)
{
    QJsonObject body;
    auto confirmation = confirmed(request, QStringLiteral("password"), body);
    if (auto* refusal = std::get_if<QHttpServerResponse>(&confirmation))
        return std::move(*refusal);
    const Account account = std::get<Account>(confirmation);
    QSqlQuery q(db());
    q.prepare(QStringLiteral("DELETE FROM accounts WHERE id = ?"));
    q.addBindValue(account.id);
    if (!q.exec())
        return error(QStringLiteral("The server could not delete the account."), Status::InternalServerError);
    // The write-ahead log still holds the account's pages as they were: copy the overwritten pages into the
    // file and empty the log.
    QSqlQuery checkpoint(db());
    if (!checkpoint.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")) || !checkpoint.next()
        || checkpoint.value(0).toInt() != 0)
        qWarning("the log could not be emptied after deleting an account; it is emptied at the next checkpoint");
    return QHttpServerResponse(Status::NoContent);
}

QHttpServerResponse SyncServer::changePassword(const QHttpServerRequest& request)
{
    QJsonObject body;
    auto confirmation = confirmed(request, QStringLiteral("old"), body);
    if (auto* refusal = std::get_if<QHttpServerResponse>(&confirmation))
        return std::move(*refusal);
    const Account account = std::get<Account>(confirmation);
    const QString password = body.value(QStringLiteral("new")).toString();
    if (password.size() < 8 || password.size() > 1024)
        return error(QStringLiteral("The password needs at least 8 characters."), Status::BadRequest);
    const QByteArray salt = randomBytes(16);
    QSqlQuery q(db());
    q.prepare(QStringLiteral("UPDATE accounts SET salt = ?, hash = ?, iterations = ? WHERE id = ?"));
    q.addBindValue(salt);
    q.addBindValue(hashPassword(password, salt, m_options.hashIterations));
    q.addBindValue(m_options.hashIterations);
    q.addBindValue(account.id);
    q.exec();
    // The other devices sign in again; this one keeps its token.
    QSqlQuery revoke(db());
    revoke.prepare(QStringLiteral("DELETE FROM tokens WHERE account = ? AND hash != ?"));
    revoke.addBindValue(account.id);
    revoke.addBindValue(tokenHash(bearer(request)));
    revoke.exec();
    return QHttpServerResponse(Status::NoContent);
}
