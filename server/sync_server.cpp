/*
 * Answers a small JSON API for accounts and per-key synced values, backed by one SQLite
 * connection. The HTTP layer hands each request to route(), which picks a handler by path and
 * method; handlers that need an account go through authorize(), and the two that change the
 * account itself also ask for the password through confirmed(). Passwords are stored as salted
 * PBKDF2 digests and tokens as SHA-256 digests, so neither can be read back from the file. Writes
 * to a key carry the revision they were based on and are refused when it is no longer current.
 * listen() must succeed before any handler runs, because it opens the database and creates the
 * tables.
 */
#include "sync_server.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QUrl>
#include <QUuid>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

namespace {

namespace Status {
constexpr int Ok = 200, Created = 201, NoContent = 204, BadRequest = 400, Unauthorized = 401, Forbidden = 403,
              NotFound = 404, Conflict = 409, PayloadTooLarge = 413, InternalServerError = 500;
}

HttpAnswer answer(const QJsonObject& object, int status = Status::Ok)
{
    return HttpAnswer{status, QJsonDocument(object).toJson(QJsonDocument::Compact)};
}

// Refusals share this shape, {"error": sentence}, so a client can show the sentence. The revision
// conflict in put() is the exception: it sends the stored value instead.
HttpAnswer error(const QString& message, int status)
{
    return answer(QJsonObject{{QStringLiteral("error"), message}}, status);
}

HttpAnswer notUnderstood() { return error(QStringLiteral("The request was not understood."), Status::BadRequest); }

// The body as a JSON object, or the answer that refuses it: a body over the limit is told so, not called
// malformed.
std::variant<QJsonObject, HttpAnswer> bodyObject(const HttpRequest& request)
{
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(request.body, &parseError);
    // Valid JSON is not enough: "[1]" parses without error but is an array, and is refused like
    // broken text. An empty body is a parse error and ends here as well.
    if (parseError.error != QJsonParseError::NoError || !doc.isObject())
        return notUnderstood();
    return doc.object();
}

// The count must be a multiple of 4, because the system generator fills whole 32-bit words: 32
// bytes are 8 words, 16 bytes are 4. A remainder would keep uninitialized memory.
QByteArray randomBytes(int count)
{
    QByteArray out(count, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(out.data()), count / 4);
    return out;
}

QByteArray bearer(const HttpRequest& request)
{
    const QByteArray value = request.header("authorization");
    // The scheme is matched exactly, including case and the one space: "Bearer abc" gives "abc".
    // Any other value gives an empty array, which callers treat as no token.
    return value.startsWith("Bearer ") ? value.mid(7).trimmed() : QByteArray();
}

// A plain fast hash is enough here because a token is 32 random bytes and cannot be found by
// trying likely values. Passwords can, which is why they go through hashPassword() instead.
QByteArray tokenHash(const QByteArray& token) { return QCryptographicHash::hash(token, QCryptographicHash::Sha256); }

// A rough shape check, not full address syntax. There must be something on both sides of the first
// "@": "a@b" passes (at is 1, below 2), "@b" fails at 0, and "a@" fails because 1 is not below 1.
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
    // Differences are collected with OR rather than returned at the first one, so the time taken
    // does not tell how many leading bytes matched. One differing bit anywhere leaves diff nonzero
    // for good.
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

}  // namespace

// Names are compared exactly, so "Open" gives nullopt. The same three words are what
// registrationState() reports to clients.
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

// Touches neither file nor network; that waits for listen(). Qt keeps database connections in a
// process-wide registry by name, so a random name lets several servers live in one process without
// sharing a connection.
SyncServer::SyncServer(Options options, QObject* parent)
    : QObject(parent), m_options(std::move(options)), m_connection(QUuid::createUuid().toString())
{
}

SyncServer::~SyncServer()
{
    // The HTTP server goes first: its callbacks hold this object and use the database, so none may
    // run once the connection is closed.
    m_http.reset();
    { QSqlDatabase::database(m_connection, false).close(); }
    // Qt wants no QSqlDatabase handle alive when a connection is removed, hence the inner block
    // above that ends the temporary handle's life first.
    QSqlDatabase::removeDatabase(m_connection);
}

// The false means the connection is not opened as a side effect. Handles are cheap references to
// the same connection, so a transaction begun through one covers queries made through another.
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
    // Run at each start, on new and existing files alike, so each statement must be harmless when
    // repeated. foreign_keys is a setting of the connection, not of the file; without it the ON
    // DELETE CASCADE clauses would do nothing. The last statement reads accounts and writes
    // settings, so it has to follow both CREATE TABLE lines.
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

    // Built only after the schema is ready, so no request can meet a missing table. The second
    // callback gives refusals made by the HTTP layer itself the same JSON form as those of the
    // handlers.
    m_http = std::make_unique<CappedHttpServer>(
        m_options.limits, [this](const HttpRequest& r) { return route(r); },
        [](int status, const QString& sentence) { return error(sentence, status); });
    // The outer onServed is looked up at each call rather than copied, so it may be set or
    // replaced after listen() as well.
    m_http->onServed = [this](const HttpRequest& request, int status) {
        if (onServed)
            onServed(request, status);
    };
    return m_http->listen(address, port);
}

// Only the body size is set here; the other limits keep the defaults of HttpLimits.
HttpLimits SyncServer::defaultLimits()
{
    HttpLimits limits;
    limits.maxBodyBytes = maxBodyBytes;
    return limits;
}

// Gives 0 until listen() has got as far as creating the HTTP server.
int SyncServer::connectionCount() const { return m_http ? m_http->connectionCount() : 0; }

// A known path with the wrong method falls through to 404, as an unknown path does. Reading takes
// the exact path "/api/data" and returns everything, while writing needs the trailing slash and a
// key after it, so a GET on a single key is not found.
HttpAnswer SyncServer::route(const HttpRequest& request)
{
    const QByteArray path = request.path();
    const QByteArray& method = request.method;
    if (path == "/api/health" && method == "GET")
        return health();
    if (path == "/api/register" && method == "POST")
        return registerAccount(request);
    if (path == "/api/login" && method == "POST")
        return login(request);
    if (path == "/api/data" && method == "GET")
        return fetch(request);
    if (path.startsWith("/api/data/") && method == "PUT")
        return put(request);
    if (path == "/api/logout" && method == "POST")
        return logout(request);
    if (path == "/api/account" && method == "DELETE")
        return deleteAccount(request);
    if (path == "/api/password" && method == "POST")
        return changePassword(request);
    return error(QStringLiteral("Not found."), Status::NotFound);
}

QString SyncServer::registrationState() const
{
    // Open and closed are fixed by the options and need no query. Only "first" depends on what the
    // database holds.
    switch (m_options.registration) {
    case Registration::open: return QStringLiteral("open");
    case Registration::closed: return QStringLiteral("closed");
    case Registration::first: break;
    }
    // Once an owner existed the server stays closed, even after that account is deleted: only the operator
    // opens it again.
    QSqlQuery q(db());
    // Either sign is enough. The accounts check still closes registration when storing the 'owned'
    // row failed, and the 'owned' row keeps it closed once the accounts are gone.
    q.exec(QStringLiteral("SELECT EXISTS (SELECT 1 FROM accounts) OR EXISTS (SELECT 1 FROM settings WHERE name = 'owned')"));
    return q.next() && q.value(0).toBool() ? QStringLiteral("closed") : QStringLiteral("first");
}

HttpAnswer SyncServer::health()
{
    return answer(QJsonObject{{QStringLiteral("ok"), true}, {QStringLiteral("registration"), registrationState()}});
}

QByteArray SyncServer::hashPassword(const QString& password, const QByteArray& salt, int iterations) const
{
    // The 32 bytes asked for are the full length of one SHA-256 digest. The password is hashed as
    // UTF-8, so changing the encoding, the digest or the length would make stored hashes stop
    // matching.
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, iterations, 32);
}

QString SyncServer::issueToken(qint64 account, const QString& device)
{
    // 32 bytes are 256 bits, which makes 43 URL-safe characters without padding, so the token fits
    // in a header as it is.
    const QByteArray token = randomBytes(32).toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    QSqlQuery q(db());
    q.prepare(QStringLiteral("INSERT INTO tokens (hash, account, device, created) VALUES (?, ?, ?, ?)"));
    // Only the digest is stored. The token itself exists in the returned string alone and cannot
    // be handed out a second time.
    q.addBindValue(tokenHash(token));
    q.addBindValue(account);
    q.addBindValue(device.left(200));
    q.addBindValue(QDateTime::currentMSecsSinceEpoch());
    if (!q.exec())
        return {};
    return QString::fromLatin1(token);
}

// Gives false for an unknown account or a failed query, just as for a wrong password.
bool SyncServer::checkPassword(qint64 account, const QString& password) const
{
    QSqlQuery q(db());
    q.prepare(QStringLiteral("SELECT salt, hash, iterations FROM accounts WHERE id = ?"));
    q.addBindValue(account);
    if (!q.exec() || !q.next())
        return false;
    // Uses the iteration count stored with the account, not the one in the options. An account
    // hashed with 100000 rounds therefore still signs in after the option is raised to 210000.
    return sameBytes(hashPassword(password, q.value(0).toByteArray(), q.value(2).toInt()), q.value(1).toByteArray());
}

// Finds the account by the digest of the token sent, so the lookup never compares raw tokens. The
// join means a token counts only while its account exists, and the e-mail comes back as stored. A
// missing, unknown or revoked token gives nullopt.
std::optional<SyncServer::Account> SyncServer::authorize(const HttpRequest& request) const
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

HttpAnswer SyncServer::registerAccount(const HttpRequest& request)
{
    auto parsed = bodyObject(request);
    // get_if gives null when the variant holds the parsed object, so this branch is taken only for
    // a refusal. The variant is not const so that the refusal can be moved out.
    if (auto* refusal = std::get_if<HttpAnswer>(&parsed))
        return std::move(*refusal);
    const QJsonObject* body = &std::get<QJsonObject>(parsed);
    // The body is parsed before this check, so a malformed request to a closed server gets 400
    // rather than 403.
    if (registrationState() == QStringLiteral("closed"))
        return error(QStringLiteral("This server is not accepting new accounts."), Status::Forbidden);
    const QString email = body->value(QStringLiteral("email")).toString().trimmed();
    const QString password = body->value(QStringLiteral("password")).toString();
    if (!plausibleEmail(email))
        return error(QStringLiteral("Type a valid e-mail address."), Status::BadRequest);
    // Counts UTF-16 units, and both 8 and 1024 are accepted. A missing or non-text password reads
    // as an empty string and is refused here too.
    if (password.size() < 8 || password.size() > 1024)
        return error(QStringLiteral("The password needs at least 8 characters."), Status::BadRequest);
    // A fresh salt per account makes equal passwords give different hashes.
    const QByteArray salt = randomBytes(16);
    QSqlQuery q(db());
    q.prepare(QStringLiteral("INSERT INTO accounts (email, salt, hash, iterations) VALUES (?, ?, ?, ?)"));
    q.addBindValue(email);
    q.addBindValue(salt);
    q.addBindValue(hashPassword(password, salt, m_options.hashIterations));
    q.addBindValue(m_options.hashIterations);
    if (!q.exec())
        return error(QStringLiteral("An account with this e-mail already exists."), Status::Conflict);
    // Must be read before the next insert: SQLite keeps the last row id per connection, and the
    // settings and tokens inserts below would replace it. The id column is an INTEGER PRIMARY KEY,
    // so the row id is the account id.
    const qint64 accountId = q.lastInsertId().toLongLong();
    QSqlQuery owned(db());
    // A failure is only logged, because the account has already been created and the client still
    // needs its token.
    if (!owned.exec(QStringLiteral("INSERT OR IGNORE INTO settings (name, value) VALUES ('owned', '1')")))
        qWarning("cannot remember the owner: %s", qPrintable(owned.lastError().text()));
    const QString token = issueToken(accountId, body->value(QStringLiteral("device")).toString());
    return answer(QJsonObject{{QStringLiteral("token"), token}, {QStringLiteral("email"), email}},
                               Status::Created);
}

HttpAnswer SyncServer::login(const HttpRequest& request)
{
    auto parsed = bodyObject(request);
    if (auto* refusal = std::get_if<HttpAnswer>(&parsed))
        return std::move(*refusal);
    const QJsonObject* body = &std::get<QJsonObject>(parsed);
    const QString email = body->value(QStringLiteral("email")).toString().trimmed();
    QSqlQuery q(db());
    // The comparison takes the column's NOCASE collation, so the e-mail may be typed in other
    // letter case than at registration. The stored spelling is selected too, and that is the one
    // sent back.
    q.prepare(QStringLiteral("SELECT id, email FROM accounts WHERE email = ?"));
    q.addBindValue(email);
    const bool known = q.exec() && q.next();
    // An unknown e-mail costs the same hash as a wrong password.
    const bool ok = known ? checkPassword(q.value(0).toLongLong(), body->value(QStringLiteral("password")).toString())
                          : (hashPassword(QStringLiteral("x"), randomBytes(16), m_options.hashIterations), false);
    // One sentence for both cases, so the answer does not tell whether the e-mail has an account.
    if (!ok)
        return error(QStringLiteral("Wrong e-mail or password."), Status::Unauthorized);
    const QString token = issueToken(q.value(0).toLongLong(), body->value(QStringLiteral("device")).toString());
    return answer(QJsonObject{{QStringLiteral("token"), token}, {QStringLiteral("email"), q.value(1).toString()}});
}

// Returns all keys of the account in one object, each with its value and revision. An account
// without items gets an empty object, not an error.
HttpAnswer SyncServer::fetch(const HttpRequest& request)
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
        // A stored NULL is sent as JSON null with its revision. The client needs that revision as
        // the base of its next write to the key.
        items.insert(q.value(0).toString(),
                     QJsonObject{{QStringLiteral("value"), q.value(1).isNull() ? QJsonValue() : QJsonValue(q.value(1).toString())},
                                 {QStringLiteral("rev"), q.value(2).toLongLong()}});
    }
    return answer(QJsonObject{{QStringLiteral("items"), items}});
}

// Stores one key if the client's base revision is still the current one. For example, base 0
// creates a key at revision 1, and base 1 then moves it to 2. A second device that still sends
// base 1 gets a 409 with the stored value and revision 2, and can merge and retry with base 2.
HttpAnswer SyncServer::put(const HttpRequest& request)
{
    const auto account = authorize(request);
    if (!account)
        return error(QStringLiteral("Please sign in again."), Status::Unauthorized);
    // The key is taken from the encoded path so that "/" and ":" inside it survive.
    const QByteArray path = request.path();
    const QByteArray prefix = "/api/data/";
    if (!path.startsWith(prefix))
        return notUnderstood();
    // Decoding happens after the prefix is cut off, so "/api/data/a%2Fb" gives the key "a/b".
    const QString key = QUrl::fromPercentEncoding(path.mid(prefix.size()));
    auto parsed = bodyObject(request);
    if (auto* refusal = std::get_if<HttpAnswer>(&parsed))
        return std::move(*refusal);
    const QJsonObject* body = &std::get<QJsonObject>(parsed);
    // The key limit is in UTF-8 bytes after decoding, so "é" counts as 2 of the 512. An explicit
    // null value is accepted, but a missing one is undefined rather than null and is refused, so a
    // forgotten member cannot blank a key.
    if (key.isEmpty() || key.toUtf8().size() > maxKeyBytes || !body->value(QStringLiteral("base")).isDouble()
        || !(body->value(QStringLiteral("value")).isString() || body->value(QStringLiteral("value")).isNull()))
        return notUnderstood();
    const qint64 base = static_cast<qint64>(body->value(QStringLiteral("base")).toDouble());
    const QJsonValue value = body->value(QStringLiteral("value"));

    QSqlDatabase database = db();
    // The revision check, the key count and the write belong to one transaction. Each return below
    // has to end it by commit or rollback, since the connection is shared with the requests that
    // follow.
    database.transaction();
    QSqlQuery q(database);
    q.prepare(QStringLiteral("SELECT value, rev FROM items WHERE account = ? AND key = ?"));
    q.addBindValue(account->id);
    q.addBindValue(key);
    q.exec();
    const bool exists = q.next();
    // A key that was never written counts as revision 0, which is the base a client sends to
    // create it.
    const qint64 current = exists ? q.value(1).toLongLong() : 0;
    if (base != current) {
        // Copied out of the query before the rollback ends the transaction. For a key that does
        // not exist the client gets null and revision 0.
        const QJsonValue stored = exists && !q.value(0).isNull() ? QJsonValue(q.value(0).toString()) : QJsonValue();
        database.rollback();
        return answer(QJsonObject{{QStringLiteral("value"), stored}, {QStringLiteral("rev"), current}},
                                   Status::Conflict);
    }
    // Only new keys are counted, so a full account can still update the ones it has. With 4999
    // rows one more is allowed; with 5000 the next new key is refused.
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
    // One statement serves both cases: the primary key (account, key) turns the insert into an
    // update when the row is there.
    w.prepare(QStringLiteral("INSERT INTO items (account, key, value, rev) VALUES (?, ?, ?, ?) "
                             "ON CONFLICT (account, key) DO UPDATE SET value = excluded.value, rev = excluded.rev"));
    w.addBindValue(account->id);
    w.addBindValue(key);
    // A JSON null is bound as SQL NULL and the row stays. It keeps its place in the key count, and
    // its revision goes on rising, so a device with an older base still gets a conflict instead of
    // bringing the old value back.
    w.addBindValue(value.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(value.toString()));
    w.addBindValue(current + 1);
    // If the write fails, the commit is skipped by short-circuit. The rollback covers both
    // failures, so no transaction stays open for the next request.
    if (!w.exec() || !database.commit()) {
        database.rollback();
        return error(QStringLiteral("The server could not save the value."), Status::InternalServerError);
    }
    return answer(QJsonObject{{QStringLiteral("rev"), current + 1}});
}

// Removes only the token that was sent; other devices stay signed in. The answer is 204 even
// without a token or with an unknown one, so repeating a logout does no harm.
HttpAnswer SyncServer::logout(const HttpRequest& request)
{
    if (const QByteArray token = bearer(request); !token.isEmpty()) {
        QSqlQuery q(db());
        q.prepare(QStringLiteral("DELETE FROM tokens WHERE hash = ?"));
        q.addBindValue(tokenHash(token));
        q.exec();
    }
    return HttpAnswer{Status::NoContent, {}};
}

std::variant<SyncServer::Account, HttpAnswer> SyncServer::confirmed(const HttpRequest& request,
                                                                             const QString& member, QJsonObject& body)
{
    // The token is checked before the body and the password, so a request without a valid one
    // never costs a password hash.
    const auto account = authorize(request);
    if (!account)
        return error(QStringLiteral("Please sign in again."), Status::Unauthorized);
    auto parsed = bodyObject(request);
    if (auto* refusal = std::get_if<HttpAnswer>(&parsed))
        return std::move(*refusal);
    // 403 rather than 401: the session is still valid and only the typed password was wrong. A
    // missing member reads as an empty password and fails like any other wrong one.
    if (!checkPassword(account->id, std::get<QJsonObject>(parsed).value(member).toString()))
        return error(QStringLiteral("Wrong password."), Status::Forbidden);
    // Filled in only on success, so the caller's object stays empty after a refusal.
    body = std::get<QJsonObject>(parsed);
    return *account;
}

HttpAnswer SyncServer::deleteAccount(const HttpRequest& request)
{
    QJsonObject body;
    auto confirmation = confirmed(request, QStringLiteral("password"), body);
    if (auto* refusal = std::get_if<HttpAnswer>(&confirmation))
        return std::move(*refusal);
    const Account account = std::get<Account>(confirmation);
    QSqlQuery q(db());
    // The account's tokens and items go with this row through ON DELETE CASCADE. The 'owned'
    // setting belongs to no account and stays.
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
    return HttpAnswer{Status::NoContent, {}};
}

HttpAnswer SyncServer::changePassword(const HttpRequest& request)
{
    QJsonObject body;
    auto confirmation = confirmed(request, QStringLiteral("old"), body);
    if (auto* refusal = std::get_if<HttpAnswer>(&confirmation))
        return std::move(*refusal);
    const Account account = std::get<Account>(confirmation);
    const QString password = body.value(QStringLiteral("new")).toString();
    if (password.size() < 8 || password.size() > 1024)
        return error(QStringLiteral("The password needs at least 8 characters."), Status::BadRequest);
    const QByteArray salt = randomBytes(16);
    QSqlQuery q(db());
    // Salt, hash and iteration count are replaced together because checkPassword() needs all three
    // to match. This also moves an account made with an older iteration count to the current one.
    q.prepare(QStringLiteral("UPDATE accounts SET salt = ?, hash = ?, iterations = ? WHERE id = ?"));
    q.addBindValue(salt);
    q.addBindValue(hashPassword(password, salt, m_options.hashIterations));
    q.addBindValue(m_options.hashIterations);
    q.addBindValue(account.id);
    q.exec();
    // The other devices sign in again; this one keeps its token.
    QSqlQuery revoke(db());
    // The digest of the request's own token is the one left out. confirmed() has already found
    // that token valid, so it names a real row.
    revoke.prepare(QStringLiteral("DELETE FROM tokens WHERE account = ? AND hash != ?"));
    revoke.addBindValue(account.id);
    revoke.addBindValue(tokenHash(bearer(request)));
    revoke.exec();
    return HttpAnswer{Status::NoContent, {}};
}
