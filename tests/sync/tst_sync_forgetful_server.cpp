// A sync server that forgets (an emptied, reset or restored account) takes nothing from any device, while a
// deletion made on one device still reaches the others; and the values a device synced while playlist
// entries were known by their position land on the right channels.
#include "platform/json.h"
#include "platform/prefs.h"
#include "platform/secret_store.h"
#include "services/sync/sync_merge.h"
#include "state/sync_state.h"
#include "support/app_env.h"
#include "support/loopback_server.h"
#include "support/memory_prefs.h"
#include "support/memory_secret_store.h"
#include "support/personal_marks.h"
#include "support/run_task.h"
#include "sync_server.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace velmora;
using namespace velmora::test;
using velmora::test::runTask;

namespace {

// One device: its own preference store, secret store and sync state.
struct Device {
    // The parameter hides the member of the same name, so the initialiser binds the reference to
    // the caller's store. The body runs once all members exist, and init() is finished before the
    // object can be used.
    explicit Device(Prefs& prefs) : prefs(prefs) { runTask(state.init()); }
    void sync() { runTask(state.syncNow(false)); }
    Prefs& prefs;
    MemorySecretStore secrets;
    // Must stay below prefs and secrets: members are built in declaration order and destroyed in
    // reverse, so the state never outlives what it was given.
    SyncState state{prefs, secrets};
};

// Device holds only a reference to its store, so here the store is a member declared before it.
// Device stays usable on its own over a store owned elsewhere, as the second test does with the
// app's.
struct MemoryDevice {
    MemoryPrefs prefs;
    Device device{prefs};
};

// A file that can't be opened gives the same empty array as an empty file, so a missing fixture
// shows up only in what the caller checks afterwards.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const QString kFixtures = QStringLiteral(VELMORA_TEST_DATA "/stored_by_position");

}  // namespace

class TestSyncForgetfulServer : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<SyncServer> m_server;
    QString m_base;
    QString m_db;

    // Empties the account behind the server's back, through a second connection to the same
    // database file while the server runs. Only the rows of items go, and the devices sync
    // afterwards without signing in again.
    void wipeAccount()
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("wipe"));
        db.setDatabaseName(m_db);
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("DELETE FROM items")));
        // The connection is closed here, but its name stays registered: db and q still refer to it
        // until the function returns, so cleanup() removes it.
        db.close();
    }

    // Pass true for the first device of a test and false for those joining the same account. A
    // failed comparison returns from this helper only; the test itself runs on.
    void signIn(Device& d, bool first)
    {
        QCOMPARE(runTask(d.state.signIn(m_base, "me@example.org", "long password", first)), std::nullopt);
    }

private Q_SLOTS:
    void init()
    {
        SyncServer::Options options;
        // The name comes from the clock, so that a test does not start on the account left by the
        // one before it.
        options.databaseFile = m_dir.filePath(QString::number(QDateTime::currentMSecsSinceEpoch()) + ".sqlite");
        options.registration = SyncServer::Registration::open;
        options.hashIterations = 1000;
        m_db = options.databaseFile;
        m_server = std::make_unique<SyncServer>(options);
        // Port 0 lets the system pick a free port. The address the devices use is built from the
        // port returned, so the server has to listen first.
        const quint16 port = m_server->listen(QHostAddress::LocalHost, 0);
        QVERIFY(port != 0);
        m_base = QStringLiteral("http://127.0.0.1:%1").arg(port);
    }
    void cleanup()
    {
        // The server goes before the directory holding its database does. Removing the connection
        // name does nothing in a test that never wiped the account.
        m_server.reset();
        QSqlDatabase::removeDatabase(QStringLiteral("wipe"));
    }

    void emptyAccountTakesNothingDeletionsStillPass();
    void valuesSyncedByPositionLandOnTheirChannels();
};

// Runs three stages on the same two devices: agree on data, lose it on the server, then delete
// some of it on purpose. The later stages rely on both devices having synced before.
void TestSyncForgetfulServer::emptyAccountTakesNothingDeletionsStillPass()
{
    MemoryDevice a, b;
    signIn(a.device, true);
    signIn(b.device, false);
    const QStringList favorites{"live:Home:u1", "movie:Home:u2"};
    const QString positions = R"({"movie:Home:u2":600000,"movie:Home:u3":30000})";
    const QString collections = R"({"Friday":["movie:Home:u2"]})";
    const QString edits = R"({"edits":{"live:Home:u1":{"o":"One","n":"First"}},"pins":["live:Home:u1"]})";
    a.prefs.setStringList("favorites", favorites);
    a.prefs.setString("positions", positions);
    a.prefs.setStringList("watched", {"movie:Home:u3"});
    a.prefs.setString("collections", collections);
    a.prefs.setString("channelEdits", edits);
    a.prefs.setDouble("speed", 1.25);
    a.prefs.setString("subLang", "it");
    // The order matters: the first sync fills the account and the second brings the values to the
    // other device, which is checked on the positions.
    a.device.sync();
    b.device.sync();
    QCOMPARE(b.prefs.getString("positions"), positions);

    // The account comes back empty: both devices keep everything, say so once, and fill the account again.
    wipeAccount();
    // This device meets the empty account first and puts its values back. Its flag is read
    // straight after that sync, while the other device, syncing later, finds a full account and
    // has nothing to report.
    b.device.sync();
    QCOMPARE(b.device.state.errorText(), QString());
    const bool said = b.device.state.keptForgotten();
    a.device.sync();
    for (Prefs* prefs : {&a.prefs, &b.prefs}) {
        QCOMPARE(prefs->getStringList("favorites"), favorites);
        QCOMPARE(prefs->getString("positions"), positions);
        QCOMPARE(prefs->getStringList("watched"), QStringList{"movie:Home:u3"});
        QCOMPARE(prefs->getString("collections"), collections);
        QCOMPARE(prefs->getString("channelEdits"), edits);
        QCOMPARE(prefs->getDouble("speed"), 1.25);
        QCOMPARE(prefs->getString("subLang"), QString("it"));
    }
    // Checked after the values, so that lost data is reported first: a failed check ends the test.
    QVERIFY(said);
    QVERIFY(!a.device.state.keptForgotten());  // the account held it all again
    // A further sync against the refilled account must clear the flag.
    b.device.sync();
    QVERIFY(!b.device.state.keptForgotten());

    // Deletions made on one device reach the other, an emptied set included.
    b.prefs.setStringList("favorites", {"live:Home:u1"});
    // Drops movie:Home:u3 and keeps movie:Home:u2, so a single entry has to disappear from the map
    // on the other device.
    b.prefs.setString("positions", R"({"movie:Home:u2":600000})");
    // An emptied list looks most like a forgetful server. Here the account still has its other
    // data, so the emptiness must be taken over and keptForgotten() must stay false.
    b.prefs.setStringList("watched", {});
    b.prefs.setString("channelEdits", R"({"edits":{},"pins":[]})");
    b.device.sync();
    a.device.sync();
    QVERIFY(!a.device.state.keptForgotten());
    QCOMPARE(a.prefs.getStringList("favorites"), QStringList{"live:Home:u1"});
    QCOMPARE(a.prefs.getString("positions"), QString(R"({"movie:Home:u2":600000})"));
    QCOMPARE(a.prefs.getStringList("watched"), QStringList());
    QCOMPARE(a.prefs.getString("channelEdits"), QString(R"({"edits":{},"pins":[]})"));
}

// The values a device of the build that keyed playlist entries by position sent to the account.
void TestSyncForgetfulServer::valuesSyncedByPositionLandOnTheirChannels()
{
    ScopedAppRoot root;
    LoopbackServer a, b;
    a.serve("/a.m3u", LoopbackResponse::text(fileBytes(kFixtures + "/a.m3u")));
    b.serve("/b.m3u", LoopbackResponse::text(fileBytes(kFixtures + "/b.m3u")));
    const Source list{kMarked, SourceType::m3u, a.url("/a.m3u").toString(), {}, {}};
    const Source other{kOther, SourceType::m3u, b.url("/b.m3u").toString(), {}, {}};

    // The older device: its store holds what it synced.
    MemoryDevice old;
    const std::optional<Json> synced = parseJson(fileBytes(kFixtures + "/sync.json"));
    QVERIFY(synced && synced->is_object());
    // Unpacks the stored envelopes into plain preferences. The source keys are skipped because the
    // playlists are added further down, with the addresses of the servers started by this test.
    for (auto it = synced->begin(); it != synced->end(); ++it) {
        const QString key = QString::fromStdString(it.key());
        if (key == u"sources" || key == u"active" || key == u"extraSources")
            continue;
        const Json value = SyncMerge::decodeValue(jsonString(it.value()));
        // Lists are stored as string lists; the other values, maps included, are stored as text.
        if (value.is_array()) {
            QStringList texts;
            for (const Json& e : value)
                texts << jsonString(e);
            old.prefs.setStringList(key, texts);
        } else {
            old.prefs.setString(key, jsonString(value));
        }
    }
    // The older device creates the account and sends its values before the new one signs in, so
    // these values can reach the new one only through the server.
    signIn(old.device, true);
    old.device.sync();

    AppEnv env(root.path() + "/prefs.sqlite");
    test::await(env.app->addSource(other));
    test::await(env.app->addSource(list));
    test::await(env.app->setExtraSource(kOther, true));
    env.settle();
    // Syncs directly on the app's own preference store, with a secret store of its own. The app is
    // not told of what is written there, hence the reloadFromPrefs() after the sync.
    Device here(*env.prefs);
    signIn(here, false);
    here.sync();
    test::await(env.app->reloadFromPrefs());
    env.settle();
    checkMarks(env, Marks::inSync);
    // Repeats the check after a restart, so the marks must also come out right from what was
    // stored, not just from what the running app held.
    env.restart();
    env.settle();
    checkMarks(env, Marks::inSync);
}

QTEST_GUILESS_MAIN(TestSyncForgetfulServer)
#include "tst_sync_forgetful_server.moc"
