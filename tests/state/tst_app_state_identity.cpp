// What the user made on a playlist's channels stays on those channels while the provider reorders, adds and
// drops entries; it stays with its source through a rename and leaves with it on removal; and stored data,
// backups and synced values written while entries were known by their position are read onto the right ones.
#include "platform/json.h"
#include "platform/sqlite_prefs.h"
#include "services/provider/m3u_parser.h"
#include "state/app_state.h"
#include "state/settings_state.h"
#include "support/app_env.h"
#include "support/loopback_server.h"
#include "support/personal_marks.h"
#include "support/test_support.h"

#include <QFile>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const QString kFixtures = QStringLiteral(VELMORA_TEST_DATA "/stored_by_position");

// The fixture's playlist with one more channel in its middle.
QByteArray withWeather()
{
    QByteArray list = fileBytes(kFixtures + "/a.m3u");
    const QByteArray weather = "#EXTINF:-1 group-title=\"A tv\",Weather\nhttp://streams.invalid/A/weather.ts\n";
    return list.insert(list.indexOf("#EXTINF:-1 group-title=\"A tv\",Dead Channel"), weather);
}

// The same channels after the provider's next change: one added at the top, Weather gone, the rest in
// another order, the guide-id-less channel's address with a new token.
QByteArray reordered()
{
    return "#EXTM3U\n"
           "#EXTINF:-1 tvg-id=\"new.a\" group-title=\"A tv\",Brand New\nhttp://streams.invalid/A/new.ts\n"
           "#EXTINF:-1 group-title=\"Films\",A second film\nhttp://streams.invalid/movie/A2.mp4\n"
           "#EXTINF:-1 tvg-id=\"kids.a\" group-title=\"A tv\",Kids Planet HD\nhttp://streams.invalid/A/kids-hd.ts\n"
           "#EXTINF:-1 group-title=\"A tv\",Dead Channel\nhttp://streams.invalid/A/dead.ts\n"
           "#EXTINF:-1 tvg-id=\"news.a\" group-title=\"A tv\",News One\nhttp://streams.invalid/A/news.ts?token=2\n"
           "#EXTINF:-1 tvg-id=\"sport.a\" group-title=\"A tv\",Sport Arena\nhttp://streams.invalid/A/sport-2.ts\n"
           "#EXTINF:-1 tvg-id=\"kids.a\" group-title=\"A tv\",Kids Planet\nhttp://streams.invalid/A/kids.ts\n"
           "#EXTINF:-1 group-title=\"Films\",A film\nhttp://streams.invalid/movie/A.mp4\n";
}

QStringList ids(const Catalog& c)
{
    QStringList out;
    for (const MediaItem& item : c.all())
        out << item.name() + u'=' + item.id();
    out.sort();
    return out;
}

}  // namespace

class TestAppStateIdentity : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void entryIds_data();
    void entryIds();
    void everyEntryFollowsItsChannel();
    void storedByPositionIsRead();
    void backupByPositionIsRead();
    void renamedSourceKeepsEverything();
    void newSourceOfARemovedOnesNameStartsEmpty();
    void nameInUseIsNeverReplaced();
    void listsShowAndClearTheSourcesShown();
    void favouriteOnAMergedCopy();
    void backupOfASourceSavedUnderAnotherName();
};

// An entry's id outlives its position; entries that nothing tells apart are numbered in list order.
void TestAppStateIdentity::entryIds_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QStringList>("same");  // names whose id is the same in both lists
    const QByteArray a = "#EXTINF:-1 tvg-id=\"a\",A\nhttp://h/a.ts?t=1\n";
    const QByteArray b = "#EXTINF:-1,B\nhttp://h/b.ts\n";
    const QByteArray c = "#EXTINF:-1 group-title=\"G\",C\n?only-a-query\n";
    const QByteArray d1 = "#EXTINF:-1 tvg-id=\"d\",D SD\nhttp://h/d-sd.ts\n";
    const QByteArray d2 = "#EXTINF:-1 tvg-id=\"d\",D HD\nhttp://h/d-hd.ts\n";
    const QByteArray f = "#EXTINF:-1,F\nhttp://h/f.mp4\n";
    QTest::newRow("reordered") << "#EXTM3U\n" + a + b + c + d1 + d2 + f << "#EXTM3U\n" + f + d2 + c + b + a + d1
                               << QStringList{"A", "B", "C", "D SD", "D HD", "F"};
    QTest::newRow("inserted and removed") << "#EXTM3U\n" + a + b + d1 + d2 + f
                                          << "#EXTM3U\n" + c + a + d2 + "#EXTINF:-1,B2\nhttp://h/b2.ts\n" + f + d1
                                          << QStringList{"A", "D SD", "D HD", "F"};
    QTest::newRow("new token in the query") << "#EXTM3U\n" + a + b << "#EXTM3U\n#EXTINF:-1 tvg-id=\"a\",A\nhttp://h/a.ts?t=2\n" + b
                                            << QStringList{"A", "B"};
}

void TestAppStateIdentity::entryIds()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(QStringList, same);
    const Catalog one = parseM3u(before, QStringLiteral("S"));
    const Catalog two = parseM3u(after, QStringLiteral("S"));
    for (const QString& name : same) {
        const auto idIn = [&name](const Catalog& c) {
            for (const MediaItem& item : c.all())
                if (item.name() == name)
                    return item.key();
            return QString();
        };
        QVERIFY2(!idIn(one).isEmpty(), qPrintable(name));
        QCOMPARE(idIn(two), idIn(one));
    }
    // Every key is unique within a list, true duplicates included.
    const Catalog dup = parseM3u("#EXTM3U\n#EXTINF:-1,X\nhttp://h/x.ts\n#EXTINF:-1,X\nhttp://h/x.ts\n"
                                 "#EXTINF:-1,X\nhttp://h/x.ts?b\n");
    QSet<QString> keys;
    for (const MediaItem& item : dup.all())
        keys.insert(item.key());
    QCOMPARE(keys.size(), 3);
    QCOMPARE(ids(parseM3u(before)), ids(parseM3u(before)));
}

void TestAppStateIdentity::everyEntryFollowsItsChannel()
{
    ScopedAppRoot root;
    LoopbackServer a, b;
    a.serve("/a.m3u", LoopbackResponse::text(withWeather()));
    b.serve("/b.m3u", LoopbackResponse::text(fileBytes(kFixtures + "/b.m3u")));
    const Source list{kMarked, SourceType::m3u, a.url("/a.m3u").toString(), {}, {}};
    const Source other{kOther, SourceType::m3u, b.url("/b.m3u").toString(), {}, {}};
    AppEnv env(root.path() + "/prefs.sqlite");
    test::await(env.app->addSource(other));
    test::await(env.app->addSource(list));
    test::await(env.app->setExtraSource(kOther, true));
    env.settle();
    makeMarks(env);
    checkMarks(env);

    a.serve("/a.m3u", LoopbackResponse::text(reordered()));
    test::await(env.app->activate(list));
    env.settle();
    QVERIFY(findNamed(env.app->catalog()->live, kMarked, "Brand New"));
    QVERIFY(!findNamed(env.app->catalog()->live, kMarked, "Weather"));
    checkMarks(env);
    env.restart();
    env.settle();
    checkMarks(env);
}

// Preferences written while entries were known by their position are converted the first time the playlist
// loads against them, once.
void TestAppStateIdentity::storedByPositionIsRead()
{
    ScopedAppRoot root;
    LoopbackServer a, b;
    a.serve("/a.m3u", LoopbackResponse::text(fileBytes(kFixtures + "/a.m3u")));
    b.serve("/b.m3u", LoopbackResponse::text(fileBytes(kFixtures + "/b.m3u")));
    const Source list{kMarked, SourceType::m3u, a.url("/a.m3u").toString(), {}, {}};
    const Source other{kOther, SourceType::m3u, b.url("/b.m3u").toString(), {}, {}};
    const QString path = root.path() + "/prefs.sqlite";
    QVERIFY(QFile::copy(kFixtures + "/prefs.sqlite", path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    {
        SqlitePrefs prefs(path);
        prefs.setStringList("sources", {toJsonText(other.toJson()), toJsonText(list.toJson())});
    }
    AppEnv env(path);
    env.settle();
    QCOMPARE(env.app->currentName(), kMarked);
    checkMarks(env);
    QCOMPARE(env.prefs->getStringList("favorites")->filter(QStringLiteral("live:M3U list:1")), QStringList());

    // Later lists in another order find the same.
    a.serve("/a.m3u", LoopbackResponse::text(reordered()));
    test::await(env.app->activate(list));
    env.settle();
    checkMarks(env);
    env.restart();
    env.settle();
    checkMarks(env);
}

void TestAppStateIdentity::backupByPositionIsRead()
{
    ScopedAppRoot root;
    LoopbackServer a, b;
    a.serve("/a.m3u", LoopbackResponse::text(fileBytes(kFixtures + "/a.m3u")));
    b.serve("/b.m3u", LoopbackResponse::text(fileBytes(kFixtures + "/b.m3u")));
    const Source list{kMarked, SourceType::m3u, a.url("/a.m3u").toString(), {}, {}};
    const Source other{kOther, SourceType::m3u, b.url("/b.m3u").toString(), {}, {}};
    Json backup = *parseJson(fileBytes(kFixtures + "/backup.json"));
    backup["sources"] = Json::array({other.toJson(), list.toJson()});

    AppEnv env(root.path() + "/prefs.sqlite");
    test::await(env.app->addSource(other));
    test::await(env.app->addSource(list));
    test::await(env.app->setExtraSource(kOther, true));
    env.settle();
    test::await(env.app->importData(backup));
    // A backup holds no intro windows, deck skips, last channel or dead marks.
    checkMarks(env, Marks::inBackup);
    a.serve("/a.m3u", LoopbackResponse::text(reordered()));
    test::await(env.app->activate(list));
    env.settle();
    checkMarks(env, Marks::inBackup);
}

namespace {

// The marked playlist and another one, saved and loaded, with every kind of entry made on the first.
struct Marked {
    LoopbackServer a, b;
    Source list, other;
    ScopedAppRoot root;
    std::unique_ptr<AppEnv> env;
    Marked()
    {
        a.serve("/a.m3u", LoopbackResponse::text(fileBytes(kFixtures + "/a.m3u")));
        b.serve("/b.m3u", LoopbackResponse::text(fileBytes(kFixtures + "/b.m3u")));
        list = Source{kMarked, SourceType::m3u, a.url("/a.m3u").toString(), {}, {}};
        other = Source{kOther, SourceType::m3u, b.url("/b.m3u").toString(), {}, {}};
        env = std::make_unique<AppEnv>(root.path() + "/prefs.sqlite");
        test::await(env->app->addSource(other));
        test::await(env->app->addSource(list));
        test::await(env->app->setExtraSource(kOther, true));
        env->settle();
        makeMarks(*env);
    }
};

// Whether any stored personal entry names the source.
bool anyStoredFor(Prefs& prefs, const QString& source)
{
    for (const QString& key : prefs.keys()) {
        if (key == u"sources" || key == u"active" || key == u"extraSources" || key.startsWith(u"sync"))
            continue;
        const auto value = prefs.value(key);
        const QString* text = value ? std::get_if<QString>(&*value) : nullptr;
        const QStringList* list = value ? std::get_if<QStringList>(&*value) : nullptr;
        const QString all = text ? *text : list ? list->join(u'\n') : QString();
        if (all.contains(u':' + source + u':') || all.contains(u'"' + source + u'"'))
            return true;
    }
    return false;
}

}  // namespace

void TestAppStateIdentity::renamedSourceKeepsEverything()
{
    Marked m;
    AppEnv& env = *m.env;
    QVERIFY(test::await(env.app->renameSource(m.list, "Renamed")));
    env.settle();
    QCOMPARE(env.app->currentName(), QStringLiteral("Renamed"));
    QVERIFY(!anyStoredFor(*env.prefs, kMarked));
    // The marks are looked for under the source's name: the same name again brings the same entries back.
    QVERIFY(test::await(env.app->renameSource(env.app->sources().last(), kMarked)));
    env.settle();
    checkMarks(env);
    // A name another source has is refused.
    QVERIFY(!test::await(env.app->renameSource(env.app->sources().last(), kOther)));
    checkMarks(env);
}

void TestAppStateIdentity::newSourceOfARemovedOnesNameStartsEmpty()
{
    Marked m;
    AppEnv& env = *m.env;
    test::await(env.app->removeSource(m.list));
    QVERIFY(!anyStoredFor(*env.prefs, kMarked));
    // An unrelated playlist under the same name.
    LoopbackServer c;
    c.serve("/c.m3u", LoopbackResponse::text(fileBytes(kFixtures + "/a.m3u")));
    test::await(env.app->addSource(Source{kMarked, SourceType::m3u, c.url("/c.m3u").toString(), {}, {}}));
    env.settle();
    QVERIFY(!markedKey(*env.app, "News One").isEmpty());
    QVERIFY(env.app->favoriteKeys().isEmpty());
    QVERIFY(env.app->channelEdits().isEmpty());
    QVERIFY(env.app->collections().keys().isEmpty() || env.app->collections().find("Friday")->isEmpty());
    QVERIFY(env.app->reminders().isEmpty());
    QVERIFY(env.app->positions().keys().isEmpty());
    QVERIFY(env.app->watched().keys().isEmpty());
    QVERIFY(env.app->introWindows().keys().isEmpty());
    QVERIFY(env.app->deadKeys().isEmpty());
    QVERIFY(env.settings->lastLive().isEmpty());
    env.restart();
    env.settle();
    QVERIFY(env.app->favoriteKeys().isEmpty());
    QVERIFY(env.app->channelEdits().isEmpty());
}

void TestAppStateIdentity::nameInUseIsNeverReplaced()
{
    Marked m;
    AppEnv& env = *m.env;
    LoopbackServer c;
    c.serve("/c.m3u", LoopbackResponse::text(fileBytes(kFixtures + "/b.m3u")));
    const Source another{kMarked, SourceType::m3u, c.url("/c.m3u").toString(), {}, {}};
    QVERIFY(env.app->sourceNameTaken(another));
    test::await(env.app->addSource(another));
    env.settle();
    QCOMPARE(env.app->sources().size(), 3);
    QCOMPARE(env.app->sources().last().name, kMarked + " (2)");
    QCOMPARE(env.app->sources().last().url, another.url);
    // The same source given again stays one.
    QVERIFY(!env.app->sourceNameTaken(m.list));
    test::await(env.app->activate(m.list));
    env.settle();
    checkMarks(env);
}

// The Data page counts and clears the current source's entries; Continue watching lists the sources shown,
// under the names shown; the edited channels and their "Undo all" are those of the sources shown.
void TestAppStateIdentity::listsShowAndClearTheSourcesShown()
{
    Marked m;
    AppEnv& env = *m.env;
    AppState& app = *env.app;
    const QString sport = markedKey(app, "Sport Arena");
    // Played while renamed, shown under its name again once the rename is undone.
    app.markWatched(*findNamed(app.shown()->live, kMarked, "Sports HQ"));
    QCOMPARE(app.recents().first().name(), QStringLiteral("Sports HQ"));
    app.resetChannel(sport);
    QTRY_COMPARE(app.recents().first().name(), QStringLiteral("Sport Arena"));
    app.renameChannel(*findNamed(app.catalog()->live, kMarked, "Sport Arena"), "Sports HQ");

    const MediaItem otherNews = *findNamed(app.catalog()->live, kOther, "News One");
    app.toggleFavorite(otherNews);
    QCOMPARE(app.currentSourceCount(AppState::PersonalList::favorites), 2);
    QCOMPARE(app.currentSourceCount(AppState::PersonalList::positions), 1);

    // The other source alone: none of the marked source's entries listed, cleared or undone.
    test::await(app.setExtraSource(kMarked, false));
    test::await(app.activate(m.other));
    env.settle();
    QCOMPARE(app.currentName(), kOther);
    QVERIFY(app.recents().isEmpty());
    QCOMPARE(app.currentSourceCount(AppState::PersonalList::favorites), 1);
    QCOMPARE(app.currentSourceCount(AppState::PersonalList::positions), 0);
    QCOMPARE(app.currentSourceCount(AppState::PersonalList::recents), 0);
    QVERIFY(!app.ofShownSource(sport));
    app.pinChannel(otherNews);
    app.resetAllChannelEdits();
    QVERIFY(app.channelEdits().pins().size() == 2 && !app.isPinned(otherNews.key()));
    app.clearFavorites();
    app.clearPositions();
    app.clearRecents();
    test::await(app.activate(m.list));
    env.settle();
    checkMarks(env);
}

// A favourite made on a copy that merging hid under another channel shows on that channel, in My List, and
// one press empties it.
void TestAppStateIdentity::favouriteOnAMergedCopy()
{
    Marked m;
    AppEnv& env = *m.env;
    AppState& app = *env.app;
    const QString news = markedKey(app, "News One");
    app.toggleFavoriteKey(news);
    QVERIFY(!app.isFavoriteKey(news));
    const QString otherNews = findNamed(app.catalog()->live, kOther, "News One")->key();
    app.toggleFavoriteKey(otherNews);
    env.settings->set(QStringLiteral("mergeDuplicates"), Json(true));
    QTRY_VERIFY(!findNamed(app.shown()->live, kOther, "News One"));
    QVERIFY(app.isFavoriteKey(news));
    QStringList listed;
    for (const MediaItem& item : app.favoriteItems())
        listed << item.key();
    QVERIFY(listed.contains(news));
    app.toggleFavoriteKey(news);
    QVERIFY(!app.isFavoriteKey(news));
    QVERIFY(!app.favoriteKeys().contains(otherNews));
}

// A backup written where the playlist was saved under another name lands on the source saved here.
void TestAppStateIdentity::backupOfASourceSavedUnderAnotherName()
{
    ScopedAppRoot root;
    LoopbackServer a, b;
    a.serve("/a.m3u", LoopbackResponse::text(fileBytes(kFixtures + "/a.m3u")));
    b.serve("/b.m3u", LoopbackResponse::text(fileBytes(kFixtures + "/b.m3u")));
    const Source list{kMarked, SourceType::m3u, a.url("/a.m3u").toString(), {}, {}};
    const Source here{"Home list", SourceType::m3u, a.url("/a.m3u").toString(), {}, {}};
    Json backup = *parseJson(fileBytes(kFixtures + "/backup.json"));
    backup["sources"] = Json::array({list.toJson()});

    AppEnv env(root.path() + "/prefs.sqlite");
    test::await(env.app->addSource(here));
    env.settle();
    test::await(env.app->importData(backup));
    QCOMPARE(env.app->sources().size(), 1);
    QCOMPARE(env.app->favoriteKeys().size(), 2);
    for (const QString& key : env.app->favoriteKeys())
        QVERIFY2(AppState::keyOfSource(key, "Home list"), qPrintable(key));
    QVERIFY(findNamed(env.app->catalog()->live, "Home list", "News One"));
    QCOMPARE(env.app->favoriteKeys().first(), findNamed(env.app->catalog()->live, "Home list", "News One")->key());
}

QTEST_GUILESS_MAIN(TestAppStateIdentity)
#include "tst_app_state_identity.moc"
