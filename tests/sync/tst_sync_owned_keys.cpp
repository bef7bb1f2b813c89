#include "platform/json.h"
#include "platform/prefs.h"
#include "support/memory_prefs.h"
#include "platform/secret_store.h"
#include "support/memory_secret_store.h"
#include "state/app_state.h"
#include "state/settings_state.h"
#include "state/sync_state.h"
#include "support/run_task.h"
#include "support/test_support.h"
#include "support/two_playlists.h"
#include "sync_server.h"

#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QUuid>

using namespace velmora;
using namespace velmora::test;
using velmora::test::runTask;

namespace {

// One device: its own preference store, secret store and sync state.
struct Device {
    MemoryPrefs prefs;
    MemorySecretStore secrets;
    SyncState state{prefs, secrets};
    std::unique_ptr<SettingsState> settings;

    Device() { runTask(state.init()); }
    void sync()
    {
        runTask(state.syncNow(false));
        QCOMPARE(state.errorText(), QString());
    }
    // The program starting on this device's store, until its library is on screen.
    std::unique_ptr<AppState> start()
    {
        settings = std::make_unique<SettingsState>(prefs, secrets);
        test::await(settings->init());
        // Both playlists list channels of the same names: kept apart here.
        settings->set(QStringLiteral("mergeDuplicates"), Json(false), false);
        auto app = std::make_unique<AppState>(prefs, secrets);
        app->bindSettings(*settings);
        test::await(app->init());
        [&app] { QTRY_VERIFY_WITH_TIMEOUT(!app->loading() && !app->refreshing(), 20000); }();
        return app;
    }
};

// Personal data of the playlist as an older build stored it: its items keyed by kind and id alone.
void storeOldForm(Prefs& prefs)
{
    prefs.setStringList("favorites", {"live:1", "movie:4"});
    prefs.setString("positions", R"({"movie:4":600000})");
    prefs.setString("channelEdits",
                    R"({"edits":{"live:0":{"o":"Sport Arena","n":"Sports HQ"},"live:3":{"o":"Dead Channel","h":1}},)"
                    R"("pins":["live:1","live:2"]})");
    prefs.setString("collections", R"({"Friday":["movie:4","live:2"]})");
    prefs.setStringList("reminders",
                        {R"({"ch":"live:2","name":"Kids Planet","title":"Cartoon hour","at":4102444800000})"});
}

}  // namespace

class TestSyncOwnedKeys : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<SyncServer> m_server;
    QString m_base;

    void signIn(Device& d, bool create)
    {
        QCOMPARE(runTask(d.state.signIn(m_base, "me@example.org", "long password", create)), std::nullopt);
    }

private Q_SLOTS:
    void init()
    {
        SyncServer::Options options;
        options.databaseFile = m_dir.filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + ".sqlite");
        options.registration = SyncServer::Registration::open;
        options.hashIterations = 1000;
        m_server = std::make_unique<SyncServer>(options);
        const quint16 port = m_server->listen(QHostAddress::LocalHost, 0);
        QVERIFY(port != 0);
        m_base = QStringLiteral("http://127.0.0.1:%1").arg(port);
    }
    void cleanup()
    {
        QThreadPool::globalInstance()->waitForDone();
        m_server.reset();
    }

    // Two devices agreed on data in the old form. One starts a build that converts its store; the other, not
    // converted yet, added a favourite in the old form meanwhile. After both sync, each holds every entry
    // once, all in the new form, and the server carries the new form too.
    void oneDeviceConvertedOneNot()
    {
        test::ScopedAppRoot root;
        Sources sources;
        Device a, b;
        storeOldForm(a.prefs);
        signIn(a, true);
        signIn(b, false);
        a.sync();
        b.sync();
        QCOMPARE(b.prefs.getStringList("favorites"), QStringList({"live:1", "movie:4"}));

        // Both run the playlist; the panel is added to it.
        for (Device* d : {&a, &b}) {
            d->prefs.setStringList("sources", sources.stored());
            d->prefs.setString("active", kM3u);
            d->prefs.setStringList("extraSources", {kPanel});
        }
        b.prefs.setStringList("favorites", {"live:1", "movie:4", "live:2"});

        {
            auto app = a.start();
            checkOnPlaylistOnly(*app);
        }
        const QStringList converted{key("live", kM3u, 1), key("movie", kM3u, 4)};
        QCOMPARE(a.prefs.getStringList("favorites"), converted);

        a.sync();
        b.sync();
        a.sync();
        // The keys of a playlist's positions become the entries' ids where the playlist loads.
        const QStringList all{key("live", kM3u, 1), key("movie", kM3u, 4), key("live", kM3u, 2)};
        for (Device* d : {&a, &b}) {
            {
                auto app = d->start();
                QCOMPARE(app->favoriteKeys(), all);
                QCOMPARE(app->positions().keys(), QStringList{key("movie", kM3u, 4)});
                QCOMPARE(app->reminders().size(), 1);
                QCOMPARE(app->reminders().first().ch, key("live", kM3u, 2));
            }
            QVERIFY(!d->prefs.getString("channelEdits")->contains(R"("live:0")"));
            QThreadPool::globalInstance()->waitForDone();
            d->sync();
        }
        a.sync();
        // A third device that gives no source to old keys reads what the server holds: the new form only.
        Device c;
        signIn(c, false);
        c.sync();
        QCOMPARE(c.prefs.getStringList("favorites"), all);
        QCOMPARE(c.prefs.getString("collections"),
                 QStringLiteral(R"({"Friday":["%1","%2"]})").arg(key("movie", kM3u, 4), key("live", kM3u, 2)));

        // The device that was not converted shows everything on the playlist's channels.
        b.prefs.setStringList("favorites", converted);
        b.sync();
        auto app = b.start();
        checkOnPlaylistOnly(*app);
    }

    // Data made today on one of two sources with overlapping ids reaches another device on that source only.
    void personalDataOfOneSourceSyncs()
    {
        test::ScopedAppRoot root;
        Sources sources;
        Device a, b;
        {
            auto app = a.start();
            test::await(app->addSource(sources.panel()));
            test::await(app->addSource(sources.m3u()));
            test::await(app->setExtraSource(kPanel, true));
            QTRY_VERIFY_WITH_TIMEOUT(!app->loading() && !app->refreshing(), 20000);
            const QList<MediaItem> live = app->catalog()->live;
            const MediaItem film = *findItem(app->catalog()->movies, key("movie", kM3u, 4));
            app->renameChannel(*findItem(live, key("live", kM3u, 0)), "Sports HQ");
            app->pinChannel(*findItem(live, key("live", kM3u, 1)));
            app->pinChannel(*findItem(live, key("live", kM3u, 2)));
            app->hideChannel(*findItem(live, key("live", kM3u, 3)));
            app->toggleFavorite(*findItem(live, key("live", kM3u, 1)));
            app->toggleFavorite(film);
            QVERIFY(app->createCollection("Friday"));
            app->toggleInCollection("Friday", film);
            app->toggleInCollection("Friday", *findItem(live, key("live", kM3u, 2)));
            const qint64 start = 4'102'444'800'000;
            const Programme show{"Cartoon hour", QDateTime::fromMSecsSinceEpoch(start, Qt::UTC),
                                 QDateTime::fromMSecsSinceEpoch(start + 3'600'000, Qt::UTC), std::nullopt};
            QVERIFY(test::await(app->addReminder(*findItem(live, key("live", kM3u, 2)), show)).added);
            app->savePosition(film, std::chrono::seconds(600), std::chrono::seconds(5400));
            checkOnPlaylistOnly(*app);
        }
        signIn(a, true);
        signIn(b, false);
        a.sync();
        b.sync();
        auto app = b.start();
        QCOMPARE(app->currentName(), kM3u);
        checkOnPlaylistOnly(*app);
    }
};

QTEST_GUILESS_MAIN(TestSyncOwnedKeys)
#include "tst_sync_owned_keys.moc"
