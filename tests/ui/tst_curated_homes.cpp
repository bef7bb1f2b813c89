#include "shell_fixture.h"
#include "support/fake_clock.h"
#include "support/fake_xtream_panel.h"
#include "support/memory_prefs.h"
#include "support/job_threads.h"
#include "support/loopback_server.h"
#include "support/nav_guard_clock.h"
#include "ui/frame/tv_scope.h"
#include "ui/layouts/console_view.h"
#include "ui/layouts/matchday_view.h"
#include "ui/layouts/tonight_view.h"
#include "ui/routing/item_router.h"
#include "ui/kit/media_refs.h"
#include "ui/routing/navigator.h"

#include <QSignalSpy>
#include <QTest>

using namespace velmora;
using namespace velmora::test;
using namespace std::chrono_literals;

namespace {

QString xmltvTime(const QDateTime& t) { return t.toUTC().toString(QStringLiteral("yyyyMMddHHmmss")) + " +0000"; }

// One programme of a fixture guide: the channel's display name, the title, and its start and length in minutes
// from the moment the guide is written.
struct Show {
    QString channel;
    QString title;
    int fromNow;
    int minutes;
};

QByteArray guideXml(const QList<Show>& shows, const QDateTime& now)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tv>\n";
    QStringList channels;
    for (const Show& s : shows) {
        if (!channels.contains(s.channel)) {
            channels << s.channel;
            xml += QStringLiteral("<channel id=\"c%1\"><display-name>%2</display-name></channel>\n")
                       .arg(channels.size())
                       .arg(s.channel)
                       .toUtf8();
        }
    }
    const QDateTime base = QDateTime::fromSecsSinceEpoch(now.toSecsSinceEpoch() / 60 * 60);
    for (const Show& s : shows) {
        const QDateTime start = base.addSecs(s.fromNow * 60);
        xml += QStringLiteral("<programme start=\"%1\" stop=\"%2\" channel=\"c%3\"><title>%4</title>"
                              "<desc>All about %4.</desc></programme>\n")
                   .arg(xmltvTime(start), xmltvTime(start.addSecs(s.minutes * 60)))
                   .arg(channels.indexOf(s.channel) + 1)
                   .arg(s.title)
                   .toUtf8();
    }
    return xml + "</tv>\n";
}

MediaItem channelIn(const QString& id, const QString& name, const QString& cat)
{
    return makeItemIn(MediaKind::live, id, name, cat);
}

// The home of the layout, once the shell shows it.
QQuickItem* homeOf(ShellRun& run, const QString& type)
{
    QQuickItem* home = nullptr;
    (void)QTest::qWaitFor([&] { return (home = run.item(type)) != nullptr && home->isVisible() && home->width() > 0; }, velmora::test::kOutcomeWaitMs);
    return home;
}

// Presses arrows (right, then down, alternating) until the focus rests inside an item named `name`; that item.
QQuickItem* arrowTo(ShellRun& run, const QString& name)
{
    const auto inside = [&run, &name]() -> QQuickItem* {
        for (QQuickItem* p = run.focused(); p; p = p->parentItem())
            if (p->objectName() == name)
                return p;
        return nullptr;
    };
    for (int i = 0; i < 16 && !inside(); ++i) {
        QTest::keyClick(run.window(), i % 2 == 0 ? Qt::Key_Down : Qt::Key_Right);
        (void)waitForFrame(run.window());
    }
    return inside();
}

// Types the text into the focused field, one key at a time.
void typeText(QWindow* window, const char* text)
{
    for (const char* c = text; *c; ++c)
        QTest::keyClick(window, *c);
}

// The routing lets one navigation through per burst.
void afterNavigation() { test::passNavigationGuard(); }

}  // namespace

// The three curated homes in the running program against a loopback guide: what they show, what they open,
// a picture of each, and each walked with the keyboard alone.
class TestCuratedHomes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void tonightHome();
    void tonightWithoutGuide();
    void tonightPlansOncePerMinute();
    void matchdayHome_data();
    void matchdayHome();
    void matchdayWithoutEvents_data();
    void matchdayWithoutEvents();
    void plansReachTomorrow();
    void guidesAfterASavedStart_data();
    void guidesAfterASavedStart();
    void consoleHome();

private:
    std::unique_ptr<test::ScopedAppRoot> m_root;
};

void TestCuratedHomes::init()
{
    m_root = std::make_unique<test::ScopedAppRoot>();
    TvScope::instance()->setTv(false);
    afterNavigation();  // the previous test's last opening
}

void TestCuratedHomes::cleanup()
{
    QTRY_COMPARE(ModelBuilder::pendingBuilds(), 0);
    ModelBuilder::setWorkerThreshold(0);
    Navigator::instance()->clear();
    m_root.reset();
}

void TestCuratedHomes::tonightHome()
{
    const QDateTime now = QDateTime::currentDateTime();
    LoopbackServer server;
    server.serve("/guide.xml", LoopbackResponse::text(guideXml({{"Channel 1", "Evening News", -20, 60},
                                                                  {"Channel 1", "Late Film", 40, 120},
                                                                  {"Channel 2", "Nature Hour", 30, 60},
                                                                  {"Channel 2", "Nature Hour Again", 90, 90},
                                                                  {"Channel 3", "Quiz Time", 15, 30},
                                                                  {"Channel 4", "Cooking at Home", -5, 45}},
                                                                 now),
                                                        200, "application/xml"));
    CatalogPtr catalog = makeCatalog(5, 2, 0);
    std::const_pointer_cast<Catalog>(catalog)->epgUrl = server.base() + "/guide.xml";

    ShellRun run;
    QVERIFY(run.start([](MemoryPrefs& p) { p.setString("layout", "tonight"); }, catalog));
    run.window()->resize(1600, 1000);
    AppState& app = *run.startup->app();
    // A film started earlier, and a channel in My List.
    const MediaItem film = catalog->movies.first();
    app.savePosition(film, 20min, 120min);
    app.markWatched(film);
    app.toggleFavorite(catalog->live.at(1));

    QQuickItem* home = homeOf(run, "TonightHome");
    QVERIFY(home);
    QTRY_VERIFY(app.guideLoaded());
    QCOMPARE(server.requests().size(), 1);
    auto* plan = home->findChild<TonightHomeModel*>("tonightModel");
    QVERIFY(plan);
    // Six programmes at most, then the started film (and no saved title: the only favourite is a channel).
    QTRY_VERIFY(plan->count() > 1);
    const QList<TonightEntry>& entries = plan->entries();
    QCOMPARE(entries.last().kind, TonightKind::resume);
    QCOMPARE(entries.last().item.key(), film.key());
    QVERIFY(plan->dateLine().endsWith(QStringLiteral(", %1 things lined up").arg(plan->count())));
    // Channel 2 is a favourite: its two programmes say so.
    int favourite = 0;
    for (const TonightEntry& e : entries)
        favourite += e.reason == u"On a channel in your favorites." ? 1 : 0;
    QCOMPARE(favourite, 2);
    QTRY_COMPARE(findItems(run.item("tonightLines"), "tonightLine").size(), plan->count());
    QCOMPARE(run.item("tonightDetailsTitle")->property("text").toString(), entries.first().programme->title);
    QVERIFY(!screenshot(run.window(), "tst_curated_homes", "tonight").isEmpty());

    // Keyboard only: from the tab bar down into the page, along the lines (the panel follows), then the
    // "Tomorrow" chip.
    QTest::keyClick(run.window(), Qt::Key_Escape);
    QTRY_VERIFY(run.focused() && run.focused()->property("selected").toBool());
    QQuickItem* line = arrowTo(run, "tonightLine");
    QVERIFY2(line, "arrows reach a line");
    QVERIFY(run.focusInView());
    QTest::keyClick(run.window(), Qt::Key_Down);
    QTRY_VERIFY(plan->selectedIndex() >= 1);
    QTRY_COMPARE(run.item("tonightDetailsTitle")->property("text").toString(),
                 entries.at(plan->selectedIndex()).programme ? entries.at(plan->selectedIndex()).programme->title
                                                             : entries.at(plan->selectedIndex()).item.name());
    // Enter on the line on air now plays its channel with the shown channels as the queue.
    QSignalSpy opened(ItemRouter::instance(), &ItemRouter::opened);
    for (int i = 0; i < 8 && entries.at(plan->selectedIndex()).kind != TonightKind::live; ++i) {
        QTest::keyClick(run.window(), Qt::Key_Up);
        (void)waitForFrame(run.window());
    }
    QCOMPARE(entries.at(plan->selectedIndex()).kind, TonightKind::live);
    QTest::keyClick(run.window(), Qt::Key_Return);
    QTRY_COMPARE(opened.size(), 1);
    QCOMPARE(opened.first().at(0).value<MediaItemRef>().key(), entries.at(plan->selectedIndex()).item.key());
    QCOMPARE(opened.first().at(1).value<MediaQueue>().count(), 5);
    QTRY_VERIFY(Navigator::instance()->top());
    QTest::keyClick(run.window(), Qt::Key_Escape);  // back from the player
    QTRY_VERIFY(!Navigator::instance()->top());
    QTRY_VERIFY(run.focused() != nullptr);

    // From the tab bar down to the chips, right to "Tomorrow", Enter: the guide holds nothing that late.
    QTest::keyClick(run.window(), Qt::Key_Escape);
    QTRY_VERIFY(run.focused() && run.focused()->property("selected").toBool());
    QVERIFY(arrowTo(run, "tonightLine"));
    for (int i = 0; i < 10 && !run.focused()->objectName().startsWith("tonightDay_"); ++i) {
        QTest::keyClick(run.window(), Qt::Key_Up);
        (void)waitForFrame(run.window());
    }
    QVERIFY(run.focused()->objectName().startsWith("tonightDay_"));
    for (int i = 0; i < 6 && run.focused()->objectName() != "tonightDay_2"; ++i) {
        const int at = run.focused()->objectName().mid(11).toInt();
        QTest::keyClick(run.window(), at < 2 ? Qt::Key_Right : Qt::Key_Left);
        (void)waitForFrame(run.window());
    }
    QCOMPARE(run.focused()->objectName(), QString("tonightDay_2"));
    QTest::keyClick(run.window(), Qt::Key_Return);
    QTRY_COMPARE(plan->dayIndex(), 2);
    QCOMPARE(plan->count(), 0);
    QCOMPARE(run.item("tonightEmpty")->property("text").toString(), QString("The guide has nothing for tomorrow yet."));
    QCOMPARE(run.item("tonightDate")->property("text").toString(), tonightDateLine(QDate::currentDate()));
    QVERIFY(!screenshot(run.window(), "tst_curated_homes", "tonight_tomorrow").isEmpty());
}

void TestCuratedHomes::tonightWithoutGuide()
{
    CatalogPtr catalog = makeCatalog(3, 2, 0);
    ShellRun run;
    QVERIFY(run.start([](MemoryPrefs& p) { p.setString("layout", "tonight"); }, catalog));
    run.window()->resize(1280, 800);
    QQuickItem* home = homeOf(run, "TonightHome");
    QVERIFY(home);
    auto* plan = home->findChild<TonightHomeModel*>("tonightModel");
    QTRY_COMPARE(run.item("tonightEmpty")->property("text").toString(),
                 QString("There is no TV guide for this source, so there is nothing to plan yet. Titles you start or "
                         "save will show up here."));
    QCOMPARE(plan->details(), QVariantMap());

    // A started film: one line at any time, continued, and the date line counts one thing.
    AppState& app = *run.startup->app();
    app.savePosition(catalog->movies.at(1), 5min, 90min);
    app.markWatched(catalog->movies.at(1));
    QTRY_COMPARE(plan->count(), 1);
    const QVariantMap line = plan->lines()->at(0);
    QCOMPARE(line.value("timeLabel").toString(), QString("Any time"));
    QCOMPARE(line.value("tag").toString(), QString("CONTINUE"));
    QCOMPARE(line.value("subtitleWide").toString(), QString("Pick up where you left off"));
    QVERIFY(plan->dateLine().endsWith(", 1 thing lined up"));
    QCOMPARE(plan->details().value("primaryLabel").toString(), QString("Play"));
    QVERIFY(!screenshot(run.window(), "tst_curated_homes", "tonight_without_guide").isEmpty());
}

void TestCuratedHomes::tonightPlansOncePerMinute()
{
    ShellRun run;
    QVERIFY(run.start({}, makeCatalog(4, 1, 0)));
    // Twenty seconds into a minute on a clock of the test's own.
    FakeClockScope clock(QDateTime(QDate(2026, 6, 10), QTime(19, 30, 20)).toMSecsSinceEpoch());
    TonightHomeModel plan;
    plan.componentComplete();
    QCOMPARE(plan.plannerRuns(), 1);
    plan.refresh();
    clock->advance(30'000);
    plan.refresh();
    QCOMPARE(plan.plannerRuns(), 1);  // same minute, guide, day and list sizes
    clock->advance(30'000);           // the minute's tick
    QCOMPARE(plan.plannerRuns(), 2);
    plan.chooseDay(0);
    QCOMPARE(plan.plannerRuns(), 3);
    run.startup->app()->toggleFavorite(run.startup->app()->shown()->live.first());
    QCOMPARE(plan.plannerRuns(), 4);
}

namespace {

void addBuildPlaces()
{
    QTest::addColumn<bool>("onWorker");
    QTest::newRow("a small catalogue, read at once") << false;
    QTest::newRow("a large catalogue, read on a worker") << true;
}

}  // namespace

void TestCuratedHomes::matchdayHome_data() { addBuildPlaces(); }

void TestCuratedHomes::matchdayHome()
{
    QFETCH(bool, onWorker);
    // A threshold of one item sends every build from the catalogue to a worker, as a large catalogue does.
    if (onWorker)
        ModelBuilder::setWorkerThreshold(1);
    JobThreads threads;
    const QDateTime now = QDateTime::currentDateTime();
    LoopbackServer server;
    server.serve("/guide.xml", LoopbackResponse::text(guideXml({{"Stadium TV", "Premier League: Reds v Blues", -10, 110},
                                                                  {"Sport 1 HD", "Premier League: Reds v Blues", -10, 110},
                                                                  {"Court", "ATP Final: Ana v Bea", 120, 120},
                                                                  {"Channel 4", "Reds v Blues", 30, 60},
                                                                  {"Channel 4", "Transport Tonight", 60, 60}},
                                                                 now),
                                                        200, "application/xml"));
    auto catalog = std::make_shared<Catalog>();
    catalog->liveCategories = {{"1", "Sports"}, {"2", "Entertainment"}};
    catalog->live = {channelIn("1", "Stadium TV", "1"), channelIn("2", "Sport 1 HD", "1"), channelIn("3", "Court", "1"),
                     channelIn("4", "Channel 4", "2")};
    catalog->epgUrl = server.base() + "/guide.xml";

    ShellRun run;
    QVERIFY(run.start([](MemoryPrefs& p) { p.setString("layout", "matchday"); }, catalog));
    run.window()->resize(1600, 1000);
    QQuickItem* home = homeOf(run, "MatchdayHome");
    QVERIFY(home);
    auto* match = home->findChild<MatchdayHomeModel*>("matchdayModel");
    QVERIFY(match);
    QTRY_COMPARE(match->page(), QString("events"));
    QVERIFY(ranOnly(threads.of(match), onWorker));
    QCOMPARE(match->tabs(), (QStringList{"All sport", "Football", "Tennis"}));
    QCOMPARE(match->shownEvents().size(), 2);
    // One match on two channels, the HD one first; the pairing without a sport on Channel 4 is no event.
    QCOMPARE(match->events()->at(0).value("timeLabel").toString(), QString("NOW"));
    QCOMPARE(match->events()->at(0).value("meta").toString(), QString("Football  ·  Sport 1 HD  +1"));
    QCOMPARE(match->paneChannels()->count(), 2);
    QCOMPARE(run.item("matchdayPaneTitle")->property("text").toString(), QString("Premier League: Reds v Blues"));
    QVERIFY(!screenshot(run.window(), "tst_curated_homes", "matchday").isEmpty());

    // Keyboard only: into the tabs, right to "Tennis", Enter: only the tennis match, selected.
    QTest::keyClick(run.window(), Qt::Key_Escape);
    QTRY_VERIFY(run.focused() && run.focused()->property("selected").toBool());
    QVERIFY(arrowTo(run, "matchdayRow"));
    for (int i = 0; i < 6 && !run.focused()->objectName().startsWith("matchdayTab_"); ++i) {
        QTest::keyClick(run.window(), Qt::Key_Up);
        (void)waitForFrame(run.window());
    }
    QVERIFY(run.focused()->objectName().startsWith("matchdayTab_"));
    for (int i = 0; i < 6 && run.focused()->objectName() != "matchdayTab_2"; ++i) {
        const int at = run.focused()->objectName().mid(12).toInt();
        QTest::keyClick(run.window(), at < 2 ? Qt::Key_Right : Qt::Key_Left);
        (void)waitForFrame(run.window());
    }
    QCOMPARE(run.focused()->objectName(), QString("matchdayTab_2"));
    QTest::keyClick(run.window(), Qt::Key_Return);
    QTRY_COMPARE(match->tabIndex(), 2);
    QCOMPARE(match->shownEvents().size(), 1);
    QCOMPARE(match->paneTitle(), QString("ATP Final: Ana v Bea"));

    // Down to the row: one channel, so Enter plays it with the event's channels as the queue.
    QSignalSpy opened(ItemRouter::instance(), &ItemRouter::opened);
    QVERIFY(arrowTo(run, "matchdayRow"));
    QVERIFY(run.focusInView());
    QTest::keyClick(run.window(), Qt::Key_Return);
    QTRY_COMPARE(opened.size(), 1);
    QCOMPARE(opened.first().at(0).value<MediaItemRef>().name(), QString("Court"));
    QTRY_VERIFY(Navigator::instance()->top());
    QTest::keyClick(run.window(), Qt::Key_Escape);
    QTRY_VERIFY(!Navigator::instance()->top());
    afterNavigation();

    // Back to all sports; the match on two channels opens the channel sheet, whose second row plays that
    // channel.
    match->chooseTab(0);
    QQuickItem* row = findItems(run.item("matchdayEvents"), "matchdayRow").first();
    row->forceActiveFocus();
    QTRY_VERIFY(row->hasActiveFocus());
    QTest::keyClick(run.window(), Qt::Key_Return);
    QQuickItem* sheet = run.item("matchdayChannelSheet");
    QTRY_VERIFY(sheet->property("opened").toBool());
    QTRY_COMPARE(run.focused() ? run.focused()->objectName() : QString(), QString("matchdaySheetChannel"));
    QVERIFY(!screenshot(run.window(), "tst_curated_homes", "matchday_channel_sheet").isEmpty());
    QTest::keyClick(run.window(), Qt::Key_Down);
    QTest::keyClick(run.window(), Qt::Key_Return);
    QTRY_COMPARE(opened.size(), 2);
    QCOMPARE(opened.last().at(0).value<MediaItemRef>().name(), QString("Stadium TV"));
    QCOMPARE(opened.last().at(1).value<MediaQueue>().count(), 2);
    QTRY_VERIFY(!sheet->property("opened").toBool());
}

void TestCuratedHomes::matchdayWithoutEvents_data() { addBuildPlaces(); }

void TestCuratedHomes::matchdayWithoutEvents()
{
    QFETCH(bool, onWorker);
    if (onWorker)
        ModelBuilder::setWorkerThreshold(1);
    JobThreads threads;
    // Sixty sports channels and no guide: the explanation and the first forty, all sixty as the queue.
    auto catalog = std::make_shared<Catalog>();
    catalog->liveCategories = {{"1", "Sports"}, {"2", "News"}};
    catalog->live << channelIn("n", "News 24", "2");
    for (int i = 1; i <= 60; ++i)
        catalog->live << channelIn(QString::number(i), QStringLiteral("Arena %1").arg(i), "1");
    ShellRun run;
    QVERIFY(run.start([](MemoryPrefs& p) { p.setString("layout", "matchday"); }, catalog));
    run.window()->resize(900, 700);
    QQuickItem* home = homeOf(run, "MatchdayHome");
    auto* match = home->findChild<MatchdayHomeModel*>("matchdayModel");
    QTRY_COMPARE(match->page(), QString("noEvents"));
    QCOMPARE(run.item("matchdayNoEventsText")->property("text").toString(),
             QString("Matchday reads the TV guide, and this source has none. Add a guide in Settings to see the "
                     "day's events."));
    QCOMPARE(match->sportsChannels()->count(), 40);
    QVERIFY(ranOnly(threads.of(match), onWorker));
    QVERIFY(!screenshot(run.window(), "tst_curated_homes", "matchday_without_events").isEmpty());

    QTest::keyClick(run.window(), Qt::Key_Escape);
    QTRY_VERIFY(run.focused() && run.focused()->property("selected").toBool());
    QVERIFY(arrowTo(run, "matchdaySportsChannel"));
    QTest::keyClick(run.window(), Qt::Key_Down);
    QTest::keyClick(run.window(), Qt::Key_Down);
    QVERIFY(run.focusInView());
    QSignalSpy opened(ItemRouter::instance(), &ItemRouter::opened);
    QTest::keyClick(run.window(), Qt::Key_Return);
    QTRY_COMPARE(opened.size(), 1);
    QCOMPARE(opened.first().at(1).value<MediaQueue>().count(), 60);
    Navigator::instance()->clear();

    // No live channels at all: one sentence.
    AppStateTestAccess::show(*run.startup->app(), makeCatalog(0, 3, 0));
    QTRY_COMPARE(match->page(), QString("noLive"));
    QVERIFY(run.item("matchdayNoLive")->isVisible());
}

void TestCuratedHomes::plansReachTomorrow()
{
    // Nine in the morning on a clock of the test's own: tonight's match at 23:00 and tomorrow evening's film
    // both lie well beyond the next eight hours, and the loaded guide holds them.
    const QDateTime now(QDate(2026, 6, 10), QTime(9, 0));
    LoopbackServer server;
    server.serve("/guide.xml",
                 LoopbackResponse::text(guideXml({{"Stadium TV", "Premier League: Reds v Blues", 14 * 60, 110},
                                                  {"Stadium TV", "Cup Replay: Greens v Whites", 19 * 60 + 30, 60},
                                                  {"Channel 1", "The Long Film", 35 * 60, 120},
                                                  {"Channel 1", "Too Late a Film", 43 * 60 + 30, 90}},
                                                 now),
                                        200, "application/xml"));
    auto catalog = std::make_shared<Catalog>();
    catalog->liveCategories = {{"1", "Sports"}, {"2", "Entertainment"}};
    catalog->live = {channelIn("1", "Stadium TV", "1"), channelIn("2", "Channel 1", "2")};
    catalog->epgUrl = server.base() + "/guide.xml";
    // The console never loads the guide itself: the load below is the only one, on the test's clock.
    ShellRun run;
    QVERIFY(run.start([](MemoryPrefs& p) { p.setString("layout", "console"); }, catalog));
    FakeClockScope clock(now.toMSecsSinceEpoch());
    AppState& app = *run.startup->app();
    app.loadGuide();
    QTRY_VERIFY(app.guideLoaded());

    // Tomorrow runs from 04:00 tomorrow to 04:00 the day after: the replay at 04:30 tomorrow and the film at
    // 20:00 are in, the film at 04:30 the day after is not.
    TonightHomeModel plan;
    plan.componentComplete();
    plan.chooseDay(2);
    QCOMPARE(plan.dayIndex(), 2);
    QStringList tomorrow;
    for (const TonightEntry& e : plan.entries())
        tomorrow << (e.programme ? e.programme->title : e.item.name());
    QCOMPARE(tomorrow, (QStringList{"Cup Replay: Greens v Whites", "The Long Film"}));

    // Matchday plans until 04:00 tomorrow: the match at 23:00 and the replay at 04:30 is not.
    MatchdayHomeModel match;
    match.componentComplete();
    QCOMPARE(match.page(), QString("events"));
    QCOMPARE(match.shownEvents().size(), 1);
    QCOMPARE(match.paneTitle(), QString("Premier League: Reds v Blues"));
}

void TestCuratedHomes::guidesAfterASavedStart_data()
{
    QTest::addColumn<QString>("layout");
    QTest::newRow("tonight") << "tonight";
    QTest::newRow("matchday") << "matchday";
}

// Two sources switched on, each with its guide: a playlist that names its guide and an Xtream panel. The
// second start shows the saved copies, then refreshes them; the home reads both guides all along, and the
// Guide tab is never opened.
void TestCuratedHomes::guidesAfterASavedStart()
{
    QFETCH(QString, layout);
    const QDateTime now = QDateTime::currentDateTime();
    LoopbackServer server;
    server.serve("/a.xml", LoopbackResponse::text(guideXml({{"Stadium TV", "Premier League: Reds v Blues", -10, 110},
                                                              {"Channel 1", "Evening News", -20, 60}},
                                                             now),
                                                    200, "application/xml"));
    const QByteArray playlist = "#EXTM3U url-tvg=\"" + server.url("/a.xml").toString().toUtf8()
                                + "\"\n#EXTINF:-1 group-title=\"Sports\",Stadium TV\nhttp://streams.invalid/1.ts\n"
                                  "#EXTINF:-1 group-title=\"Entertainment\",Channel 1\nhttp://streams.invalid/2.ts\n";
    server.route("/list.m3u", [playlist](const test::LoopbackRequest&) { return LoopbackResponse::text(playlist); });
    test::FakeXtreamPanel panel;
    // Channel ids of its own, as another provider's guide has.
    const QByteArray panelGuide = guideXml({{"Sport 24", "ATP Final: Ana v Bea", 60, 120},
                                            {"BBC One HD", "Nature Hour", 30, 60}},
                                           now)
                                      .replace("id=\"c", "id=\"panel")
                                      .replace("channel=\"c", "channel=\"panel");
    panel.server().route("/xmltv.php", [panelGuide](const test::LoopbackRequest&) {
        return LoopbackResponse::text(panelGuide, 200, "application/xml");
    });
    const Source list{"List", SourceType::m3u, server.url("/list.m3u").toString(), {}, {}};
    const Source xtream{"Panel", SourceType::xtream, panel.base(), "alice", "s3cret"};
    const auto guideRequests = [&] {
        int n = 0;
        for (const auto& r : server.requests())
            n += r.path == "/a.xml";
        for (const auto& r : panel.server().requests())
            n += r.path == "/xmltv.php";
        return n;
    };

    ShellStores stores;
    stores.prefs.setBool("onboarded", true);
    stores.prefs.setString("layout", layout);
    const auto options = [&stores] {
        StartupOptions o = stores.options();
        o.makeEngine = [](const EngineRecipe&) -> std::unique_ptr<Engine> { return std::make_unique<FakeEngine>(); };
        return o;
    };
    {
        // The first run adds both sources; their downloads are saved.
        Startup first(options());
        test::await(first.start());
        AppState& app = *first.app();
        test::await(app.addSource(xtream));
        test::await(app.addSource(list));
        test::await(app.setExtraSource(xtream.name, true));
        QTRY_VERIFY(!app.loading());
        QCOMPARE(app.currentName(), list.name);
        QCOMPARE(app.extraGuideUris().size(), 1);
        QThreadPool::globalInstance()->waitForDone();  // the saved copies are written
    }
    const int before = guideRequests();

    // The second start: the playlist's answer waits until the test sends it, so that the saved copies are
    // on screen, and their guides asked for, before the refresh replaces them.
    server.route("/list.m3u", [playlist](const test::LoopbackRequest&) { return LoopbackResponse::stepped(playlist); });
    Startup second(options());
    test::await(second.start());
    AppState& app = *second.app();
    QTRY_COMPARE_WITH_TIMEOUT(second.root()->screenName(), QStringLiteral("shell"), kOutcomeWaitMs);
    QQuickWindow* window = windowOf(second);
    QVERIFY(window);
    window->resize(1600, 1000);
    // The saved copy first: both guides are known before the refresh ends.
    QCOMPARE(app.extraGuideUris().size(), 1);

    const auto titlesShown = [&]() -> QStringList {
        QStringList out;
        QQuickItem* home = findItem(window->contentItem(), layout == "tonight" ? "TonightHome" : "MatchdayHome");
        if (!home)
            return out;
        if (auto* plan = home->findChild<TonightHomeModel*>("tonightModel"))
            for (const TonightEntry& e : plan->entries())
                out << (e.programme ? e.programme->title : e.item.name());
        if (auto* match = home->findChild<MatchdayHomeModel*>("matchdayModel"))
            for (const MatchEvent& e : match->shownEvents())
                out << e.title;
        out.sort();
        return out;
    };
    // One programme of each guide: the playlist's match now, the panel's later.
    const auto bothGuides = [&] {
        const QStringList shown = titlesShown();
        return shown.contains("Premier League: Reds v Blues") && shown.contains("ATP Final: Ana v Bea");
    };
    QVERIFY(app.refreshing());
    QTRY_VERIFY_WITH_TIMEOUT(app.guideLoaded() && !app.guideLoading(), kOutcomeWaitMs);
    QTRY_VERIFY2_WITH_TIMEOUT(bothGuides(), qPrintable(titlesShown().join(" | ")), kOutcomeWaitMs);
    QVERIFY(guideRequests() > before);

    // The refresh replaces the library; the guide follows without another visit.
    QTRY_VERIFY(server.steppedAnswers() > 0);
    server.sendNext(playlist.size());
    QTRY_VERIFY_WITH_TIMEOUT(!app.refreshing(), kOutcomeWaitMs);
    QVERIFY(app.refreshErrorText().isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(app.guideLoaded() && !app.guideLoading(), kOutcomeWaitMs);
    QTRY_VERIFY2_WITH_TIMEOUT(bothGuides(), qPrintable(titlesShown().join(" | ")), kOutcomeWaitMs);
    // Never on the guide tab.
    QVERIFY(!findItem(window->contentItem(), "GuideScreen"));
    QVERIFY(!screenshot(window, "tst_curated_homes", layout + "_after_saved_start").isEmpty());

    // A change of sources: the panel off, then on again; the guide comes back each time.
    server.route("/list.m3u", [playlist](const test::LoopbackRequest&) { return LoopbackResponse::text(playlist); });
    test::await(app.setExtraSource(xtream.name, false));
    QTRY_VERIFY_WITH_TIMEOUT(app.guideLoaded() && !app.guideLoading(), kOutcomeWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(titlesShown().contains("Premier League: Reds v Blues")
                                 && !titlesShown().contains("ATP Final: Ana v Bea"),
                             kOutcomeWaitMs);
    test::await(app.setExtraSource(xtream.name, true));
    QTRY_VERIFY_WITH_TIMEOUT(app.guideLoaded() && !app.guideLoading(), kOutcomeWaitMs);
    QTRY_VERIFY2_WITH_TIMEOUT(bothGuides(), qPrintable(titlesShown().join(" | ")), kOutcomeWaitMs);
    QVERIFY(!findItem(window->contentItem(), "GuideScreen"));
    QThreadPool::globalInstance()->waitForDone();
}

void TestCuratedHomes::consoleHome()
{
    const QDateTime now = QDateTime::currentDateTime();
    LoopbackServer server;
    server.serve("/guide.xml", LoopbackResponse::text(guideXml({{"Star News", "Headlines at Nine", -10, 60}}, now), 200,
                                                        "application/xml"));
    auto catalog = std::make_shared<Catalog>();
    catalog->liveCategories = {{"1", "News"}};
    catalog->movieCategories = {{"1", "Drama"}};
    catalog->seriesCategories = {{"1", "Drama"}};
    catalog->live = {channelIn("1", "Star News", "1"), channelIn("2", "Star Sports", "1"), channelIn("3", "Weather", "1")};
    catalog->movies = {makeItemIn(MediaKind::movie, "10", "Star Voyage", "1", "7.5", "A long trip."),
                       makeItemIn(MediaKind::movie, "11", "Quiet Days", "1")};
    catalog->series = {makeItemIn(MediaKind::series, "20", "Star Crew", "1")};
    catalog->epgUrl = server.base() + "/guide.xml";

    ShellRun run;
    QVERIFY(run.start([](MemoryPrefs& p) { p.setString("layout", "console"); }, catalog));
    run.window()->resize(1600, 1000);
    AppState& app = *run.startup->app();
    app.rememberSearch("weather");
    // The console never loads the guide itself; here another page did.
    app.loadGuide();
    QTRY_VERIFY(app.guideLoaded());

    QQuickItem* home = homeOf(run, "ConsoleHome");
    QVERIFY(home);
    auto* console = home->findChild<ConsoleHomeModel*>("consoleModel");
    QVERIFY(console);
    // The prompt has the focus as the page shows; nothing typed: the hint and the remembered search.
    QQuickItem* prompt = run.item("consolePrompt");
    QTRY_VERIFY(prompt->hasActiveFocus());
    QCOMPARE(console->recentSearches(), QStringList{"weather"});
    QVERIFY(console->status().startsWith("6 items · 1 source · "));

    // Typing: the grouped rows and the counts.
    typeText(run.window(), "star");
    QTRY_COMPARE(console->query(), QString("star"));
    QCOMPARE(console->resultCount(), QString("4 results"));
    QCOMPARE(console->chipLabels(), (QStringList{"all 4", "channels 2", "movies 1", "series 1"}));
    QCOMPARE(console->entries()->at(0).value("title").toString(), QString("CHANNELS"));
    QCOMPARE(console->entries()->at(1).value("side").toString(), QString("Headlines at Nine"));
    QCOMPARE(console->entries()->at(2).value("side").toString(), QString("News"));
    QCOMPARE(run.item("consolePreviewName")->property("text").toString(), QString("Star News"));
    QVERIFY(!screenshot(run.window(), "tst_curated_homes", "console_search").isEmpty());

    // Down to the rows: the preview follows the focused row.
    for (int i = 0; i < 4 && run.focused()->objectName() != "consoleRow"; ++i) {
        QTest::keyClick(run.window(), Qt::Key_Down);
        (void)waitForFrame(run.window());
    }
    QCOMPARE(run.focused()->objectName(), QString("consoleRow"));
    for (int i = 0; i < 4 && run.item("consolePreviewName")->property("text").toString() != "Star Voyage"; ++i) {
        QTest::keyClick(run.window(), Qt::Key_Down);
        (void)waitForFrame(run.window());
    }
    QTRY_COMPARE(run.item("consolePreviewName")->property("text").toString(), QString("Star Voyage"));
    QVERIFY(run.focusInView());

    // Enter on a film row opens it without a queue and remembers the search.
    QSignalSpy opened(ItemRouter::instance(), &ItemRouter::opened);
    QTest::keyClick(run.window(), Qt::Key_Return);
    QTRY_COMPARE(opened.size(), 1);
    QCOMPARE(opened.first().at(0).value<MediaItemRef>().name(), QString("Star Voyage"));
    QCOMPARE(app.searches().first(), QString("star"));
    QTRY_VERIFY(Navigator::instance()->top());
    QTest::keyClick(run.window(), Qt::Key_Escape);
    QTRY_VERIFY(!Navigator::instance()->top());
    afterNavigation();

    // A command: "/ser" and Enter in the prompt switches to the series tab and clears the prompt.
    prompt->forceActiveFocus();
    QTRY_VERIFY(prompt->hasActiveFocus());
    QTest::keyClick(run.window(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(run.window(), Qt::Key_Backspace);
    // The rows gone, the page says what to do in the results' place: the hint and the remembered searches,
    // then for a search that finds nothing, "No match for …".
    const auto inResults = [&run](const char* name) {
        QQuickItem* item = run.item(name);
        QQuickItem* results = run.item("consoleResults");
        if (!item || !results || !item->isVisible() || item->width() <= 0 || item->height() <= 0)
            return false;
        const QRectF area = results->mapRectToScene(QRectF(0, 0, results->width(), results->height()));
        return area.contains(item->mapRectToScene(QRectF(0, 0, item->width(), item->height())));
    };
    QTRY_COMPARE(console->query(), QString());
    QTRY_VERIFY(inResults("consoleHint"));
    QCOMPARE(run.item("consoleHint")->property("text").toString(), console->emptyText());
    QTRY_VERIFY(inResults("consoleRecentSearch"));
    typeText(run.window(), "zzzq");
    QTRY_COMPARE(console->query(), QString("zzzq"));
    QTRY_COMPARE(run.item("consoleHint")->property("text").toString(), QString("No match for \"zzzq\"."));
    QVERIFY(inResults("consoleHint"));
    QVERIFY(!screenshot(run.window(), "tst_curated_homes", "console_no_match").isEmpty());
    QTest::keyClick(run.window(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(run.window(), Qt::Key_Backspace);
    typeText(run.window(), "/l");
    QTRY_COMPARE(console->query(), QString("/l"));
    QCOMPARE(findItems(run.item("consoleResults"), "consoleCommand").size(), 2);
    QCOMPARE(console->emptyText(), QString());
    QVERIFY(!screenshot(run.window(), "tst_curated_homes", "console_commands").isEmpty());
    typeText(run.window(), "is");
    QTest::keyClick(run.window(), Qt::Key_Return);
    QTRY_COMPARE(prompt->property("text").toString(), QString("/list"));
    QCOMPARE(console->groups().size(), 1);
    QCOMPARE(console->groups().first().title, QString("MY LIST"));

    QTest::keyClick(run.window(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(run.window(), Qt::Key_Backspace);
    typeText(run.window(), "/ser");
    QTest::keyClick(run.window(), Qt::Key_Return);
    QTRY_COMPARE(run.shellState()->index(), 4);
}

QTEST_MAIN(TestCuratedHomes)
#include "tst_curated_homes.moc"
