// The daylight, easy, glass, hub and index homes in the running shell: what each shows over a fixture
// catalogue and over an empty one (screenshots), and each walked with arrows, Enter and Back only.

#include "platform/clock.h"
#include "support/memory_prefs.h"
#include "support/fake_clock.h"
#include "support/png_bytes.h"
#include "support/loopback_server.h"
#include "models/ui_layout.h"
#include "ui/browse/short_guides.h"
#include "ui/routing/item_router.h"
#include "ui/routing/navigator.h"
#include "ui/shell_fixture.h"

#include <QBuffer>
#include <QImage>
#include <QTimeZone>
#include <QSignalSpy>
#include <QTest>
#include <ctime>

using namespace velmora;
using namespace velmora::test;

namespace {


// 2026-12-16 at hh:mm, UTC (the tests pin the time zone to UTC).
qint64 at(int hh, int mm) { return QDateTime(QDate(2026, 12, 16), QTime(hh, mm), QTimeZone::utc()).toMSecsSinceEpoch(); }

QString focusName(const ShellRun& run)
{
    QQuickItem* f = run.focused();
    return f ? f->objectName() : QStringLiteral("nothing");
}

}  // namespace

class TestLayoutHomes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void screenshots_data();
    void screenshots();
    void everyHomePictured_data();
    void everyHomePictured();
    void greetingsFollowTheClock();
    void tvModeFocusesTheFirstAction_data();
    void tvModeFocusesTheFirstAction();
    void easyByKeys();
    void easyWithoutChannelsGoesLive();
    void hubByKeys();
    void indexByKeysWide();
    void indexByKeysNarrow();
    void daylightByKeys();
    void glassByKeys();

private:
    // Films with posters from the loopback server, a rating and a plot on the first; channels; series.
    CatalogPtr fixture(int live = 30, int movies = 12, int series = 8) const;
    bool open(ShellRun& run, const QString& layout, CatalogPtr catalog, QSize size = {1280, 720});
    std::unique_ptr<LoopbackServer> m_server;
};

void TestLayoutHomes::initTestCase()
{
    qputenv("TZ", "UTC");
    tzset();
    m_server = std::make_unique<LoopbackServer>();
    QVERIFY(m_server->isListening());
    m_server->serve("/poster.png", LoopbackResponse::text(pngOf(400, 600, QColor(40, 120, 200)), 200, "image/png"));
    m_server->serve("/logo.png", LoopbackResponse::text(pngOf(160, 100, QColor(230, 200, 40)), 200, "image/png"));
}

void TestLayoutHomes::cleanup() { ShortGuides::setFetch({}); }

CatalogPtr TestLayoutHomes::fixture(int live, int movies, int series) const
{
    auto c = std::make_shared<Catalog>(*makeCatalog(0, 0, 0));
    for (int i = 0; i < live; ++i)
        c->live << makeItem(MediaKind::live, QString::number(i + 1), QStringLiteral("Channel %1").arg(i + 1),
                            i % 2 == 0 ? std::optional(m_server->url("/logo.png").toString()) : std::nullopt);
    for (int i = 0; i < movies; ++i) {
        MediaItem::Fields f = makeItem(MediaKind::movie, QString::number(1000 + i), QStringLiteral("Film %1").arg(i + 1),
                                       m_server->url("/poster.png").toString()).fields();
        if (i == 0) {
            f.rating = QStringLiteral("7.4");
            f.plot = QStringLiteral("A lighthouse keeper finds a message that was never meant to reach the shore.");
        }
        c->movies << MediaItem(f);
    }
    for (int i = 0; i < series; ++i)
        c->series << makeItem(MediaKind::series, QString::number(5000 + i), QStringLiteral("Series %1").arg(i + 1),
                              m_server->url("/poster.png").toString());
    return c;
}

bool TestLayoutHomes::open(ShellRun& run, const QString& layout, CatalogPtr catalog, QSize size)
{
    if (!run.start([&](MemoryPrefs& p) { p.setString("layout", layout); }, std::move(catalog)))
        return false;
    run.window()->resize(size);
    return QTest::qWaitFor([&] { return run.shellState()->width() == size.width(); }, velmora::test::kOutcomeWaitMs);
}

void TestLayoutHomes::screenshots_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("view");
    QTest::addColumn<bool>("empty");
    QTest::addColumn<QSize>("size");
    const QList<std::pair<QString, QString>> homes{{"daylight", "DaylightHome"}, {"easy", "EasyHome"},
                                                   {"glass", "GlassHome"}, {"hub", "HubHome"},
                                                   {"indexList", "IndexHome"}};
    for (const auto& [layout, view] : homes) {
        QTest::addRow("%s-wide", qPrintable(layout)) << layout << view << false << QSize(1280, 720);
        QTest::addRow("%s-narrow", qPrintable(layout)) << layout << view << false << QSize(600, 900);
        QTest::addRow("%s-empty", qPrintable(layout)) << layout << view << true << QSize(1280, 720);
    }
}

void TestLayoutHomes::screenshots()
{
    QFETCH(QString, layout);
    QFETCH(QString, view);
    QFETCH(bool, empty);
    QFETCH(QSize, size);
    ShellRun run;
    QVERIFY(open(run, layout, empty ? makeCatalog(0, 0, 0) : fixture(), size));
    if (!empty) {
        AppState& app = *run.startup->app();
        app.markWatched(app.catalog()->live[2]);
        app.markWatched(app.catalog()->movies[1]);
        app.toggleFavorite(app.catalog()->series[0]);
    }
    QQuickItem* home = nullptr;
    QTRY_VERIFY((home = run.item(view)));
    QTRY_VERIFY(home->isVisible() && home->width() == size.width());
    // Every home can be used by keys: the focus lands on one of its items, in view.
    QTRY_VERIFY2(run.focused() && run.focused()->activeFocusOnTab() && run.focusInView(), qPrintable(focusName(run)));
    if (empty) {
        // Nothing to feature, no title strip.
        for (const char* name : {"daylightFeature", "glassHero", "daylightLive", "glassLive", "easyContinue"})
            if (QQuickItem* part = findItem(home, name))
                QVERIFY2(!part->isVisible(), name);
    }
    QVERIFY(!screenshot(run.window(), "tst_layout_homes", QString::fromLatin1(QTest::currentDataTag())).isEmpty());
}

void TestLayoutHomes::everyHomePictured_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("sport");
    for (UiLayout layout : UiLayout::values())
        for (const QSize size : {QSize(1920, 1080), QSize(1280, 720)})
            QTest::addRow("%s-%dx%d", qPrintable(layout.name()), size.width(), size.height())
                << layout.name() << size << true;
    // A guide without a match or a programme on the sports channels: Matchday's empty state.
    QTest::addRow("matchday-no-sport-1920x1080") << "matchday" << QSize(1920, 1080) << false;
}

// Every home at the two common window sizes, over channels in country, sport and children's categories with a
// loaded guide, for looking at: what is covered or overlaps shows in these pictures.
void TestLayoutHomes::everyHomePictured()
{
    QFETCH(QString, layout);
    QFETCH(QSize, size);
    QFETCH(bool, sport);
    auto catalog = std::make_shared<Catalog>(*fixture(0, 12, 8));
    catalog->liveCategories = {{"1", "UK | News"},   {"2", "DE | Sport"}, {"3", "FR | Films"}, {"4", "NL | General"},
                               {"5", "BE | General"}, {"6", "Kids"},       {"7", "Sports"},     {"8", "US | Movies"}};
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tv>\n";
    const qint64 hour = QDateTime::currentSecsSinceEpoch() / 3600 * 3600;
    // A QByteArray, not the string builder of a temporary that the lambda would return.
    const auto at = [](qint64 secs) -> QByteArray {
        return QDateTime::fromSecsSinceEpoch(secs, Qt::UTC).toString("yyyyMMddHHmmss").toUtf8() + " +0000";
    };
    for (int i = 0; i < 40; ++i) {
        const QString id = QString::number(i + 1);
        catalog->live << makeItemIn(MediaKind::live, id, QStringLiteral("Channel %1").arg(i + 1), QString::number(i % 8 + 1));
        xml += "<channel id=\"c" + id.toUtf8() + "\"><display-name>Channel " + id.toUtf8() + "</display-name></channel>\n";
        const bool sportsChannel = i % 8 == 1 || i % 8 == 6;  // "DE | Sport", "Sports"
        for (int h = -2; h < 30 && (sport || !sportsChannel); ++h)
            xml += "<programme start=\"" + at(hour + h * 3600) + "\" stop=\"" + at(hour + (h + 1) * 3600) + "\" channel=\"c"
                   + id.toUtf8() + "\"><title>" + (sport && i % 8 == 6 ? "Reds v Blues " : "Programme ") + QByteArray::number(h + 3)
                   + "</title></programme>\n";
    }
    m_server->serve("/pictures-guide.xml", LoopbackResponse::text(xml + "</tv>\n", 200, "application/xml"));
    catalog->epgUrl = m_server->url("/pictures-guide.xml").toString();
    ShellRun run;
    QVERIFY(open(run, layout, catalog, size));
    AppState& app = *run.startup->app();
    app.markWatched(app.catalog()->live[2]);
    app.markWatched(app.catalog()->movies[1]);
    app.toggleFavorite(app.catalog()->series[0]);
    // Every home is pictured with the guide loaded (the homes that read it ask for it themselves); the cards
    // and panels glide into their places after the resize before the picture is taken.
    app.loadGuide(false);
    QTRY_VERIFY2_WITH_TIMEOUT(app.guideLoaded(), qPrintable(app.guideErrorText()), 20'000);
    if (layout == u"matchday") {
        if (sport)
            QTRY_VERIFY(run.item("matchdayRow"));
        else
            QTRY_COMPARE(run.item("matchdayNoEventsText") ? run.item("matchdayNoEventsText")->property("text").toString()
                                                           : QString(),
                         QStringLiteral("No sport found in today's guide."));
    }
    run.settle();
    QVERIFY(waitUntilStill(run.window()));
    QVERIFY(!screenshot(run.window(), "tst_layout_homes", QStringLiteral("home-") + QString::fromLatin1(QTest::currentDataTag()))
                 .isEmpty());
}

void TestLayoutHomes::greetingsFollowTheClock()
{
    FakeClockScope clock(at(4, 59));
    for (const auto& [layout, view, before, after] :
         {std::tuple{QString("easy"), QString("easyGreeting"), QString("Still up?"), QString("Good morning")},
          std::tuple{QString("hub"), QString("hubGreeting"), QString("Good night"), QString("Good morning")}}) {
        clock->set(at(4, 59));
        ShellRun run;
        QVERIFY(open(run, layout, fixture()));
        QQuickItem* greeting = nullptr;
        QTRY_VERIFY((greeting = run.item(view)));
        QCOMPARE(greeting->property("text").toString(), before);
        // The hour is read when the page is built and again at the next change of the state.
        clock->set(at(5, 0));
        QCOMPARE(greeting->property("text").toString(), before);
        run.startup->app()->toggleFavorite(run.startup->app()->catalog()->movies[0]);
        QTRY_COMPARE(greeting->property("text").toString(), after);
    }
}

void TestLayoutHomes::tvModeFocusesTheFirstAction_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("view");
    QTest::addColumn<QString>("first");  // "" for none asked for: the first item in reading order
    QTest::newRow("daylight") << "daylight" << "DaylightHome" << "heroPlay";
    QTest::newRow("glass") << "glass" << "GlassHome" << "heroPlay";
    QTest::newRow("easy") << "easy" << "EasyHome" << "easyWatchTv";
    QTest::newRow("hub") << "hub" << "HubHome" << "hubTile_live";
    QTest::newRow("index") << "indexList" << "IndexHome" << "";
}

void TestLayoutHomes::tvModeFocusesTheFirstAction()
{
    QFETCH(QString, layout);
    QFETCH(QString, view);
    QFETCH(QString, first);
    ShellRun run;
    QVERIFY(run.start(
        [&](MemoryPrefs& p) {
            p.setString("layout", layout);
            p.setString("tvMode", "on");
        },
        fixture()));
    QQuickItem* home = nullptr;
    QTRY_VERIFY((home = run.item(view)));
    QTRY_VERIFY(run.focused() && run.focused()->activeFocusOnTab() && run.focusInView());
    if (!first.isEmpty())
        QTRY_COMPARE(focusName(run), first);
    if (layout == "hub")  // a focused tile grows a little in TV mode
        QTRY_COMPARE(run.focused()->scale(), 1.03);
    if (layout == "indexList")
        QVERIFY(findItem(home, "indexHint")->isVisible());
    QVERIFY(!screenshot(run.window(), "tst_layout_homes", "tv-" + layout).isEmpty());
}

void TestLayoutHomes::easyByKeys()
{
    ShellRun run;
    QVERIFY(open(run, "easy", fixture(5, 3, 3)));
    AppState& app = *run.startup->app();
    app.markWatched(app.catalog()->movies[2]);
    app.markWatched(app.catalog()->live[3]);
    QTRY_COMPARE(focusName(run), QString("easyWatchTv"));
    QQuickItem* keep = run.item("easyContinue");
    QVERIFY(keep && keep->isVisible());
    QCOMPARE(keep->property("label").toString(), QString("Keep watching Film 3"));
    // Across the three large buttons, down to Keep watching and Settings.
    for (const auto& [key, name] : {std::pair{Qt::Key_Right, "easyMovies"}, std::pair{Qt::Key_Right, "easyFind"},
                                    std::pair{Qt::Key_Down, "easyContinue"}, std::pair{Qt::Key_Down, "easySettings"}}) {
        QTest::keyClick(run.window(), key);
        QTRY_COMPARE(focusName(run), QString(name));
        QVERIFY(run.focusInView());
    }
    QTest::keyClick(run.window(), Qt::Key_Return);
    QTRY_COMPARE(run.shellState()->index(), 6);
    // Back goes Home first in this layout, where the focus is as it was left; then up through Keep watching,
    // which spans the row, to the button above its middle, and left to Watch TV.
    QTest::keyClick(run.window(), Qt::Key_Escape);
    QTRY_COMPARE(run.shellState()->index(), 0);
    QTRY_COMPARE(focusName(run), QString("easySettings"));
    for (const auto& [key, name] : {std::pair{Qt::Key_Up, "easyContinue"}, std::pair{Qt::Key_Up, "easyMovies"},
                                    std::pair{Qt::Key_Left, "easyWatchTv"}}) {
        QTest::keyClick(run.window(), key);
        QTRY_COMPARE(focusName(run), QString(name));
    }
    // Watch TV opens the last channel watched, with every channel for zapping.
    QSignalSpy opened(ItemRouter::instance(), &ItemRouter::opened);
    QTest::keyClick(run.window(), Qt::Key_Return);
    QTRY_COMPARE(opened.count(), 1);
    QCOMPARE(opened[0][0].value<MediaItemRef>().key(), QString("live:4"));
    QCOMPARE(opened[0][1].value<MediaQueue>().count(), 5);
    QTRY_COMPARE(Navigator::instance()->depth(), 1);
    QTest::keyClick(run.window(), Qt::Key_Escape);
    QTRY_COMPARE(Navigator::instance()->depth(), 0);
}

void TestLayoutHomes::easyWithoutChannelsGoesLive()
{
    ShellRun run;
    QVERIFY(open(run, "easy", fixture(0, 3, 3)));
    QTRY_COMPARE(focusName(run), QString("easyWatchTv"));
    // A history of channels only: no continue button.
    QVERIFY(!run.item("easyContinue")->isVisible());
    QSignalSpy opened(ItemRouter::instance(), &ItemRouter::opened);
    QTest::keyClick(run.window(), Qt::Key_Return);
    QTRY_COMPARE(run.shellState()->index(), 1);
    QCOMPARE(opened.count(), 0);
}

void TestLayoutHomes::hubByKeys()
{
    ShellRun run;
    QVERIFY(open(run, "hub", fixture()));
    QQuickItem* home = nullptr;
    QTRY_VERIFY((home = run.item("HubHome")));
    QTRY_COMPARE(focusName(run), QString("hubTile_live"));
    QQuickItem* live = run.focused();
    QVERIFY(findItem(live, "hubBadge")->isVisible());
    // No anime: the last column holds Search and Settings, each (250 - 8) / 2 high.
    QQuickItem* search = findItem(home, "hubTile_search", true);
    QVERIFY(search);
    QCOMPARE(search->height(), 121.0);
    for (const auto& [key, name] :
         {std::pair{Qt::Key_Right, "hubTile_movies"}, std::pair{Qt::Key_Right, "hubTile_guide"},
          std::pair{Qt::Key_Right, "hubTile_search"}, std::pair{Qt::Key_Down, "hubTile_settings"},
          std::pair{Qt::Key_Left, "hubTile_favorites"}}) {
        QTest::keyClick(run.window(), key);
        QTRY_COMPARE(focusName(run), QString(name));
    }
    // Favorites opens My lists as a page; Back closes it and the home has the keys again.
    QTest::keyClick(run.window(), Qt::Key_Return);
    QTRY_COMPARE(Navigator::instance()->depth(), 1);
    QCOMPARE(Navigator::instance()->top()->screen, QString("MyListsScreen"));
    QTest::keyClick(run.window(), Qt::Key_Escape);
    QTRY_COMPARE(Navigator::instance()->depth(), 0);
    QTRY_VERIFY(run.focused() && run.focused()->activeFocusOnTab() && run.focusInView());
    // Down from the tiles reaches the shelf ("Live now" without history), kept in view.
    const auto inShelf = [&] {
        for (QQuickItem* p = run.focused(); p; p = p->parentItem())
            if (p->objectName() == "hubShelf")
                return true;
        return false;
    };
    for (int i = 0; i < 3 && !inShelf(); ++i) {
        QTest::keyClick(run.window(), Qt::Key_Down);
        QTRY_VERIFY(run.focused() && run.focusInView());
    }
    QVERIFY(inShelf());
    QTest::keyClick(run.window(), Qt::Key_Up);
    QTRY_VERIFY(focusName(run).startsWith("hubTile_"));
}

void TestLayoutHomes::indexByKeysWide()
{
    ShellRun run;
    QVERIFY(open(run, "indexList", fixture()));
    AppState& app = *run.startup->app();
    app.markWatched(app.catalog()->movies[4]);
    QQuickItem* kicker = nullptr;
    QTRY_VERIFY((kicker = run.item("indexKicker")));
    // One title watched: Continue is highlighted and the panel counts it.
    QTRY_COMPARE(kicker->property("text").toString(), QString("Continue · 1 title"));
    QTRY_COMPARE(focusName(run), QString("indexSearch"));
    // Down into the lines; the panel follows the focus.
    const QList<std::pair<QString, QString>> walk{{"indexLine_Live now", "On now"},
                                                  {"indexLine_Continue", "Continue · 1 title"},
                                                  {"indexLine_Movies", "In Movies"},
                                                  {"indexLine_Series", "In Series"},
                                                  {"indexLine_Lumbra", "Lumbra"},
                                                  {"indexLine_Guide", "The TV guide"}};
    for (const auto& [line, text] : walk) {
        QTest::keyClick(run.window(), Qt::Key_Down);
        QTRY_COMPARE(focusName(run), line);
        QTRY_COMPARE(kicker->property("text").toString(), text);
        QVERIFY(run.focusInView());
    }
    QTest::keyClick(run.window(), Qt::Key_Up);
    QTRY_COMPARE(focusName(run), QString("indexLine_Lumbra"));
    QCOMPARE(run.item("indexEmpty")->property("text").toString(), QString("Nothing here yet."));
    QTest::keyClick(run.window(), Qt::Key_Up);
    QTRY_COMPARE(focusName(run), QString("indexLine_Series"));
    // A change of the state rebuilds the lines' texts but keeps the focused line.
    QQuickItem* series = run.focused();
    app.toggleFavorite(app.catalog()->movies[0]);
    QTRY_COMPARE(kicker->property("text").toString(), QString("In Series"));
    QCOMPARE(run.focused(), series);
    QTest::keyClick(run.window(), Qt::Key_Return);
    QTRY_COMPARE(run.shellState()->index(), 4);
    QTest::keyClick(run.window(), Qt::Key_Escape);
    QTRY_COMPARE(run.shellState()->index(), 0);
    // The selected line was kept: the panel still shows Series.
    QTRY_COMPARE(kicker->property("text").toString(), QString("In Series"));
}

void TestLayoutHomes::indexByKeysNarrow()
{
    ShellRun run;
    QVERIFY(open(run, "indexList", fixture(), QSize(500, 900)));
    AppState& app = *run.startup->app();
    for (int i = 0; i < 4; ++i)
        app.markWatched(app.catalog()->movies[i]);
    QQuickItem* home = nullptr;
    QTRY_VERIFY((home = run.item("IndexHome")));
    // 15 % of 500 px is 75: the lines are drawn at 72.
    QCOMPARE(home->property("lineSize").toReal(), 72.0);
    QVERIFY(!findItem(home, "indexPanel")->isVisible());
    QTRY_VERIFY(run.focused() && run.focused()->activeFocusOnTab());
    while (focusName(run) != "indexLine_Continue") {
        const QString was = focusName(run);
        QTest::keyClick(run.window(), Qt::Key_Down);
        QTRY_VERIFY2(focusName(run) != was, qPrintable(was));
    }
    QQuickItem* unfolded = findItem(home, "indexInline");
    QVERIFY(!unfolded->isVisible());
    // Enter unfolds the three newest titles under Continue; Down reaches the first of them.
    QTest::keyClick(run.window(), Qt::Key_Return);
    QTRY_VERIFY(unfolded->isVisible());
    QCOMPARE(findItems(unfolded, "indexInlineItem").size(), 3);
    // The lines below move down once the list has laid the unfolded titles out.
    QQuickItem* movies = findItem(home, "indexLine_Movies");
    QTRY_VERIFY(movies->mapToScene(QPointF(0, 0)).y() >= unfolded->mapToScene(QPointF(0, unfolded->height())).y()
                && unfolded->height() > 0);
    QTest::keyClick(run.window(), Qt::Key_Down);
    QTRY_COMPARE(focusName(run), QString("indexInlineItem"));
    QCOMPARE(run.focused()->property("label").toString(), QString("Film 4"));
    QTest::keyClick(run.window(), Qt::Key_Up);
    QTRY_COMPARE(focusName(run), QString("indexLine_Continue"));
    QTest::keyClick(run.window(), Qt::Key_Return);
    QTRY_VERIFY(!unfolded->isVisible());
    // The resume bar ends the list and opens the newest title.
    while (focusName(run) != "indexResume") {
        const QString was = focusName(run);
        QTest::keyClick(run.window(), Qt::Key_Down);
        QTRY_VERIFY2(focusName(run) != was, qPrintable(was));
        QTRY_VERIFY(run.focusInView());
    }
    QSignalSpy opened(ItemRouter::instance(), &ItemRouter::opened);
    QTest::keyClick(run.window(), Qt::Key_Return);
    QTRY_COMPARE(opened.count(), 1);
    QCOMPARE(opened[0][0].value<MediaItemRef>().key(), app.catalog()->movies[3].key());
    QTRY_COMPARE(Navigator::instance()->depth(), 1);
    QTest::keyClick(run.window(), Qt::Key_Escape);
    QTRY_COMPARE(Navigator::instance()->depth(), 0);
}

void TestLayoutHomes::daylightByKeys()
{
    FakeClockScope clock(at(21, 30));
    // Channel 1 runs a programme from 21:00 to 22:00; the others have no guide.
    ShortGuides::setFetch([](MediaItem item) -> QCoro::Task<QList<EpgEntry>> {
        if (item.id() == u"1")
            co_return QList<EpgEntry>{{QStringLiteral("News at Nine"), QDateTime::fromMSecsSinceEpoch(at(21, 0)),
                                       QDateTime::fromMSecsSinceEpoch(at(22, 0))}};
        co_return QList<EpgEntry>();
    });
    ShellRun run;
    QVERIFY(open(run, "daylight", fixture()));
    QQuickItem* home = nullptr;
    QTRY_VERIFY((home = run.item("DaylightHome")));
    // No history: the first film is featured.
    QTRY_COMPARE(findItem(home, "featureTitle")->property("text").toString(), QString("Film 1"));
    QCOMPARE(findItem(home, "featureFacts")->property("text").toString(), QString("Movie  ·  ★ 7.4"));
    const QList<QQuickItem*> cards = findItems(home, "daylightLiveCard");
    QVERIFY(cards.size() >= 2);
    QTRY_COMPARE(findItem(cards[0], "liveNowTitle")->property("text").toString(), QString("News at Nine"));
    QQuickItem* track = findItem(cards[0], "liveProgress");
    QTRY_COMPARE(track->width(), track->parentItem()->width() / 2);
    QCOMPARE(findItem(cards[1], "liveNowTitle")->property("text").toString(), QString("Live"));

    QTRY_COMPARE(focusName(run), QString("heroPlay"));
    QTest::keyClick(run.window(), Qt::Key_Right);
    QTRY_COMPARE(focusName(run), QString("heroList"));
    QTest::keyClick(run.window(), Qt::Key_Return);
    QTRY_COMPARE(run.focused()->property("label").toString(), QString("In My list"));
    QCOMPARE(run.startup->app()->favoriteItems().size(), 1);
    // Down to the live strip; Enter opens the channel with the strip's 20 channels for zapping.
    QTest::keyClick(run.window(), Qt::Key_Down);
    QTRY_COMPARE(focusName(run), QString("daylightLiveCard"));
    QVERIFY(run.focusInView());
    QSignalSpy opened(ItemRouter::instance(), &ItemRouter::opened);
    clock->advance(1000);
    QTest::keyClick(run.window(), Qt::Key_Return);
    QTRY_COMPARE(opened.count(), 1);
    QCOMPARE(opened[0][1].value<MediaQueue>().count(), 20);
    QTRY_COMPARE(Navigator::instance()->depth(), 1);
    QTest::keyClick(run.window(), Qt::Key_Escape);
    QTRY_COMPARE(Navigator::instance()->depth(), 0);
    QTRY_VERIFY(run.focused() && run.focusInView());
}

void TestLayoutHomes::glassByKeys()
{
    ShellRun run;
    QVERIFY(open(run, "glass", fixture()));
    AppState& app = *run.startup->app();
    app.markWatched(app.catalog()->live[5]);
    QQuickItem* home = nullptr;
    QTRY_VERIFY((home = run.item("GlassHome")));
    // The newest watched item is the hero: a channel, without poster, kind "Live".
    QTRY_COMPARE(findItem(home, "glassTitle")->property("text").toString(), QString("Channel 6"));
    QCOMPARE(findItem(home, "glassFacts")->property("text").toString(), QString("Live"));
    QTRY_COMPARE(focusName(run), QString("heroPlay"));
    // Down to the first pill of "Live now": opened with the whole live list for zapping.
    QTest::keyClick(run.window(), Qt::Key_Down);
    QTRY_COMPARE(focusName(run), QString("glassPill"));
    QCOMPARE(run.focused()->property("label").toString(), QString("Channel 1"));
    QSignalSpy opened(ItemRouter::instance(), &ItemRouter::opened);
    QTest::keyClick(run.window(), Qt::Key_Return);
    QTRY_COMPARE(opened.count(), 1);
    QCOMPARE(opened[0][1].value<MediaQueue>().count(), 30);
    QTRY_COMPARE(Navigator::instance()->depth(), 1);
    QTest::keyClick(run.window(), Qt::Key_Escape);
    QTRY_COMPARE(Navigator::instance()->depth(), 0);
    // Down again: the "Continue watching" strip.
    QTRY_COMPARE(focusName(run), QString("glassPill"));
    const auto inContinue = [&] {
        for (QQuickItem* p = run.focused(); p; p = p->parentItem())
            if (p->objectName() == "glassContinue")
                return true;
        return false;
    };
    QVERIFY(!inContinue());
    QTest::keyClick(run.window(), Qt::Key_Down);
    QTRY_VERIFY(inContinue());
    QCOMPARE(focusName(run), QString("glassPill"));
    QVERIFY(run.focusInView());
}

QTEST_MAIN(TestLayoutHomes)
#include "tst_layout_homes.moc"
