#include "platform/json.h"
#include "platform/model_builder.h"
#include "platform/secret_store.h"
#include "support/memory_secret_store.h"
#include "platform/sqlite_prefs.h"
#include "state/app_state.h"
#include "state/profiles_state.h"
#include "state/settings_state.h"
#include "support/job_threads.h"
#include "support/test_support.h"
#include "support/tmdb_fake_server.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <QThreadPool>
#include <QtTest>

#include <memory>
#include <vector>

using namespace velmora;
using namespace std::chrono_literals;
using test::TmdbFakeServer;

namespace velmora {

// Puts a catalogue in place as an activation would, without a provider.
class AppStateTestAccess {
public:
    static void setCatalog(AppState& app, CatalogPtr catalog)
    {
        app.m_catalog = std::move(catalog);
        Q_EMIT app.changed();
    }
};

}  // namespace velmora

namespace {

const QString kKey = QStringLiteral("tmdb-test-key");

MediaItem item(MediaKind kind, const QString& id, const QString& name, const QString& cat,
               std::optional<QString> poster = std::nullopt, std::optional<QString> rating = std::nullopt)
{
    MediaItem::Fields f;
    f.id = id;
    f.name = name;
    f.kind = kind;
    f.cat = cat;
    f.poster = std::move(poster);
    f.rating = std::move(rating);
    f.url = QStringLiteral("http://streams.invalid/") + id;
    return MediaItem(std::move(f));
}
MediaItem film(const QString& id, const QString& name = {}, const QString& cat = QStringLiteral("f1"))
{
    return item(MediaKind::movie, id, name.isEmpty() ? u"Film " + id : name, cat);
}
MediaItem channel(const QString& id, const QString& name, const QString& cat = QStringLiteral("l1"))
{
    return item(MediaKind::live, id, name, cat);
}

QStringList keysOf(const QList<MediaItem>& items)
{
    QStringList out;
    for (const MediaItem& i : items)
        out << i.key();
    return out;
}

// Live news in two copies, a kids' channel, films in two categories (one of them anime), a series.
CatalogPtr library()
{
    auto c = std::make_shared<Catalog>();
    c->liveCategories = {{"l1", "FR: News"}, {"l2", "Kids"}};
    c->movieCategories = {{"f1", "Drama"}, {"f2", "Anime Movies"}};
    c->seriesCategories = {{"s1", "Drama"}};
    c->live = {channel("1", "News HD"), channel("2", "News SD"), channel("3", "Toons", "l2"),
               channel("4", "Info", "l1")};
    c->movies = {item(MediaKind::movie, "10", "Quiet Harbour", "f1", std::nullopt, "7.5"),
                 item(MediaKind::movie, "11", "Paper Lanterns", "f1", std::nullopt, "8.0"),
                 item(MediaKind::movie, "12", "Spirit Road", "f2", std::nullopt, "9.0")};
    c->series = {item(MediaKind::series, "20", "Harbour Tales", "s1")};
    return c;
}

class Env {
public:
    Env() { start(); }
    ~Env()
    {
        stop();
        QThreadPool::globalInstance()->waitForDone();
    }
    void start()
    {
        prefs = std::make_unique<SqlitePrefs>(root.path() + "/prefs.sqlite");
        settings = std::make_unique<SettingsState>(*prefs, secrets);
        test::await(settings->init());
        profiles = std::make_unique<ProfilesState>(*prefs);
        test::await(profiles->init());
        settings->bindProfiles(*profiles);
        app = std::make_unique<AppState>(*prefs, secrets);
        app->bindSettings(*settings);
        app->bindProfiles(*profiles);
        test::await(app->init());
    }
    void stop()
    {
        QThreadPool::globalInstance()->waitForDone();
        app.reset();
        profiles.reset();
        settings.reset();
        prefs.reset();
    }
    void restart()
    {
        stop();
        start();
    }
    void setCatalog(CatalogPtr c) { AppStateTestAccess::setCatalog(*app, std::move(c)); }
    void useTmdb(const TmdbFakeServer& server, const QString& key = kKey)
    {
        settings->set("tmdbKey", Json(key.toStdString()));
        app->setTmdbHosts(server.base(), server.base());
    }
    QStringList posterKeys() const
    {
        QStringList out;
        const auto j = parseJson(prefs->getString("posterCache").value_or(QString()));
        if (j && j->is_object())
            for (auto it = j->begin(); it != j->end(); ++it)
                out << QString::fromStdString(it.key());
        return out;
    }

    test::ScopedAppRoot root;
    MemorySecretStore secrets;
    std::unique_ptr<SqlitePrefs> prefs;
    std::unique_ptr<SettingsState> settings;
    std::unique_ptr<ProfilesState> profiles;
    std::unique_ptr<AppState> app;
};

QByteArray posterAnswer(const QString& path)
{
    return QByteArray(R"({"results":[{"id":1,"poster_path":")") + path.toUtf8() + QByteArray(R"("}]})");
}

}  // namespace

class TestAppStateViews : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void shownIsKeptUntilAnInputChanges();
    void shownAppliesEditsAndProfile();
    void mergedCopiesCountAsFavourites();
    void categoryNamesAndLanguages();
    void channelFilter();
    void vodFilter();
    void animeAndCompanionTabs_data();
    void animeAndCompanionTabs();
    void viewsWithoutSettings();
    void recommendationRow();
    void recommendationFollowsRebuilds();
    void largeCataloguesRowComesFromAWorker();
    void noPosterLookup_data();
    void noPosterLookup();
    void atMostThreePosterLookupsAtOnce();
    void failedLookupIsNotRepeatedThisRun();
    void posterCacheKeepsTheLatest4000AcrossARestart();
};

void TestAppStateViews::shownIsKeptUntilAnInputChanges()
{
    Env env;
    const CatalogPtr combined = library();
    env.setCatalog(combined);

    // Nothing changed: the very same objects come back.
    const CatalogPtr first = env.app->shown();
    QVERIFY(first != combined);  // duplicate channels are merged by default
    QCOMPARE(env.app->shown(), first);
    const SearchIndex index = env.app->searchIndex();
    QCOMPARE(&env.app->searchIndex().item(0), &index.item(0));

    // A changed revision (a pin) builds a new view, which is then kept in turn.
    env.app->pinChannel(env.app->shown()->live.last());
    const CatalogPtr second = env.app->shown();
    QVERIFY(second != first);
    QCOMPARE(env.app->shown(), second);
    QCOMPARE(second->live.first().name(), QStringLiteral("Info"));
    QVERIFY(&env.app->searchIndex().item(0) != &index.item(0));

    // Hiding dead streams changes nothing while the source has no dead-stream marks.
    env.settings->set("hideDead", Json(true));
    QCOMPARE(env.app->shown(), second);

    // A setting that changes the view, and another catalogue object, build new ones.
    env.settings->set("sortAz", Json(true));
    const CatalogPtr third = env.app->shown();
    QVERIFY(third != second);
    env.setCatalog(library());
    QVERIFY(env.app->shown() != third);

    // With nothing to do the combined catalogue itself is shown.
    env.settings->set("sortAz", Json(false));
    env.settings->set("mergeDuplicates", Json(false));
    env.app->resetAllChannelEdits();
    env.setCatalog(combined);
    QCOMPARE(env.app->shown(), combined);
}

void TestAppStateViews::shownAppliesEditsAndProfile()
{
    Env env;
    env.setCatalog(library());
    const MediaItem info = env.app->shown()->live.last();
    env.app->renameChannel(info, "Infos 24");
    QCOMPARE(env.app->byKey(info.key())->name(), QStringLiteral("Infos 24"));
    env.app->hideChannel(info);
    QVERIFY(!env.app->byKey(info.key()));

    // A kids' profile sees the children's categories only.
    const Profile kid = env.profiles->add("Kid", true);
    env.profiles->select(kid.id);
    QCOMPARE(keysOf(env.app->shown()->live), QStringList{"live:3"});
    // Its own channel edits: the other profile's hidden channel is not hidden here.
    QVERIFY(env.app->channelEdits().isEmpty());
    env.profiles->select("main");
    QCOMPARE(env.app->shown()->live.size(), 2);
}

void TestAppStateViews::mergedCopiesCountAsFavourites()
{
    Env env;
    env.setCatalog(library());
    const QList<MediaItem> live = env.app->shown()->live;
    QCOMPARE(keysOf(live), QStringList({"live:1", "live:3", "live:4"}));
    QCOMPARE(keysOf(env.app->alternatesFor(live.first())), QStringList{"live:2"});
    QVERIFY(env.app->alternatesFor(live[1]).isEmpty());

    // The merged copy was the favourite: the kept one shows as a favourite too.
    env.app->toggleFavorite(channel("2", "News SD"));
    QVERIFY(env.app->isFavorite(live.first()));
    QVERIFY(env.app->isFavoriteKey("live:1"));
    QVERIFY(!env.app->isFavorite(live[2]));
    // My List shows the channel the copy was merged into.
    QCOMPARE(keysOf(env.app->favoriteItems()), QStringList{"live:1"});

    env.settings->set("mergeDuplicates", Json(false));
    QVERIFY(!env.app->isFavorite(env.app->shown()->live.first()));
    QCOMPARE(keysOf(env.app->favoriteItems()), QStringList{"live:2"});
}

void TestAppStateViews::categoryNamesAndLanguages()
{
    Env env;
    env.setCatalog(library());
    const CatalogPtr shown = env.app->shown();
    QCOMPARE(env.app->liveCategoryName(shown->live.first()), QStringLiteral("FR: News"));
    QCOMPARE(env.app->vodCategoryName(shown->movies.first()), QStringLiteral("Drama"));
    QCOMPARE(env.app->vodCategoryName(shown->series.first()), QStringLiteral("Drama"));
    QCOMPARE(env.app->vodCategoryName(film("x", "X", "nope")), QString());
    QCOMPARE(env.app->liveCategoryName(channel("x", "X", "nope")), QString());

    const QList<LanguageCount> live = env.app->languagesFor("live");
    QCOMPARE(live.size(), 1);
    QCOMPARE(live.first().language->code, QStringLiteral("fr"));
    QCOMPARE(live.first().count, 2);
    QVERIFY(env.app->languagesFor("movie").isEmpty());
}

void TestAppStateViews::channelFilter()
{
    Env env;
    env.setCatalog(library());
    const QList<MediaItem> live = env.app->shown()->live;
    QSignalSpy spy(env.app.get(), &AppState::changed);
    env.app->setChannelFilter(ChannelFilter());
    QCOMPARE(spy.size(), 0);
    QVERIFY(env.app->filterChannels(live).isSharedWith(live));

    const ChannelFilter favourites = ChannelFilter().copyWith([](ChannelFilter& f) { f.favoritesOnly = true; });
    env.app->setChannelFilter(favourites);
    QCOMPARE(spy.size(), 1);
    env.app->setChannelFilter(favourites);
    QCOMPARE(spy.size(), 1);
    QVERIFY(env.app->filterChannels(live).isEmpty());
    env.app->toggleFavorite(channel("2", "News SD"));  // a merged copy counts
    QCOMPARE(keysOf(env.app->filterChannels(live)), QStringList{"live:1"});

    env.app->setChannelFilter(ChannelFilter().copyWith([](ChannelFilter& f) { f.text = "toons"; }));
    QCOMPARE(keysOf(env.app->filterChannels(live)), QStringList{"live:3"});
    // Nothing has a guide here.
    env.app->setChannelFilter(ChannelFilter().copyWith([](ChannelFilter& f) { f.guideOnly = true; }));
    QVERIFY(env.app->filterChannels(live).isEmpty());
}

void TestAppStateViews::vodFilter()
{
    Env env;
    env.setCatalog(library());
    const QList<MediaItem> films = env.app->shown()->movies;
    QSignalSpy spy(env.app.get(), &AppState::changed);

    // The default filter gives the very list.
    QVERIFY(env.app->filterVod("movie", films).isSharedWith(films));

    const VodFilter rated = VodFilter().copyWith([](VodFilter& f) { f.minRating = 7.8; });
    env.app->setVodFilter("movie", rated);
    QCOMPARE(spy.size(), 1);
    env.app->setVodFilter("movie", rated);
    QCOMPARE(spy.size(), 1);
    QCOMPARE(env.app->vodFilter("movie"), rated);
    QCOMPARE(env.app->vodFilter("series"), VodFilter());
    const QList<MediaItem> first = env.app->filterVod("movie", films);
    QCOMPARE(keysOf(first), QStringList({"movie:11", "movie:12"}));
    // Same list, equal filter: the result kept from last time.
    QVERIFY(env.app->filterVod("movie", films).isSharedWith(first));
    const QList<MediaItem> copy(films.begin(), films.end());
    QVERIFY(!env.app->filterVod("movie", copy).isSharedWith(first));

    // A personal filter follows the favourites although the list is the same.
    const VodFilter mine = VodFilter().copyWith([](VodFilter& f) { f.favoritesOnly = true; });
    env.app->setVodFilter("movie", mine);
    QVERIFY(env.app->filterVod("movie", films).isEmpty());
    env.app->toggleFavorite(films.first());
    QCOMPARE(keysOf(env.app->filterVod("movie", films)), QStringList{"movie:10"});
    const VodFilter unwatched = VodFilter().copyWith([](VodFilter& f) { f.unwatchedOnly = true; });
    env.app->setVodFilter("movie", unwatched);
    env.app->markWatched(films[1]);
    QCOMPARE(keysOf(env.app->filterVod("movie", films)), QStringList({"movie:10", "movie:12"}));

    // Back to the default: the page's entry goes, and listeners hear of it.
    const qsizetype before = spy.size();
    env.app->setVodFilter("movie", VodFilter());
    QCOMPARE(spy.size(), before + 1);
    QVERIFY(env.app->filterVod("movie", films).isSharedWith(films));
}

void TestAppStateViews::animeAndCompanionTabs_data()
{
    QTest::addColumn<QString>("animePage");
    QTest::addColumn<bool>("withAnime");
    QTest::addColumn<QString>("tvMode");
    QTest::addColumn<bool>("lumbraTab");
    QTest::addColumn<bool>("animeVisible");
    QTest::addColumn<bool>("lumbraVisible");
    QTest::newRow("auto with anime") << "auto" << true << "off" << true << true << true;
    QTest::newRow("auto without anime") << "auto" << false << "off" << true << false << true;
    QTest::newRow("on without anime") << "on" << false << "off" << true << true << true;
    QTest::newRow("off with anime") << "off" << true << "off" << true << false << true;
    QTest::newRow("TV mode hides the companion tab") << "auto" << true << "on" << true << true << false;
    QTest::newRow("companion tab off") << "auto" << true << "off" << false << true << false;
}

void TestAppStateViews::animeAndCompanionTabs()
{
    QFETCH(QString, animePage);
    QFETCH(bool, withAnime);
    QFETCH(QString, tvMode);
    QFETCH(bool, lumbraTab);
    QFETCH(bool, animeVisible);
    QFETCH(bool, lumbraVisible);
    Env env;
    CatalogPtr c = library();
    if (!withAnime) {
        auto noAnime = std::make_shared<Catalog>(*c);
        noAnime->movieCategories.removeLast();
        noAnime->movies.removeLast();
        c = noAnime;
    }
    env.setCatalog(c);
    env.settings->set("animePage", Json(animePage.toStdString()));
    env.settings->set("tvMode", Json(tvMode.toStdString()));
    env.settings->set("lumbraTab", Json(lumbraTab));
    QCOMPARE(env.app->animeCount(), withAnime ? 1 : 0);
    QCOMPARE(keysOf(env.app->animeFor(MediaKind::movie).items), withAnime ? QStringList{"movie:12"} : QStringList());
    QCOMPARE(env.app->animeVisible(), animeVisible);
    QCOMPARE(env.app->lumbraVisible(), lumbraVisible);
    QCOMPARE(env.app->property("animeVisible").toBool(), animeVisible);
}

void TestAppStateViews::viewsWithoutSettings()
{
    test::ScopedAppRoot root;
    MemorySecretStore secrets;
    SqlitePrefs prefs(root.path() + "/prefs.sqlite");
    AppState app(prefs, secrets);
    test::await(app.init());
    const CatalogPtr c = library();
    AppStateTestAccess::setCatalog(app, c);
    // Every flag off: nothing to merge, hide or sort, so the combined catalogue is shown as it is.
    QCOMPARE(app.shown(), c);
    QVERIFY(app.animeVisible());
    QVERIFY(app.lumbraVisible());
    QVERIFY(!app.canResolvePosters());
    QVERIFY(app.tmdb().apiKey().isEmpty());
}

void TestAppStateViews::recommendationRow()
{
    Env env;
    env.setCatalog(library());
    QVERIFY(!env.app->recommendation());
    QVERIFY(env.app->recommendationCaption().isEmpty());

    const QList<MediaItem> films = env.app->shown()->movies;
    env.app->markWatched(films[0]);  // "Quiet Harbour"
    const auto first = env.app->recommendation();
    QVERIFY(first);
    QCOMPARE(first->caption, QStringLiteral("Because you watched Quiet Harbour"));
    QCOMPARE(keysOf(first->items), QStringList({"series:20", "movie:11"}));

    // A favourite is a seed, so it is no longer recommended.
    env.app->toggleFavorite(films[1]);
    const auto withFavourite = env.app->recommendation();
    QVERIFY(withFavourite);
    QCOMPARE(keysOf(withFavourite->items), QStringList{"series:20"});
    // Replacing one favourite by another keeps the row: only the number of favourites counts.
    env.app->toggleFavorite(films[1]);
    env.app->toggleFavorite(env.app->shown()->series.first());
    QCOMPARE(keysOf(env.app->recommendation()->items), QStringList{"series:20"});
    // Anything else that counts brings the row up to date.
    env.app->markWatched(films[2]);
    QCOMPARE(keysOf(env.app->recommendation()->items), QStringList{"movie:11"});
}

// The row follows every rebuild of the shown catalogue, whichever catalogues came and went between two looks
// at it: hiding adult titles takes the adult film out, showing them brings it back.
void TestAppStateViews::recommendationFollowsRebuilds()
{
    Env env;
    auto c = std::make_shared<Catalog>(*library());
    c->movieCategories.append(Category{"f3", "Adult"});
    c->movies.append(item(MediaKind::movie, "13", "Harbour Nights", "f3", std::nullopt, "9.5"));
    env.setCatalog(c);
    env.app->markWatched(env.app->shown()->movies[0]);  // "Quiet Harbour"
    QVERIFY(keysOf(env.app->recommendation()->items).contains("movie:13"));

    for (int round = 0; round < 4; ++round) {
        env.settings->set("hideAdult", Json(true));
        QVERIFY(env.app->shown());
        env.settings->set("sortAz", Json(round % 2 == 0));  // a second rebuild, the first one's view let go
        QVERIFY(!keysOf(env.app->recommendation()->items).contains("movie:13"));
        env.settings->set("hideAdult", Json(false));
        QVERIFY(env.app->shown());
        env.settings->set("sortAz", Json(round % 2 != 0));
        QVERIFY(keysOf(env.app->recommendation()->items).contains("movie:13"));
    }
}

// A large catalogue's row is worked out on a worker: the row worked out before stands until the new one is
// in, and the state notifies when it is. It is the row worked out at once.
void TestAppStateViews::largeCataloguesRowComesFromAWorker()
{
    ModelBuilder::setWorkerThreshold(1);
    const auto threshold = qScopeGuard([] { ModelBuilder::setWorkerThreshold(0); });
    Env env;
    env.setCatalog(library());
    QTRY_VERIFY(!env.app->shown()->movies.isEmpty());
    QVERIFY(!env.app->recommendation());  // nothing to go on
    const QList<MediaItem> films = env.app->shown()->movies;
    // Watched from here: the first view is built at once, as nothing is shown meanwhile.
    test::JobThreads threads;

    QSignalSpy changes(env.app.get(), &AppState::changed);
    env.app->markWatched(films[0]);  // "Quiet Harbour"
    QVERIFY(!env.app->recommendation());
    QTRY_VERIFY(env.app->recommendation());
    QVERIFY(!changes.isEmpty());
    QCOMPARE(env.app->recommendation()->caption, QStringLiteral("Because you watched Quiet Harbour"));
    QCOMPARE(keysOf(env.app->recommendation()->items), QStringList({"series:20", "movie:11"}));

    env.app->toggleFavorite(films[1]);
    QCOMPARE(keysOf(env.app->recommendation()->items), QStringList({"series:20", "movie:11"}));
    QTRY_COMPARE(keysOf(env.app->recommendation()->items), QStringList{"series:20"});

    QVERIFY(test::onlyWorkers(threads.of(env.app.get())));
}

// ------------------------------------------------------------------ posters

void TestAppStateViews::noPosterLookup_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("realPosters");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("poster");  // "<none>": the item has none
    QTest::addColumn<QString>("want");    // "<none>": none
    QTest::newRow("no key") << "" << true << int(MediaKind::movie) << "<none>" << "<none>";
    QTest::newRow("posters turned off") << kKey << false << int(MediaKind::movie) << "<none>" << "<none>";
    QTest::newRow("live channel") << kKey << true << int(MediaKind::live) << "<none>" << "<none>";
    QTest::newRow("own poster") << kKey << true << int(MediaKind::series) << "http://img.invalid/p.jpg"
                                << "http://img.invalid/p.jpg";
    QTest::newRow("own poster, no key") << "" << true << int(MediaKind::movie) << "http://img.invalid/p.jpg"
                                        << "http://img.invalid/p.jpg";
}

void TestAppStateViews::noPosterLookup()
{
    QFETCH(QString, key);
    QFETCH(bool, realPosters);
    QFETCH(int, kind);
    QFETCH(QString, poster);
    QFETCH(QString, want);
    TmdbFakeServer server;
    server.serve("/3/search/movie", posterAnswer("/m.jpg"));
    server.serve("/3/search/tv", posterAnswer("/t.jpg"));
    Env env;
    env.useTmdb(server, key);
    env.settings->set("realPosters", Json(realPosters));
    const MediaItem m = item(MediaKind(kind), "1", "The Matrix", "c",
                             poster == u"<none>" ? std::nullopt : std::optional(poster));
    const std::optional<QString> got = test::await(env.app->posterFor(m));
    QCOMPARE(got.value_or("<none>"), want);
    QCoreApplication::processEvents();
    QCOMPARE(server.requests().size(), 0);
    QVERIFY(!env.prefs->contains("posterCache"));
}

void TestAppStateViews::atMostThreePosterLookupsAtOnce()
{
    TmdbFakeServer server;
    server.hang("/3/search/movie");
    Env env;
    env.useTmdb(server);

    // Ten tiles without posters appear at once; one of them twice.
    std::vector<QCoro::Task<std::optional<QString>>> asks;
    for (int i = 0; i < 10; ++i)
        asks.push_back(env.app->posterFor(film(QString::number(i))));
    asks.push_back(env.app->posterFor(film("0")));

    QTRY_COMPARE(server.heldCount(), 3);
    // A fourth started at once would also break the counts below: each answer lets exactly one more start.
    QCOMPARE(server.requests().size(), 3);
    // Each finished lookup lets one waiting lookup start.
    for (int answered = 1; answered <= 7; ++answered) {
        server.releaseHeld(posterAnswer(QStringLiteral("/p%1.jpg").arg(answered)));
        QTRY_COMPARE(server.requests().size(), 3 + answered);
        QTRY_COMPARE(server.heldCount(), 3);
    }
    // Every lookup has asked by now; the last three are let go.
    QCOMPARE(server.requests().size(), 10);
    while (server.heldCount() > 0)
        server.releaseHeld(posterAnswer("/last.jpg"));
    QStringList got;
    for (auto& ask : asks) {
        const std::optional<QString> poster = test::await(std::move(ask));
        QVERIFY(poster && poster->startsWith(server.base() + "/t/p/w342/"));
        got << *poster;
    }
    QCOMPARE(got.first(), got.last());  // the two asks of one item shared its lookup
    QCOMPARE(server.requests().size(), 10);
    for (const auto& r : server.requests())
        QCOMPARE(r.query.first(), (std::pair<QString, QString>("api_key", kKey)));

    // Answered from the cache from now on, also after a restart.
    QCOMPARE(test::await(env.app->posterFor(film("3"))), std::optional(got[3]));
    QCOMPARE(env.posterKeys().size(), 10);
    env.restart();
    env.useTmdb(server);
    QCOMPARE(test::await(env.app->posterFor(film("3"))), std::optional(got[3]));
    QCOMPARE(server.requests().size(), 10);
}

void TestAppStateViews::failedLookupIsNotRepeatedThisRun()
{
    TmdbFakeServer server;
    server.serve("/3/search/movie", QByteArray(R"({"status_code":7})"), 401);
    server.serve("/3/search/tv", QByteArray(R"({"results":[{"id":1,"poster_path":null}]})"));
    Env env;
    env.useTmdb(server);
    const MediaItem m = film("1"), s = item(MediaKind::series, "2", "Unknown Show", "s");

    QVERIFY(!test::await(env.app->posterFor(m)));
    QVERIFY(!test::await(env.app->posterFor(m)));
    QCOMPARE(server.requests().size(), 1);
    QVERIFY(!env.prefs->contains("posterCache"));

    // TMDB has the title but no poster: remembered as such, never asked again.
    QVERIFY(!test::await(env.app->posterFor(s)));
    QCOMPARE(server.requests().size(), 2);
    const QString remembered = QString::fromUtf8(R"({"series:2":""})");
    QCOMPARE(env.prefs->getString("posterCache"), remembered);

    env.restart();
    env.useTmdb(server);
    QVERIFY(!test::await(env.app->posterFor(s)));
    QCOMPARE(server.requests().size(), 2);
    // A failure was not remembered: the next run asks again.
    QVERIFY(!test::await(env.app->posterFor(m)));
    QCOMPARE(server.requests().size(), 3);
}

void TestAppStateViews::posterCacheKeepsTheLatest4000AcrossARestart()
{
    TmdbFakeServer server;
    server.serve("/3/search/movie", posterAnswer("/new.jpg"));
    Env env;
    Json full = Json::object();
    for (int i = 0; i < AppState::maxPosters; ++i)
        full["movie:c" + std::to_string(i)] = "http://img.invalid/" + std::to_string(i) + ".jpg";
    env.prefs->setString("posterCache", toJsonText(full));
    env.restart();
    env.useTmdb(server);

    // A cached entry is answered without a request; a cached empty text gives none.
    QCOMPARE(test::await(env.app->posterFor(film("c7"))), std::optional<QString>("http://img.invalid/7.jpg"));
    QCOMPARE(server.requests().size(), 0);

    QVERIFY(test::await(env.app->posterFor(film("n1"))));
    QStringList keys = env.posterKeys();
    QCOMPARE(keys.size(), 4000);
    QCOMPARE(keys.first(), QStringLiteral("movie:c1"));
    QCOMPARE(keys.last(), QStringLiteral("movie:n1"));

    env.restart();
    env.useTmdb(server);
    QVERIFY(test::await(env.app->posterFor(film("n2"))));
    keys = env.posterKeys();
    QCOMPARE(keys.size(), 4000);
    QCOMPARE(keys.first(), QStringLiteral("movie:c2"));
    QCOMPARE(keys.mid(3998), QStringList({"movie:n1", "movie:n2"}));
    // The dropped entry is asked for again.
    QVERIFY(test::await(env.app->posterFor(film("c0"))));
    QCOMPARE(server.requests().size(), 3);
}

QTEST_GUILESS_MAIN(TestAppStateViews)
#include "tst_app_state_views.moc"
