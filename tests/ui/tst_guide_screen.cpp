#include "guide_fixture.h"
#include "support/memory_prefs.h"
#include "shell_fixture.h"
#include "support/fake_xtream_panel.h"
#include "support/loopback_server.h"
#include "support/nav_guard_clock.h"
#include "ui/frame/tv_scope.h"
#include "ui/guide/guide_models.h"
#include "ui/guide/programme_sheet.h"
#include "ui/kit/media_refs.h"
#include "ui/routing/navigator.h"
#include "ui/routing/item_router.h"
#include "ui/routing/open_item.h"
#include "ui/watch/watch_screen_model.h"

#include "platform/clock.h"
#include "support/fake_clock.h"
#include "services/guide/guide_layout.h"
#include "services/guide/time_format.h"

#include <QSignalSpy>
#include <QTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// Opens the shell's guide tab; the page shown.
QQuickItem* openGuide(ShellRun& run) { return run.openTabPage(QStringLiteral("GuideScreen")); }

GuideScreenModel* screenOf(QQuickItem* page) { return page->property("model").value<GuideScreenModel*>(); }

QString previewKey(GuideScreenModel* screen) { return screen->previewChannel().value<MediaItemRef>().key(); }

}  // namespace

// The programme guide page in the running program: the time grid over a guide downloaded from a loopback
// server, the preview that follows taps and focus, the programme sheet, and the now/next list over the
// provider's short guide.
class TestGuideScreen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void gridInTheRunningProgram();
    void previewViews();
    void theaterBesideTheRail_data();
    void theaterBesideTheRail();
    void listAsksEachChannelOnce();
    void onNowFollowsTheClock();
    void emptyCategorySaysSo_data();
    void emptyCategorySaysSo();
    void watchPageAgreesWithTheGuide_data();
    void watchPageAgreesWithTheGuide();

private:
    std::unique_ptr<test::ScopedAppRoot> m_root;
};

void TestGuideScreen::init()
{
    m_root = std::make_unique<test::ScopedAppRoot>();
    TvScope::instance()->setTv(false);
}

void TestGuideScreen::cleanup()
{
    Navigator::instance()->clear();
    m_root.reset();
}

void TestGuideScreen::gridInTheRunningProgram()
{
    const QDateTime now = QDateTime::currentDateTime();
    LoopbackServer server;
    const int channels = 30;
    server.serve("/guide.xml", LoopbackResponse::text(fixtureGuide(channels, now), 200, "application/xml"));
    CatalogPtr catalog = makeCatalog(channels, 0, 0);
    std::const_pointer_cast<Catalog>(catalog)->epgUrl = server.base() + "/guide.xml";

    ShellRun run;
    QVERIFY(run.start({}, catalog));
    run.window()->resize(1600, 1000);
    run.settle();
    AppState& app = *run.startup->app();
    QQuickItem* page = openGuide(run);
    QVERIFY(page);
    GuideScreenModel* screen = screenOf(page);
    QVERIFY(screen);
    QTRY_VERIFY(app.guideLoaded());
    QCOMPARE(server.requests().size(), 1);  // asked once, after the first frame
    QQuickItem* grid = nullptr;
    QTRY_VERIFY((grid = run.item("guideGrid")) != nullptr);
    auto* rows = grid->property("model").value<GuideGridModel*>();
    QVERIFY(rows);
    QCOMPARE(rows->rowCount(), channels);

    // The header: sixteen half-hour labels from the window's start, half an hour before now floored.
    const QDateTime start = rows->start();
    QVERIFY(start <= now.addSecs(-1800) && start > now.addSecs(-3600));
    QCOMPARE(start.time().minute() % 30, 0);
    QCOMPARE(rows->timeLabels().size(), 16);

    // Only the rows on screen exist, and the lanes hold cells of their window only.
    QQuickItem* list = run.item("guideRows");
    QTRY_VERIFY(findItems(list, "guideRow").size() > 5);
    QVERIFY(findItems(list, "guideRow").size() < 25);
    const QList<Programme> first = rows->programmesOf(0);
    QVERIFY(!first.isEmpty());
    for (const Programme& p : first)
        QVERIFY(guidegrid::inWindow(start, p));
    QVERIFY(!screenshot(run.window(), "tst_guide_screen", "grid").isEmpty());

    // The last channel has no programmes at all.
    QVERIFY(rows->programmesOf(channels - 1).isEmpty());
    QVERIFY(!rows->data(rows->index(channels - 1), GuideGridModel::HasProgrammesRole).toBool());

    // A tap on the on-now cell of another channel only moves the preview; a second tap opens the channel.
    const QList<QQuickItem*> rowItems = findItems(list, "guideRow");
    QQuickItem* third = nullptr;
    for (QQuickItem* r : rowItems)
        if (r->property("index").toInt() == 2)
            third = r;
    QVERIFY(third);
    QQuickItem* onNowCell = nullptr;
    QQuickItem* laterCell = nullptr;
    for (QQuickItem* cell : findItems(third, "guideCell")) {
        const QVariantMap info = cell->property("info").toMap();
        if (info.value("onNow").toBool())
            onNowCell = cell;
        else if (!laterCell && cell->x() > 400 && cell->x() < 900)
            laterCell = cell;
    }
    QVERIFY(onNowCell && laterCell);
    const QString thirdKey = app.shown()->live.at(2).key();
    QCOMPARE(previewKey(screen), app.shown()->live.at(0).key());
    click(onNowCell);
    QTRY_COMPARE(previewKey(screen), thirdKey);
    QVERIFY(!Navigator::instance()->top());
    QCOMPARE(screen->previewProgramme().value<ProgrammeRef>().title(),
             onNowCell->property("info").toMap().value("title").toString());

    // A later programme opens its sheet whatever is selected.
    click(laterCell);
    QQuickItem* sheet = run.item("programmeSheet");
    QTRY_VERIFY(sheet && sheet->isVisible());
    QCOMPARE(run.item("programmeTitle")->property("text").toString(),
             laterCell->property("info").toMap().value("title").toString());
    QVERIFY(run.item("reminderTile")->isVisible());
    QVERIFY(!screenshot(run.window(), "tst_guide_screen", "programme_sheet").isEmpty());
    QTest::keyClick(run.window(), Qt::Key_Escape);
    QTRY_VERIFY(!sheet->isVisible());

    // With the keys: the focus moves along the lane, the preview follows, and a cell partly out of view
    // scrolls in, its start 16 px from the lane's edge.
    laterCell->forceActiveFocus();
    QTRY_COMPARE(screen->previewProgramme().value<ProgrammeRef>().title(),
                 laterCell->property("info").toMap().value("title").toString());
    const double laneWidth = grid->property("laneWidth").toDouble();
    for (int i = 0; i < 12; ++i) {
        QTest::keyClick(run.window(), Qt::Key_Right);
        (void)waitForFrame(run.window());
    }
    QVERIFY(waitUntilStill(run.window()));  // the grid has scrolled to the focus
    QQuickItem* focused = run.focused();
    QCOMPARE(focused->objectName(), QString("guideCell"));
    const double offset = grid->property("offset").toDouble();
    QVERIFY2(offset > 0, "the grid scrolled along with the focus");
    const double trackX = focused->property("trackX").toDouble();
    QVERIFY(trackX >= offset && trackX + focused->width() <= offset + laneWidth + 0.5);
    QVERIFY(run.focusInView());
    QVERIFY(!screenshot(run.window(), "tst_guide_screen", "grid_scrolled").isEmpty());

    // Down moves to the next channel's lane at the same time; the header follows the same offset.
    QTest::keyClick(run.window(), Qt::Key_Down);
    QTRY_VERIFY(run.focused() != focused);
    QCOMPARE(run.focused()->objectName(), QString("guideCell"));
    QTRY_COMPARE(previewKey(screen), app.shown()->live.at(3).key());

    // The list mode: the toggle builds the now/next list (this source has no short guide: "No guide data").
    click(run.item("guideMode_list"));
    QTRY_VERIFY(run.item("nowNextList"));
    QVERIFY(!run.item("guideGrid"));
    QTRY_VERIFY(!findItems(run.item("nowNextList"), "nowNextSubtitle").isEmpty());
    QTRY_COMPARE(findItems(run.item("nowNextList"), "nowNextSubtitle").first()->property("text").toString(),
                 QString("No guide data"));
    QVERIFY(!screenshot(run.window(), "tst_guide_screen", "list_without_short_guide").isEmpty());
    click(run.item("guideMode_grid"));
    QTRY_VERIFY(run.item("guideGrid"));
    QCOMPARE(server.requests().size(), 1);
}

void TestGuideScreen::previewViews()
{
    ShellRun run;
    QVERIFY(run.start({}, makeCatalog(3, 0, 0)));
    run.window()->resize(1280, 800);
    run.settle();
    QQuickItem* page = openGuide(run);
    QVERIFY(page);
    QQuickItem* preview = run.item("guidePreview");
    QTRY_VERIFY(preview && preview->isVisible());
    QQuickItem* box = run.item("previewVideoBox");
    QCOMPARE(box->width(), 220.0);  // compact on a wide window
    QCOMPARE(run.item("previewTitle")->property("text").toString(), QString("No guide data"));
    // Without a guide address: no toggle, the now/next list, nothing downloaded.
    QVERIFY(!run.item("guideModeToggle")->isVisible());
    QTRY_VERIFY(run.item("nowNextList"));

    SettingsState& settings = *run.startup->settings();
    settings.set("guideView", Json("large"));
    // Half the width would be 620, at most 560; the window's height keeps it to 0.38 × 800 high.
    QTRY_VERIFY(qAbs(box->width() - 0.38 * 800 * 16 / 9) < 0.01);
    QCOMPARE(box->height(), 0.38 * 800);
    settings.set("guideView", Json("off"));
    QTRY_VERIFY(run.item("playerHiddenBar")->isVisible());
    QVERIFY(!box->isVisible());
    click(run.item("showPlayer"));
    QTRY_COMPARE(settings.guideView(), QString("compact"));

    // The View menu opens just under its button, at its left edge, and stores the choice.
    QQuickItem* viewButton = run.item("previewView");
    click(viewButton);
    QTRY_VERIFY(run.item("guideViewMenu") && run.item("guideViewMenu")->isVisible());
    const QPointF buttonBottomLeft = viewButton->mapToScene(QPointF(0, viewButton->height()));
    const QPointF menuTopLeft = run.item("guideViewMenu")->mapToScene(QPointF(0, 0));
    QVERIFY2(menuTopLeft.y() > buttonBottomLeft.y() && menuTopLeft.y() < buttonBottomLeft.y() + 30,
             qPrintable(QString::number(menuTopLeft.y())));
    QVERIFY(qAbs(menuTopLeft.x() - buttonBottomLeft.x()) < 16);
    QQuickItem* theater = nullptr;
    for (QQuickItem* e : findItems(run.item("guideViewMenu"), "guideViewEntry"))
        if (e->property("view").toString() == "theater")
            theater = e;
    QVERIFY(theater);
    click(theater);
    QTRY_COMPARE(settings.guideView(), QString("theater"));
    // Theater fits the page beside the rail; wide, the texts and the actions stand side by side.
    QTRY_COMPARE(box->width(), preview->width());
    QVERIFY(box->mapToScene(QPointF(box->width(), 0)).x() <= run.window()->width());
    QQuickItem* watch = run.item("previewWatch");
    QQuickItem* title = run.item("previewTitle");
    QTRY_VERIFY(watch->mapToScene(QPointF(0, 0)).x() > title->mapToScene(QPointF(title->width(), 0)).x());
    QVERIFY(watch->mapToScene(QPointF(0, 0)).y() > box->mapToScene(QPointF(0, box->height())).y());
    QVERIFY(!screenshot(run.window(), "tst_guide_screen", "theater").isEmpty());

    // A narrow window: icons only and the small compact video.
    settings.set("guideView", Json("compact"));
    run.window()->resize(699, 800);
    QTRY_COMPARE(box->width(), 128.0);
    QCOMPARE(run.item("previewTitle")->property("font").value<QFont>().pixelSize(), 17);
}

void TestGuideScreen::theaterBesideTheRail_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("1920x1080") << QSize(1920, 1080);
    QTest::newRow("1280x720") << QSize(1280, 720);
}

// At the common window sizes the theater video and its texts stay on the page beside the rail, with the
// texts and the actions side by side under the video.
void TestGuideScreen::theaterBesideTheRail()
{
    QFETCH(QSize, size);
    ShellRun run;
    QVERIFY(run.start([](MemoryPrefs& p) { p.setString("guideView", QStringLiteral("theater")); },
                      makeCatalog(3, 0, 0)));
    run.window()->resize(size);
    QTRY_COMPARE(run.shellState()->width(), size.width());
    run.settle();
    QVERIFY(openGuide(run));
    QQuickItem* preview = run.item("guidePreview");
    QTRY_VERIFY(preview && preview->isVisible());
    QCOMPARE(run.startup->settings()->guideView(), QString("theater"));
    QQuickItem* box = run.item("previewVideoBox");
    QTRY_COMPARE(box->width(), preview->width());
    QVERIFY(waitForFrame(run.window()));
    QQuickItem* page = run.item("GuideScreen");
    const QRectF onPage = page->mapRectToScene(QRectF(0, 0, page->width(), page->height()));
    QVERIFY(QRectF(0, 0, size.width(), size.height()).contains(onPage));
    for (const char* name : {"previewVideoBox", "previewTitle", "previewWatch"}) {
        QQuickItem* part = run.item(name);
        QVERIFY2(part && part->isVisible(), name);
        const QRectF r = part->mapRectToScene(QRectF(0, 0, part->width(), part->height()));
        QVERIFY2(onPage.adjusted(-0.5, -0.5, 0.5, 0.5).contains(r),
                 qPrintable(QStringLiteral("%1 at %2,%3 %4x%5 outside the page").arg(name).arg(r.x()).arg(r.y())
                                .arg(r.width()).arg(r.height())));
    }
    QQuickItem* watch = run.item("previewWatch");
    QQuickItem* title = run.item("previewTitle");
    QVERIFY(watch->mapToScene(QPointF(0, 0)).x() > title->mapToScene(QPointF(title->width(), 0)).x());
    QVERIFY(!screenshot(run.window(), "tst_guide_screen", QStringLiteral("theater-") + QTest::currentDataTag()).isEmpty());
}

void TestGuideScreen::listAsksEachChannelOnce()
{
    FakeXtreamPanel panel;
    QHash<QString, int> asked;
    panel.setHandler("get_short_epg", [&](const LoopbackRequest& request) {
        const QString id = request.param("stream_id").value_or(QString());
        ++asked[id];
        if (id == "2")
            return LoopbackResponse::text("broken", 500);
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        const QByteArray body = QStringLiteral(R"({"epg_listings":[
            {"title":"Tm93","start_timestamp":"%1","stop_timestamp":"%2"},
            {"title":"TGF0ZXI=","start_timestamp":"%2","stop_timestamp":"%3"}]})")
                                    .arg(now - 600)
                                    .arg(now + 600)
                                    .arg(now + 2400)
                                    .toUtf8();
        return LoopbackResponse::json(body);
    });
    // Channels of a second source that has a short guide but no guide address.
    auto catalog = std::const_pointer_cast<Catalog>(makeCatalog(0, 0, 0));
    for (int i = 0; i < 60; ++i) {
        MediaItem::Fields f;
        f.id = QString::number(i + 1);
        f.name = QStringLiteral("Channel %1").arg(i + 1);
        f.kind = MediaKind::live;
        f.url = QStringLiteral("http://127.0.0.1:9/live/%1.ts").arg(i + 1);
        f.cat = "1";
        f.src = "second";
        catalog->live << MediaItem(f);
    }
    ShellRun run;
    QVERIFY(run.start({}, catalog));
    AppStateTestAccess::addSource(*run.startup->app(), "second",
                               std::make_shared<XtreamClient>(panel.base(), "alice", "s3cret"));
    run.window()->resize(1280, 900);
    run.settle();
    QVERIFY(openGuide(run));
    QVERIFY(!run.startup->app()->hasGuideSource());
    QQuickItem* list = nullptr;
    QTRY_VERIFY((list = run.item("nowNextList")) != nullptr);
    QTRY_VERIFY(asked.value("1") == 1 && asked.value("3") == 1);
    QTRY_VERIFY(findItems(list, "nowNextSubtitle").size() > 2);
    QTRY_VERIFY(findItems(list, "nowNextSubtitle").at(0)->property("text").toString().contains("\nNext "));
    QVERIFY(findItems(list, "nowNextSubtitle").at(0)->property("text").toString().endsWith("  Later"));
    QTRY_COMPARE(findItems(list, "nowNextSubtitle").at(1)->property("text").toString(), QString("No guide data"));
    QVERIFY(!screenshot(run.window(), "tst_guide_screen", "list").isEmpty());

    // Scrolled to the end and back: rows made again ask nothing again.
    const int before = asked.size();
    QVERIFY(before < 60);  // only rows shown ask
    for (int round = 0; round < 2; ++round) {
        while (!list->property("atYEnd").toBool()) {
            list->setProperty("contentY", list->property("contentY").toReal() + 300);
            QVERIFY(waitForFrame(run.window()));  // the rows in view are made
        }
        list->setProperty("contentY", 0);
        QVERIFY(waitForFrame(run.window()));
    }
    QTRY_COMPARE(asked.size(), 60);
    for (auto it = asked.cbegin(); it != asked.cend(); ++it)
        QVERIFY2(it.value() == 1, qPrintable(it.key()));
    // The failed channel is not asked again while the list lives.
    QCOMPARE(asked.value("2"), 1);
}

// A guide left open: the on-now highlight leaves a programme when it ends and moves to the next, with no reload
// of the guide.
void TestGuideScreen::onNowFollowsTheClock()
{
    const QDateTime now = QDateTime::currentDateTime();
    LoopbackServer server;
    const int channels = 6;
    server.serve("/guide.xml", LoopbackResponse::text(fixtureGuide(channels, now), 200, "application/xml"));
    CatalogPtr catalog = makeCatalog(channels, 0, 0);
    std::const_pointer_cast<Catalog>(catalog)->epgUrl = server.base() + "/guide.xml";
    ShellRun run;
    QVERIFY(run.start({}, catalog));
    AppState& app = *run.startup->app();
    QQuickItem* page = openGuide(run);
    QVERIFY(page);
    QTRY_VERIFY(app.guideLoaded());

    // The grid's rows on a clock of the test's own, started now.
    FakeClockScope clock(now.toMSecsSinceEpoch());
    GuideGridModel rows;
    rows.setApp(&app);
    rows.setChannels(screenOf(page)->channels());
    QCOMPARE(rows.rowCount(), channels);
    const auto timesOf = [&rows](const Programme& p) {
        return QString(fmtTime(p.start.toLocalTime(), rows.use24h()) + u'–' + fmtTime(p.stop.toLocalTime(), rows.use24h()));
    };
    const auto onNowTimes = [&rows](int row) {
        QStringList times;
        for (const QVariant& cell : rows.data(rows.index(row), GuideGridModel::CellsRole).toList())
            if (cell.toMap().value("onNow").toBool())
                times << cell.toMap().value("times").toString();
        return times;
    };
    const QList<Programme> programmes = rows.programmesOf(0);
    const auto playing = std::find_if(programmes.begin(), programmes.end(), [&now](const Programme& p) {
        return p.start <= now && p.stop > now;
    });
    QVERIFY(playing != programmes.end() && playing + 1 != programmes.end());
    QCOMPARE(onNowTimes(0), QStringList{timesOf(*playing)});

    // Three minutes after the programme's end the next one is on now, told to the view without a reload.
    QSignalSpy changed(&rows, &QAbstractItemModel::dataChanged);
    clock->advance(now.msecsTo(playing->stop) + 3 * 60'000);
    QVERIFY(!changed.isEmpty());
    QCOMPARE(changed.last().at(2).value<QList<int>>(), QList<int>{GuideGridModel::CellsRole});
    QCOMPARE(onNowTimes(0), QStringList{timesOf(*(playing + 1))});
}

void TestGuideScreen::emptyCategorySaysSo_data()
{
    QTest::addColumn<bool>("withGuide");
    QTest::newRow("grid") << true;
    QTest::newRow("now/next list") << false;
}

// A category without channels says so in the body, in the grid as in the list.
void TestGuideScreen::emptyCategorySaysSo()
{
    QFETCH(bool, withGuide);
    const QDateTime now = QDateTime::currentDateTime();
    LoopbackServer server;
    server.serve("/guide.xml", LoopbackResponse::text(fixtureGuide(4, now), 200, "application/xml"));
    auto catalog = std::make_shared<Catalog>();
    catalog->liveCategories = {{"1", "News"}, {"2", "Kids"}};
    for (int i = 1; i <= 3; ++i)
        catalog->live << makeItemIn(MediaKind::live, QString::number(i), QStringLiteral("Channel %1").arg(i), "1");
    if (withGuide)
        catalog->epgUrl = server.base() + "/guide.xml";

    ShellRun run;
    QVERIFY(run.start({}, catalog));
    run.window()->resize(1280, 720);
    run.settle();
    QQuickItem* page = openGuide(run);
    QVERIFY(page);
    GuideScreenModel* screen = screenOf(page);
    QVERIFY(screen);
    if (withGuide)
        QTRY_VERIFY(run.startup->app()->guideLoaded());
    QVERIFY(!run.item("guideNoChannels"));

    screen->selectCategoryAt(2);  // "Kids"
    QTRY_COMPARE(screen->shownCount(), 0);
    QQuickItem* empty = nullptr;
    QTRY_VERIFY((empty = run.item("guideNoChannels")) != nullptr && empty->isVisible());
    QCOMPARE(empty->property("text").toString(), QStringLiteral("No channels match the filters."));
    QVERIFY(!screenshot(run.window(), "tst_guide_screen", withGuide ? "empty_category_grid" : "empty_category_list")
                 .isEmpty());

    // "All" brings the channels back.
    screen->selectCategoryAt(0);
    QTRY_COMPARE(screen->shownCount(), 3);
    QTRY_VERIFY(!run.item("guideNoChannels"));
}

void TestGuideScreen::watchPageAgreesWithTheGuide_data()
{
    QTest::addColumn<bool>("guideFirst");  // the guide is loaded before the page opens, else it arrives while open
    QTest::addColumn<bool>("byGuideId");   // the channel is found in the guide by its guide id, else by its name
    QTest::newRow("by name, guide loaded first") << true << false;
    QTest::newRow("by guide id, guide loaded first") << true << true;
    QTest::newRow("by name, guide arrives while open") << false << false;
}

// The watch page of a channel of a source without a short guide tells what is on from the source's guide,
// the programmes the guide page shows for that channel, also when the guide arrives after the page opened.
void TestGuideScreen::watchPageAgreesWithTheGuide()
{
    QFETCH(bool, guideFirst);
    QFETCH(bool, byGuideId);
    LoopbackServer server;
    const QByteArray guide = fixtureGuide(6, QDateTime::currentDateTime());
    server.serve("/guide.xml", guideFirst ? LoopbackResponse::text(guide, 200, "application/xml")
                                          : LoopbackResponse::stepped(guide, "application/xml"));
    auto catalog = std::const_pointer_cast<Catalog>(makeCatalog(5, 0, 0));
    if (byGuideId) {
        // The guide's "ch3" under a name of the provider's own; the id is written in other letters.
        MediaItem::Fields f;
        f.id = QStringLiteral("3");
        f.name = QStringLiteral("Three HD");
        f.kind = MediaKind::live;
        f.url = QStringLiteral("http://127.0.0.1:9/3");
        f.cat = QStringLiteral("1");
        f.epg = QStringLiteral("CH3");
        catalog->live[2] = MediaItem(f);
    }
    catalog->epgUrl = server.base() + "/guide.xml";

    ShellRun run;
    QVERIFY(run.start([](MemoryPrefs& p) { p.setBool("watchPage", true); }, catalog));
    run.window()->resize(1280, 720);
    run.settle();
    AppState& app = *run.startup->app();
    const MediaItem channel = app.shown()->live.at(2);
    if (guideFirst) {
        QVERIFY(openGuide(run));
        QTRY_VERIFY(app.guideLoaded());
    }
    passNavigationGuard();
    ItemRouter::instance()->openItem(channel, app.shown()->live);
    QTRY_VERIFY(Navigator::instance()->top() && Navigator::instance()->top()->screen == "WatchScreen");
    auto* watch = qobject_cast<WatchScreenModel*>(Navigator::instance()->top()->model);
    QVERIFY(watch);
    QQuickItem* noGuide = nullptr;
    QTRY_VERIFY((noGuide = run.item("noGuide")) != nullptr);
    if (!guideFirst) {
        // The page asked for the guide; until it is there the panel has nothing to tell.
        QTRY_COMPARE(server.steppedAnswers(), 1);
        QVERIFY(!app.guideLoaded());
        QTRY_VERIFY(noGuide->isVisible());
        server.sendNext(guide.size());
        QTRY_VERIFY(app.guideLoaded());
    }
    // What the served guide has on "ch3" now and next, read from the fixture rather than through the lookup the
    // page uses, so a join to the wrong channel shows. (A programme may end while the test runs: it is read again.)
    const auto expected = [&] {
        const QDateTime now = QDateTime::currentDateTime();
        const QList<FixtureProgramme> schedule = fixtureSchedule(3, now);
        const auto on = std::find_if(schedule.begin(), schedule.end(),
                                     [&](const FixtureProgramme& p) { return p.start <= now && now < p.stop; });
        return on != schedule.end() && on + 1 != schedule.end() ? QStringList{on->title, (on + 1)->title} : QStringList();
    };
    QCOMPARE(expected().size(), 2);
    QTRY_COMPARE(QStringList({watch->guide().value("nowTitle").toString(), watch->guide().value("nextTitle").toString()}),
                 expected());
    QTRY_COMPARE(run.item("nowTitle")->property("text").toString(), expected().first());
    QTRY_VERIFY(!noGuide->isVisible());
    QVERIFY(!screenshot(run.window(), "tst_guide_screen", QStringLiteral("watch-") + QTest::currentDataTag()).isEmpty());
    QCOMPARE(server.requests().size(), 1);
}

QTEST_MAIN(TestGuideScreen)
#include "tst_guide_screen.moc"
