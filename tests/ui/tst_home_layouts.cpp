#include "home_walk.h"
#include "support/memory_prefs.h"
#include "shell_fixture.h"

#include "l10n/l10n.h"
#include "platform/clock.h"
#include "support/fake_xtream_panel.h"
#include "support/focus_audit.h"
#include "support/message_capture.h"
#include "ui/browse/short_guides.h"
#include "ui/frame/tv_scope.h"
#include "ui/layouts/now_next_guide.h"
#include "ui/routing/item_router.h"
#include "ui/routing/navigator.h"
#include "platform/model_builder.h"
#include "ui/shell/nav_table.h"
#include "ui/shell/shell_state.h"
#include "state/settings_state.h"
#include "models/ui_layout.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <atomic>

using namespace velmora;
using namespace velmora::test;

namespace {

// Times in these views are written in UTC.
const bool kZonePinned = [] {
    qputenv("TZ", "UTC");
    return true;
}();

// 1 March 2026, 20:10 UTC.
constexpr qint64 kNowSecs = 1772395800;

// A clock that stands still until a test moves it.
class PinnedClock final : public Clock {
public:
    qint64 ms = kNowSecs * 1000;
    qint64 nowMs() const override { return ms; }
};

// A film with a year in its title, a rating and a plot; series; channels.
CatalogPtr wallCatalog()
{
    auto c = std::const_pointer_cast<Catalog>(makeCatalog(8, 0, 4));
    const auto film = [](const QString& id, const QString& name, const QString& rating, const QString& plot) {
        return makeItemIn(MediaKind::movie, id, name, "1", rating, plot);
    };
    c->movies << film("m1", "Harbour Lights (1994)", "7.8", "A lighthouse keeper finds a message in the fog.")
              << film("m2", "Northern Line", "0", "")
              << film("m3", "The Quiet Orchard (2021)", "8.4", "Two sisters inherit a farm.");
    for (int i = 4; i <= 30; ++i)
        c->movies << film(QStringLiteral("m%1").arg(i), QStringLiteral("Film %1").arg(i), "6", "");
    return c;
}

// The provider's short guide: "Show <id>" on now (20:00–20:30), "Late <id>" next (20:30–21:00) and an
// overlapping "Overlap <id>" that the next line skips; titles come base64-coded as providers send them.
LoopbackResponse shortGuide(const LoopbackRequest& request)
{
    const QString id = request.param("stream_id").value_or(QString());
    const auto b64 = [](const QString& s) { return QString::fromLatin1(s.toUtf8().toBase64()); };
    const qint64 start = kNowSecs - 600;
    const QByteArray body =
        QStringLiteral(R"({"epg_listings":[
            {"title":"%1","start_timestamp":"%4","stop_timestamp":"%5"},
            {"title":"%2","start_timestamp":"%6","stop_timestamp":"%7"},
            {"title":"%3","start_timestamp":"%5","stop_timestamp":"%8"}]})")
            .arg(b64("Show " + id), b64("Overlap " + id), b64("Late " + id))
            .arg(start)
            .arg(start + 1800)
            .arg(start + 900)
            .arg(start + 2400)
            .arg(start + 3600)
            .toUtf8();
    return LoopbackResponse::json(body);
}

QString textOf(QQuickItem* item) { return item ? item->property("text").toString() : QStringLiteral("<none>"); }

// The item under `root` holding active focus, or one of its ancestors named so.
bool focusWithin(QQuickItem* focused, QQuickItem* root)
{
    for (QQuickItem* i = focused; i; i = i->parentItem())
        if (i == root)
            return true;
    return false;
}

QQuickItem* ancestorNamed(QQuickItem* item, const QString& name)
{
    for (QQuickItem* i = item; i; i = i->parentItem())
        if (i->objectName() == name)
            return i;
    return nullptr;
}

// A key held down long enough for the keyboard to repeat it: the press, repeated release and press pairs
// (marked as auto-repeat, as the window system sends them), then the release.
void holdKey(QWindow* window, Qt::Key key, int repeats = 3)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QGuiApplication::sendEvent(window, &down);
    for (int i = 0; i < repeats; ++i) {
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, QString(), true);
        QGuiApplication::sendEvent(window, &up);
        QKeyEvent again(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
        QGuiApplication::sendEvent(window, &again);
    }
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
    QGuiApplication::sendEvent(window, &up);
}

}  // namespace

class TestHomeLayouts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void wallHome_data();
    void wallHome();
    void wallKeyboard_data();
    void wallKeyboard();
    void wallKindsAndFilters();

    void bentoHome_data();
    void bentoHome();
    void bentoKeyboard();
    void bentoEmpty();
    void nowNextFollowsItsChannel();

    void hubBar();
    void glassDock_data();
    void glassDock();
    void indexBackBar();
    void backdrops();
    void switchingLayoutsWarnsNothing_data();
    void switchingLayoutsWarnsNothing();
    void hiddenTabsFollowTheLayout_data();
    void hiddenTabsFollowTheLayout();
    void newLayoutIsDrawnBeforeTheOldGoes();

private:
    void press(ShellRun& run, Qt::Key key) { QTest::keyClick(run.window(), key); }
    PinnedClock m_clock;
};

void TestHomeLayouts::initTestCase()
{
    QVERIFY(kZonePinned);
    L10n::use(QStringLiteral("en"));
    Clock::install(&m_clock);
}

void TestHomeLayouts::cleanup()
{
    // Past the navigation guard's window before the next test opens anything.
    m_clock.ms += 10'000;
    TvScope::instance()->setTv(false);
}

// ---------------------------------------------------------------- wall

void TestHomeLayouts::wallHome_data()
{
    QTest::addColumn<bool>("tv");
    QTest::addColumn<int>("width");
    QTest::newRow("wide") << false << 1280;
    QTest::newRow("narrow") << false << 700;
    QTest::newRow("tv") << true << 1280;
}

void TestHomeLayouts::wallHome()
{
    QFETCH(bool, tv);
    QFETCH(int, width);
    ShellRun run;
    QVERIFY(run.start(
        [&](MemoryPrefs& p) {
            p.setString("layout", "wall");
            p.setString("tvMode", tv ? "on" : "off");
        },
        wallCatalog()));
    run.window()->resize(width, 760);
    QQuickItem* home = nullptr;
    QTRY_VERIFY((home = run.item("WallHome")) && home->isVisible());
    QObject* wall = home->findChild<QObject*>("wallModel");
    QVERIFY(wall);
    // A new page starts on films at normal zoom, and shows the first film without a selection.
    QCOMPARE(wall->property("kind").toString(), "movie");
    QCOMPARE(wall->property("zoom").toInt(), 1);
    QCOMPARE(wall->property("tileWidth").toDouble(), 140.0);
    QQuickItem* grid = findItem(home, "wallGrid");
    QTRY_VERIFY(grid->property("count").toInt() == 30);
    QCOMPARE(textOf(findItem(home, "detailsTitle")), "Harbour Lights (1994)");
    QCOMPARE(wall->property("metaLine").toString(), "1994  ·  ★ 7.8");
    // Wide: the card at the right; narrow: the strip with its heart along the bottom.
    const bool wide = tv || width >= 800;
    QTRY_COMPARE(findItem(home, "detailsCard")->isVisible(), wide);
    QCOMPARE(findItem(home, "detailsStrip")->isVisible(), !wide);
    if (wide)
        QCOMPARE(findItem(home, "detailsCard")->width(), 320.0);
    // The filter bar for films.
    QVERIFY(findItem(home, "vodFilterBar")->isVisible());
    QVERIFY(!screenshot(run.window(), "tst_home_layouts", QStringLiteral("wall-%1").arg(QTest::currentDataTag())).isEmpty());

    // Channels: tiles half as wide again, no filter bar, "Live" in the meta line.
    QMetaObject::invokeMethod(wall, "chooseKind", Q_ARG(QString, "live"));
    QCOMPARE(wall->property("tileWidth").toDouble(), 210.0);
    QTRY_VERIFY(!findItem(home, "vodFilterBar")->isVisible());
    QCOMPARE(wall->property("metaLine").toString(), "Live");
    QTRY_COMPARE(grid->property("count").toInt(), 8);
    QVERIFY(!screenshot(run.window(), "tst_home_layouts", QStringLiteral("wall-live-%1").arg(QTest::currentDataTag())).isEmpty());
}

void TestHomeLayouts::wallKeyboard_data()
{
    QTest::addColumn<bool>("tv");
    QTest::newRow("desktop") << false;
    QTest::newRow("tv") << true;
}

void TestHomeLayouts::wallKeyboard()
{
    QFETCH(bool, tv);
    QSignalSpy opened(ItemRouter::instance(), &ItemRouter::opened);
    ShellRun run;
    QVERIFY(run.start(
        [&](MemoryPrefs& p) {
            p.setString("layout", "wall");
            p.setString("tvMode", tv ? "on" : "off");
        },
        wallCatalog()));
    run.window()->resize(1280, 760);
    QQuickItem* home = nullptr;
    QTRY_VERIFY((home = run.item("WallHome")) && home->isVisible());
    QObject* wall = home->findChild<QObject*>("wallModel");
    run.settle();
    // The focus lands on the page; walk down from the top row into the wall.
    QTRY_VERIFY(focusWithin(run.focused(), home));
    for (int i = 0; i < 4 && !ancestorNamed(run.focused(), "posterTile"); ++i)
        press(run, Qt::Key_Down);
    QTRY_VERIFY(ancestorNamed(run.focused(), "posterTile"));
    QVERIFY(run.focusInView());
    const auto focusedTile = [&run] {
        QQuickItem* tile = ancestorNamed(run.focused(), "posterTile");
        return tile ? tile->property("item").value<MediaItemRef>().name() : QString();
    };
    // The wall is entered from the filter field, under its middle: left to the row's first tile, then right.
    for (int i = 0; i < 8 && focusedTile() != QLatin1String("Harbour Lights (1994)"); ++i)
        press(run, Qt::Key_Left);
    QCOMPARE(focusedTile(), "Harbour Lights (1994)");
    press(run, Qt::Key_Right);
    QTRY_COMPARE(focusedTile(), "Northern Line");
    m_clock.ms += 10'000;
    if (tv) {
        // Moving the focus selects; OK opens at once.
        QCOMPARE(wall->property("selected").value<MediaItemRef>().name(), "Northern Line");
        press(run, Qt::Key_Return);
        QTRY_COMPARE(opened.size(), 1);
    } else {
        // The focus alone selects nothing; the first press selects, the second opens.
        QCOMPARE(wall->property("selected").value<MediaItemRef>().name(), "Harbour Lights (1994)");
        press(run, Qt::Key_Return);
        QCOMPARE(opened.size(), 0);
        QCOMPARE(wall->property("selected").value<MediaItemRef>().name(), "Northern Line");
        QCOMPARE(textOf(findItem(home, "detailsTitle")), "Northern Line");
        QCOMPARE(wall->property("metaLine").toString(), "");  // rating 0, no year
        press(run, Qt::Key_Return);
        QTRY_COMPARE(opened.size(), 1);
    }
    QCOMPARE(opened[0][0].value<MediaItemRef>().name(), "Northern Line");
    QTRY_COMPARE(Navigator::instance()->depth(), 1);
    // Back closes the opened page and comes back to the wall, focus on the same tile.
    press(run, Qt::Key_Escape);
    QTRY_COMPARE(Navigator::instance()->depth(), 0);
    QTRY_VERIFY(focusWithin(run.focused(), home));

    // A long press (the menu key) on a tile: normal → zoomed out → normal.
    QTRY_VERIFY(ancestorNamed(run.focused(), "posterTile"));
    press(run, Qt::Key_Menu);
    QCOMPARE(wall->property("zoom").toInt(), 2);
    QCOMPARE(wall->property("tileWidth").toDouble(), 96.0);
    press(run, Qt::Key_Menu);
    QCOMPARE(wall->property("zoom").toInt(), 1);
    // OK held until the keyboard repeats it is the same long press: it zooms out and opens nothing, neither
    // on the press, nor on the repeats, nor on the release; held again it zooms back in.
    const qsizetype openedBefore = opened.size();
    holdKey(run.window(), Qt::Key_Return);
    QCOMPARE(wall->property("zoom").toInt(), 2);
    holdKey(run.window(), Qt::Key_Return);
    QCOMPARE(wall->property("zoom").toInt(), 1);
    QCOMPARE(opened.size(), openedBefore);
    QCOMPARE(Navigator::instance()->depth(), 0);

    // Up to the top row: the zoom button cycles normal → zoomed out → close up → normal.
    QQuickItem* zoom = findItem(home, "zoomButton");
    for (int i = 0; i < 8 && run.focused() != zoom; ++i)
        press(run, ancestorNamed(run.focused(), "posterTile") || ancestorNamed(run.focused(), "vodFilterBar")
                       ? Qt::Key_Up
                       : Qt::Key_Right);
    QTRY_COMPARE(run.focused(), zoom);
    QCOMPARE(zoom->property("label").toString(), "Zoom: normal");
    press(run, Qt::Key_Return);
    QCOMPARE(zoom->property("label").toString(), "Zoom: zoomed out");
    press(run, Qt::Key_Return);
    QCOMPARE(zoom->property("label").toString(), "Zoom: close up");
    QCOMPARE(wall->property("tileWidth").toDouble(), 190.0);
    QCOMPARE(findItem(home, "zoomIcon")->property("name").toString(), "zoom_in");
    press(run, Qt::Key_Return);
    QCOMPARE(wall->property("zoom").toInt(), 1);

    // Left to the pills: Series, chosen with the keyboard, clears the selection.
    QQuickItem* series = findItem(home, "kindPill_series");
    for (int i = 0; i < 6 && run.focused() != series; ++i)
        press(run, Qt::Key_Left);
    QTRY_COMPARE(run.focused(), series);
    press(run, Qt::Key_Return);
    QCOMPARE(wall->property("kind").toString(), "series");
    QCOMPARE(wall->property("selected").value<MediaItemRef>().name(), "Series 1");
    QCOMPARE(findItem(home, "vodFilterBar")->property("noun").toString(), "series");
}

void TestHomeLayouts::wallKindsAndFilters()
{
    ShellRun run;
    QVERIFY(run.start([](MemoryPrefs& p) { p.setString("layout", "wall"); }, wallCatalog()));
    run.window()->resize(1280, 760);
    QQuickItem* home = nullptr;
    QTRY_VERIFY((home = run.item("WallHome")) && home->isVisible());
    auto* wall = home->findChild<QObject*>("wallModel");
    AppState& app = *run.startup->app();

    // A mouse click on the first tile opens it at once: it is the effective selection.
    QSignalSpy opened(ItemRouter::instance(), &ItemRouter::opened);
    QQuickItem* grid = findItem(home, "wallGrid");
    QTRY_VERIFY(findItems(grid, "posterTile").size() > 3);
    bool open = false;
    QMetaObject::invokeMethod(wall, "tapTile", Q_RETURN_ARG(bool, open), Q_ARG(int, 0), Q_ARG(bool, false));
    QVERIFY(open);
    // Another tile's first tap only selects it; the selection survives a refresh while its key is shown.
    QMetaObject::invokeMethod(wall, "tapTile", Q_RETURN_ARG(bool, open), Q_ARG(int, 2), Q_ARG(bool, false));
    QVERIFY(!open);
    QCOMPARE(wall->property("selected").value<MediaItemRef>().name(), "The Quiet Orchard (2021)");
    AppStateTestAccess::show(app, wallCatalog());
    QCOMPARE(wall->property("selected").value<MediaItemRef>().name(), "The Quiet Orchard (2021)");
    // Gone from the catalogue: the first film again.
    auto smaller = std::const_pointer_cast<Catalog>(wallCatalog());
    smaller->movies.removeAt(2);
    AppStateTestAccess::show(app, smaller);
    QCOMPARE(wall->property("selected").value<MediaItemRef>().name(), "Harbour Lights (1994)");

    // The channel filter hides everything: "No titles match the filters." for channels too.
    QMetaObject::invokeMethod(wall, "chooseKind", Q_ARG(QString, "live"));
    ChannelFilter filter;
    filter.text = QStringLiteral("no such channel");
    app.setChannelFilter(filter);
    QTRY_COMPARE(textOf(findItem(home, "wallEmpty")), "No titles match the filters.");
    QVERIFY(findItem(home, "wallEmpty")->isVisible());
    QVERIFY(!findItem(home, "wallGrid")->isVisible());
    app.setChannelFilter(ChannelFilter());
    // An empty kind: "Nothing here yet."
    auto noSeries = std::const_pointer_cast<Catalog>(wallCatalog());
    noSeries->series.clear();
    AppStateTestAccess::show(app, noSeries);
    QMetaObject::invokeMethod(wall, "chooseKind", Q_ARG(QString, "series"));
    QTRY_COMPARE(textOf(findItem(home, "wallEmpty")), "Nothing here yet.");

    // The narrow strip's heart saves the selection to My list and takes it off again.
    run.window()->resize(700, 760);
    QMetaObject::invokeMethod(wall, "chooseKind", Q_ARG(QString, "movie"));
    QQuickItem* heart = nullptr;
    QTRY_VERIFY((heart = findItem(home, "detailsHeart")) && heart->isVisible());
    QCOMPARE(heart->property("label").toString(), "Add to My List");
    click(heart);
    QTRY_VERIFY2(app.isFavorite(app.shown()->movies.first()),
                 qPrintable(wall->property("selected").value<MediaItemRef>().name() + " / " + describeWithPath(run.focused())));
    QCOMPARE(heart->property("label").toString(), "Remove from My List");
    click(heart);
    QTRY_VERIFY(!app.isFavorite(app.shown()->movies.first()));
}

// ---------------------------------------------------------------- bento

void TestHomeLayouts::bentoHome_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("strip");
    QTest::newRow("wide") << 1280 << 4;
    QTest::newRow("narrow") << 700 << 3;
}

void TestHomeLayouts::bentoHome()
{
    QFETCH(int, width);
    QFETCH(int, strip);
    FakeXtreamPanel panel;
    panel.setHandler("get_short_epg", shortGuide);
    ShellRun run;
    const CatalogPtr catalog = makeCatalog(6, 3, 2);
    QVERIFY(run.start([](MemoryPrefs& p) { p.setString("layout", "bento"); }, makeCatalog(0, 0, 0)));
    AppState& app = *run.startup->app();
    // The provider login is in place before the channels arrive.
    AppStateTestAccess::setClient(app, std::make_shared<XtreamClient>(panel.base(), "alice", "s3cret"));
    AppStateTestAccess::show(app, catalog);
    // Films watched, one with a saved position of 95 min 50 s.
    app.savePosition(catalog->movies[1], std::chrono::microseconds(5'750'000'000LL), std::chrono::microseconds(7'200'000'000LL));
    app.markWatched(catalog->movies[1]);
    app.toggleFavorite(catalog->series[0]);
    app.toggleFavorite(catalog->live[2]);
    run.window()->resize(width, 760);

    QQuickItem* home = nullptr;
    QTRY_VERIFY((home = run.item("BentoHome")) && home->isVisible());
    QTRY_COMPARE(textOf(findItem(home, "continueName")), "Film 2");
    QCOMPARE(textOf(findItem(home, "continueLine")), "Resume at 95 min");
    // The live tile: no channel watched yet, so the first one, numbered 1, with its guide.
    QCOMPARE(textOf(findItem(home, "liveNumber")), "1");
    QCOMPARE(textOf(findItem(home, "liveName")), "Channel 1");
    QTRY_COMPARE(textOf(findItem(home, "liveNow")), "Show 1");
    QCOMPARE(textOf(findItem(home, "liveNext")), "Next 20:30  Late 1");
    const QList<QQuickItem*> counts = findItems(home, "libraryCount");
    QCOMPARE(counts.size(), 3);
    QCOMPARE(textOf(counts[0]) + textOf(counts[1]) + textOf(counts[2]), "326");
    QCOMPARE(textOf(findItem(home, "favoriteCount")), "2");
    QCOMPARE(textOf(findItem(home, "favoriteNames")), "Series 1, Channel 3");
    // The strip: one column per channel, each with its own channel's programme.
    QTRY_COMPARE(findItems(home, "stripNowNext").size(), strip);
    const QList<QQuickItem*> names = findItems(home, "stripName");
    const QList<QQuickItem*> shows = findItems(home, "stripNow");
    for (int i = 0; i < strip; ++i) {
        QCOMPARE(textOf(names[i]), QStringLiteral("Channel %1").arg(i + 1));
        QTRY_COMPARE(textOf(shows[i]), QStringLiteral("Show %1").arg(i + 1));
    }
    // The narrow board scrolls: its column is taller than the page.
    QQuickItem* board = findItem(home, "bentoBoard");
    QCOMPARE(board->property("interactive").toBool(), width < 800);
    if (width < 800) {
        QCOMPARE(board->property("contentHeight").toDouble(), 2 + 230 + 2 + 160 + 2 + 190 + 2 + 150 + 2 + 72 + 2.0);
        QVERIFY(findItem(home, "bentoSearch")->y() > findItem(home, "bentoGuide")->y());
        QVERIFY(findItem(home, "bentoGuide")->y() > findItem(home, "bentoLibrary")->y());
    }
    QVERIFY(!screenshot(run.window(), "tst_home_layouts", QStringLiteral("bento-%1").arg(width)).isEmpty());

    // A channel watched lately fills the live tile with its place in the list; the whole list is its queue.
    app.markWatched(catalog->live[4]);
    QTRY_COMPARE(textOf(findItem(home, "liveNumber")), "5");
    QTRY_COMPARE(textOf(findItem(home, "liveNow")), "Show 5");
    QCOMPARE(textOf(findItem(home, "continueName")), "Channel 5");
    QCOMPARE(textOf(findItem(home, "continueLine")), "Live");

    // Another shown live list: every column asks for the channel it now shows; no name stands over another
    // channel's programme.
    auto other = std::const_pointer_cast<Catalog>(makeCatalog(0, 3, 2));
    for (int i = 0; i < 5; ++i)
        other->live << makeItem(MediaKind::live, QString::number(40 + i), QStringLiteral("Other %1").arg(40 + i));
    AppStateTestAccess::show(app, other);
    for (int i = 0; i < strip; ++i) {
        QTRY_COMPARE(textOf(findItems(home, "stripName")[i]), QStringLiteral("Other %1").arg(40 + i));
        const QString show = textOf(findItems(home, "stripNow")[i]);
        QVERIFY2(show == "Live" || show == QStringLiteral("Show %1").arg(40 + i), qPrintable(show));
        QTRY_COMPARE(textOf(findItems(home, "stripNow")[i]), QStringLiteral("Show %1").arg(40 + i));
    }
    // The recently watched channel is gone from the list: number 0, still shown.
    QTRY_COMPARE(textOf(findItem(home, "liveNumber")), "0");
    QCOMPARE(textOf(findItem(home, "liveName")), "Channel 5");
    // Each channel's guide was asked once for the page, however many lines showed it and however often the
    // strip was rebuilt.
    QHash<QString, int> asked;
    for (const LoopbackRequest& r : panel.requestsFor("get_short_epg"))
        ++asked[r.param("stream_id").value_or(QString())];
    for (auto it = asked.cbegin(); it != asked.cend(); ++it)
        QVERIFY2(it.value() == 1, qPrintable(it.key()));
    QVERIFY(asked.contains("1") && asked.contains("5") && asked.contains("40"));
}

void TestHomeLayouts::bentoKeyboard()
{
    FakeXtreamPanel panel;
    panel.setHandler("get_short_epg", shortGuide);
    QSignalSpy opened(ItemRouter::instance(), &ItemRouter::opened);
    ShellRun run;
    const CatalogPtr catalog = makeCatalog(6, 3, 2);
    QVERIFY(run.start(
        [](MemoryPrefs& p) {
            p.setString("layout", "bento");
            p.setString("tvMode", "on");
        },
        makeCatalog(0, 0, 0)));
    run.window()->resize(1280, 760);
    AppStateTestAccess::setClient(*run.startup->app(), std::make_shared<XtreamClient>(panel.base(), "alice", "s3cret"));
    AppStateTestAccess::show(*run.startup->app(), catalog);
    ShellState* state = run.shellState();
    QQuickItem* home = nullptr;
    QTRY_VERIFY((home = run.item("BentoHome")) && home->isVisible());
    run.settle();
    // In TV mode the board opens on the Continue tile.
    QTRY_VERIFY2(ancestorNamed(run.focused(), "bentoContinue"), qPrintable(describeWithPath(run.focused())));
    QVERIFY(!screenshot(run.window(), "tst_home_layouts", "bento-tv").isEmpty());

    // Right to the live tile, OK opens its channel with the whole live list as the queue.
    press(run, Qt::Key_Right);
    QTRY_VERIFY(ancestorNamed(run.focused(), "bentoLive"));
    m_clock.ms += 10'000;
    press(run, Qt::Key_Return);
    QTRY_COMPARE(opened.size(), 1);
    QCOMPARE(opened[0][0].value<MediaItemRef>().name(), "Channel 1");
    QCOMPARE(opened[0][1].value<MediaQueue>().count(), 6);
    QTRY_COMPARE(Navigator::instance()->depth(), 1);
    // The player's Back hides its controls first while they are up, then leaves.
    press(run, Qt::Key_Escape);
    if (Navigator::instance()->depth() == 1)
        press(run, Qt::Key_Escape);
    QTRY_COMPARE(Navigator::instance()->depth(), 0);
    QTRY_VERIFY(ancestorNamed(run.focused(), "bentoLive"));

    // Down to Search: OK switches to the Search tab; Back comes Home.
    press(run, Qt::Key_Down);
    QTRY_VERIFY(ancestorNamed(run.focused(), "bentoSearch"));
    press(run, Qt::Key_Return);
    QTRY_COMPARE(state->index(), 5);
    press(run, Qt::Key_Escape);
    QTRY_COMPARE(state->index(), 0);

    // Down from the upper tiles reaches the guide strip, whose OK opens the guide.
    QTRY_VERIFY(focusWithin(run.focused(), home));
    for (int i = 0; i < 4 && !ancestorNamed(run.focused(), "bentoGuide"); ++i)
        press(run, Qt::Key_Down);
    QTRY_VERIFY(ancestorNamed(run.focused(), "bentoGuide"));
    QVERIFY(run.focusInView());
    press(run, Qt::Key_Return);
    QTRY_COMPARE(state->index(), 2);
    press(run, Qt::Key_Escape);
    QTRY_COMPARE(state->index(), 0);

    // My list opens its page over the shell.
    QTRY_VERIFY(focusWithin(run.focused(), home));
    QVERIFY(walkTo(run.window(), findItem(home, "bentoMyListSurface")));
    QTRY_VERIFY(ancestorNamed(run.focused(), "bentoMyList"));
    press(run, Qt::Key_Return);
    QTRY_COMPARE(Navigator::instance()->depth(), 1);
    press(run, Qt::Key_Escape);
    QTRY_COMPARE(Navigator::instance()->depth(), 0);
}

void TestHomeLayouts::bentoEmpty()
{
    ShellRun run;
    QVERIFY(run.start([](MemoryPrefs& p) { p.setString("layout", "bento"); }, makeCatalog(0, 0, 0)));
    run.window()->resize(1280, 760);
    ShellState* state = run.shellState();
    QQuickItem* home = nullptr;
    QTRY_VERIFY((home = run.item("BentoHome")) && home->isVisible());
    QTRY_VERIFY(findItem(home, "continueEmpty")->isVisible());
    QCOMPARE(textOf(findItem(home, "continueEmpty")), "Nothing to continue yet.");
    QVERIFY(findItem(home, "liveEmpty")->isVisible());
    QCOMPARE(textOf(findItem(home, "liveEmpty")), "No live channels");
    const QList<QQuickItem*> counts = findItems(home, "libraryCount");
    QCOMPARE(textOf(counts[0]) + textOf(counts[1]) + textOf(counts[2]), "000");
    QCOMPARE(textOf(findItem(home, "favoriteCount")), "0");
    QCOMPARE(textOf(findItem(home, "favoriteNames")), "Nothing saved yet");
    QVERIFY(findItem(home, "guideEmpty")->isVisible());
    QCOMPARE(textOf(findItem(home, "guideEmpty")), "No guide yet");
    QVERIFY(!screenshot(run.window(), "tst_home_layouts", "bento-empty").isEmpty());
    // Without an item, Continue leads to Movies and Live now to Live.
    click(findItem(home, "bentoContinueSurface"));
    QTRY_COMPARE(state->index(), 3);
    state->select(0);
    QTRY_VERIFY(home->isVisible());
    click(findItem(home, "bentoLiveSurface"));
    QTRY_COMPARE(state->index(), 1);
}

void TestHomeLayouts::nowNextFollowsItsChannel()
{
    FakeXtreamPanel panel;
    panel.setHandler("get_short_epg", [](const LoopbackRequest& r) {
        if (r.param("stream_id") == std::optional<QString>("2"))
            return LoopbackResponse::text("down", 500);  // a failed request reads as no guide
        return shortGuide(r);
    });
    ShellRun run;
    const CatalogPtr catalog = makeCatalog(3, 1, 0);
    QVERIFY(run.start({}, catalog));
    AppStateTestAccess::setClient(*run.startup->app(), std::make_shared<XtreamClient>(panel.base(), "alice", "s3cret"));

    NowNextGuide line;
    QSignalSpy changed(&line, &NowNextGuide::changed);
    QVERIFY(!line.pending());
    line.setChannel(QVariant::fromValue(MediaItemRef(catalog->live[0])));
    QVERIFY(line.pending());
    QVERIFY(line.now().isNull());
    QTRY_VERIFY(!line.pending());
    QCOMPARE(line.now().toMap().value("title").toString(), "Show 1");
    QCOMPARE(line.next().toMap().value("title").toString(), "Late 1");
    QCOMPARE(line.next().toMap().value("time").toString(), "20:30");
    // The same channel again, even a new record of it: no new request.
    line.setChannel(QVariant::fromValue(MediaItemRef(makeItem(MediaKind::live, "1", "Channel 1 renamed"))));
    QCOMPARE(line.requests(), 1);
    // Time moves on to 20:35, read at each look: the first entry on the air in list order is the overlapping
    // one, and nothing starts after its end.
    m_clock.ms += 25 * 60'000;
    QCOMPARE(line.now().toMap().value("title").toString(), "Overlap 1");
    QVERIFY(line.next().isNull());
    m_clock.ms -= 25 * 60'000;

    // A failing channel: nothing on, nothing next.
    line.setChannel(QVariant::fromValue(MediaItemRef(catalog->live[1])));
    QTRY_VERIFY(!line.pending());
    QVERIFY(line.now().isNull());
    QVERIFY(line.next().isNull());
    // Two quick changes: the first answer never shows under the second channel.
    line.setChannel(QVariant::fromValue(MediaItemRef(catalog->live[0])));
    line.setChannel(QVariant::fromValue(MediaItemRef(catalog->live[2])));
    QTRY_VERIFY(!line.pending());
    QCOMPARE(line.now().toMap().value("title").toString(), "Show 3");
    QTest::qWait(50);  // no late answer replaces it (nothing tells that none will come)
    QCOMPARE(line.now().toMap().value("title").toString(), "Show 3");
    QCOMPARE(line.requests(), 4);
    // A film has no short guide.
    line.setChannel(QVariant::fromValue(MediaItemRef(catalog->movies[0])));
    QVERIFY(!line.pending());
    QVERIFY(line.now().isNull());
    QCOMPARE(line.requests(), 4);
}

// ---------------------------------------------------------------- bars and backdrops

void TestHomeLayouts::hubBar()
{
    ShellRun run;
    QVERIFY(run.start(
        [](MemoryPrefs& p) {
            p.setString("layout", "cable");
            p.setInt("startTab", 1);
        },
        makeCatalog(3, 3, 3)));
    run.window()->resize(1280, 720);
    ShellState* state = run.shellState();
    QQuickItem* bar = nullptr;
    QTRY_VERIFY((bar = run.item("HubBar")) && bar->isVisible());
    // The cable layout's Home is "Live"; its tab 1 is "Channels".
    QCOMPARE(findItem(bar, "hubHome")->property("label").toString(), "Live");
    QCOMPARE(findItem(bar, "hubHome")->property("selected").toBool(), false);
    QCOMPARE(textOf(findItem(bar, "hubTitle")), "Channels");
    QCOMPARE(bar->height(), 60.0);
    QVERIFY(findItem(bar, "navClock")->isVisible());
    QVERIFY(!screenshot(run.window(), "tst_home_layouts", "hub-bar-cable").isEmpty());
    // On the settings tab the page's own heading names it: "Settings" shows once.
    state->select(6);
    QTRY_VERIFY(run.item("SettingsScreen") && run.item("SettingsScreen")->isVisible());
    const auto settingsShown = [&run] {
        int shown = 0;
        forEachItem(run.window()->contentItem(), [&shown](QQuickItem* item) {
            shown += item->isVisible() && item->opacity() > 0 && QString::fromLatin1(item->metaObject()->className()).contains("Text")
                     && item->property("text").toString() == QLatin1String("Settings");
        });
        return shown;
    };
    QTRY_COMPARE(settingsShown(), 1);
    QVERIFY(!screenshot(run.window(), "tst_home_layouts", "hub-bar-settings").isEmpty());
    state->select(1);
    // The bar's one way home, by keyboard.
    findItem(bar, "hubHome")->forceActiveFocus();
    QTRY_VERIFY(findItem(bar, "hubHome")->hasActiveFocus());
    press(run, Qt::Key_Return);
    QTRY_COMPARE(state->index(), 0);
    QTRY_VERIFY(!run.item("HubBar") || !run.item("HubBar")->isVisible());
}

void TestHomeLayouts::glassDock_data()
{
    QTest::addColumn<bool>("anime");
    QTest::addColumn<bool>("lumbra");
    QTest::addColumn<int>("width");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("seven tabs") << false << false << 1280
                                << QStringList{"Home", "Live", "Guide", "Movies", "Series", "Search", "Settings"};
    QTest::newRow("nine tabs") << true << true << 1280
                               << QStringList{"Home", "Live", "Guide", "Movies", "Series", "Anime", "Search",
                                              "Lumbra", "Settings"};
    QTest::newRow("nine tabs, narrow window") << true << true << 820
                                              << QStringList{"Home", "Live", "Guide", "Movies", "Series", "Anime",
                                                             "Search", "Lumbra", "Settings"};
}

void TestHomeLayouts::glassDock()
{
    QFETCH(bool, anime);
    QFETCH(bool, lumbra);
    QFETCH(int, width);
    QFETCH(QStringList, labels);
    ShellRun run;
    QVERIFY(run.start(
        [&](MemoryPrefs& p) {
            p.setString("layout", "glass");
            p.setString("animePage", anime ? "on" : "off");
            p.setBool("lumbraTab", lumbra);
            p.setString("lumbraUrl", "http://127.0.0.1:9/");
            p.setInt("startTab", 3);
        },
        makeCatalog(3, 3, 3)));
    run.window()->resize(width, 720);
    ShellState* state = run.shellState();
    QQuickItem* dock = nullptr;
    QTRY_VERIFY((dock = run.item("GlassDock")) && dock->isVisible());
    QQuickItem* row = findItem(dock, "dockRow");
    QTRY_COMPARE(row->childItems().size() - 1, labels.size());  // the tabs and their repeater
    QStringList shown;
    QList<QQuickItem*> tabs;
    for (QQuickItem* slot : row->childItems())
        if (!slot->childItems().isEmpty()) {
            tabs << slot->childItems().first();
            shown << slot->childItems().first()->property("label").toString();
        }
    QCOMPARE(shown, labels);
    // Only the open tab is selected.
    for (QQuickItem* tab : tabs)
        QCOMPARE(tab->property("selected").toBool(), tab->objectName() == "dockTab3");
    // The panel keeps 14 px below it and shrinks as a whole, one row, when the window is narrow.
    QQuickItem* panel = findItem(dock, "dockPanel");
    const QRectF onScreen = panel->mapRectToItem(dock, QRectF(0, 0, panel->width(), panel->height()));
    QVERIFY(onScreen.width() <= dock->width() + 0.5);
    QCOMPARE(dock->height() - onScreen.bottom(), 14.0);
    QCOMPARE(panel->scale() < 1.0, panel->implicitWidth() > dock->width());
    QVERIFY(!screenshot(run.window(), "tst_home_layouts", QStringLiteral("glass-dock-%1").arg(QTest::currentDataTag())).isEmpty());

    // A tab the dock does not hold (anime hidden): nothing selected.
    if (!anime) {
        state->select(7);
        QTRY_COMPARE(state->index(), 7);
        for (QQuickItem* tab : tabs)
            QCOMPARE(tab->property("selected").toBool(), false);
    }
    // A tap selects through the shell.
    click(tabs[1]);
    QTRY_COMPARE(state->index(), 1);
}

void TestHomeLayouts::indexBackBar()
{
    ShellRun run;
    QVERIFY(run.start(
        [](MemoryPrefs& p) {
            p.setString("layout", "indexList");
            p.setInt("startTab", 4);
        },
        makeCatalog(3, 3, 3)));
    run.window()->resize(700, 720);
    ShellState* state = run.shellState();
    QQuickItem* bar = nullptr;
    QTRY_VERIFY((bar = run.item("IndexBackBar")) && bar->isVisible());
    QCOMPARE(bar->height(), 56.0);
    QCOMPARE(textOf(findItem(bar, "backHome")), "Index");
    QCOMPARE(textOf(findItem(bar, "backOpenTab")), "Series");
    QVERIFY(!screenshot(run.window(), "tst_home_layouts", "index-back-bar").isEmpty());
    // Anywhere on the bar, not only the arrow: here its right end.
    const QPointF end = bar->mapToScene(QPointF(bar->width() - 40, bar->height() / 2));
    QTest::mouseClick(run.window(), Qt::LeftButton, Qt::NoModifier, end.toPoint());
    QTRY_COMPARE(state->index(), 0);
    // By keyboard: the bar is one target.
    state->select(3);
    QTRY_VERIFY((bar = run.item("IndexBackBar")) && bar->isVisible());
    QCOMPARE(textOf(findItem(bar, "backOpenTab")), "Movies");
    bar->forceActiveFocus();
    QTRY_VERIFY(bar->hasActiveFocus());
    press(run, Qt::Key_Return);
    QTRY_COMPARE(state->index(), 0);
}

void TestHomeLayouts::backdrops()
{
    // The mosaic layout's stripes: eight bands edge to edge under a transparent page.
    {
        ShellRun run;
        QVERIFY(run.start([](MemoryPrefs& p) { p.setString("layout", "mosaic"); }, makeCatalog(3, 3, 3)));
        run.window()->resize(1280, 720);
        QQuickItem* backdrop = nullptr;
        QTRY_VERIFY((backdrop = run.item("MosaicBackdrop")) && backdrop->width() == 1280);
        QTRY_COMPARE(findItems(backdrop, "mosaicBand").size(), 8);
        const QImage shot = run.window()->grabWindow();
        // Sample the bands at mid height on the far right, where the page draws nothing.
        const int y = shot.height() - 4;
        QCOMPARE(shot.pixelColor(1280 / 16, y), QColor(0x14, 0x69, 0x3A));
        QCOMPARE(shot.pixelColor(3 * 1280 / 16, y), QColor(0x11, 0x61, 0x32));
        QCOMPARE(shot.pixelColor(15 * 1280 / 16, y), QColor(0x11, 0x61, 0x32));
        QVERIFY(!screenshot(run.window(), "tst_home_layouts", "mosaic-backdrop").isEmpty());
    }
    // The glass layout's backdrop: teal at the top left, violet at the bottom right.
    {
        ShellRun run;
        QVERIFY(run.start(
            [](MemoryPrefs& p) {
                p.setString("layout", "glass");
                p.setInt("startTab", 3);
            },
            makeCatalog(3, 3, 3)));
        run.window()->resize(1280, 720);
        QTRY_VERIFY(run.item("GlassBackdrop") && run.item("GlassBackdrop")->width() == 1280);
        run.settle();
        const QImage shot = run.window()->grabWindow();
        const QColor topLeft = shot.pixelColor(2, 2);
        const QColor bottomRight = shot.pixelColor(shot.width() - 3, shot.height() - 3);
        QVERIFY2(topLeft.green() > topLeft.red(), qPrintable(topLeft.name()));
        QVERIFY2(bottomRight.red() > bottomRight.green(), qPrintable(bottomRight.name()));
        QVERIFY(!screenshot(run.window(), "tst_home_layouts", "glass-backdrop").isEmpty());
        // The frosted panel draws its border and gradient in TV mode too.
        TvScope::instance()->setTv(true);
        QQuickItem* panel = run.item("dockPanel");
        QTRY_VERIFY(panel && panel->isVisible());
        QCOMPARE(panel->clip(), false);
        QVERIFY(findItem(panel, "glassFill")->isVisible());
    }
}

// Switching through every layout, there and back, builds each home without a word from QML: a component
// that is created before it is ready is a fault, whatever the screen shows afterwards.

void TestHomeLayouts::switchingLayoutsWarnsNothing_data()
{
    QTest::addColumn<bool>("rapid");
    // Each home built and drawn before the next switch.
    QTest::newRow("one by one") << false;
    // The next switch before the home is built, every view's list built on a worker as with a large catalogue:
    // results arrive for homes already replaced.
    QTest::newRow("rapid, lists on workers") << true;
}

void TestHomeLayouts::switchingLayoutsWarnsNothing()
{
    QFETCH(bool, rapid);
    if (rapid)
        ModelBuilder::setWorkerThreshold(1);
    const auto threshold = qScopeGuard([] { ModelBuilder::setWorkerThreshold(0); });
    ShellRun run;
    QVERIFY(run.start([](MemoryPrefs& p) { p.setString("layout", "marquee"); }, wallCatalog()));
    run.settle();
    SettingsState& settings = *run.startup->settings();
    const MessageCapture qmlWarnings({QStringLiteral("QQmlComponent"), QStringLiteral("Component is not ready")});
    // Every layout in order, then back in reverse order.
    QList<int> order;
    for (int i = 0; i < int(UiLayout::values().size()); ++i)
        order << i;
    for (int i = int(UiLayout::values().size()) - 2; i >= 0; --i)
        order << i;
    for (int i : std::as_const(order)) {
        const QString name = UiLayout::values()[i].name();
        settings.set(QStringLiteral("layout"), Json(name.toStdString()));
        QTRY_COMPARE(settings.layoutName(), name);
        if (rapid)
            continue;
        const QString view = homeViewFor(i);
        if (view != QLatin1String("marquee") && view != QLatin1String("control") && view != QLatin1String("SpotlightView"))
            QTRY_VERIFY2(run.item(view), qPrintable(view));
        QVERIFY(waitForFrame(run.window()));
    }
    // Builds of replaced homes are still on their way (nothing is applied without the event loop)...
    if (rapid)
        QVERIFY(ModelBuilder::pendingBuilds() > 0);
    // ...then the last home is up and every build of the replaced ones applied or dropped.
    QTRY_VERIFY(run.item(QStringLiteral("HomeScreen")));
    QTRY_COMPARE_WITH_TIMEOUT(ModelBuilder::pendingBuilds(), 0, 20'000);
    QVERIFY(waitForFrame(run.window()));
    QVERIFY2(qmlWarnings.messages().isEmpty(), qPrintable(qmlWarnings.messages().join(u'\n')));
}

// A layout switch builds the tab on screen before its first frame and the other visited tabs after it, in
// slices between frames: the hidden tab drops the old layout's view at once, never takes the focus when its
// new view is done, and shows the new view complete, with the focus in it, the moment it is opened.

void TestHomeLayouts::hiddenTabsFollowTheLayout_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("shown");      // the tab on screen during the switch
    QTest::addColumn<int>("opened");     // the hidden tab opened afterwards
    QTest::addColumn<QString>("before"); // its view in the old layout
    QTest::addColumn<QString>("after");  // its view in the new one
    QTest::addColumn<bool>("waitForBuild");
    // Opened while its view is still being built: opening it finishes the build there and then.
    QTest::newRow("settings shown, live opened at once") << "marquee" << "control" << 6 << 1 << "MarqueeBrowse" << "ControlView" << false;
    QTest::newRow("live shown, home opened at once") << "marquee" << "cable" << 1 << 0 << "homeShelves" << "CableHome" << false;
    // Opened after its view was built in the background.
    QTest::newRow("settings shown, films opened later") << "control" << "spotlight" << 6 << 3 << "ControlView" << "SpotlightBrowse" << true;
    QTest::newRow("films shown, home opened later") << "cable" << "control" << 3 << 0 << "CableHome" << "homeShelves" << true;
}

void TestHomeLayouts::hiddenTabsFollowTheLayout()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(int, shown);
    QFETCH(int, opened);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(bool, waitForBuild);
    ShortGuides::setFetch([](MediaItem) -> QCoro::Task<QList<EpgEntry>> { co_return QList<EpgEntry>(); });
    const auto noGuides = qScopeGuard([] { ShortGuides::setFetch({}); });
    ShellRun run;
    QVERIFY(run.start([&from](MemoryPrefs& p) { p.setString("layout", from); }, wallCatalog()));
    run.settle();
    ShellState* state = run.shellState();
    state->select(opened);
    QTRY_VERIFY(findItem(run.page(opened), before, true));
    state->select(shown);
    QTRY_VERIFY(run.page(shown) && run.page(shown)->isAncestorOf(run.focused()));
    QVERIFY(waitForFrame(run.window()));

    run.startup->settings()->set(QStringLiteral("layout"), Json(to.toStdString()));
    // The hidden tab let go of the old view, and its new one waits until the page on screen is drawn.
    QVERIFY(!findItem(run.page(opened), before));
    QVERIFY(!findItem(run.page(opened), after));
    if (waitForBuild) {
        QTRY_VERIFY(findItem(run.page(opened), after));
        QVERIFY(waitForFrame(run.window()));
        QVERIFY2(run.page(shown)->isAncestorOf(run.focused()), "the focus stays on the tab on screen");
    }

    state->select(opened);
    QList<QQuickItem*> views = findItems(run.page(opened), after);
    QCOMPARE(views.size(), 1);
    QVERIFY(views.first()->isVisible());
    QTRY_VERIFY2(views.first()->isAncestorOf(run.focused()), qPrintable(describeWithPath(run.focused())));
    QVERIFY(!findItem(run.page(opened), before));
}

// A layout switch replaces thousands of items: the frame that shows the new layout is handed to the render
// thread before the old items are torn down, so that the teardown does not hold the new layout back.
void TestHomeLayouts::newLayoutIsDrawnBeforeTheOldGoes()
{
    ShellRun run;
    QVERIFY(run.start([](MemoryPrefs& p) { p.setString("layout", "marquee"); }, wallCatalog()));
    run.settle();
    QPointer<QQuickItem> old = run.item(QStringLiteral("homeShelves"));
    QVERIFY(old);
    QVERIFY(waitForFrame(run.window()));

    std::atomic<bool> synced = false;
    const QMetaObject::Connection sync = connect(
        run.window(), &QQuickWindow::afterSynchronizing, this, [&synced] { synced = true; }, Qt::DirectConnection);
    const auto disconnectSync = qScopeGuard([&sync] { QObject::disconnect(sync); });
    bool syncedFirst = false;
    // The program's own event loop decides the order (a test's waits deliver deletions on their own terms).
    QEventLoop loop;
    connect(old, &QObject::destroyed, &loop, [&] {
        syncedFirst = synced;
        loop.quit();
    });
    QTimer::singleShot(kOutcomeWaitMs, &loop, &QEventLoop::quit);
    run.startup->settings()->set(QStringLiteral("layout"), Json("cable"));
    loop.exec();
    QVERIFY(old.isNull());
    QVERIFY2(syncedFirst, "the old home was torn down before the new layout's frame was synced");
    QTRY_VERIFY(run.item(QStringLiteral("CableHome")));
}

QTEST_MAIN(TestHomeLayouts)
#include "tst_home_layouts.moc"
