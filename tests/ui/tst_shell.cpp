#include "shell_fixture.h"
#include "support/memory_prefs.h"

#include "support/player/fake_engine.h"
#include "services/diagnostics/crash_guard.h"
#include "state/settings_state.h"
#include "support/message_capture.h"
#include "ui/frame/crash_notice.h"
#include "ui/frame/tv_scope.h"
#include "ui/routing/item_router.h"
#include "ui/routing/navigator.h"
#include "ui/shell/home_model.h"
#include "ui/shell/shell_state.h"
#include "support/nav_guard_clock.h"
#include "support/stepped_animation_driver.h"
#include "ui/frame/theme.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// Writes the journal of a playback that never ended into the support folder: the next start finds it.
void leaveJournal(const QStringList& steps)
{
    QDir().mkpath(AppPaths::supportDir());
    QFile file(QDir(AppPaths::supportDir()).filePath(QStringLiteral("playback.session")));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QStringList lines;
    for (const QString& step : steps)
        lines << QStringLiteral("[2024-05-01T20:00:00] step ") + step;
    lines << QStringLiteral("[2024-05-01T20:00:01] log demuxer: opening stream");
    file.write(lines.join(u'\n').toUtf8() + '\n');
}

}  // namespace

class TestShell : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void startTab_data();
    void startTab();
    void pagesAreBuiltOnFirstVisitAndKept();
    void hiddenStartTabOpensHome();
    void backKey_data();
    void backKey();
    void focusWhileTheThemeFadesIsNoBindingLoop();
    void backClosesAnOpenedItemFirst();
    void resumeWaitsForLiveChannels();
    void resumeOnlyWhereLeftOff_data();
    void resumeOnlyWhereLeftOff();
    void crashNotice_data();
    void crashNotice();
    void crashNoticeCopiesTheWholeJournal();
    void resumeComesBeforeTheNotice();
    void shellNavScope();
    void homeSections();
    void playerKeepsTheKeys();
    void screensaverShowsOnlyTheShownCatalogue();
    void focusFollowsDownTheHomePage();
    void tabChangeFocusesThePage_data();
    void tabChangeFocusesThePage();
    void backWhileThePageBuildsKeepsTheBar_data();
    void backWhileThePageBuildsKeepsTheBar();

private:
    std::unique_ptr<test::ScopedAppRoot> m_root;
};

void TestShell::init()
{
    m_root = std::make_unique<test::ScopedAppRoot>();
    TvScope::instance()->setTv(false);
}

void TestShell::cleanup()
{
    CrashGuard::takePendingReport();
    m_root.reset();
}

void TestShell::startTab_data()
{
    QTest::addColumn<qint64>("startTab");
    QTest::addColumn<qint64>("lastTab");
    QTest::addColumn<bool>("anime");
    QTest::addColumn<bool>("lumbra");
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("whereLeftOff");

    QTest::newRow("films") << qint64(3) << qint64(0) << false << false << 3 << false;
    QTest::newRow("left off on series") << qint64(-1) << qint64(4) << false << false << 4 << true;
    QTest::newRow("left off on hidden anime") << qint64(-1) << qint64(7) << false << true << 0 << true;
    QTest::newRow("left off on visible anime") << qint64(-1) << qint64(7) << true << false << 7 << true;
    QTest::newRow("12 clamps to the companion tab") << qint64(12) << qint64(0) << false << true << 8 << false;
    QTest::newRow("12 with the companion tab hidden") << qint64(12) << qint64(0) << true << false << 0 << false;
    QTest::newRow("any negative is where I left off") << qint64(-9) << qint64(2) << false << false << 2 << true;
    QTest::newRow("negative last tab clamps to Home") << qint64(-1) << qint64(-3) << false << false << 0 << true;
    QTest::newRow("last tab too large") << qint64(-1) << qint64(99) << true << true << 8 << true;
}

void TestShell::startTab()
{
    QFETCH(qint64, startTab);
    QFETCH(qint64, lastTab);
    QFETCH(bool, anime);
    QFETCH(bool, lumbra);
    QFETCH(int, tab);
    QFETCH(bool, whereLeftOff);
    QCOMPARE(chooseStartTab(startTab, lastTab, anime, lumbra), (StartTab{tab, whereLeftOff}));
}

void TestShell::pagesAreBuiltOnFirstVisitAndKept()
{
    ShellRun run;
    QVERIFY(run.start([](MemoryPrefs& p) { p.setInt("startTab", 3); }, makeCatalog(3, 4, 2)));
    ShellState* state = run.shellState();
    QCOMPARE(state->index(), 3);
    // Only the films page exists.
    for (int tab = 0; tab < 9; ++tab)
        QCOMPARE(run.page(tab) != nullptr, tab == 3);
    QQuickItem* films = run.page(3);
    QCOMPARE(films->objectName(), QString("BrowseScreen"));
    QCOMPARE(films->property("kind").toString(), QString("movie"));
    QCOMPARE(films->property("itemCount").toInt(), 4);
    films->setProperty("marker", 42);  // what the user left on the page

    // The rail's Search destination, clicked: the search page is built, the films page stays.
    QSignalSpy settingsChanged(run.startup->settings(), &SettingsState::changed);
    click(run.item("railTab5"));
    QTRY_COMPARE(state->index(), 5);
    QVERIFY(run.page(5));
    QCOMPARE(run.page(5)->objectName(), QString("SearchScreen"));
    QVERIFY(run.page(5)->isVisible());
    QVERIFY(!run.page(3)->isVisible());
    QCOMPARE(run.stores.prefs.getInt("lastTab"), std::optional<qint64>(5));

    // Back to films by the remote: focus the rail's Movies destination and press select.
    QQuickItem* movies = run.item("railTab3");
    movies->forceActiveFocus();
    QTest::keyClick(run.window(), Qt::Key_Return);
    QTRY_COMPARE(state->index(), 3);
    QCOMPARE(run.page(3), films);
    QCOMPARE(films->property("marker").toInt(), 42);
    QCOMPARE(run.stores.prefs.getInt("lastTab"), std::optional<qint64>(3));
    QVERIFY(!run.page(1) && !run.page(0));
    // The last tab is written without notifying the settings' listeners.
    QCOMPARE(settingsChanged.size(), 0);

    // Selecting the tab already shown writes "lastTab" again.
    run.stores.prefs.setInt("lastTab", 0);
    state->select(3);
    QCOMPARE(run.stores.prefs.getInt("lastTab"), std::optional<qint64>(3));
    // Any number is accepted; no page stands behind it.
    state->select(12);
    QCOMPARE(state->index(), 12);
    QVERIFY(!run.page(3)->isVisible());
}

void TestShell::hiddenStartTabOpensHome()
{
    ShellRun run;
    QVERIFY(run.start(
        [](MemoryPrefs& p) {
            p.setInt("startTab", -1);
            p.setInt("lastTab", 7);
            p.setString("animePage", "auto");  // no anime in the catalogue: the tab is hidden
        },
        makeCatalog(2, 2, 0)));
    QCOMPARE(run.shellState()->index(), 0);
    QVERIFY(run.page(0));
    QCOMPARE(run.page(0)->objectName(), QString("HomeScreen"));
    QVERIFY(!run.item("railTab7"));  // the rail does not offer the hidden tab
}

void TestShell::backKey_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<bool>("tv");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("startTab");
    QTest::addColumn<int>("after");

    QTest::newRow("tv, series -> home") << "marquee" << true << 1280 << 4 << 0;
    QTest::newRow("tv, home passes on") << "marquee" << true << 1280 << 0 << 0;
    QTest::newRow("tv, prime guide -> home") << "prime" << true << 1280 << 2 << 0;
    QTest::newRow("desktop marquee not intercepted") << "marquee" << false << 1000 << 4 << 4;
    QTest::newRow("desktop hub not intercepted") << "hub" << false << 1000 << 4 << 4;
    QTest::newRow("desktop phone bar not intercepted") << "marquee" << false << 700 << 3 << 3;
    QTest::newRow("indexList") << "indexList" << false << 1000 << 4 << 0;
    QTest::newRow("cable") << "cable" << false << 1000 << 5 << 0;
    QTest::newRow("easy, narrow") << "easy" << false << 700 << 6 << 0;
    QTest::newRow("playground") << "playground" << false << 1000 << 1 << 0;
    QTest::newRow("cable on home passes on") << "cable" << false << 1000 << 0 << 0;
}

void TestShell::backKey()
{
    QFETCH(QString, layout);
    QFETCH(bool, tv);
    QFETCH(int, width);
    QFETCH(int, startTab);
    QFETCH(int, after);

    ShellRun run;
    QVERIFY(run.start(
        [&](MemoryPrefs& p) {
            p.setString("layout", layout);
            p.setString("tvMode", tv ? "on" : "off");
            p.setInt("startTab", startTab);
        },
        makeCatalog(3, 3, 3)));
    run.window()->resize(width, 720);
    ShellState* state = run.shellState();
    QTRY_COMPARE(state->wide(), tv || width >= 800);
    QCOMPARE(state->index(), startTab);
    const QStringList guarded{"indexList", "cable", "easy", "playground"};
    QCOMPARE(state->backGuardOn(), tv || guarded.contains(layout));

    QTest::keyClick(run.window(), Qt::Key_Escape);
    QCOMPARE(state->index(), after);
    if (after != startTab)
        QCOMPARE(run.stores.prefs.getInt("lastTab"), std::optional<qint64>(0));
    // The remote's own back key does the same as Escape.
    state->select(startTab);
    QTest::keyClick(run.window(), Qt::Key_Back);
    QCOMPARE(state->index(), after);
}

// The theme fades to a new layout's colours as the program starts (and when the layout changes). A page built
// meanwhile takes the focus: its focus ring's colour animation starts inside the binding that reads the palette,
// and an animation that starts brings the running ones up to date, the fade too. The palette must not change
// under that binding.
void TestShell::focusWhileTheThemeFadesIsNoBindingLoop()
{
    const MessageCapture loops({QStringLiteral("Binding loop")});
    // The fade runs on a clock the test moves: it is still under way when the key is pressed.
    test::SteppedAnimationDriver clock;
    ThemeController* theme = ThemeController::instance();
    // Whatever an earlier test left, the start fades to the cable layout's colours.
    ThemeInputs other;
    other.layout = UiLayout::glass;
    theme->setInputs(other);
    ShellRun run;
    QVERIFY(run.start(
        [](MemoryPrefs& p) {
            p.setString("layout", "cable");
            p.setInt("startTab", 5);
        },
        makeCatalog(3, 3, 3)));
    run.window()->resize(1000, 720);
    QTRY_VERIFY(run.shellState()->wide());
    QVERIFY(theme->inputs().layout == UiLayout::cable);
    QVERIFY(theme->animating());
    // Half the fade passes unseen: the focus ring's animation that starts with the key brings it up to date.
    clock.move(ThemeController::defaultDurationMs / 2);
    // Back from the search tab goes Home, which is built now, and its picture takes the focus.
    QTest::keyClick(run.window(), Qt::Key_Escape);
    QCOMPARE(run.shellState()->index(), 0);
    QVERIFY(clock.tickUntil([&] { return run.page(0) && run.page(0)->isAncestorOf(run.focused()); }));
    QVERIFY(clock.tickUntil([&] { return !theme->animating(); }));
    QCOMPARE(theme->current(), theme->target());
    QVERIFY(waitForFrame(run.window()));
    QVERIFY2(loops.messages().isEmpty(), qPrintable(loops.messages().join(u'\n')));
}

void TestShell::backClosesAnOpenedItemFirst()
{
    ShellRun run;
    QVERIFY(run.start(
        [](MemoryPrefs& p) {
            p.setString("tvMode", "on");
            p.setInt("startTab", 4);
        },
        makeCatalog(3, 3, 3)));
    ShellState* state = run.shellState();
    test::passNavigationGuard();
    // The running program opens the film's page on the navigator, over the shell.
    ItemRouter::instance()->openItem(run.startup->app()->catalog()->movies.first());
    QTRY_COMPARE(Navigator::instance()->depth(), 1);
    QTest::keyClick(run.window(), Qt::Key_Escape);
    QTRY_COMPARE(Navigator::instance()->depth(), 0);
    QCOMPARE(state->index(), 4);  // the first back only closed the page
    QTest::keyClick(run.window(), Qt::Key_Escape);
    QCOMPARE(state->index(), 0);
}

void TestShell::resumeWaitsForLiveChannels()
{
    QSignalSpy opened(ItemRouter::instance(), &ItemRouter::opened);
    ShellRun run;
    const CatalogPtr full = makeCatalog(30, 2, 0);
    const QString key = full->live[6].key();
    test::passNavigationGuard();
    QVERIFY(run.start(
        [&](MemoryPrefs& p) {
            p.setInt("startTab", -1);
            p.setInt("lastTab", 1);
            p.setBool("lastLiveOpen", true);
            p.setString("lastLive", key);
        },
        makeCatalog(0, 2, 0)));  // films arrived, channels not yet
    run.settle();
    QCOMPARE(opened.size(), 0);

    // A notification whose catalogue still has no channels: still waiting.
    AppStateTestAccess::show(*run.startup->app(), makeCatalog(0, 3, 0));
    QCOMPARE(opened.size(), 0);

    // The channels arrive: that channel opens once, with the whole live list to zap through.
    AppStateTestAccess::show(*run.startup->app(), full);
    QCOMPARE(opened.size(), 1);
    const auto item = opened[0][0].value<MediaItemRef>();
    QCOMPARE(item.key(), key);
    QCOMPARE(opened[0][1].value<MediaQueue>().count(), 30);
    QTRY_COMPARE(Navigator::instance()->depth(), 1);  // its player page

    // Later notifications reopen nothing (the guard would let an open through).
    test::passNavigationGuard();
    AppStateTestAccess::show(*run.startup->app(), makeCatalog(30, 2, 0));
    QCOMPARE(opened.size(), 1);
}

void TestShell::resumeOnlyWhereLeftOff_data()
{
    QTest::addColumn<qint64>("startTab");
    QTest::addColumn<bool>("lastLiveOpen");
    QTest::addColumn<QString>("lastLive");
    QTest::addColumn<bool>("opens");

    QTest::newRow("where I left off") << qint64(-1) << true << "live:3" << true;
    QTest::newRow("fixed start tab") << qint64(0) << true << "live:3" << false;
    QTest::newRow("channel was closed") << qint64(-1) << false << "live:3" << false;
    QTest::newRow("no channel") << qint64(-1) << true << "" << false;
    QTest::newRow("channel gone") << qint64(-1) << true << "live:999" << false;
}

void TestShell::resumeOnlyWhereLeftOff()
{
    QFETCH(qint64, startTab);
    QFETCH(bool, lastLiveOpen);
    QFETCH(QString, lastLive);
    QFETCH(bool, opens);

    QSignalSpy opened(ItemRouter::instance(), &ItemRouter::opened);
    test::passNavigationGuard();
    ShellRun run;
    QVERIFY(run.start(
        [&](MemoryPrefs& p) {
            p.setInt("startTab", startTab);
            p.setBool("lastLiveOpen", lastLiveOpen);
            p.setString("lastLive", lastLive);
        },
        makeCatalog(5, 1, 0)));
    run.settle();
    QCOMPARE(opened.size(), opens ? 1 : 0);
    if (opens)
        QCOMPARE(opened[0][0].value<MediaItemRef>().key(), lastLive);
}

void TestShell::crashNotice_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("decoderBefore");
    QTest::addColumn<QString>("decoderAfter");
    QTest::addColumn<QString>("message");

    const QString safe = QStringLiteral("Velmora closed while starting playback, so Safe playback is now on");
    QTest::newRow("died opening, auto") << QStringList{"begin mpv", "props", "opened"} << "auto" << "software" << safe;
    QTest::newRow("died opening, software already")
        << QStringList{"begin mpv", "open"} << "software" << "software"
        << "Velmora closed while starting playback, even with software decoding.";
    QTest::newRow("died while playing") << QStringList{"begin mpv", "opened", "playing"} << "auto" << "auto"
                                        << "Velmora closed unexpectedly during playback (step: playing).";
}

void TestShell::crashNotice()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, decoderBefore);
    QFETCH(QString, decoderAfter);
    QFETCH(QString, message);

    leaveJournal(steps);
    ShellRun run;
    QVERIFY(run.start([&](MemoryPrefs& p) { p.setString("decoder", decoderBefore); }, makeCatalog(2, 2, 0)));
    QCOMPARE(run.startup->settings()->decoder(), decoderBefore);  // nothing before the first frame
    QObject* notice = nullptr;
    QTRY_VERIFY((notice = run.root()->findChild<QObject*>(QStringLiteral("crashNotice"))));
    QTRY_VERIFY(notice->property("opened").toBool());
    QCOMPARE(run.startup->settings()->decoder(), decoderAfter);
    QCOMPARE(notice->property("change").toString(), decoderBefore != decoderAfter ? QString("software") : QString());
    QCOMPARE(notice->property("wasSoftware").toBool(), decoderBefore == "software");
    QVERIFY2(notice->property("message").toString().startsWith(message), qPrintable(notice->property("message").toString()));
    QVERIFY(notice->property("tail").toString().contains("opening stream"));
    screenshot(run.window(), "tst_shell", QStringLiteral("crash-notice-") + QString::fromLatin1(QTest::currentDataTag()).replace(QRegularExpression("[^a-z]+"), "-"));

    // Select closes it: OK has the focus.
    QTest::keyClick(run.window(), Qt::Key_Return);
    QTRY_VERIFY(!run.root()->findChild<QObject*>(QStringLiteral("crashNotice")));
    // Shown once per run: the report is gone.
    QVERIFY(!CrashGuard::takePendingReport());
}

void TestShell::crashNoticeCopiesTheWholeJournal()
{
    // 39 lines: the notice shows the last 14, "Copy log" copies them all, with the login of an address
    // taken out.
    QStringList steps{"begin mpv"};
    for (int i = 0; i < 36; ++i)
        steps << QStringLiteral("playing");
    steps << QStringLiteral("playing http://127.0.0.1:9/live/alice/s3cret/1.ts");
    leaveJournal(steps);
    QGuiApplication::clipboard()->clear();
    ShellRun run;
    QVERIFY(run.start({}, makeCatalog(2, 2, 0)));
    QObject* notice = nullptr;
    QTRY_VERIFY((notice = run.root()->findChild<QObject*>(QStringLiteral("crashNotice"))));
    QTRY_VERIFY(notice->property("opened").toBool());
    QCOMPARE(notice->property("tail").toString().split(u'\n').size(), 14);
    QTRY_COMPARE(focusedName(run.window(), QStringLiteral("crash")), QStringLiteral("crashOk"));
    QTest::keyClick(run.window(), Qt::Key_Left);
    QCOMPARE(run.focused()->objectName(), QStringLiteral("crashCopy"));
    QTest::keyClick(run.window(), Qt::Key_Return);
    const QString copied = QGuiApplication::clipboard()->text();
    QCOMPARE(copied.trimmed().split(u'\n').size(), 39);
    QVERIFY(copied.contains(QStringLiteral("step begin mpv")));
    QVERIFY2(!copied.contains(QStringLiteral("s3cret")), qPrintable(copied));
    QTRY_VERIFY(run.item(QStringLiteral("crashToast"))->property("shown").toBool());
    QCOMPARE(run.item(QStringLiteral("crashToast"))->property("text").toString(), QStringLiteral("Copied"));
    screenshot(run.window(), "tst_shell", QStringLiteral("crash-notice-copied"));
    QTest::keyClick(run.window(), Qt::Key_Right);
    QTest::keyClick(run.window(), Qt::Key_Return);
    QTRY_VERIFY(!run.root()->findChild<QObject*>(QStringLiteral("crashNotice")));
}

void TestShell::resumeComesBeforeTheNotice()
{
    leaveJournal({"begin mpv", "opened"});
    test::passNavigationGuard();
    ShellRun run;
    bool noticeAtOpen = true;
    QMetaObject::Connection c = connect(ItemRouter::instance(), &ItemRouter::opened, this, [&] {
        noticeAtOpen = run.root()->findChild<QObject*>(QStringLiteral("crashNotice")) != nullptr;
    });
    QSignalSpy opened(ItemRouter::instance(), &ItemRouter::opened);
    QVERIFY(run.start(
        [](MemoryPrefs& p) {
            p.setInt("startTab", -1);
            p.setBool("lastLiveOpen", true);
            p.setString("lastLive", "live:2");
        },
        makeCatalog(4, 0, 0)));
    QTRY_VERIFY(run.root()->findChild<QObject*>(QStringLiteral("crashNotice")));
    disconnect(c);
    QCOMPARE(opened.size(), 1);
    QVERIFY(!noticeAtOpen);
}

void TestShell::shellNavScope()
{
    ShellRun run;
    QVERIFY(run.start([](MemoryPrefs& p) { p.setInt("startTab", 2); }, makeCatalog(1, 1, 1)));
    // A page finds the shell's navigation scope and switches tabs through it.
    QQuickItem* guide = run.page(2);
    QVERIFY(guide);
    auto* nav = qobject_cast<ShellState*>(ShellNavFinder::maybeOf(guide));
    QCOMPARE(nav, run.shellState());
    QMetaObject::invokeMethod(nav, "select", Q_ARG(int, 6));
    QCOMPARE(run.shellState()->index(), 6);
    // Outside any shell there is none, and nothing to call.
    QQuickItem loose;
    QVERIFY(!ShellNavFinder::maybeOf(&loose));
}

void TestShell::homeSections()
{
    const auto titles = [](const auto& rows) {
        QStringList out;
        for (const auto& row : rows) {
            if constexpr (requires { row.title; })
                out << row.title.text + u'/' + QString::number(row.items.size());
            else
                out << row.first.text + u'/' + QString::number(row.second.size());
        }
        return out;
    };

    // An empty catalogue without personal data: no hero, and every shelf empty (so none is drawn).
    HomeInputs empty{emptyCatalog(), {}, {}, {}, std::nullopt};
    QVERIFY(!featuredItem(*empty.shown));
    for (const ShelfSpec& shelf : marqueeShelves(empty))
        QVERIFY(shelf.items.isEmpty());
    QCOMPARE(titles(spotlightSections(empty)), QStringList{"All/0"});

    // Channels but no films: the first channel is featured.
    const CatalogPtr channels = makeCatalog(25, 0, 0);
    QCOMPARE(featuredItem(*channels)->key(), channels->live.first().key());

    const CatalogPtr c = makeCatalog(25, 50, 70);
    QCOMPARE(featuredItem(*c)->key(), c->movies.first().key());
    HomeInputs in{c, {c->series[3], c->movies[0]}, {c->movies[0], c->live[2]}, {}, std::nullopt};
    in.collections = {{"Kids", {}}, {"Weekend", {c->movies[5]}}};
    in.recommendation = HomeRecommendation{"Because you watched Film 1", {}};
    QCOMPARE(titles(marqueeShelves(in)),
             (QStringList{"Continue watching/2", "My list/2", "Because you watched Film 1/0", "Kids/0", "Weekend/1",
                          "Live now/20", "Movies/30", "Series/30"}));
    const QList<ShelfSpec> control = controlShelves(in);
    QCOMPARE(titles(control), (QStringList{"Live now/20", "Continue watching/2", "My list/2",
                                           "Because you watched Film 1/0", "Kids/0", "Weekend/1", "Movies/30",
                                           "Series/30"}));
    for (const ShelfSpec& shelf : control)
        QVERIFY(shelf.dense);
    QVERIFY(!control[3].title.translate);  // a caption is shown as it is

    // Spotlight: "All" keeps the first occurrence of each key (a favourite already in recents once), no
    // section for an empty recommendation or collection.
    const QList<HomeSection> sections = spotlightSections(in);
    QCOMPARE(titles(sections), (QStringList{"All/100", "Continue/2", "My list/2", "Weekend/1", "Movies/50",
                                            "Series/60", "Live/25"}));
    const QList<MediaItem>& all = sections[0].second;
    QCOMPARE(all[0].key(), c->series[3].key());
    QCOMPARE(all[1].key(), c->movies[0].key());
    QCOMPARE(all[2].key(), c->live[2].key());
    QCOMPARE(all[3].key(), c->movies[1].key());
}

void TestShell::playerKeepsTheKeys()
{
    ShellRun run;
    QVERIFY(run.start([](MemoryPrefs& p) { p.setBool("watchPage", false); }, makeCatalog(6, 4, 4)));
    QTRY_VERIFY(run.focusInView());
    test::passNavigationGuard();
    const CatalogPtr catalog = run.startup->app()->catalog();
    ItemRouter::instance()->openItem(catalog->live[1], catalog->live);
    QTRY_COMPARE(Navigator::instance()->depth(), 1);
    QCOMPARE(run.made.size(), 1);
    QQuickItem* player = run.item("pageStack")->property("currentItem").value<QQuickItem*>();
    QVERIFY(player);
    QTRY_VERIFY(player->hasActiveFocus());

    // Arrows move only among the player's own controls; the shell under it takes no key.
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Left, Qt::Key_Right, Qt::Key_Down})
        QTest::keyClick(run.window(), key);
    QVERIFY2(player->hasActiveFocus(), qPrintable(run.focused() ? run.focused()->objectName() : QString("none")));
    QTest::keyClick(run.window(), Qt::Key_Return);
    QVERIFY(waitForFrame(run.window()));
    QCOMPARE(Navigator::instance()->depth(), 1);
    QVERIFY(player->hasActiveFocus());
    // Back first closes what the player shows over the picture (a sheet, then its controls), then the page.
    for (int i = 0; i < 3 && Navigator::instance()->depth() > 0; ++i) {
        QTest::keyClick(run.window(), Qt::Key_Escape);
        (void)waitForFrame(run.window());
    }
    QTRY_COMPARE(Navigator::instance()->depth(), 0);
    QCOMPARE(run.made.size(), 1);
    // The shell has its focus back, visibly on one of its items.
    QTRY_VERIFY(run.focused() && run.focused()->activeFocusOnTab() && run.focusInView());
}

void TestShell::screensaverShowsOnlyTheShownCatalogue()
{
    auto c = std::make_shared<Catalog>(*makeCatalog(0, 0, 0));
    c->movieCategories << Category{QStringLiteral("9"), QStringLiteral("XXX Adult")};
    for (int i = 0; i < 4; ++i) {
        MediaItem film = makeItem(MediaKind::movie, QString::number(100 + i), QString("Film %1").arg(i),
                                  QString("http://127.0.0.1:9/p%1.jpg").arg(i));
        if (i >= 2) {
            MediaItem::Fields f = film.fields();
            f.cat = "9";
            film = MediaItem(f);
        }
        c->movies << film;
    }
    ShellRun run;
    QVERIFY(run.start([](MemoryPrefs& p) { p.setBool("hideAdult", true); }, c));
    QCOMPARE(run.startup->root()->screensaverImages(),
             (QStringList{"http://127.0.0.1:9/p0.jpg", "http://127.0.0.1:9/p1.jpg"}));
}

void TestShell::focusFollowsDownTheHomePage()
{
    ShellRun run;
    QVERIFY(run.start(nullptr, makeCatalog(30, 40, 40)));
    run.window()->resize(1000, 560);
    QQuickItem* list = run.item("homeShelves");
    QVERIFY(list);
    QTRY_VERIFY(list->height() > 0 && list->height() <= 560);
    // At arrival the first item of the page has the focus: the featured card's first button.
    QTRY_VERIFY(run.focused() && run.focused()->activeFocusOnTab() && run.focusInView());
    // The shelves fill as the page's rows are built: the walk starts once all three show.
    const auto shownShelves = [&] {
        int n = 0;
        for (QQuickItem* row : findItems(list, "shelfRow"))
            n += row->isVisible() && row->width() > 0;
        return n;
    };
    QTRY_COMPARE(shownShelves(), 3);
    const auto rowOf = [&] {
        for (QQuickItem* p = run.focused(); p; p = p->parentItem())
            if (p->objectName() == "shelfRow")
                return p;
        return static_cast<QQuickItem*>(nullptr);
    };
    // One shelf at a time: "Live now", "Movies", "Series", each in view when it has the focus.
    QList<QQuickItem*> rows;
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(run.window(), Qt::Key_Down);
        QTRY_VERIFY2(run.focusInView(), qPrintable(QString("after %1 downs").arg(i + 1)));
        QVERIFY(rowOf());
        QVERIFY(!rows.contains(rowOf()));
        rows << rowOf();
    }
    // Past the last shelf the focus stays where it is, in view.
    QTest::keyClick(run.window(), Qt::Key_Down);
    QCOMPARE(rowOf(), rows.last());
    QVERIFY(run.focusInView());
    QVERIFY(list->property("contentY").toReal() > 0);
    screenshot(run.window(), "tst_shell", "home-focus-at-last-shelf");
    // Right along the last shelf keeps the focused tile in view too.
    for (int i = 0; i < 12; ++i)
        QTest::keyClick(run.window(), Qt::Key_Right);
    QTRY_VERIFY(run.focusInView());
}

void TestShell::tabChangeFocusesThePage_data()
{
    QTest::addColumn<QString>("layout");
    QTest::newRow("side rail") << "marquee";
    QTest::newRow("top bar") << "prime";
}

void TestShell::tabChangeFocusesThePage()
{
    QFETCH(QString, layout);
    ShellRun run;
    QVERIFY(run.start([&](MemoryPrefs& p) { p.setString("layout", layout); }, makeCatalog(3, 3, 3)));
    const auto where = [&] {
        QQuickItem* f = run.focused();
        return f ? QString::fromLatin1(f->metaObject()->className()) + u' ' + f->objectName() : QString("nothing");
    };
    QTRY_VERIFY2(run.focused() && run.focused()->activeFocusOnTab(), qPrintable(where()));
    for (int tab : {3, 0, 6}) {
        // The tab of the bar chosen with the mouse, as a user does.
        QQuickItem* chosen = findItem(run.root(), QString("railTab%1").arg(tab), true);
        if (!chosen)
            chosen = findItem(run.root(), QString("navTab%1").arg(tab), true);
        QVERIFY(chosen);
        click(chosen);
        QTRY_COMPARE(run.shellState()->index(), tab);
        QTRY_VERIFY2(run.focused() && run.focused()->activeFocusOnTab() && run.focused()->isVisible(),
                     qPrintable(QString("tab %1").arg(tab)));
        // On an item of the page, or, on a page with nothing to focus yet, on the bar's tab of that page.
        bool inPage = false;
        for (QQuickItem* p = run.focused(); p; p = p->parentItem())
            inPage = inPage || p == run.page(tab);
        const bool onTab = run.focused()->objectName() == QString("railTab%1").arg(tab)
                           || run.focused()->objectName() == QString("navTab%1").arg(tab);
        QVERIFY2(inPage || onTab, qPrintable(QString("tab %1: %2").arg(tab).arg(run.focused()->objectName())));
    }
}

void TestShell::backWhileThePageBuildsKeepsTheBar_data()
{
    QTest::addColumn<bool>("backToTheBar");
    QTest::newRow("left alone: the page's first item takes the focus once built") << false;
    QTest::newRow("Back to the bar first: the focus stays there") << true;
}

void TestShell::backWhileThePageBuildsKeepsTheBar()
{
    QFETCH(bool, backToTheBar);
    QQuickWindow window;
    window.resize(800, 600);
    auto* shell = new QQuickItem(window.contentItem());
    shell->setSize({800, 600});
    auto* bar = new QQuickItem(shell);
    bar->setSize({800, 60});
    auto* tab = new QQuickItem(bar);
    tab->setSize({100, 60});
    tab->setActiveFocusOnTab(true);
    tab->setProperty("selected", true);
    auto* page = new QQuickItem(shell);
    page->setY(60);
    page->setSize({800, 540});
    window.show();
    window.requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    ShellState state;
    QSignalSpy settled(&state, &ShellState::pageFocusSettled);
    shell->forceActiveFocus();
    // The page has nothing to focus yet: its rows come over the next frames.
    state.focusPage(page, {QVariant::fromValue<QObject*>(bar)}, shell);
    if (backToTheBar)
        QVERIFY(state.focusBar({QVariant::fromValue<QObject*>(bar)}));
    auto* row = new QQuickItem(page);
    row->setSize({200, 40});
    row->setActiveFocusOnTab(true);
    if (!backToTheBar) {
        QTRY_VERIFY(row->hasActiveFocus());
        QTRY_COMPARE(settled.count(), 1);
        return;
    }
    // No attempt, up to the last, may take the focus from the bar.
    QTRY_COMPARE(settled.count(), 1);
    QVERIFY(tab->hasActiveFocus());
    QVERIFY(!row->hasActiveFocus());
}

QTEST_MAIN(TestShell)
#include "tst_shell.moc"
