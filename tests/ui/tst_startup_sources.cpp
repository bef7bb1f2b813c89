/*
 * Starts the whole program without a window on a preferences file that already names one active
 * playlist source, then checks that it fetches the playlist from a loopback server and lands on
 * the shell. The source is written through the same SQLite file and JSON form that startup reads
 * back, so the saved format is tested too.
 */
#include "models/source.h"
#include "platform/json.h"
#include "platform/secret_store.h"
#include "support/memory_secret_store.h"
#include "platform/sqlite_prefs.h"
#include "state/app_state.h"
#include "support/loopback_server.h"
#include "support/test_support.h"
#include "ui/frame/root_controller.h"
#include "ui/frame/startup.h"

#include <QThreadPool>
#include <QtTest>

using namespace velmora;
using test::LoopbackResponse;
using test::LoopbackServer;

class TestStartupSources : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void savedPlaylistReachesTheShell();
};

void TestStartupSources::savedPlaylistReachesTheShell()
{
    test::ScopedAppRoot root;
    LoopbackServer server;
    QByteArray body = "#EXTM3U\n";
    // Three entries, hence the live count of 3 below. The stream addresses use the reserved
    // "invalid" domain, which never resolves.
    for (int i = 1; i <= 3; ++i)
        body += "#EXTINF:-1 group-title=\"News\",Channel " + QByteArray::number(i) + "\nhttp://streams.invalid/"
            + QByteArray::number(i) + ".ts\n";
    server.serve("/list.m3u", LoopbackResponse::text(body));

    // A source saved by an earlier run, and remembered as the active one.
    const QString prefsPath = root.path() + "/prefs.sqlite";
    {
        // The block closes this connection before startup opens the file.
        SqlitePrefs seed(prefsPath);
        const Source home{"Home", SourceType::m3u, server.url("/list.m3u").toString(), {}, {}};
        seed.setStringList("sources", {toJsonText(home.toJson())});
        seed.setString("active", "Home");
    }

    StartupOptions options;
    options.openPrefs = [prefsPath] { return std::make_unique<SqlitePrefs>(prefsPath); };
    options.openSecrets = [] { return std::make_unique<MemorySecretStore>(); };
    options.initVideo = [] {};
    options.showWindow = false;
    Startup startup(options);
    test::await(startup.start());

    QVERIFY(startup.root());
    QVERIFY(startup.app());
    // While the playlist loads the setup screen shows; then the shell.
    QTRY_COMPARE_WITH_TIMEOUT(startup.root()->screenName(), QStringLiteral("shell"), 20000);
    QCOMPARE(startup.app()->currentName(), QStringLiteral("Home"));
    QCOMPARE(startup.app()->liveCount(), 3);
    // The playlist itself is the single request.
    QCOMPARE(server.requests().size(), 1);
    // Pool jobs must end before the server and root go.
    QThreadPool::globalInstance()->waitForDone();
}

QTEST_MAIN(TestStartupSources)
#include "tst_startup_sources.moc"
