#include "platform/sqlite_prefs.h"

#include "platform/app_paths.h"
#include "platform/errors.h"
#include "platform/json.h"

#include <QAtomicInt>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

Q_LOGGING_CATEGORY(lcPrefs, "velmora.prefs")

namespace velmora {

namespace {

enum class Kind : int { Bool = 0, Int = 1, Double = 2, String = 3, StringList = 4 };

QAtomicInt g_connectionCounter;

// SQLite's own word that the file is not a database or is damaged (SQLITE_CORRUPT, SQLITE_NOTADB), as
// opposed to a file that is only busy or locked.
bool isDamage(const QSqlError& error)
{
    const int code = error.nativeErrorCode().toInt() & 0xFF;
    return code == 11 || code == 26;
}

// Reads every page of the file: a truncated or damaged file fails here, before anything is trusted.
void checkReadable(const QString& connection)
{
    QSqlQuery q(QSqlDatabase::database(connection, false));
    if (!q.exec(QStringLiteral("PRAGMA quick_check"))) {
        if (isDamage(q.lastError()))
            throw DamagedStoreError(QStringLiteral("The preference store is damaged: ") + q.lastError().text());
        throw Error(QStringLiteral("Cannot read the preference store: ") + q.lastError().text());
    }
    if (!q.next() || q.value(0).toString() != u"ok")
        throw DamagedStoreError(QStringLiteral("The preference store is damaged: ") + q.value(0).toString());
}

// A readable database of another schema (another program's file, or a table of another shape) is damaged
// for us too: writing our table into it would start afresh silently and mix two programs' data.
void checkSchema(const QString& connection)
{
    QSqlQuery q(QSqlDatabase::database(connection, false));
    if (!q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")))
        throw Error(QStringLiteral("Cannot read the preference store: ") + q.lastError().text());
    QStringList tables;
    while (q.next())
        tables << q.value(0).toString();
    if (tables.isEmpty())
        return;  // a new file
    if (!tables.contains(QStringLiteral("prefs")))
        throw DamagedStoreError(QStringLiteral("The preference store holds other tables than its own"));
    QStringList columns;
    if (!q.exec(QStringLiteral("PRAGMA table_info(prefs)")))
        throw Error(QStringLiteral("Cannot read the preference store: ") + q.lastError().text());
    while (q.next())
        columns << q.value(1).toString();
    for (const QString& column : {QStringLiteral("key"), QStringLiteral("kind"), QStringLiteral("value")}) {
        if (!columns.contains(column))
            throw DamagedStoreError(QStringLiteral("The preference store's table is of another shape"));
    }
}

std::optional<PrefValue> decode(int kind, const QVariant& raw)
{
    switch (Kind(kind)) {
    case Kind::Bool: return PrefValue(raw.toLongLong() != 0);
    case Kind::Int: return PrefValue(qint64(raw.toLongLong()));
    case Kind::Double: return PrefValue(raw.toDouble());
    case Kind::String: return PrefValue(raw.toString());
    case Kind::StringList: {
        auto j = parseJson(raw.toString());
        if (!j || !j->is_array())
            return std::nullopt;
        QStringList list;
        for (const auto& e : *j)
            if (e.is_string())
                list << jsonString(e);
        return PrefValue(list);
    }
    }
    return std::nullopt;
}

std::pair<int, QVariant> encode(const PrefValue& v)
{
    return std::visit([](const auto& x) -> std::pair<int, QVariant> {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, bool>)
            return {int(Kind::Bool), QVariant(qint64(x ? 1 : 0))};
        else if constexpr (std::is_same_v<T, qint64>)
            return {int(Kind::Int), QVariant(x)};
        else if constexpr (std::is_same_v<T, double>)
            return {int(Kind::Double), QVariant(x)};
        else if constexpr (std::is_same_v<T, QString>)
            return {int(Kind::String), QVariant(x.isNull() ? QStringLiteral("") : x)};
        else
            return {int(Kind::StringList), QVariant(toJsonText(toJson(x)))};
    }, v);
}

}  // namespace

SqlitePrefs::SqlitePrefs(const QString& filePath)
    : m_path(filePath)
    , m_connection(QStringLiteral("velmora-prefs-%1").arg(g_connectionCounter.fetchAndAddRelaxed(1)))
{
    const QFileInfo info(filePath);
    if (!QDir().mkpath(info.absolutePath()))
        throw Error(QStringLiteral("Cannot create the folder for the preference store"));
    AppPaths::makePrivate(info.absolutePath());
    // The file exists, private, before the database opens it: the engine makes its write-ahead log and
    // shared-memory files with the database file's permissions.
    if (!info.exists()) {
        QFile create(filePath);
        if (create.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner))
            create.close();
    }

    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(filePath);
    if (!db.open()) {
        const QString why = db.lastError().text();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connection);
        throw Error(QStringLiteral("Cannot open the preference store: ") + why);
    }
    try {
        checkReadable(m_connection);
        checkSchema(m_connection);
    } catch (...) {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connection);
        throw;
    }
    // WAL with NORMAL sync: a committed write survives a crash or kill of the program.
    exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    exec(QStringLiteral("PRAGMA busy_timeout=3000"));
    // A secret moved out of the store must not linger in free pages of the file.
    exec(QStringLiteral("PRAGMA secure_delete=ON"));
    if (!exec(QStringLiteral("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)"))) {
        throw Error(QStringLiteral("The preference store is not readable"));
    }
    // Also the files an older run left readable by others.
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        AppPaths::makePrivate(filePath + suffix);
    reload();
}

std::unique_ptr<SqlitePrefs> SqlitePrefs::openRecovering(const QString& filePath, std::optional<QString>* setAside)
{
    try {
        return std::make_unique<SqlitePrefs>(filePath);
    } catch (const DamagedStoreError& e) {
        qCWarning(lcPrefs).noquote() << e.message();
    }
    // The damaged file stays next to the new one: what it held may still be rescued by hand.
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = filePath + QStringLiteral(".damaged-") + stamp;
    for (int n = 2; QFile::exists(aside); ++n)
        aside = filePath + QStringLiteral(".damaged-") + stamp + u'-' + QString::number(n);
    if (!QFile::rename(filePath, aside))
        throw Error(QStringLiteral("The preference store is damaged and could not be moved aside"));
    for (const char* journal : {"-wal", "-shm", "-journal"}) {
        const QString path = filePath + QLatin1String(journal);
        if (QFile::exists(path) && !QFile::rename(path, aside + QLatin1String(journal)))
            QFile::remove(path);
    }
    if (setAside)
        *setAside = aside;
    return std::make_unique<SqlitePrefs>(filePath);
}

SqlitePrefs::~SqlitePrefs()
{
    {
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
}

bool SqlitePrefs::exec(const QString& sql, const QVariantList& binds)
{
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    if (!q.prepare(sql)) {
        qCWarning(lcPrefs) << "prepare failed:" << q.lastError().text();
        return false;
    }
    for (const QVariant& b : binds)
        q.addBindValue(b);
    if (!q.exec()) {
        qCWarning(lcPrefs) << "write failed:" << q.lastError().text();
        return false;
    }
    return true;
}

void SqlitePrefs::reload()
{
    std::map<QString, PrefValue> fresh;
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    if (!q.exec(QStringLiteral("SELECT key, kind, value FROM prefs"))) {
        qCWarning(lcPrefs) << "read failed:" << q.lastError().text();
        return;
    }
    while (q.next()) {
        if (auto v = decode(q.value(1).toInt(), q.value(2)))
            fresh.insert_or_assign(q.value(0).toString(), std::move(*v));
    }
    m_cache = std::move(fresh);
}

std::optional<PrefValue> SqlitePrefs::value(const QString& key) const
{
    auto it = m_cache.find(key);
    if (it == m_cache.end())
        return std::nullopt;
    return it->second;
}

bool SqlitePrefs::setValue(const QString& key, const PrefValue& value)
{
    const auto [kind, raw] = encode(value);
    // Bound parameters only: keys and values never become part of the SQL text.
    if (!exec(QStringLiteral("INSERT INTO prefs (key, kind, value) VALUES (?, ?, ?) "
                             "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"),
              {key, kind, raw}))
        return false;
    m_cache.insert_or_assign(key, value);
    return true;
}

bool SqlitePrefs::remove(const QString& key)
{
    if (!exec(QStringLiteral("DELETE FROM prefs WHERE key = ?"), {key}))
        return false;
    m_cache.erase(key);
    return true;
}

bool SqlitePrefs::clear()
{
    if (!exec(QStringLiteral("DELETE FROM prefs")))
        return false;
    m_cache.clear();
    return true;
}

QStringList SqlitePrefs::keys() const
{
    QStringList out;
    out.reserve(qsizetype(m_cache.size()));
    for (const auto& [k, v] : m_cache)
        out << k;
    return out;
}

bool SqlitePrefs::flush()
{
    // Moves the write-ahead log into the database file and empties it.
    return exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
}

}  // namespace velmora
