/*
 * Starts the whole shell in a ShellRun and follows playback between the full-screen player, the
 * guide's preview and the floating mini window, driven by keys and the mouse. The run lists the
 * engines it made, so a list that stays at one entry shows that a stream was handed on and not
 * opened a second time. Navigator, MiniPlayer, Screensaver and KeepAwake are shared by the whole
 * process: cleanup() empties the first two, and the counts of the others are compared with values
 * read during the test.
 */
#include "platform/keep_awake.h"
#include "support/memory_prefs.h"
#include "support/fake_clock.h"
#include "support/test_support.h"
#include "ui/frame/tv_scope.h"
#include "ui/kit/screensaver.h"
#include "ui/cast/cast_controller.h"
#include "ui/mini/mini_player.h"
#include "ui/mini/mini_window.h"
#include "ui/player/player_screen_model.h"
#include "ui/routing/item_router.h"
#include "ui/routing/navigator.h"
#include "ui/shell_fixture.h"

#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// Null when no page is open and also when the top page belongs to another kind of model, so
// callers check it before use.
PlayerScreenModel* topPlayer()
{
    const Navigator::Page* page = Navigator::instance()->top();
    return page ? qobject_cast<PlayerScreenModel*>(page->model) : nullptr;
}

}  // namespace

// The mini player in the running program: P in the full-screen player minimises into the root frame's
// floating window, the keys reach it, and selecting it expands back into a full-screen player with the same
// engine; the cast action opens the cast sheet.
class TestMiniShell : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void minimiseReachAndExpandWithKeys();
    void castButtonOpensTheSheet();
    void guidePreviewPlaysInTheMiniPlayer();

private:
    std::unique_ptr<test::ScopedAppRoot> m_root;
    qint64 m_now = 1'900'000'000'000;
};

void TestMiniShell::init()
{
    // Moves the clock on by an hour (3,600,000 ms) before each test, so the first runs at
    // 1,900,003,600,000 and none starts earlier than the one before it.
    m_now += 3'600'000;
    m_root = std::make_unique<test::ScopedAppRoot>();
    TvScope::instance()->setTv(false);
}

// Runs after a failed check too, when a test has returned early with a player still open. The mini
// player and the pages go first, while the app root still exists.
void TestMiniShell::cleanup()
{
    MiniPlayer::instance()->close();
    Navigator::instance()->clear();
    m_root.reset();
}

void TestMiniShell::minimiseReachAndExpandWithKeys()
{
    FakeClockScope clock(m_now);
    ShellRun run;
    QVERIFY(run.start([](MemoryPrefs& p) { p.setBool("watchPage", false); }, makeCatalog(3, 0, 0)));
    const CatalogPtr catalog = run.startup->app()->catalog();
    ItemRouter::instance()->openItem(catalog->live[1], catalog->live);
    PlayerScreenModel* player = topPlayer();
    QVERIFY(player);
    QTRY_VERIFY(player->active());
    // Becomes null if the engine is deleted, so the last checks can accept either a deleted engine
    // or a disposed one.
    QPointer<Engine> engine = player->engine();
    QCOMPARE(run.made.size(), 1);
    // Read while the player is active, so its own share is included: the count must stay equal
    // while minimised and be one lower after leaving.
    const int busy = Screensaver::instance()->busy();
    const int awake = KeepAwake::instance().held();
    run.settle();

    QTest::keyClick(run.window(), Qt::Key_P);
    QTRY_COMPARE(Navigator::instance()->depth(), 0);
    QVERIFY(MiniPlayer::instance()->active());
    QQuickItem* title = run.item("miniTitle");
    QVERIFY(title && title->isVisible());
    // The names count from 1, so live[1] is Channel 2.
    QCOMPARE(title->property("text").toString(), "Channel 2");
    QCOMPARE(Screensaver::instance()->busy(), busy);
    QCOMPARE(KeepAwake::instance().held(), awake);
    screenshot(run.window(), "tst_mini_shell", "minimised");

    // Dragged with the mouse past the left edge and let go left of the middle, it docks bottom left.
    MiniWindow* mini = MiniPlayer::instance()->window();
    QPoint at = title->mapToScene(QPointF(20, 8)).toPoint();
    QTest::mousePress(run.window(), Qt::LeftButton, Qt::NoModifier, at);
    // Twelve steps of 120 take the pointer 1440 pixels to the left, in small moves as a hand would
    // make them.
    for (int i = 0; i < 12; ++i) {
        at -= QPoint(120, 0);
        QTest::mouseMove(run.window(), at, 10);
    }
    QVERIFY(mini->dragging());
    // The pointer is far past the edge, but the offset stops at 0 and does not go negative.
    QCOMPARE(mini->dragOffset().x(), 0.0);
    QTest::mouseRelease(run.window(), Qt::LeftButton, Qt::NoModifier, at);
    QVERIFY(!mini->dragging());
    QVERIFY(!mini->dockedRight());
    QVERIFY(mini->dockedBottom());
    // Polled, since the window may still be on its way to the corner after the docking flags have
    // changed.
    QTRY_COMPARE(title->mapToScene(QPointF(0, 0)).x(), 12.0 + 8);
    QVERIFY(MiniPlayer::instance()->active());

    // Enter on the focused window expands it.
    QQuickItem* surface = run.item("miniSurface");
    surface->forceActiveFocus();
    QVERIFY(surface->hasActiveFocus());
    QTest::keyClick(run.window(), Qt::Key_Return);
    QTRY_COMPARE(Navigator::instance()->depth(), 1);
    QVERIFY(!MiniPlayer::instance()->active());
    // Expanding opens a new page with its own model; the pointer from before belonged to the page
    // that P closed.
    player = topPlayer();
    QVERIFY(player);
    QCOMPARE(player->engine(), engine.data());
    QCOMPARE(player->currentItem().key(), catalog->live[1].key());
    QCOMPARE(run.made.size(), 1);
    QVERIFY(!run.item("miniTitle"));

    // Back hides the controls, then leaves; the engine goes with the page and every count is given back.
    QTRY_VERIFY(player->active());
    QTest::keyClick(run.window(), Qt::Key_Escape);
    QTest::keyClick(run.window(), Qt::Key_Escape);
    QTRY_COMPARE(Navigator::instance()->depth(), 0);
    QTRY_VERIFY(!engine || engine->isDisposed());
    QCOMPARE(Screensaver::instance()->busy(), busy - 1);
    QCOMPARE(KeepAwake::instance().held(), awake - 1);
}

void TestMiniShell::guidePreviewPlaysInTheMiniPlayer()
{
    FakeClockScope clock(m_now);
    ShellRun run;
    QVERIFY(run.start({}, makeCatalog(3, 0, 0)));
    run.window()->resize(1280, 800);
    run.settle();
    QVERIFY(run.openTabPage("GuideScreen"));
    QQuickItem* mini = nullptr;
    // The item may be created late, so every poll looks it up again before asking whether it is
    // visible.
    QTRY_VERIFY((mini = run.item("previewMini")) && mini->isVisible());
    mini->forceActiveFocus();
    QTRY_VERIFY(mini->hasActiveFocus());
    QTest::keyClick(run.window(), Qt::Key_Return);
    // The mini player starts once the stream shows that it plays.
    QTRY_COMPARE(run.made.size(), 1);
    QTRY_VERIFY(!run.made.first()->opened().isEmpty());
    // The test itself moves the position on, which is the sign of playing that the mini player
    // waits for.
    run.made.first()->setPosition(std::chrono::seconds(1));
    QTRY_VERIFY(MiniPlayer::instance()->active());
    QCOMPARE(run.made.size(), 1);
    // The stream went straight into the floating window, with no full-screen page opened.
    QCOMPARE(Navigator::instance()->depth(), 0);
    QQuickItem* title = nullptr;
    QTRY_VERIFY((title = run.item("miniTitle")) && title->isVisible());
    // The expected name is read from the guide, so the test does not depend on which channel the
    // guide previews first.
    QCOMPARE(title->property("text").toString(),
             run.item("guidePreview")->property("channel").value<MediaItemRef>().name());
    screenshot(run.window(), "tst_mini_shell", "from-the-guide");
}

void TestMiniShell::castButtonOpensTheSheet()
{
    FakeClockScope clock(m_now);
    ShellRun run;
    QVERIFY(run.start([](MemoryPrefs& p) { p.setBool("watchPage", false); }, makeCatalog(2, 0, 0)));
    // Replaces the device search before the sheet can start one: it ends at once with an empty
    // list, which leads to the castNone state without using the network.
    CastController::instance()->setDiscover([]() -> QCoro::Task<QList<CastDevice>> { co_return QList<CastDevice>{}; });
    const CatalogPtr catalog = run.startup->app()->catalog();
    ItemRouter::instance()->openItem(catalog->live[0], catalog->live);
    PlayerScreenModel* player = topPlayer();
    QVERIFY(player);
    QTRY_VERIFY(player->active());
    run.settle();
    QQuickItem* cast = run.item("castButton");
    QVERIFY(cast && cast->isVisible());
    cast->forceActiveFocus();
    QTest::keyClick(run.window(), Qt::Key_Return);
    // The sheet's item exists while hidden, so one pointer serves to watch it open and close.
    QQuickItem* sheet = run.item("castSheet");
    QTRY_VERIFY(sheet->isVisible());
    // The model's flag has to follow the sheet both ways; it is checked again after Escape.
    QVERIFY(player->sheetOpen());
    QTRY_VERIFY(run.item("castNone")->isVisible());
    screenshot(run.window(), "tst_mini_shell", "cast_sheet");
    QTest::keyClick(run.window(), Qt::Key_Escape);
    QTRY_VERIFY(!sheet->isVisible());
    QVERIFY(!player->sheetOpen());
}

QTEST_MAIN(TestMiniShell)
#include "tst_mini_shell.moc"
