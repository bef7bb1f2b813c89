/*
 * Checks that favourites, pins, renames, positions and other personal data are stored under keys
 * naming the source they belong to, as in "live:Main:12", so two sources with equal ids never mix.
 * The first test feeds the key conversion directly; the others drive a whole application over a
 * panel and a playlist served locally. They add both sources, join one to the other, act on
 * playlist items, then look again after a restart, a change of active source or a backup import.
 * Two of them start from stored data whose keys name no source yet and expect the same end state.
 */
#include "platform/json.h"
#include "platform/secret_store.h"
#include "support/memory_secret_store.h"
#include "platform/sqlite_prefs.h"
#include "services/library/owned_keys.h"
#include "state/app_state.h"
#include "state/settings_state.h"
#include "support/app_env.h"
#include "support/loopback_server.h"
#include "support/two_playlists.h"
#include "support/test_support.h"

#include <QFile>
#include <QThreadPool>
#include <QtTest>

#include <memory>

using namespace velmora;
using test::LoopbackResponse;
using test::LoopbackServer;
using namespace velmora::test;

namespace {

using Env = test::AppEnv;

// A file that cannot be opened and one that does not parse both give a null Json, so a caller has
// to check the result, as the backup test does with is_object().
Json readJsonFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return Json();
    return parseJson(f.readAll()).value_or(Json());
}

// A backup with its sources pointing at this run's servers.
Json withSources(Json backup, Sources& sources)
{
    // Replaces whatever list the backup carried, since the servers of this run are not those it
    // was written with. The backup is taken by value, so the caller's copy keeps its own list.
    backup["sources"] = Json::array({sources.panel().toJson(), sources.m3u().toJson()});
    return backup;
}

}  // namespace

class TestAppStateOwnedKeys : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keyConversion_data();
    void keyConversion();
    void personalDataStaysWithItsSource();
    void dataStoredBeforeSourcesInKeys();
    void backupWrittenBeforeSourcesInKeys();
    void mergedChannelKeepsWhatWasDoneOnIt();
};

// The rows cover three outcomes: a key without a source gains the active one, a key that names a
// known source stays, and text that is no item key stays.
void TestAppStateOwnedKeys::keyConversion_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("expected");
    QTest::newRow("channel of the active source") << "live:12" << "live:Main:12";
    QTest::newRow("film") << "movie:4" << "movie:Main:4";
    QTest::newRow("episode") << "movie:ep77" << "movie:Main:ep77";
    QTest::newRow("series") << "series:9" << "series:Main:9";
    QTest::newRow("merged playlist id") << "live:0-12" << "live:Main:0-12";
    // The middle part counts as a source because "Other" is in the list of saved names; the active
    // source is not put in its place.
    QTest::newRow("already names a saved source") << "live:Other:12" << "live:Other:12";
    QTest::newRow("already names the active source") << "live:Main:12" << "live:Main:12";
    // "a" is no saved source, so all of "a:b" is the id and the active source goes in front of it.
    // A colon alone does not prove that a key is converted.
    QTest::newRow("id with a colon, no source") << "live:a:b" << "live:Main:a:b";
    QTest::newRow("no item key") << "Friday" << "Friday";
    QTest::newRow("unknown kind") << "radio:1" << "radio:1";
}

void TestAppStateOwnedKeys::keyConversion()
{
    QFETCH(QString, stored);
    QFETCH(QString, expected);
    // The first value is the active source, which unowned keys are given; the list holds the names
    // that are recognised inside a key.
    const OwnedKeys::Owners owners{"Main", {"Main", "Other"}};
    QCOMPARE(OwnedKeys::owned(stored, owners), expected);
    // Converting twice changes nothing more.
    QCOMPARE(OwnedKeys::owned(OwnedKeys::owned(stored, owners), owners), expected);

    // Entries that meet in one key stay once, in their first place; the value in today's form wins.
    const Json list = Json::array({"live:1", "live:Main:1", "live:2"});
    // "live:1" becomes "live:Main:1" and meets the second entry, so one of them remains in first
    // place, followed by "live:Main:2".
    QCOMPARE(OwnedKeys::ownedPref("favorites", list, owners), Json::array({"live:Main:1", "live:Main:2"}));
    // "movie:4" and "movie:Main:4" meet in one key: 200 wins over 100 although it comes later, and
    // the key keeps the first place, ahead of "movie:Main:5".
    const Json map = toJson(QStringLiteral(R"({"movie:4":100,"movie:Main:4":200,"movie:5":300})"));
    QCOMPARE(jsonString(OwnedKeys::ownedPref("positions", map, owners)),
             QStringLiteral(R"({"movie:Main:4":200,"movie:Main:5":300})"));
    // An unreadable stored value is left as it was.
    QCOMPARE(OwnedKeys::ownedPref("positions", toJson(QStringLiteral("{broken")), owners),
             toJson(QStringLiteral("{broken")));
}

void TestAppStateOwnedKeys::personalDataStaysWithItsSource()
{
    test::ScopedAppRoot root;
    Sources sources;
    const QString path = root.path() + "/prefs.sqlite";
    // Declared outside the block because it must outlive the first application, which is gone
    // before the backup is restored.
    Json backup;
    {
        Env env(path);
        test::await(env.app->addSource(sources.panel()));
        test::await(env.app->addSource(sources.m3u()));
        // The playlist was added last and is the active source; this shows the panel's channels
        // beside it, so equal ids from both sources are present at once.
        test::await(env.app->setExtraSource(kPanel, true));
        env.settle();
        QCOMPARE(env.app->currentName(), kM3u);
        const QList<MediaItem> live = env.app->catalog()->live;
        const QList<MediaItem> films = env.app->catalog()->movies;
        // These are copies taken before any edit, so sport still carries the playlist's own name
        // when it is passed on below.
        const MediaItem sport = *findItem(live, key("live", kM3u, 0));
        const MediaItem news = *findItem(live, key("live", kM3u, 1));
        const MediaItem kids = *findItem(live, key("live", kM3u, 2));
        const MediaItem dead = *findItem(live, key("live", kM3u, 3));
        const MediaItem film = *findItem(films, key("movie", kM3u, 4));
        env.app->renameChannel(sport, "Sports HQ");
        env.app->pinChannel(news);
        env.app->pinChannel(kids);
        env.app->hideChannel(dead);
        env.app->toggleFavorite(news);
        env.app->toggleFavorite(film);
        QVERIFY(env.app->createCollection("Friday"));
        env.app->toggleInCollection("Friday", film);
        env.app->toggleInCollection("Friday", kids);
        // In milliseconds this is the start of the year 2100 in UTC, far ahead of any run of the
        // test; the programme lasts one hour.
        const qint64 start = 4'102'444'800'000;
        const Programme show{"Cartoon hour", QDateTime::fromMSecsSinceEpoch(start, Qt::UTC),
                             QDateTime::fromMSecsSinceEpoch(start + 3'600'000, Qt::UTC), std::nullopt};
        QVERIFY(test::await(env.app->addReminder(kids, show)).added);
        QVERIFY(env.app->hasReminder(kids, show));
        // The panel has a channel with the same id 2; a reminder kept by bare id would show up on
        // it too.
        QVERIFY(!env.app->hasReminder(*findItem(live, key("live", kPanel, 2)), show));
        env.app->savePosition(film, std::chrono::seconds(600), std::chrono::seconds(5400));
        env.app->markWatched(sport);
        // The last test counts 8 channels with merging off and nothing hidden; the one hidden here
        // leaves 7. The shown list is worked out after the change, hence the waiting comparison.
        QTRY_COMPARE(env.app->shown()->live.size(), 7);
        checkOnPlaylistOnly(*env.app);
        // The recently played channel shows the name it was given after it was played.
        QCOMPARE(env.app->recents().first().name(), QStringLiteral("Sports HQ"));

        env.restart();
        env.settle();
        checkOnPlaylistOnly(*env.app);
        QCOMPARE(env.app->recents().first().name(), QStringLiteral("Sports HQ"));

        // The panel becomes the active source, the playlist is added to it: everything stays on the playlist.
        test::await(env.app->setExtraSource(kM3u, true));
        test::await(env.app->activate(sources.panel()));
        env.settle();
        QCOMPARE(env.app->currentName(), kPanel);
        checkOnPlaylistOnly(*env.app);
        // Exported while the panel is active and imported below while the playlist is, so keys
        // that leaned on the active source would land on the wrong one.
        backup = env.app->exportData();
    }

    // The backup restores into a fresh installation with both sources.
    test::ScopedAppRoot other;
    Env fresh(other.path() + "/prefs.sqlite");
    test::await(fresh.app->addSource(sources.panel()));
    test::await(fresh.app->addSource(sources.m3u()));
    test::await(fresh.app->setExtraSource(kPanel, true));
    fresh.settle();
    test::await(fresh.app->importData(backup));
    QTRY_COMPARE(fresh.app->shown()->live.size(), 7);
    checkOnPlaylistOnly(*fresh.app);
}

void TestAppStateOwnedKeys::dataStoredBeforeSourcesInKeys()
{
    test::ScopedAppRoot root;
    Sources sources;
    const QString path = root.path() + "/prefs.sqlite";
    // The stored file has keys without a source. It is copied so that the conversion writes to
    // this run's folder and not to the test data.
    QVERIFY(QFile::copy(QStringLiteral(VELMORA_TEST_DATA "/keys_without_source/prefs.sqlite"), path));
    // QFile::copy carries the permissions over, so a read-only original would give a database that
    // cannot be written.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    {
        // The block closes this connection before the application opens the same file. The two
        // checks are preconditions: the playlist is active, so it will own the bare keys, and no
        // marker says that they were converted already.
        SqlitePrefs prefs(path);
        QCOMPARE(prefs.getString("active"), kM3u);
        QVERIFY(!prefs.contains(OwnedKeys::markerKey));
        prefs.setStringList("sources", sources.stored());
    }

    Env env(path);
    env.settle();
    QCOMPARE(env.app->currentName(), kM3u);
    QTRY_COMPARE(env.app->shown()->live.size(), 7);
    checkOnPlaylistOnly(*env.app);
    const QString film = key("movie", kM3u, 4);
    QCOMPARE(env.app->durations().keys(), QStringList{film});
    QCOMPARE(env.app->introWindows().keys(), QStringList{film});
    QCOMPARE(env.app->deckSkips().keys(), QStringList{film});
    // The conversion must keep the order of the recently played list, not just its members.
    QCOMPARE(keysOf(env.app->recents()), QStringList({film, key("live", kM3u, 2)}));
    QCOMPARE(env.settings->lastLive(), key("live", kM3u, 0));
    // The marker records that the conversion was done, which is what a later start has to go by.
    QCOMPARE(env.prefs->getInt(OwnedKeys::markerKey), OwnedKeys::version);

    // Converted once: a start later reads the same, and so does the panel as the active source.
    env.restart();
    env.settle();
    checkOnPlaylistOnly(*env.app);
    QCOMPARE(env.settings->lastLive(), key("live", kM3u, 0));
    // After a switch, a second conversion would hand bare keys to the panel; the playlist keeping
    // everything shows that none were left.
    test::await(env.app->setExtraSource(kM3u, true));
    test::await(env.app->activate(sources.panel()));
    env.settle();
    checkOnPlaylistOnly(*env.app);
}

void TestAppStateOwnedKeys::backupWrittenBeforeSourcesInKeys()
{
    test::ScopedAppRoot root;
    Sources sources;
    const Json backup = readJsonFile(QStringLiteral(VELMORA_TEST_DATA "/keys_without_source/backup.json"));
    QVERIFY(backup.is_object());

    Env env(root.path() + "/prefs.sqlite");
    test::await(env.app->addSource(sources.panel()));
    test::await(env.app->addSource(sources.m3u()));
    test::await(env.app->setExtraSource(kPanel, true));
    env.settle();
    QCOMPARE(env.app->currentName(), kM3u);
    // The import itself has to convert the keys, as this application was started with an empty
    // store.
    test::await(env.app->importData(withSources(backup, sources)));
    QTRY_COMPARE(env.app->shown()->live.size(), 7);
    checkOnPlaylistOnly(*env.app);
    QCOMPARE(keysOf(env.app->recents()), QStringList({key("movie", kM3u, 4), key("live", kM3u, 2)}));

    env.restart();
    env.settle();
    checkOnPlaylistOnly(*env.app);
}

void TestAppStateOwnedKeys::mergedChannelKeepsWhatWasDoneOnIt()
{
    test::ScopedAppRoot root;
    Sources sources;
    Env env(root.path() + "/prefs.sqlite", true);
    test::await(env.app->addSource(sources.panel()));
    test::await(env.app->addSource(sources.m3u()));
    test::await(env.app->setExtraSource(kPanel, true));
    env.settle();
    // Three names stand in both playlists: each is shown once, as the active source's copy.
    QList<MediaItem> live = env.app->shown()->live;
    // The 8 channels of both playlists less the 3 duplicates make 5.
    QCOMPARE(live.size(), 5);
    const MediaItem news = *findItem(live, key("live", kM3u, 1));
    // The panel's id 0 and the playlist's id 1 are the same channel, so duplicates are not paired
    // by id.
    QCOMPARE(keysOf(env.app->alternatesFor(news)), QStringList{key("live", kPanel, 0)});
    env.app->toggleFavorite(news);
    env.app->renameChannel(*findItem(live, key("live", kM3u, 0)), "Sports HQ");

    QTRY_VERIFY(findItem(env.app->shown()->live, key("live", kM3u, 0))->name() == QStringLiteral("Sports HQ"));
    live = env.app->shown()->live;
    QVERIFY(env.app->isFavorite(*findItem(live, key("live", kM3u, 1))));
    // The panel's channel with the same id as the favourite is another channel: untouched.
    const MediaItem* classics = findItem(live, key("live", kPanel, 1));
    QVERIFY(classics);
    QCOMPARE(classics->name(), QStringLiteral("Movie Classics"));
    QVERIFY(!env.app->isFavorite(*classics));
    QCOMPARE(env.app->favoriteKeys(), QStringList{key("live", kM3u, 1)});
    // The rename is the one edit; a favourite does not count as one, and the panel's copy got
    // none.
    QCOMPARE(env.app->channelEdits().editCount(), 1);

    // With merging off, the copy the user acted on carries the entries, the other copy none.
    env.settings->set(QStringLiteral("mergeDuplicates"), Json(false));
    QTRY_COMPARE(env.app->shown()->live.size(), 8);
    live = env.app->shown()->live;
    // The panel's copy of the renamed channel keeps its own name: the edit was stored for the
    // playlist's copy alone and did not spread to its duplicate.
    QCOMPARE(findItem(live, key("live", kPanel, 2))->name(), QStringLiteral("Sport Arena"));
    QVERIFY(!env.app->isFavorite(*findItem(live, key("live", kPanel, 0))));
    QVERIFY(env.app->isFavorite(*findItem(live, key("live", kM3u, 1))));
}

QTEST_GUILESS_MAIN(TestAppStateOwnedKeys)
#include "tst_app_state_owned_keys.moc"
