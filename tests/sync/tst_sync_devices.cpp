#include "platform/clock.h"
#include "support/fake_clock.h"
#include "platform/prefs.h"
#include "support/memory_prefs.h"
#include "platform/secret_store.h"
#include "support/memory_secret_store.h"
#include "services/sync/sync_api.h"
#include "services/sync/sync_engine.h"
#include "services/sync/sync_merge.h"
#include "services/sync/sync_policy.h"
#include "state/settings_state.h"
#include "state/sync_state.h"
#include "support/loopback_server.h"
#include "support/run_task.h"
#include "sync_server.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

using namespace velmora;
using velmora::test::runTask;

namespace {

// One device: its own preference store, secret store and sync state.
struct Device {
    MemoryPrefs prefs;
    MemorySecretStore secrets;
    SyncState state{prefs, secrets};
    int applied = 0;

    Device()
    {
        state.onApplied = [this] { ++applied; };
        runTask(state.init());
    }
    void sync() { runTask(state.syncNow(false)); }
};

struct Served {
    QString method;
    QString path;
    int status;
    QByteArray body;
};

}  // namespace

class TestSyncDevices : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<SyncServer> m_server;
    QString m_base;
    QList<Served> m_served;
    // Runs after each answer: stands in for another device writing at that moment.
    std::function<void(const Served&)> m_interfere;
    QString m_db;

    // A new server on a new file, or on `file` when it is given (the server restarted on the same data).
    void startServer(SyncServer::Registration registration, const QString& file = {})
    {
        m_server.reset();
        SyncServer::Options options;
        options.databaseFile =
            !file.isEmpty() ? file : m_dir.filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + ".sqlite");
        options.registration = registration;
        options.hashIterations = 1000;
        m_db = options.databaseFile;
        m_server = std::make_unique<SyncServer>(options);
        m_server->onServed = [this](const HttpRequest& r, int status) {
            m_served.push_back({QString::fromLatin1(r.method), QUrl::fromPercentEncoding(r.path()), status, r.body});
            if (m_interfere)
                m_interfere(m_served.last());
        };
        const quint16 port = m_server->listen(QHostAddress::LocalHost, 0);
        QVERIFY(port != 0);
        m_base = QStringLiteral("http://127.0.0.1:%1").arg(port);
        m_served.clear();
        m_interfere = {};
    }

    // Direct access to the server's file, as another writer or an inspector.
    QSqlQuery sql(const QString& statement, const QVariantList& values = {})
    {
        const QString name = QStringLiteral("inspect");
        QSqlDatabase db = QSqlDatabase::contains(name) ? QSqlDatabase::database(name)
                                                       : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        if (db.databaseName() != m_db) {
            db.close();
            db.setDatabaseName(m_db);
        }
        db.open();
        QSqlQuery q(db);
        q.prepare(statement);
        for (const QVariant& v : values)
            q.addBindValue(v);
        if (!q.exec())
            qWarning("inspect failed");
        return q;
    }

    void anotherDeviceWrites(const QString& key, const Json& value)
    {
        sql(QStringLiteral("UPDATE items SET value = ?, rev = rev + 1 WHERE key = ?"),
            {*SyncMerge::encodeValue(value), key});
    }

    int count(const QString& method, const QString& pathStart, int status = -1) const
    {
        int n = 0;
        for (const Served& s : m_served)
            n += s.method == method && s.path.startsWith(pathStart) && (status < 0 || s.status == status);
        return n;
    }

    void signInBoth(Device& a, Device& b)
    {
        QCOMPARE(runTask(a.state.signIn(m_base, "me@example.org", "long password", true)), std::nullopt);
        QCOMPARE(runTask(b.state.signIn(m_base, "me@example.org", "long password", false)), std::nullopt);
        QVERIFY(a.state.signedIn() && b.state.signedIn());
    }

private Q_SLOTS:
    void init() { startServer(SyncServer::Registration::open); }
    void cleanup()
    {
        m_interfere = {};
        m_server.reset();
    }

    void favouriteAddedOnOneAppearsOnTheOther()
    {
        Device a, b;
        signInBoth(a, b);
        a.prefs.setStringList("favorites", {"live:1"});
        a.prefs.setDouble("speed", 1.25);
        a.sync();
        QCOMPARE(a.state.errorText(), QString());
        const int appliedBefore = b.applied;
        b.sync();
        QCOMPARE(b.state.errorText(), QString());
        QCOMPARE(b.prefs.getStringList("favorites"), QStringList{"live:1"});
        QCOMPARE(b.prefs.getDouble("speed"), 1.25);
        QCOMPARE(b.applied, appliedBefore + 1);
        QVERIFY(b.state.lastSync().has_value());

        // A removal on B reaches A as an emptied set, not as a vanished key.
        b.prefs.setStringList("favorites:p2", {"x"});
        b.sync();
        a.sync();
        QCOMPARE(a.prefs.getStringList("favorites:p2"), QStringList{"x"});
    }

    void nothingChangedMeansOneRequest()
    {
        Device a, b;
        signInBoth(a, b);
        a.prefs.setStringList("watched", {"m:1"});
        a.sync();
        b.sync();
        a.sync();
        m_served.clear();
        const QString baseBefore = *a.prefs.getString("syncBase");
        a.sync();
        QCOMPARE(m_served.size(), 1);
        QCOMPARE(m_served[0].path, QString("/api/data"));
        QCOMPARE(*a.prefs.getString("syncBase"), baseBefore);
    }

    void concurrentWriteGivesConflictRemergeAndSuccess()
    {
        Device a, b;
        signInBoth(a, b);
        a.prefs.setDouble("speed", 1.0);
        a.prefs.setString("positions", "{\"m:1\":10}");
        a.sync();
        b.sync();
        b.prefs.setDouble("speed", 2.0);
        b.prefs.setString("positions", "{\"m:1\":10,\"m:2\":20}");
        // Right after B fetched, the other device writes both keys.
        bool once = true;
        m_interfere = [&](const Served& s) {
            if (s.method == "GET" && s.path == "/api/data" && std::exchange(once, false)) {
                anotherDeviceWrites("speed", 3.0);
                anotherDeviceWrites("positions", "{\"m:1\":10,\"m:3\":30}");
            }
        };
        b.sync();
        QCOMPARE(b.state.errorText(), QString());
        QCOMPARE(count("PUT", "/api/data/", 409), 2);
        // The local change wins the scalar; the map merges both additions.
        a.sync();
        QCOMPARE(a.prefs.getDouble("speed"), 2.0);
        QCOMPARE(b.prefs.getString("positions"), QString("{\"m:1\":10,\"m:3\":30,\"m:2\":20}"));
        QCOMPARE(a.prefs.getString("positions"), b.prefs.getString("positions"));
    }

    void fourConflictsInARowSkipTheKey()
    {
        Device a, b;
        signInBoth(a, b);
        a.prefs.setString("language", "en");
        a.sync();
        b.sync();
        const QString baseBefore = *b.prefs.getString("syncBase");
        b.prefs.setString("language", "it");
        b.prefs.setStringList("searches", {"news"});
        double value = 0;
        m_interfere = [&](const Served& s) {
            const bool fetched = s.method == "GET" && s.path == "/api/data";
            const bool lost = s.status == 409 && s.path.endsWith("/language");
            if (fetched || lost)
                anotherDeviceWrites("language", QString("de-%1").arg(++value).toStdString());
        };
        b.sync();
        QCOMPARE(b.state.errorText(), QString());
        QCOMPARE(count("PUT", "/api/data/language", 409), SyncEngine::maxAttempts);
        // The other key went through; the skipped one keeps its old base and the local change.
        QCOMPARE(count("PUT", "/api/data/searches", 200), 1);
        QCOMPARE(b.prefs.getString("language"), QString("it"));
        const auto base = *parseJson(*b.prefs.getString("syncBase"));
        QCOMPARE(toJsonText(base["language"]), toJsonText((*parseJson(baseBefore))["language"]));
        m_interfere = {};
        b.sync();
        a.sync();
        QCOMPARE(a.prefs.getString("language"), QString("it"));
    }

    void unauthorizedRunDropsTokenKeepsServerAndEmail()
    {
        Device a;
        QCOMPARE(runTask(a.state.signIn(m_base, "me@example.org", "long password", true)), std::nullopt);
        QVERIFY(a.secrets.values.contains("sync:token"));
        sql("DELETE FROM tokens");
        runTask(a.state.syncNow(true));
        QVERIFY(!a.state.signedIn());
        QVERIFY(!a.state.busy());
        QCOMPARE(a.state.errorText(), QString("Please sign in again."));
        QCOMPARE(a.state.server(), m_base);
        QCOMPARE(a.state.email(), QString("me@example.org"));
        QCOMPARE(a.prefs.getString("syncServer"), m_base);
        QVERIFY(!a.secrets.values.contains("sync:token"));
    }

    void noProviderPasswordOrTokenReachesTheServer()
    {
        Device a, b;
        a.prefs.setStringList(
            "sources", {"{\"name\":\"X\",\"type\":\"xtream\",\"url\":\"http://p.example\",\"user\":\"u\",\"pass\":\"xtream-secret\"}",
                        "{\"name\":\"M\",\"type\":\"m3u\",\"url\":\"http://p.example/get.php?username=u&password=query-secret\"}",
                        "{\"name\":\"U\",\"type\":\"m3u\",\"url\":\"http://u:userinfo-secret@p.example/l.m3u\"}",
                        "{\"name\":\"P\",\"type\":\"m3u\",\"url\":\"http://p.example/live/u/path-secret/1.ts\"}"});
        a.secrets.values.insert("tmdbKey", "tmdb-api-key");
        a.secrets.values.insert("osPass", "os-secret");
        signInBoth(a, b);
        b.sync();
        const QString token = a.secrets.values.value("sync:token");
        QVERIFY(!token.isEmpty());

        QByteArray stored;
        for (auto q = sql("SELECT key, value FROM items"); q.next();)
            stored += q.value(0).toByteArray() + ' ' + q.value(1).toByteArray() + '\n';
        for (auto q = sql("SELECT hash FROM tokens"); q.next();)
            stored += q.value(0).toByteArray();
        QByteArray bodies;
        for (const Served& s : m_served)
            bodies += s.body;
        QVERIFY(stored.contains("\\\"name\\\":\\\"M\\\""));
        for (const QByteArray secret : {QByteArray("xtream-secret"), QByteArray("query-secret"), QByteArray("userinfo-secret"),
                                        QByteArray("path-secret"), QByteArray("os-secret"), token.toUtf8()}) {
            QVERIFY2(!stored.contains(secret), secret.constData());
            QVERIFY2(!bodies.contains(secret), secret.constData());
        }
        // The API key travels to the user's own server, but the local base keeps only its digest.
        QVERIFY(!a.prefs.getString("syncBase")->contains("tmdb-api-key"));
        QVERIFY(!b.prefs.getString("syncBase")->contains("tmdb-api-key"));
        QCOMPARE(b.secrets.values.value("tmdbKey"), QString("tmdb-api-key"));

        // B received the sources without passwords; A kept its own texts.
        const QStringList got = *b.prefs.getStringList("sources");
        QCOMPARE(got.size(), 4);
        QVERIFY(!got.join('\n').contains("secret"));
        QCOMPARE(a.prefs.getStringList("sources")->first(), QString("{\"name\":\"X\",\"type\":\"xtream\",\"url\":\"http://p.example\",\"user\":\"u\",\"pass\":\"xtream-secret\"}"));

        // A changed API key on one device replaces it on the other; the digest in the base follows.
        a.secrets.values.insert("tmdbKey", "tmdb-key-2");
        a.sync();
        b.sync();
        QCOMPARE(b.secrets.values.value("tmdbKey"), QString("tmdb-key-2"));
    }

    // Playlist links whose paths only look like stream paths reach the other device whole; a real stream path
    // arrives without its password segment and so asks for it there.
    void lookAlikePlaylistLinksArriveUnchanged()
    {
        Device a, b;
        const QStringList sources{
            "{\"name\":\"UK\",\"type\":\"m3u\",\"url\":\"https://example.org/live/tv/uk/list.m3u\"}",
            "{\"name\":\"Kids\",\"type\":\"m3u\",\"url\":\"https://iptv.example/series/kids/en/index.m3u\"}",
            "{\"name\":\"One\",\"type\":\"m3u\",\"url\":\"http://p.example/live/u/pw/1.ts\"}"};
        a.prefs.setStringList("sources", sources);
        signInBoth(a, b);
        b.sync();
        const QStringList got = *b.prefs.getStringList("sources");
        QCOMPARE(got.size(), 3);
        const auto url = [&](int i) { return jsonString((*parseJson(got[i]))["url"]); };
        QCOMPARE(url(0), QString("https://example.org/live/tv/uk/list.m3u"));
        QCOMPARE(url(1), QString("https://iptv.example/series/kids/en/index.m3u"));
        QVERIFY(!SyncPolicy::urlPasswordBlank(url(0)) && !SyncPolicy::urlPasswordBlank(url(1)));
        QCOMPARE(url(2), QString("http://p.example/live/u//1.ts"));
        QVERIFY(SyncPolicy::urlPasswordBlank(url(2)));
        QCOMPARE(*a.prefs.getStringList("sources"), sources);
    }

    void heldBackValuesStayOutWithoutAFight()
    {
        Device a, b;
        signInBoth(a, b);
        const QString builtIn = SettingsState::builtInShaders().first().id;
        a.prefs.setString("lumbraUrl", "http://lumbra.example");
        a.prefs.setStringList("shaderCustom", {"{\"id\":\"mine\",\"name\":\"Mine\",\"src\":\"//!HOOK MAIN\"}"});
        a.prefs.setStringList("shaderEnabled", {"mine", builtIn});
        a.sync();
        b.sync();
        QVERIFY(!b.prefs.contains("lumbraUrl"));
        QCOMPARE(b.prefs.getStringList("shaderCustom")->size(), 1);
        QCOMPARE(b.prefs.getStringList("shaderEnabled"), QStringList{builtIn});
        // Held back, not fought over: later runs agree at once and the other device keeps its values.
        m_served.clear();
        b.sync();
        a.sync();
        QCOMPARE(m_served.size(), 2);
        QCOMPARE(a.prefs.getString("lumbraUrl"), QString("http://lumbra.example"));
        QCOMPARE(a.prefs.getStringList("shaderEnabled")->size(), 2);
        // A change on B still travels without taking the held-back parts along.
        b.prefs.setStringList("shaderEnabled", {});
        b.sync();
        a.sync();
        QCOMPARE(a.prefs.getStringList("shaderEnabled"), QStringList{"mine"});
        a.prefs.setString("lumbraUrl", "https://lumbra.example");
        a.sync();
        b.sync();
        QCOMPARE(b.prefs.getString("lumbraUrl"), QString("https://lumbra.example"));
    }

    void signInWhileBusyAnswersWithAMessage()
    {
        Device a;
        QCOMPARE(runTask(a.state.signIn(m_base, "me@example.org", "long password", true)), std::nullopt);
        a.state.startSync();
        QVERIFY(a.state.busy());
        QCOMPARE(runTask(a.state.signIn(m_base, "me@example.org", "long password", false)),
                 QString("Please wait: a sync is under way."));
        QTRY_VERIFY(!a.state.busy());
        // The program coming back syncs while "Sync by itself" is on, and not when it is off.
        m_served.clear();
        a.state.lifecycle();
        QTRY_VERIFY(!a.state.busy());
        QCOMPARE(count("GET", "/api/data"), 1);
        a.state.setAuto(false);
        a.state.lifecycle();
        QVERIFY(!a.state.busy());
        QCOMPARE(count("GET", "/api/data"), 1);
    }

    void myListEmptiedElsewhereIsKept()
    {
        Device a, b;
        signInBoth(a, b);
        a.prefs.setStringList("favorites", {"live:1", "live:2"});
        a.sync();
        b.sync();
        b.prefs.setStringList("favorites", {});
        b.sync();
        a.sync();
        QVERIFY(a.state.keptFavorites());
        QCOMPARE(a.prefs.getStringList("favorites")->size(), 2);
    }

    // An account that comes back empty (a reset or restored server) must not wipe this device's sources,
    // profiles or My List, here or on the other devices.
    void emptyAccountKeepsTheLocalLists()
    {
        Device a, b;
        signInBoth(a, b);
        const QStringList sources{"{\"name\":\"Home\",\"type\":\"m3u\",\"url\":\"http://p.example/list.m3u\"}",
                                  "{\"name\":\"Work\",\"type\":\"m3u\",\"url\":\"http://q.example/list.m3u\"}"};
        const QString profiles = "[{\"id\":\"main\",\"name\":\"Me\"},{\"id\":\"k1\",\"name\":\"Kid\"}]";
        a.prefs.setStringList("sources", sources);
        a.prefs.setString("active", "Home");
        a.prefs.setString("profiles", profiles);
        a.prefs.setStringList("favorites", {"live:Home:1"});
        a.sync();
        QVERIFY(a.state.lastError() == std::nullopt);

        sql("DELETE FROM items");
        m_served.clear();
        a.sync();
        QCOMPARE(a.state.lastError(), std::nullopt);
        QCOMPARE(*a.prefs.getStringList("sources"), sources);
        QCOMPARE(a.prefs.getString("active"), QString("Home"));
        QCOMPARE(a.prefs.getString("profiles"), profiles);
        QCOMPARE(a.prefs.getStringList("favorites"), QStringList{"live:Home:1"});
        // An account that forgot everything this device synced is one case, said once (not per list).
        QVERIFY(a.state.keptForgotten());
        // No emptied list went up: what was uploaded is this device's lists again.
        for (const Served& s : std::as_const(m_served)) {
            if (s.method != "PUT")
                continue;
            const auto body = parseJson(s.body);
            QVERIFY(body && body->is_object());
            const Json value = SyncMerge::decodeValue(
                body->at("value").is_string() ? std::optional(jsonString(body->at("value"))) : std::nullopt);
            const QString key = s.path.mid(QStringLiteral("/api/data/").size());
            const auto kind = SyncPolicy::kindOf(key);
            QVERIFY(kind);
            QVERIFY2(!SyncMerge::holdsNothing(*kind, key, value), qPrintable(key));
        }
        b.sync();
        QCOMPARE(b.prefs.getStringList("sources")->size(), 2);
        QCOMPARE(b.prefs.getString("active"), QString("Home"));

        // Removing one source is an ordinary change and passes.
        b.prefs.setStringList("sources", {b.prefs.getStringList("sources")->first()});
        b.sync();
        a.sync();
        QCOMPARE(a.prefs.getStringList("sources")->size(), 1);
        QVERIFY(!a.state.keptSources());
    }

    // A value nested a million deep, in the answer itself or inside a synced value: the run ends with a
    // message and the next start syncs as usual.
    void deeplyNestedAnswerEndsTheRunWithAMessage_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("message");
        const int deep = 1'000'000;
        QTest::newRow("answer") << "{\"items\":{},\"extra\":" + QByteArray(deep, '[') + QByteArray(deep, ']') + "}"
                                << "The sync server's answer is nested too deeply.";
        QTest::newRow("synced value") << "{\"items\":{\"aspect\":{\"rev\":3,\"value\":\"{\\\"t\\\":\\\"s\\\",\\\"v\\\":"
                                             + QByteArray(deep, '[') + QByteArray(deep, ']') + "}\"}}}"
                                      << "Sync stopped: format error: a synced value is not an envelope";
    }
    void deeplyNestedAnswerEndsTheRunWithAMessage()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, message);
        test::LoopbackServer fake;
        bool hostile = true;
        fake.route("/api/data", [&](const test::LoopbackRequest&) {
            return test::LoopbackResponse::json(hostile ? answer : QByteArray("{\"items\":{}}"));
        });
        fake.setFallback([](const test::LoopbackRequest&) { return test::LoopbackResponse::json("{\"rev\":1}"); });
        MemoryPrefs prefs;
        MemorySecretStore secrets;
        prefs.setString("syncServer", fake.base());
        prefs.setString("syncEmail", "me@example.org");
        prefs.setString("aspect", "4:3");
        QVERIFY(runTask(secrets.write("sync:token", "t")));
        {
            SyncState state(prefs, secrets);
            runTask(state.init());
            QVERIFY(state.signedIn());
            runTask(state.syncNow(false));
            QCOMPARE(state.errorText(), message);
            QVERIFY(!state.busy());
        }
        QCOMPARE(prefs.getString("aspect"), QString("4:3"));
        hostile = false;
        SyncState next(prefs, secrets);
        runTask(next.init());
        runTask(next.syncNow(false));
        QCOMPARE(next.lastError(), std::nullopt);
        QVERIFY(next.lastSync());
    }

    void signInNamesThePlatform()
    {
        Device a;
        QCOMPARE(runTask(a.state.signIn(m_base, "me@example.org", "long password", true)), std::nullopt);
        QSqlQuery q = sql(QStringLiteral("SELECT device FROM tokens"));
        QVERIFY(q.next());
#if defined(Q_OS_LINUX)
        QCOMPARE(q.value(0).toString(), QString("Velmora on linux"));
#endif
        QCOMPARE(q.value(0).toString(), SyncState::device);
    }

    void signInFailures()
    {
        Device a;
        const auto wrong = runTask(a.state.signIn(m_base, "nobody@example.org", "long password", false));
        QCOMPARE(wrong, QString("Wrong e-mail or password."));
        QVERIFY(!a.state.signedIn());
        QVERIFY(!a.state.busy());
        QCOMPARE(runTask(a.state.changePassword("a", "b")), QString("Sign in to your sync account first."));

        startServer(SyncServer::Registration::closed);
        m_served.clear();
        QCOMPARE(runTask(a.state.signIn(m_base, "me@example.org", "long password", true)),
                 QString("This server is not accepting new accounts."));
        QCOMPARE(count("POST", "/api/register"), 0);

        // "first": the first account is the owner, and then the server is closed.
        startServer(SyncServer::Registration::first);
        QCOMPARE(runTask(a.state.signIn(m_base, "owner@example.org", "long password", true)), std::nullopt);
        Device b;
        QCOMPARE(runTask(b.state.signIn(m_base, "guest@example.org", "long password", true)),
                 QString("This server is not accepting new accounts."));
    }

    void accountPasswordAndDeletion()
    {
        Device a, b;
        signInBoth(a, b);
        QCOMPARE(runTask(a.state.changePassword("bad password", "new long password")), QString("Wrong password."));
        QCOMPARE(runTask(a.state.changePassword("long password", "new long password")), std::nullopt);
        // This device keeps its token; the other one has to sign in again.
        a.sync();
        QVERIFY(a.state.signedIn());
        b.sync();
        QVERIFY(!b.state.signedIn());

        QCOMPARE(runTask(a.state.deleteAccount("long password")), QString("Wrong password."));
        QVERIFY(a.state.signedIn());
        QCOMPARE(runTask(a.state.deleteAccount("new long password")), std::nullopt);
        QVERIFY(!a.state.signedIn());
        QVERIFY(!a.prefs.contains("syncBase"));
        QCOMPARE(sql("SELECT COUNT(*) FROM items").next(), true);
        auto q = sql("SELECT COUNT(*) FROM accounts");
        q.next();
        QCOMPARE(q.value(0).toInt(), 0);
    }

    // "Deleted for good": neither the database file nor its log keeps the e-mail or the data afterwards.
    void deletedAccountLeavesNoBytesBehind()
    {
        Device a;
        QCOMPARE(runTask(a.state.signIn(m_base, "leaving.user@example.org", "long password", true)), std::nullopt);
        a.prefs.setStringList("searches", {"marker-of-the-deleted-account"});
        a.sync();
        QCOMPARE(a.state.errorText(), QString());
        const auto fileBytes = [this] {
            QByteArray all;
            for (const QString& path : {m_db, QString(m_db + "-wal")}) {
                QFile f(path);
                if (f.open(QIODevice::ReadOnly))
                    all += f.readAll();
            }
            return all;
        };
        QVERIFY(fileBytes().contains("leaving.user@example.org"));
        QVERIFY(fileBytes().contains("marker-of-the-deleted-account"));

        QCOMPARE(runTask(a.state.deleteAccount("long password")), std::nullopt);
        const QByteArray after = fileBytes();
        QVERIFY(!after.contains("leaving.user@example.org"));
        QVERIFY(!after.contains("marker-of-the-deleted-account"));
        // The server goes on working on the same file.
        QCOMPARE(runTask(a.state.signIn(m_base, "next.user@example.org", "long password", true)), std::nullopt);
    }

    // The owner deleting their account under "first" does not hand the server to the next stranger, also not
    // after a restart; the operator can still open it.
    void ownerDeletionKeepsRegistrationClosed()
    {
        startServer(SyncServer::Registration::first);
        const QString file = m_db;
        Device owner;
        QCOMPARE(runTask(owner.state.signIn(m_base, "owner@example.org", "long password", true)), std::nullopt);
        QCOMPARE(runTask(owner.state.deleteAccount("long password")), std::nullopt);
        Device stranger;
        QCOMPARE(runTask(stranger.state.signIn(m_base, "stranger@example.org", "long password", true)),
                 QString("This server is not accepting new accounts."));

        startServer(SyncServer::Registration::first, file);
        QCOMPARE(runTask(stranger.state.signIn(m_base, "stranger@example.org", "long password", true)),
                 QString("This server is not accepting new accounts."));
        QCOMPARE(count("POST", "/api/register"), 0);

        startServer(SyncServer::Registration::open, file);
        QCOMPARE(runTask(stranger.state.signIn(m_base, "stranger@example.org", "long password", true)), std::nullopt);
    }

    // A body over the limit is refused as too large, whichever request carries it.
    void oversizedBodyIsTooLarge_data()
    {
        QTest::addColumn<QByteArray>("verb");
        QTest::addColumn<QString>("path");
        QTest::newRow("create an account") << QByteArray("POST") << "/api/register";
        QTest::newRow("sign in") << QByteArray("POST") << "/api/login";
        QTest::newRow("write a value") << QByteArray("PUT") << "/api/data/favorites";
        QTest::newRow("delete the account") << QByteArray("DELETE") << "/api/account";
    }
    void oversizedBodyIsTooLarge()
    {
        QFETCH(QByteArray, verb);
        QFETCH(QString, path);
        Device a;
        QCOMPARE(runTask(a.state.signIn(m_base, "me@example.org", "long password", true)), std::nullopt);
        QByteArray body = "{\"value\":\"";
        body += QByteArray(10 * 1024 * 1024, 'x');
        body += "\",\"base\":0}";
        QNetworkAccessManager manager;
        QNetworkRequest request(QUrl(m_base + path));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        request.setRawHeader("Authorization", "Bearer " + a.secrets.values.value("sync:token").toUtf8());
        QNetworkReply* reply = manager.sendCustomRequest(request, verb, body);
        QSignalSpy finished(reply, &QNetworkReply::finished);
        QVERIFY(finished.wait(60'000));
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 413);
        const QString message = QJsonDocument::fromJson(reply->readAll()).object().value("error").toString();
        QVERIFY2(message.contains("too large"), qPrintable(message));
        reply->deleteLater();
        // Nothing of it was kept, and the account is still there.
        a.sync();
        QCOMPARE(a.state.errorText(), QString());
        QVERIFY(a.state.signedIn());
    }

    void timersFollowChangesAndSignOut()
    {
        FakeClockScope clock;
        Device a;
        QCOMPARE(runTask(a.state.signIn(m_base, "me@example.org", "long password", true)), std::nullopt);
        QVERIFY(a.state.periodicActive());
        m_served.clear();
        a.state.changed();
        clock->advance(10'000);
        a.state.changed();
        a.state.changed();
        clock->advance(34'999);
        QCOMPARE(m_served.size(), 0);
        clock->advance(1);
        QTRY_COMPARE(count("GET", "/api/data"), 1);
        QTRY_VERIFY(!a.state.busy());
        QVERIFY(!a.state.delayedPending());

        a.state.changed();
        QVERIFY(a.state.delayedPending());
        runTask(a.state.signOut());
        QVERIFY(!a.state.delayedPending());
        QVERIFY(!a.state.periodicActive());

        QCOMPARE(runTask(a.state.signIn(m_base, "me@example.org", "long password", false)), std::nullopt);
        a.state.setAuto(false);
        QVERIFY(!a.state.periodicActive());
        a.state.changed();
        QVERIFY(!a.state.delayedPending());
    }

    void savedServerWithoutTokenStartsSignedOut()
    {
        MemoryPrefs prefs;
        prefs.setString("syncServer", m_base);
        MemorySecretStore secrets;
        secrets.failAll = true;
        SyncState state(prefs, secrets);
        runTask(state.init());
        QVERIFY(!state.signedIn());
        QCOMPARE(state.errorText(), QString());
        QCOMPARE(state.server(), m_base);
    }

    void serverAddresses_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("result");
        QTest::newRow("bare host") << "sync.example.org" << "https://sync.example.org";
        QTest::newRow("trailing slashes") << " https://sync.example.org/v/// " << "https://sync.example.org/v";
        QTest::newRow("http on the lan") << "http://192.168.1.20:8088" << "http://192.168.1.20:8088";
        QTest::newRow("http loopback") << "http://127.0.0.1:8088/" << "http://127.0.0.1:8088";
        QTest::newRow("http outside") << "http://sync.example.org" << "Use https for a sync server outside your own network.";
        QTest::newRow("other scheme") << "ftp://sync.example.org" << "That does not look like a server address.";
        QTest::newRow("no host") << "https://" << "That does not look like a server address.";
        QTest::newRow("blank") << "   " << "Type the address of your sync server.";
    }
    void serverAddresses()
    {
        QFETCH(QString, typed);
        QFETCH(QString, result);
        try {
            QCOMPARE(SyncApi::normalizeServer(typed), result);
        } catch (const SyncException& e) {
            QCOMPARE(e.message(), result);
        }
    }

    void unexpectedAnswers_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        QTest::newRow("error text") << 500 << QByteArray("{\"error\":\"Disk full.\"}") << "Disk full.";
        QTest::newRow("no body") << 500 << QByteArray() << "The server answered with an error (500).";
        QTest::newRow("array is no body") << 503 << QByteArray("[1]") << "The server answered with an error (503).";
        QTest::newRow("web page") << 200 << QByteArray("<html></html>") << "That address did not answer like a Velmora sync server.";
    }
    void unexpectedAnswers()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        test::LoopbackServer fake;
        fake.setFallback([&](const test::LoopbackRequest&) { return test::LoopbackResponse::json(body, status); });
        SyncApi api(fake.base(), QString("t"));
        try {
            runTask(api.fetch());
            QFAIL("no failure");
        } catch (const SyncException& e) {
            QCOMPARE(e.message(), message);
        }
    }

    // A head and then a trickle: the whole answer has a time bound of its own, and the run ends with a message.
    void tricklingAnswerEndsWithAMessage()
    {
        FakeClockScope clock;
        test::LoopbackServer fake;
        test::LoopbackResponse trickle = test::LoopbackResponse::stallAfterHead(200, "application/json");
        trickle.body = "{";
        fake.route("/api/data", [&](const test::LoopbackRequest&) { return trickle; });
        SyncApi api(fake.base(), QString("t"));
        api.setAnswerLimit(5'000);
        std::optional<QString> message;
        bool done = false;
        // The closure outlives the coroutine, which reads its captures after it first waits.
        const auto fetch = [&]() -> QCoro::Task<> {
            try {
                co_await api.fetch();
            } catch (const SyncException& e) {
                message = e.message();
            }
            done = true;
        };
        auto fetching = fetch();
        QTRY_COMPARE(fake.requests().size(), 1);
        clock->advance(4'999);
        QVERIFY(!done);
        clock->advance(1);
        QTRY_VERIFY(done);
        QCOMPARE(message, QString("The sync server's answer did not arrive in time."));
    }

    void conflictWithoutBodyAndNoRedirects()
    {
        test::LoopbackServer fake;
        test::LoopbackServer elsewhere;
        fake.route("/api/data/a:b/c", [](const test::LoopbackRequest&) { return test::LoopbackResponse::json({}, 409); });
        fake.route("/api/data", [&](const test::LoopbackRequest&) {
            return test::LoopbackResponse::redirect(elsewhere.url("/api/data").toString().toUtf8());
        });
        SyncApi api(fake.base(), QString("secret-token"));
        const auto answer = runTask(api.put("a:b/c", std::nullopt, 3));
        QVERIFY(std::holds_alternative<Conflict>(answer));
        QCOMPARE(std::get<Conflict>(answer).item.rev, 0);
        QCOMPARE(std::get<Conflict>(answer).item.value, std::nullopt);
        QCOMPARE(fake.requests().first().target, QByteArray("/api/data/a%3Ab%2Fc"));
        try {
            runTask(api.fetch());
            QFAIL("no failure");
        } catch (const SyncException& e) {
            QCOMPARE(e.message(), QString("The server answered with an error (302)."));
        }
        QCOMPARE(elsewhere.requests().size(), 0);
    }
};

QTEST_GUILESS_MAIN(TestSyncDevices)
#include "tst_sync_devices.moc"
