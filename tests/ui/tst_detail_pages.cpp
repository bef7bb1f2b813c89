/*
 * Drives the film and series page models, and then their QML views, against a real AppState whose
 * stores live in memory and whose provider and TMDB are loopback servers. A test first seeds
 * preferences, secrets and server answers, then starts the application state, builds a page from
 * an item of the shown catalogue, and reads its labels or presses its buttons. Playing ends in the
 * shared Navigator, whose top entry holds the model or arguments that the test inspects. The
 * seeding has to come before the start, and navigations run under a fake clock because a guard
 * refuses two in quick succession.
 */
#include "platform/clock.h"
#include "support/fake_clock.h"
#include "platform/prefs.h"
#include "support/memory_prefs.h"
#include "platform/secret_store.h"
#include "support/memory_secret_store.h"
#include "support/player/fake_engine.h"
#include "player/playback_store.h"
#include "support/player/memory_playback_store.h"
#include "services/metadata/detail_logic.h"
#include "services/routing/nav_guard.h"
#include "state/app_state.h"
#include "state/settings_state.h"
#include "support/fake_xtream_panel.h"
#include "support/tmdb_fake_server.h"
#include "support/test_support.h"
#include "ui/detail/detail_screen_model.h"
#include "ui/detail/details_kit.h"
#include "ui/detail/series_screen_model.h"
#include "ui/frame/qml_module.h"
#include "ui/frame/qml_singletons.h"
#include "ui/kit/play_options_model.h"
#include "ui/player/player_screen_model.h"
#include "ui/routing/navigator.h"
#include "ui/routing/open_item.h"
#include "shell_fixture.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtQuickTest/quicktest.h>
#include <QtTest>

using namespace velmora;
using namespace std::chrono_literals;
using test::LoopbackResponse;

namespace {

// Resume points and watched marks are looked up by the item's key, so film("b", "") with an empty
// name still finds the marks of the catalogue's film "b".
MediaItem film(const QString& id, const QString& name, std::optional<QString> rating = std::nullopt)
{
    MediaItem::Fields f;
    f.id = id;
    f.name = name;
    f.kind = MediaKind::movie;
    f.url = "http://127.0.0.1:9/movie/" + id + ".mp4";
    f.cat = "1";
    f.rating = std::move(rating);
    return MediaItem(f);
}

// get_series_info for episodes written "season x number" ("1x1,1x2,2x1"): id 100 * season + number, titled
// "E<id>", 45 minutes each.
QByteArray seriesInfo(const QString& episodes)
{
    // QMap sorts the seasons by number, while episodes within a season keep the order of the
    // input. "2x1,1x2,1x1,2x2" therefore sends season 1 as 102, 101, and the test that expects
    // E101 first relies on the page to sort them.
    QMap<int, QStringList> bySeason;
    for (const QString& e : episodes.split(',', Qt::SkipEmptyParts)) {
        const int season = e.section('x', 0, 0).toInt();
        // "2x1" gives season 2, number 1 and id 201. Ids stay distinct only while numbers are
        // below 100: 1x100 would give 200, the same as 2x0.
        const int number = e.section('x', 1).toInt();
        const int id = season * 100 + number;
        // The first arg() fills every %1, so the id also lands in the title and the plot. The
        // length is sent as text, 2700 seconds, which the pages show as "45 min".
        bySeason[season] << QStringLiteral(R"({"id":"%1","episode_num":%2,"title":"E%1","container_extension":"mp4",)"
                                           R"("info":{"duration_secs":"2700","plot":"Plot %1"}})")
                                .arg(id)
                                .arg(number);
    }
    QStringList seasons;
    for (auto it = bySeason.cbegin(); it != bySeason.cend(); ++it)
        seasons << QStringLiteral("\"%1\":[%2]").arg(it.key()).arg(it.value().join(','));
    // The "seasons" list is left empty on purpose of the test data: season labels can then come
    // only from the keys of "episodes".
    return QStringLiteral(R"({"seasons":[],"info":{"name":"Show A","plot":"Series plot"},"episodes":{%1}})")
        .arg(seasons.join(','))
        .toUtf8();
}

// Comparing keys rather than items keeps the order significant and makes a failed QCOMPARE print
// readable values.
QStringList keysOf(const QList<MediaItem>& items)
{
    QStringList out;
    for (const MediaItem& m : items)
        out << m.key();
    return out;
}

// A row without the field gives an empty string instead of being dropped, so the result has one
// entry per row. Booleans come out as "true" and "false", which the season test compares.
QStringList labelsOf(const QVariantList& rows, const QString& field)
{
    QStringList out;
    for (const QVariant& r : rows)
        out << r.toMap().value(field).toString();
    return out;
}

}  // namespace

// The film and series pages: their metadata, buttons, next episode and marks, through the real application
// state, a loopback provider and a loopback TMDB; and their views, walked with the keys.
class TestDetailPages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls init() and cleanup() around each test function and around each data row, so no
    // row sees the stores of the one before.
    void init();
    void cleanup();

    void initials_data();
    void initials();
    void trailerAddresses_data();
    void trailerAddresses();
    void kitSizesAndFacts();

    void detailsWithoutKeyFromAPlaylist();
    void detailsWithoutKeyFromAProvider();
    void detailsMergeTmdbFirst();

    void filmButtons_data();
    void filmButtons();
    void filmChipsFromTheProvider();
    void startOverForgetsAndPlays();
    void playOptionsRequestPlays();
    void playOptionsButtonInViewOnASmallScreen();

    void nextUp_data();
    void nextUp();
    void watchAgainOnlyWhenThePlayStarts();
    void seasonMarkStaysOnItsSeason();
    void episodePlaysWithTheWholeSeries();

    void pagesWalkedWithKeys();

private:
    // The application state over the seeded stores, with a catalogue shown as an M3U source would.
    void startApp(CatalogPtr catalog = {});
    // The same, activated against the loopback provider.
    void startWithPanel();
    // The context carries plain pointers to the application state, the settings and the playback
    // store, so it can be made only after startApp() and must not be used after cleanup().
    RouteContext context();
    template <typename Fn>
    void later(Fn&& fn)
    {
        // Each call moves the time on by ten seconds before running the action, so the navigation
        // guard sees it as well apart from the previous one. The fake clock is in place only while
        // fn runs.
        FakeClockScope clock(m_now += 10'000);
        fn();
    }
    // Waits for the page to load but cannot fail the test itself, because the Qt Test check macros
    // return without a value and this function returns a page. Callers therefore check loading()
    // first.
    std::unique_ptr<SeriesScreenModel> seriesPage(const QString& episodes);

    // The stores are declared before the settings and the application state, which are built on
    // references to them. Members are destroyed in reverse order, so the stores outlive their
    // users.
    std::unique_ptr<MemoryPrefs> m_prefs;
    std::unique_ptr<MemorySecretStore> m_secrets;
    std::unique_ptr<SettingsState> m_settings;
    std::unique_ptr<AppState> m_app;
    std::unique_ptr<test::FakeXtreamPanel> m_panel;
    std::unique_ptr<test::TmdbFakeServer> m_tmdb;
    MemoryPlaybackStore m_store;
    // init() leaves this alone, so fake time keeps moving forward from one test to the next and
    // never steps back for the navigation guard.
    qint64 m_now = 2'000'000'000'000;
    test::ScopedAppRoot m_root;
};

void TestDetailPages::init()
{
    m_prefs = std::make_unique<MemoryPrefs>();
    m_secrets = std::make_unique<MemorySecretStore>();
    m_panel = std::make_unique<test::FakeXtreamPanel>();
    m_tmdb = std::make_unique<test::TmdbFakeServer>();
    m_store = MemoryPlaybackStore{};
    // The opener is set through a static function and outlasts a test. Putting in one that does
    // nothing keeps a browser from opening and also drops whatever an earlier test installed.
    DetailsKit::setExternalOpener([](const QUrl&) {});
}

void TestDetailPages::cleanup()
{
    // The order matters: pages still on the navigator were built with pointers to the application
    // state and settings, so they go first. The application state goes before the settings it is
    // bound to, and the servers it talks to go last.
    Navigator::instance()->clear();
    m_app.reset();
    m_settings.reset();
    m_panel.reset();
    m_tmdb.reset();
}

// Marks and keys that should look stored from an earlier run must be in m_prefs or m_secrets
// before this call. Settings are changed afterwards through m_settings. Without a catalogue
// nothing is shown until a source is activated.
void TestDetailPages::startApp(CatalogPtr catalog)
{
    m_settings = std::make_unique<SettingsState>(*m_prefs, *m_secrets);
    test::await(m_settings->init());
    // With this off, playing leads straight to the player, which is what most tests look at. The
    // test of the watch page turns it on again.
    m_settings->set("watchPage", Json(false));
    m_app = std::make_unique<AppState>(*m_prefs, *m_secrets);
    m_app->bindSettings(*m_settings);
    // Both TMDB hosts point to the loopback server before init() runs, so requests from there on
    // stay on this machine and are counted by the fake.
    m_app->setTmdbHosts(m_tmdb->base(), m_tmdb->base());
    test::await(m_app->init());
    if (catalog)
        AppStateTestAccess::show(*m_app, std::move(catalog));
}

void TestDetailPages::startWithPanel()
{
    startApp();
    // The source's name becomes part of the item keys: episode 101 is "movie:Panel:ep101". Tests
    // seed their marks under such keys, so another name here would leave those marks without an
    // owner.
    test::await(m_app->activate(Source{"Panel", SourceType::xtream, m_panel->base(), "alice", "s3cret"}));
    QVERIFY(m_app->error() == std::nullopt);
    QVERIFY(m_app->movieCount() > 0);
}

RouteContext TestDetailPages::context()
{
    RouteContext c;
    c.navigator = Navigator::instance();
    c.app = m_app.get();
    c.player.settings = m_settings.get();
    c.player.store = &m_store;
    // Every player gets a fake engine, so a page can open the real player model without decoding
    // or fetching a stream.
    c.player.makeEngine = [](const EngineRecipe&) -> std::unique_ptr<Engine> { return std::make_unique<FakeEngine>(); };
    return c;
}

// ------------------------------------------------------------------ the kit's rules

void TestDetailPages::initials_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("initials");
    QTest::newRow("blank") << "   " << "?";
    QTest::newRow("empty") << "" << "?";
    QTest::newRow("one word") << "keanu" << "K";
    // The first and the last word count and the middle one is left out: "carrie anne moss" gives C
    // and M. Spaces at the ends and runs of spaces add no empty words.
    QTest::newRow("three words, many spaces") << "  carrie   anne    moss " << "CM";
    QTest::newRow("tabs and new lines") << "ann\t\nlee" << "AL";
}

void TestDetailPages::initials()
{
    QFETCH(QString, name);
    QTEST(DetailsKit::initials(name), "initials");
}

void TestDetailPages::trailerAddresses_data()
{
    QTest::addColumn<QString>("key");  // "-" for none
    QTest::addColumn<QString>("address");  // "" for no trailer
    QTest::newRow("video key") << "vKQi3bBA1y8" << "https://www.youtube.com/watch?v=vKQi3bBA1y8";
    QTest::newRow("dashes and underscores") << "a-b_c" << "https://www.youtube.com/watch?v=a-b_c";
    // This row and the next hold the limit on both sides: a key of 32 characters is accepted, one
    // of 33 gives no address.
    QTest::newRow("32 characters") << QString(32, 'x') << "https://www.youtube.com/watch?v=" + QString(32, 'x');
    QTest::newRow("33 characters") << QString(33, 'x') << "";
    // Characters such as "&", "=", "/" and ":" refuse the whole key. It is neither escaped nor
    // cut, so no part of "abc&list=1" reaches the address.
    QTest::newRow("a query of its own") << "abc&list=1" << "";
    QTest::newRow("another host") << "//evil.test/x" << "";
    QTest::newRow("a script") << "javascript:alert(1)" << "";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("none") << "-" << "";
}

void TestDetailPages::trailerAddresses()
{
    QFETCH(QString, key);
    QFETCH(QString, address);
    // The column holds a QString, which has no "absent" state, so "-" is turned into nullopt here.
    // The "empty" row still passes a real empty string, and both must give no trailer.
    const std::optional<QUrl> url = trailerAddress(key == "-" ? std::nullopt : std::optional(key));
    QCOMPARE(url ? url->toString() : QString(), address);
}

void TestDetailPages::kitSizesAndFacts()
{
    // With false as the first argument the height steps up exactly at 700: 699 gives 240 and 700
    // gives 340. With true it is 340 even at 500.
    QCOMPARE(DetailsKit::heroHeight(false, 699), 240.0);
    QCOMPARE(DetailsKit::heroHeight(false, 700), 340.0);
    QCOMPARE(DetailsKit::heroHeight(true, 500), 340.0);
    QCOMPARE(DetailsKit::heroTitleSize(false, 699), 26.0);
    QCOMPARE(DetailsKit::shelfTileWidth(1.4), 210.0);

    // Blank and absent values go; a value with spaces around it stays, as it is.
    const QList<FactRow> rows = shownFacts({{"Year", std::nullopt}, {"Genre", "  "}, {"Country", " Spain "}, {"X", ""}});
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].label, "Country");
    QCOMPARE(*rows[0].value, " Spain ");
    QVERIFY(shownFacts({{"Year", std::nullopt}, {"Genre", " "}}).isEmpty());
}

// ------------------------------------------------------------------ loadDetails

void TestDetailPages::detailsWithoutKeyFromAPlaylist()
{
    startApp(test::makeCatalog(0, 2, 0));
    const MediaItem item = m_app->shown()->movies.first();
    QCOMPARE(test::await(loadDetails(*m_app, item)), std::nullopt);
    // Without a stored TMDB key the fake server must not be asked at all; an empty result alone
    // would not show that.
    QVERIFY(m_tmdb->requests().isEmpty());
}

void TestDetailPages::detailsWithoutKeyFromAProvider()
{
    startWithPanel();
    const MediaItem item = m_app->shown()->movies.first();
    const std::optional<TmdbInfo> provider = test::await(m_app->providerInfo(item));
    // Needed before the comparison: if the provider gave nothing, two empty results would be equal
    // and the next check would pass without testing anything.
    QVERIFY(provider);
    QCOMPARE(test::await(loadDetails(*m_app, item)), provider);
    QVERIFY(m_tmdb->requests().isEmpty());
}

void TestDetailPages::detailsMergeTmdbFirst()
{
    // The key has to be in the secret store before the start. With it, loading takes two steps: a
    // search by title that answers id 7, then the details of film 7.
    m_secrets->values.insert("tmdbKey", "k3y");
    m_tmdb->serve("/3/search/movie", R"({"results":[{"id":7,"title":"Film One"}]})");
    // The answer mixes a blank overview and an empty genre list with a real rating and tagline, so
    // one merge shows both outcomes: unusable fields fall back to the provider one by one, the
    // others keep TMDB's value.
    m_tmdb->serve("/3/movie/7", R"({"id":7,"overview":"   ","vote_average":6.8,"genres":[],"tagline":"From TMDB",)"
                                R"("credits":{"cast":[{"name":"Ann Actor","character":"Lead"}]}})");
    startWithPanel();
    const MediaItem item = m_app->shown()->movies.first();  // the provider: plot, two genres, rating 7.8
    const std::optional<TmdbInfo> merged = test::await(loadDetails(*m_app, item));
    QVERIFY(merged);
    QCOMPARE(merged->overview, std::optional<QString>("A film about tests."));  // TMDB's was blank
    QCOMPARE(merged->genres, (QStringList{"Drama", "Comedy", "Thriller"}));       // TMDB's was empty
    QCOMPARE(merged->voteAverage, std::optional(6.8));                             // TMDB's wins
    QCOMPARE(merged->tagline, std::optional<QString>("From TMDB"));
    QCOMPARE(merged->people.size(), 1);
    // One search and one details request: loading must not repeat either of them.
    QCOMPARE(m_tmdb->requests().size(), 2);
}

// ------------------------------------------------------------------ the film page

void TestDetailPages::filmButtons_data()
{
    // A row must supply exactly the column's type, hence the qint64(-1) casts. Products such as 41
    // * min already are qint64.
    QTest::addColumn<bool>("autoResume");
    QTest::addColumn<qint64>("positionMs");  // -1: none
    QTest::addColumn<qint64>("durationMs");  // -1: none
    QTest::addColumn<bool>("watched");
    QTest::addColumn<QString>("main");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("remaining");

    const qint64 min = 60'000;
    QTest::newRow("unwatched") << true << qint64(-1) << qint64(-1) << false << "Play" << "" << "";
    QTest::newRow("watched") << true << qint64(-1) << qint64(-1) << true << "Watch again" << "" << "";
    // 83,000 ms is 1:23. This row and the next differ only in autoResume, which decides whether
    // resuming is the main or the second button. Without a known duration there is no remaining
    // time.
    QTest::newRow("83 s, resume on") << true << qint64(83'000) << qint64(-1) << false << "Resume 1:23" << "Start over" << "";
    QTest::newRow("83 s, resume off") << false << qint64(83'000) << qint64(-1) << false << "Play from start"
                                      << "Resume 1:23" << "";
    // From an hour on the position gets an hours part and padded minutes: 3,725,000 ms is 1 h, 2
    // min and 5 s, shown as 1:02:05.
    QTest::newRow("over an hour") << true << qint64(3'725'000) << qint64(-1) << false << "Resume 1:02:05"
                                  << "Start over" << "";
    // 100 - 41 leaves 59, still given in plain minutes. In the next row 100 - 35 leaves 65, which
    // is split into "1h 5m left".
    QTest::newRow("41 of 100 min") << true << 41 * min << 100 * min << false << "Resume 41:00" << "Start over"
                                   << "59 min left";
    QTest::newRow("35 of 100 min") << true << 35 * min << 100 * min << false << "Resume 35:00" << "Start over"
                                   << "1h 5m left";
    // Only 30 seconds remain here, so the line is left out rather than showing "0 min left", while
    // the resume button stays.
    QTest::newRow("99.5 of 100 min") << true << 99 * min + 30'000 << 100 * min << false << "Resume 1:39:30"
                                     << "Start over" << "";
}

void TestDetailPages::filmButtons()
{
    // "movie:1000" is the key of the first film that makeCatalog() builds; under any other key the
    // seeded values would belong to no item. A value of -1 writes nothing, so the preference is
    // absent and not zero.
    QFETCH(bool, autoResume);
    QFETCH(qint64, positionMs);
    QFETCH(qint64, durationMs);
    QFETCH(bool, watched);
    // As an earlier run left them.
    if (positionMs >= 0)
        m_prefs->setString("positions", QStringLiteral(R"({"movie:1000":%1})").arg(positionMs));
    if (durationMs >= 0)
        m_prefs->setString("durations", QStringLiteral(R"({"movie:1000":%1})").arg(durationMs));
    if (watched)
        m_prefs->setStringList("watched", {"movie:1000"});
    startApp(test::makeCatalog(0, 1, 0));
    m_settings->set("autoResume", Json(autoResume));

    DetailScreenModel page(m_app->shown()->movies.first(), context());
    QTEST(page.mainLabel(), "main");
    QTEST(page.secondLabel(), "second");
    QTEST(page.remaining(), "remaining");
    // Progress needs both a position and a duration; with either missing it is negative. The rows
    // with 83 s and no duration cover the half-known case.
    QCOMPARE(page.progress() >= 0, positionMs >= 0 && durationMs > 0);
}

void TestDetailPages::filmChipsFromTheProvider()
{
    startWithPanel();
    const MediaItem item = m_app->shown()->movies.first();  // "Film One"
    DetailScreenModel page(item, context());
    QSignalSpy changed(&page, &TitlePageModel::changed);
    page.start();
    // Loading is on as soon as start() returns, so the wait below really sees it finish and cannot
    // pass on a page that never began.
    QVERIFY(page.loading());
    QTRY_VERIFY(!page.loading());
    QVERIFY(!changed.isEmpty());
    // No TMDB key: the provider's facts alone.
    QVERIFY(page.chips().contains("1080p"));
    QVERIFY(page.chips().contains("★ 7.8"));
    QVERIFY(page.chips().contains("Stereo"));
    QCOMPARE(page.overview(), "A film about tests.");
    QVERIFY(page.hasTrailer());
    const QVariantList file = page.fileFacts();
    QCOMPARE(labelsOf(file, "label"), (QStringList{"Video", "Audio", "Bitrate", "Container"}));
    QCOMPARE(labelsOf(file, "value"), (QStringList{"1080p · H264", "AAC · Stereo · ENG", "4.5 Mb/s", "MKV"}));
    QVERIFY(labelsOf(page.facts(), "label").contains("Director"));

    QUrl opened;
    // The opener writes to a local variable by reference. It is called only within this test, and
    // the next init() replaces it.
    DetailsKit::setExternalOpener([&](const QUrl& url) { opened = url; });
    page.openTrailer();
    QCOMPARE(opened, QUrl("https://www.youtube.com/watch?v=abc123"));

    // A rating of "0" from a playlist and no metadata: no rating chip; the quality from the name.
    startApp(std::make_shared<Catalog>(Catalog{{}, {{"1", "Drama"}}, {}, {}, {film("9", "Heat 1080p", "0")}, {}, {}}));
    // start() is not called on this page, so it shows only what the item itself carries.
    DetailScreenModel plain(m_app->shown()->movies.first(), context());
    QCOMPARE(plain.chips(), QStringList{"1080p"});
    QVERIFY(plain.fileFacts().isEmpty());
    QCOMPARE(plain.overview(), "No description from your provider yet.");
}

void TestDetailPages::startOverForgetsAndPlays()
{
    m_prefs->setString("positions", R"({"movie:1000":83000})");
    startApp(test::makeCatalog(0, 1, 0));
    DetailScreenModel page(m_app->shown()->movies.first(), context());
    // Created after the page, so changes announced while starting up are not counted as the
    // button's.
    QSignalSpy appChanged(m_app.get(), &AppState::changed);
    later([&] { page.playSecond(); });  // "Start over"
    QVERIFY(!m_app->resumeFor(page.item()));
    QVERIFY(!appChanged.isEmpty());                           // announced
    QCOMPARE(m_prefs->getString("positions"), QString("{}"));  // and saved
    // The cast gives null if any other page was opened, so the check below also proves that the
    // player itself is on top.
    auto* player = qobject_cast<PlayerScreenModel*>(Navigator::instance()->top()->model);
    QVERIFY(player);
    QCOMPARE(player->args().item, page.item());
    // The arguments carry no start time at all, unlike "Watch again" on a series, which passes an
    // explicit 0 ms.
    QVERIFY(!player->args().at);
}

void TestDetailPages::playOptionsRequestPlays()
{
    // Two copies of one title: the page's film and a 720p copy, each with a resume point.
    m_prefs->setString("positions", R"({"movie:a":83000,"movie:b":90000})");
    auto catalog = std::make_shared<Catalog>();
    catalog->movieCategories = {{"1", "Drama"}};
    catalog->movies = {film("a", "Heat 1080p"), film("b", "Heat 720p")};
    startApp(catalog);
    m_settings->set("speed", Json(1.5));
    DetailScreenModel page(m_app->shown()->movies.first(), context());
    // The names differ only in quality, so both films count as one title. The page lists the other
    // copy alone, while the sheet's chips below include the page's own film first.
    QCOMPARE(labelsOf(page.copies(), "title"), QStringList{"720p"});

    // The sheet starts from the resume point; the other copy starts that copy from its beginning.
    PlayOptionsModel* sheet = page.playOptions();
    QCOMPARE(sheet->mainLabel(), "Resume");
    QCOMPARE(labelsOf(sheet->copyChips(), "label"), (QStringList{"1080p", "720p"}));
    QCOMPARE(labelsOf(sheet->speedChips(), "label").first(), "As in Settings (1.5×)");
    // Index 1 is the 720p chip, because the page's own copy comes first. Leaving that copy turns
    // the button from "Resume" into "Play".
    sheet->choose("copy", 1);
    sheet->choose("subtitles", 1);
    QCOMPARE(sheet->mainLabel(), "Play");
    later([&] { sheet->accept(); });
    auto* player = qobject_cast<PlayerScreenModel*>(Navigator::instance()->top()->model);
    QVERIFY(player);
    QCOMPARE(player->args().item.id(), "b");
    QVERIFY(!player->args().at);
    QCOMPARE(player->args().choices->subsOn, std::optional(false));
    QVERIFY(!m_app->resumeFor(film("b", "")));  // forgotten
    QVERIFY(m_app->resumeFor(film("a", "")));   // untouched

    // A dismissed sheet changes nothing; nor does a request after the page was closed.
    page.playOptions();
    // The one entry is still the player opened by the first sheet; opening a sheet adds nothing to
    // the navigator.
    QCOMPARE(Navigator::instance()->depth(), 1);
    PlayOptionsModel* late = page.playOptions();
    page.pageClosed();
    // Run ten seconds later, so the navigation guard cannot be what holds the request back: it is
    // dropped because the page is closed.
    later([&] { late->accept(); });
    QCOMPARE(Navigator::instance()->depth(), 1);
    QVERIFY(m_app->resumeFor(film("a", "")));
}

// Every section of the sheet at once (a resume point, two copies) is taller than a 1280×720 screen allows:
// the focused main button is in view all the same, inside the sheet.
void TestDetailPages::playOptionsButtonInViewOnASmallScreen()
{
    auto catalog = std::make_shared<Catalog>();
    catalog->movieCategories = {{"1", "Drama"}};
    catalog->movies = {film("a", "Heat 1080p"), film("b", "Heat 720p")};
    startApp(catalog);
    // The QML module reads these singletons, so they are provided before the engine loads
    // anything.
    provideQmlSingleton("AppState", m_app.get());
    provideQmlSingleton("SettingsState", m_settings.get());
    // Declared before the engine, so it is destroyed after it: the sheet holds only a pointer to
    // this model.
    PlayOptionsModel options(PlayOptions(catalog->movies[0], 83s, {catalog->movies[1]}, 1.0), [](const PlayRequest&) {});

    QQmlApplicationEngine qml;
    prepareQmlEngine(qml);
    qml.loadData("import QtQuick\nimport Velmora\n"
                 "Window { width: 1280; height: 720; visible: true; color: \"black\"\n"
                 "  PlayOptionsSheet { objectName: \"sheet\" } }");
    auto* window = qobject_cast<QQuickWindow*>(qml.rootObjects().value(0));
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto* sheet = window->findChild<QQuickItem*>("sheet");
    // A function declared in QML takes its arguments as QVariant, so the model pointer is wrapped.
    // Passed as a plain pointer, the call would not match.
    QVERIFY(QMetaObject::invokeMethod(sheet, "open", Q_ARG(QVariant, QVariant::fromValue(&options))));
    // Layout happens in the polish step. Reading positions before it would measure items that are
    // not yet placed.
    QVERIFY(QQuickTest::qWaitForPolish(window));
    QTRY_COMPARE(window->activeFocusItem() ? window->activeFocusItem()->objectName() : QString(), "sheetPlay");
    QQuickItem* play = window->activeFocusItem();
    QQuickItem* panel = sheet->findChild<QQuickItem*>("playOptionsPanel");
    QVERIFY(panel);
    // Both rectangles are mapped to the scene, since the panel and the button have different
    // parents and their own coordinates cannot be compared.
    const QRectF panelRect = panel->mapRectToScene(QRectF(0, 0, panel->width(), panel->height()));
    auto* scroll = sheet->findChild<QQuickItem*>("playOptionsScroll");
    QVERIFY(scroll);
    // Makes sure the case is really the tall one. If everything fitted, the button would be in
    // view anyway and the check below would prove nothing.
    QVERIFY(scroll->property("contentHeight").toReal() > scroll->height());  // full: the choices scroll
    const QRectF playRect = play->mapRectToScene(QRectF(0, 0, play->width(), play->height()));
    QVERIFY2(panelRect.contains(playRect), qPrintable(QStringLiteral("button at %1, sheet down to %2")
                                                          .arg(playRect.bottom()).arg(panelRect.bottom())));
    test::screenshot(window, "tst_detail_pages", "play-options-1280x720");
}

// ------------------------------------------------------------------ the series page

std::unique_ptr<SeriesScreenModel> TestDetailPages::seriesPage(const QString& episodes)
{
    // The answer is set before the panel is activated, so no request can get the fake's default
    // series instead.
    m_panel->setAnswer("get_series_info", LoopbackResponse::json(seriesInfo(episodes)));
    startWithPanel();
    const MediaItem series = m_app->shown()->series.first();
    auto page = std::make_unique<SeriesScreenModel>(series, context());
    page->start();
    (void)QTest::qWaitFor([&] { return !page->loading(); }, velmora::test::kOutcomeWaitMs);
    return page;
}

void TestDetailPages::nextUp_data()
{
    // The button follows the furthest progress and not the first gap. The rows cover no progress,
    // a started episode, a finished last episode and a season in the middle.
    QTest::addColumn<QString>("episodes");
    QTest::addColumn<QStringList>("watched");  // episode ids
    QTest::addColumn<QString>("started");      // "id:positionMs:durationMs", "" for none
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("nextLine");
    QTest::addColumn<QStringList>("seasonLabels");
    QTest::addColumn<int>("seasonIndex");

    const QStringList twoSeasons{"Season 1", "Season 2"};
    QTest::newRow("nothing watched") << "2x1,1x2,1x1,2x2" << QStringList{} << "" << "Continue S1 · E1"
                                     << "E101 · 45 min" << twoSeasons << 0;
    // 2,700,000 - 1,800,000 ms leaves 900,000 ms, or 15 minutes. A single season gives no season
    // labels, and -1 skips the index check.
    QTest::newRow("1 to 3 watched, 4 started")
        << "1x1,1x2,1x3,1x4,1x5" << QStringList{"101", "102", "103"} << "104:1800000:2700000" << "Continue S1 · E4"
        << "E104 · 15 min left" << QStringList{} << -1;
    // 1,800,000 - 1,740,000 ms is exactly 60,000 ms, which is not enough for a "left" text. The 45
    // minutes shown then are the provider's length, not the stored duration of 30. Episode 2 is
    // chosen over the unwatched episode 1 because it was started.
    QTest::newRow("exactly a minute left shows the length")
        << "1x1,1x2" << QStringList{} << "102:1740000:1800000" << "Continue S1 · E2" << "E102 · 45 min" << QStringList{}
        << -1;
    // Nothing follows 201, so the series counts as finished although 101 and 102 were never
    // watched. The page does not go back to fill the gap.
    QTest::newRow("only the last watched") << "1x1,1x2,2x1" << QStringList{"201"} << "" << "Watch again from the start"
                                           << "" << twoSeasons << 0;
    QTest::newRow("season 2 begun, season 1 not") << "1x1,1x2,2x1,2x2" << QStringList{"201"} << ""
                                                  << "Continue S2 · E2" << "E202 · 45 min" << twoSeasons << 1;
    // Specials are season 0, so 0x1 gets id 0 × 100 + 1 and the title "E1". Season 0 sorts ahead
    // of season 1 although the input names it last.
    QTest::newRow("specials come first") << "1x1,0x1" << QStringList{} << "" << "Continue S0 · E1" << "E1 · 45 min"
                                         << QStringList{"Specials", "Season 1"} << 0;
}

void TestDetailPages::nextUp()
{
    QFETCH(QString, episodes);
    QFETCH(QStringList, watched);
    QFETCH(QString, started);
    QStringList keys;
    // Episodes are keyed as movies, with "ep" before the id to keep them apart from films with the
    // same number.
    for (const QString& id : watched)
        keys << "movie:Panel:ep" + id;
    m_prefs->setStringList("watched", keys);
    if (!started.isEmpty()) {
        const QStringList p = started.split(':');
        m_prefs->setString("positions", QStringLiteral(R"({"movie:Panel:ep%1":%2})").arg(p[0], p[1]));
        m_prefs->setString("durations", QStringLiteral(R"({"movie:Panel:ep%1":%2})").arg(p[0], p[2]));
    }
    const auto page = seriesPage(episodes);
    QVERIFY(!page->loading());
    QTEST(page->mainLabel(), "button");
    QTEST(page->nextLine(), "nextLine");
    QTEST(page->seasonLabels(), "seasonLabels");
    QFETCH(int, seasonIndex);
    if (seasonIndex >= 0)
        QCOMPARE(page->seasonIndex(), seasonIndex);
}

void TestDetailPages::watchAgainOnlyWhenThePlayStarts()
{
    m_prefs->setStringList("watched", {"movie:Panel:ep101", "movie:Panel:ep102"});
    const auto page = seriesPage("1x1,1x2");
    QVERIFY(!page->loading());
    QCOMPARE(page->mainLabel(), "Watch again from the start");
    QCOMPARE(page->mainIcon(), "replay");

    // A refused navigation (another one just went through) keeps every mark.
    FakeClockScope clock(m_now += 10'000);
    // Stands for the other navigation and uses up the guard's allowance. The test keeps one clock
    // of its own instead of later(), because the exact gaps matter here.
    QVERIFY(NavGuard::allow());
    clock->advance(100);
    page->playMain();
    QCOMPARE(Navigator::instance()->depth(), 0);
    QVERIFY(m_app->isWatched(page->pairs()[0].item) && m_app->isWatched(page->pairs()[1].item));

    // Now 1,100 ms have passed since the allowed navigation, so the same button goes through. Only
    // then are the marks of all episodes removed.
    clock->advance(1000);
    page->playMain();
    QCOMPARE(Navigator::instance()->depth(), 1);
    QVERIFY(!m_app->isWatched(page->pairs()[0].item) && !m_app->isWatched(page->pairs()[1].item));
    const PlayerArgs& args = qobject_cast<PlayerScreenModel*>(Navigator::instance()->top()->model)->args();
    QCOMPARE(args.item.key(), "movie:Panel:ep101");
    // An explicit zero, so the first episode starts at its beginning.
    QCOMPARE(args.at, std::optional(0ms));
    QCOMPARE(keysOf(*args.episodes), (QStringList{"movie:Panel:ep101", "movie:Panel:ep102"}));
}

void TestDetailPages::seasonMarkStaysOnItsSeason()
{
    const auto page = seriesPage("1x1,1x2,2x1");
    QVERIFY(!page->loading());
    // This is the season's number, while chooseSeason() below takes a position in the list:
    // chooseSeason(1) shows season 2.
    QCOMPARE(page->displayedSeason(), 1);
    QCOMPARE(page->seasonSummary(), "2 episodes · 0 watched");
    page->toggleSeason();  // season 1 watched: next up moves to season 2, the tab stays on season 1
    QCOMPARE(page->mainLabel(), "Continue S2 · E1");
    QCOMPARE(page->displayedSeason(), 1);
    QVERIFY(page->seasonWatched());
    QCOMPARE(page->seasonSummary(), "2 episodes · 2 watched");
    QCOMPARE(labelsOf(page->rows(), "watched"), (QStringList{"true", "true"}));
    page->toggleSeason();
    QVERIFY(!page->seasonWatched());

    page->chooseSeason(1);
    QCOMPARE(labelsOf(page->rows(), "title"), QStringList{"E201"});
    // Rows count within the displayed season, pairs() across the whole series. Row 0 of season 2
    // is therefore pairs()[2], after 101 and 102.
    page->toggleRow(0);
    QVERIFY(m_app->isWatched(page->pairs()[2].item));
}

void TestDetailPages::episodePlaysWithTheWholeSeries()
{
    m_prefs->setString("positions", R"({"movie:Panel:ep102":600000})");
    const auto page = seriesPage("1x1,1x2,2x1");
    QVERIFY(!page->loading());
    const QStringList all{"movie:Panel:ep101", "movie:Panel:ep102", "movie:Panel:ep201"};
    // Through the watch page: the pairs and the series.
    m_settings->set("watchPage", Json(true));
    // The page was built before the setting changed, so this also shows that the setting is read
    // when playing and not when the page opens.
    later([&] { page->playRow(1); });
    const auto watch = Navigator::instance()->top()->args.value<WatchArgs>();
    QCOMPARE(watch.item.key(), "movie:Panel:ep102");
    QCOMPARE(watch.at, std::optional(600000ms));  // its resume point
    QCOMPARE(watch.series, std::optional(page->item()));
    QCOMPARE(watch.episodes->size(), 3);
    QCOMPARE(watch.item.name(), "Show A – E102");
    // The address ends in the episode's own id and its container extension, 102 and mp4.
    QCOMPARE(watch.item.url(), std::optional(m_panel->base() + "/series/alice/s3cret/102.mp4"));

    // Through the player, without resuming: the playable items of every season.
    m_settings->set("watchPage", Json(false));
    m_settings->set("autoResume", Json(false));
    // The resume point of 600 s still exists, but with autoResume off the player is given no start
    // time.
    later([&] { page->playRow(1); });
    const PlayerArgs& args = qobject_cast<PlayerScreenModel*>(Navigator::instance()->top()->model)->args();
    QCOMPARE(keysOf(*args.episodes), all);
    QVERIFY(!args.at);
}

// ------------------------------------------------------------------ the views

void TestDetailPages::pagesWalkedWithKeys()
{
    // Ten minutes into episode 2 makes the series page offer S1 · E2 further down, even though
    // episode 1 is unwatched.
    m_prefs->setString("positions", R"({"movie:Panel:ep102":600000})");
    m_panel->setAnswer("get_series_info", LoopbackResponse::json(seriesInfo("1x1,1x2,2x1")));
    // Lists and details without artwork: the views fetch nothing beyond this machine.
    m_panel->setAnswer("get_vod_streams", LoopbackResponse::json(R"([{"name":"Film One","stream_id":201,"rating":"7.5","category_id":"10"},)"
                                                                 R"( {"name":"Film Two","stream_id":202,"rating":"6","category_id":"10"}])"));
    m_panel->setAnswer("get_series", LoopbackResponse::json(R"([{"name":"Show A","series_id":301,"category_id":"10"}])"));
    m_panel->setAnswer("get_vod_info", LoopbackResponse::json(R"({"info":{"plot":"A film about tests.","genre":"Drama",)"
                                                              R"("video":{"width":1920,"height":1080},"bitrate":4500},"movie_data":{}})"));
    startWithPanel();
    provideQmlSingleton("AppState", m_app.get());
    provideQmlSingleton("SettingsState", m_settings.get());

    QQmlApplicationEngine qml;
    prepareQmlEngine(qml);
    qml.loadData("import QtQuick\nimport Velmora\n"
                 "Window { width: 1280; height: 800; visible: true; color: \"black\"\n"
                 "  TvCanvas { anchors.fill: parent\n"
                 "    PageStack { objectName: \"stack\"; anchors.fill: parent } } }");
    auto* window = qobject_cast<QQuickWindow*>(qml.rootObjects().value(0));
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto* stack = window->findChild<QQuickItem*>("stack");
    // Looks the page up again on each call, since opening and leaving pages changes the current
    // item.
    const auto current = [&] { return stack->property("currentItem").value<QQuickItem*>(); };
    // The window may have no focused item for a moment. Returning an empty name then lets
    // QTRY_COMPARE keep polling instead of following a null pointer.
    const auto focused = [&] { return window->activeFocusItem() ? window->activeFocusItem()->objectName() : QString(); };

    later([&] { openItem(context(), m_app->shown()->movies.first()); });
    QCOMPARE(current()->objectName(), "detailScreen");
    // The page is there at once, but the focus reaches the button only after events have run,
    // hence the retrying check.
    QTRY_COMPARE(focused(), "mainPlay");
    QTRY_VERIFY(!current()->property("details").value<DetailScreenModel*>()->loading());
    test::screenshot(window, "tst_detail_pages", "film");

    // Right to "Play options", Enter opens the sheet with the focus on its play button; Back closes it.
    QTest::keyClick(window, Qt::Key_Right);
    QCOMPARE(focused(), "playOptions");
    QTest::keyClick(window, Qt::Key_Return);
    auto* sheet = current()->findChild<QQuickItem*>("playOptionsSheet");
    QVERIFY(sheet->isVisible());
    QCOMPARE(focused(), "sheetPlay");
    test::screenshot(window, "tst_detail_pages", "play-options");
    QTest::keyClick(window, Qt::Key_Up);
    QCOMPARE(focused(), "optionChip");
    // The first Back belongs to the open sheet: it closes that alone, gives the focus back to the
    // button that opened it, and leaves the page on the navigator.
    QTest::keyClick(window, Qt::Key_Escape);
    QVERIFY(!sheet->isVisible());
    QCOMPARE(focused(), "playOptions");
    QCOMPARE(Navigator::instance()->depth(), 1);

    // Down to the tabs, right to "Details" and Enter: the facts; Back leaves the page.
    const auto label = [&] { return window->activeFocusItem()->property("label").toString(); };
    QTest::keyClick(window, Qt::Key_Down);
    // Which tab Down reaches is left open, so the walk to "Details" goes by label. The loop stops
    // after four presses, and a missing tab fails the check instead of hanging the test.
    QVERIFY(QStringList({"Overview", "Cast", "More like this"}).contains(label()));
    for (int i = 0; i < 4 && label() != "Details"; ++i)
        QTest::keyClick(window, Qt::Key_Right);
    QCOMPARE(label(), "Details");
    QTest::keyClick(window, Qt::Key_Return);
    QCOMPARE(current()->property("tab").toInt(), 3);
    test::screenshot(window, "tst_detail_pages", "film-details");
    QTest::keyClick(window, Qt::Key_Escape);
    QCOMPARE(Navigator::instance()->depth(), 0);

    later([&] { openItem(context(), m_app->shown()->series.first()); });
    QCOMPARE(current()->objectName(), "seriesScreen");
    auto* series = current()->property("details").value<SeriesScreenModel*>();
    QTRY_VERIFY(!series->loading());
    QTRY_COMPARE(focused(), "mainPlay");
    QCOMPARE(series->mainLabel(), "Continue S1 · E2");
    test::screenshot(window, "tst_detail_pages", "series");
    // Down through the tabs and the season chips to the episode rows; Enter plays the focused episode.
    for (int i = 0; i < 6 && focused() != "episodeRow"; ++i)
        QTest::keyClick(window, Qt::Key_Down);
    // The loop above also ends after six presses without reaching a row, so this check is what
    // confirms the arrival.
    QCOMPARE(focused(), "episodeRow");
    // Enter opens the player, so the key press itself runs inside later() to get past the
    // navigation guard.
    later([&] { QTest::keyClick(window, Qt::Key_Return); });
    QCOMPARE(Navigator::instance()->depth(), 2);
    QCOMPARE(Navigator::instance()->top()->screen, "PlayerScreen");
    Navigator::instance()->pop();
    // After the player closes, the series page must take up the focus where it was, on the episode
    // row and not on the main button.
    QTRY_COMPARE(focused(), "episodeRow");
    QTest::keyClick(window, Qt::Key_Escape);
    QCOMPARE(Navigator::instance()->depth(), 0);
}

// The test class is declared in a .cpp file, so its generated meta-object code has to be included
// below. Without it the class's signals, slots and type information would not link.
QTEST_MAIN(TestDetailPages)
#include "tst_detail_pages.moc"
