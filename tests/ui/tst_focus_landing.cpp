// Where the focus lands, driven through the running program with keys and clicks: Back from a page opened
// from a home layout, a tab switch, the arrow keys on the guide and the home layouts, the onboarding guide
// and the setup form.

#include "guide_fixture.h"
#include "support/memory_prefs.h"
#include "home_walk.h"
#include "shell_fixture.h"

#include "support/loopback_server.h"
#include "support/nav_guard_clock.h"
#include "ui/frame/tv_scope.h"
#include "ui/kit/directional_focus.h"
#include "ui/kit/media_refs.h"
#include "ui/routing/navigator.h"
#include "ui/shell/shell_state.h"

#include <QJSValue>
#include <QSignalSpy>
#include <QTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// What a user sees the focus on: the key of the media item the focused control shows (if any) and the title
// of the row it sits in (if any), else its nearest object name.
QString seen(QQuickItem* focused)
{
    QString key;
    QString row;
    QString name;
    for (QQuickItem* i = focused; i; i = i->parentItem()) {
        if (key.isEmpty())
            if (const auto record = MediaItemRef::from(i->property("item")))
                key = record->key();
        const QVariant title = i->property("title");
        if (row.isEmpty() && title.metaType().id() == QMetaType::QString)
            row = title.toString();
        if (name.isEmpty())
            name = i->objectName();
    }
    if (!focused)
        return QStringLiteral("(nothing)");
    return key.isEmpty() ? name : row + u'/' + key;
}

// The control inside `root` that shows the media item, in the row of that title when one is given.
QQuickItem* controlFor(QQuickItem* root, const QString& key, const QString& row = {})
{
    QQuickItem* found = nullptr;
    forEachItem(root, [&](QQuickItem* item) {
        if (found || !item->activeFocusOnTab() || !item->isVisible())
            return;
        const auto record = MediaItemRef::from(item->property("item"));
        if (!record || record->key() != key)
            return;
        if (!row.isEmpty()) {
            bool inRow = false;
            for (QQuickItem* p = item; p && !inRow; p = p->parentItem())
                inRow = p->property("title").toString() == row;
            if (!inRow)
                return;
        }
        found = item;
    });
    return found;
}

// Exactly one visible control holds the focus, and it lies inside the window.
QString focusProblem(const ShellRun& run)
{
    QQuickItem* f = run.focused();
    if (!f || !f->isVisible() || !f->activeFocusOnTab())
        return QStringLiteral("no control focused: ") + seen(f);
    if (!run.focusInView())
        return QStringLiteral("focus outside the window: ") + seen(f);
    return {};
}

// The visible item of that name nearest the top of the window (the first row of a list).
QQuickItem* topmost(QQuickItem* root, const QString& name)
{
    QQuickItem* best = nullptr;
    for (QQuickItem* i : findItems(root, name))
        if (i->isVisible() && DirectionalFocus::isShown(i)
            && (!best || i->mapToScene(QPointF(0, 0)).y() < best->mapToScene(QPointF(0, 0)).y()))
            best = i;
    return best;
}

bool isCell(QQuickItem* item) { return item && item->objectName() == QLatin1String("guideCell"); }

// The guide cell shows the programme on now.
bool onNow(QQuickItem* cell)
{
    const QVariant info = cell ? cell->property("info") : QVariant();
    if (info.metaType() == QMetaType::fromType<QJSValue>())
        return info.value<QJSValue>().property(QStringLiteral("onNow")).toBool();
    return info.toMap().value(QStringLiteral("onNow")).toBool();
}

// The item lies wholly inside the view that clips it.
bool whollyShown(QQuickItem* item)
{
    const QRectF r = item->mapRectToScene(item->boundingRect());
    for (QQuickItem* p = item->parentItem(); p; p = p->parentItem())
        if (p->clip() && !p->mapRectToScene(p->boundingRect()).adjusted(-1, -1, 1, 1).contains(r))
            return false;
    return true;
}

// A guide of twelve channels on a loopback server, and the program showing it.
struct GuideRun : ShellRun {
    LoopbackServer server;
    bool startWith(const QString& layout)
    {
        server.serve("/guide.xml", LoopbackResponse::text(fixtureGuide(12, QDateTime::currentDateTime()), 200,
                                                          "application/xml"));
        CatalogPtr catalog = makeCatalog(12, 0, 0);
        std::const_pointer_cast<Catalog>(catalog)->epgUrl = server.base() + "/guide.xml";
        if (!start([&](MemoryPrefs& p) { p.setString("layout", layout); }, catalog))
            return false;
        window()->resize(1600, 1000);
        settle();
        return true;
    }
    // The first cell of the first row, once the grid is drawn.
    QQuickItem* anyCell() const
    {
        QQuickItem* grid = item(QStringLiteral("guideGrid"));
        QQuickItem* found = nullptr;
        forEachItem(grid, [&](QQuickItem* i) {
            if (!found && isCell(i) && i->isVisible() && DirectionalFocus::isShown(i))
                found = i;
        });
        return found;
    }
};

}  // namespace

class TestFocusLanding : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void backRestoresTheFocus_data();
    void backRestoresTheFocus();
    void tabSwitchFocusesTheFirstItem_data();
    void tabSwitchFocusesTheFirstItem();
    void guideArrows_data();
    void guideArrows();
    void guideCellClickMovesTheFocus();
    void homeArrows_data();
    void homeArrows();

private:
    std::unique_ptr<ScopedAppRoot> m_root;
};

void TestFocusLanding::init()
{
    m_root = std::make_unique<ScopedAppRoot>();
    TvScope::instance()->setTv(false);
}

void TestFocusLanding::cleanup()
{
    Navigator::instance()->clear();
    TvScope::instance()->setTv(false);
    m_root.reset();
}

void TestFocusLanding::backRestoresTheFocus_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("row");  // the title of the row the control sits in, or empty
    QTest::addColumn<QString>("key");  // the item it opens
    QTest::addColumn<bool>("clicked");  // opened by a click while the focus rests elsewhere, or by OK
    // A film opens its page; a channel opens the player, which puts it first in the recently played list: the
    // home rows are made anew while the player covers them.
    QTest::newRow("marquee film") << "marquee" << "Movies" << "movie:1003" << false;
    QTest::newRow("marquee channel, rows rebuilt") << "marquee" << "Live now" << "live:3" << false;
    QTest::newRow("control channel, rows rebuilt") << "control" << "Live now" << "live:2" << false;
    QTest::newRow("spotlight film") << "spotlight" << "" << "movie:1001" << false;
    QTest::newRow("marquee film, clicked") << "marquee" << "Movies" << "movie:1003" << true;
    QTest::newRow("marquee channel, clicked") << "marquee" << "Live now" << "live:3" << true;
}

void TestFocusLanding::backRestoresTheFocus()
{
    QFETCH(QString, layout);
    QFETCH(QString, row);
    QFETCH(QString, key);
    QFETCH(bool, clicked);
    ShellRun run;
    QVERIFY(run.start([&](MemoryPrefs& p) { p.setString("layout", layout); }, makeCatalog(6, 8, 4)));
    run.settle();
    QQuickItem* control = nullptr;
    QTRY_VERIFY((control = controlFor(run.page(0), key, row)) != nullptr);
    const QString before = seen(control);
    QVERIFY2(before.endsWith(key), qPrintable(before));

    passNavigationGuard();
    if (clicked) {
        QVERIFY(run.focused() != control);
        QVERIFY(waitForFrame(run.window()));  // the tile is drawn where the click lands
        click(control);
    } else {
        control->forceActiveFocus(Qt::TabFocusReason);
        QCOMPARE(seen(run.focused()), before);
        QTest::keyClick(run.window(), Qt::Key_Return);
    }
    QTRY_COMPARE(Navigator::instance()->depth(), 1);
    QTRY_VERIFY(run.focused() && !run.page(0)->isAncestorOf(run.focused()));

    QTest::keyClick(run.window(), Qt::Key_Escape);
    QTRY_COMPARE(Navigator::instance()->depth(), 0);
    QTRY_COMPARE(seen(run.focused()), before);
    QCOMPARE(focusProblem(run), QString());
}

void TestFocusLanding::tabSwitchFocusesTheFirstItem_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("expected");  // the object name of the focused control or its nearest named part
    QTest::newRow("marquee channels") << "marquee" << 1 << "filterField";
    QTest::newRow("marquee films") << "marquee" << 3 << "filterField";
    QTest::newRow("marquee search") << "marquee" << 5 << "searchField";
    QTest::newRow("prime search") << "prime" << 5 << "searchField";
}

void TestFocusLanding::tabSwitchFocusesTheFirstItem()
{
    QFETCH(QString, layout);
    QFETCH(int, tab);
    QFETCH(QString, expected);
    ShellRun run;
    QVERIFY(run.start([&](MemoryPrefs& p) { p.setString("layout", layout); }, makeCatalog(6, 8, 4)));
    run.settle();
    QQuickItem* chosen = findItem(run.root(), QString("railTab%1").arg(tab), true);
    if (!chosen)
        chosen = findItem(run.root(), QString("navTab%1").arg(tab), true);
    QVERIFY(chosen);
    QSignalSpy settled(run.shellState(), &ShellState::pageFocusSettled);
    click(chosen);
    QTRY_COMPARE(run.shellState()->index(), tab);
    QTRY_VERIFY(settled.count() > 0);
    QTRY_COMPARE(focusedName(run.window(), expected), expected);
    QCOMPARE(focusProblem(run), QString());
}

void TestFocusLanding::guideArrows_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("from");  // an object name; "chip" is the first category chip
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("expected");  // an object name, "now cell" or "cell in view"
    QTest::newRow("up from the chips: the filter") << "marquee" << 2 << "chip" << int(Qt::Key_Up) << "filterField";
    QTest::newRow("down from the preview: the filter")
        << "marquee" << 2 << "previewWatch" << int(Qt::Key_Down) << "filterField";
    QTest::newRow("down from the chips: the grid at now") << "marquee" << 2 << "chip" << int(Qt::Key_Down) << "now cell";
    QTest::newRow("right from the clear button: a cell in view")
        << "marquee" << 2 << "clearFilters" << int(Qt::Key_Right) << "cell in view";
    QTest::newRow("prime, down from the chips: the grid at now")
        << "prime" << 0 << "chip" << int(Qt::Key_Down) << "now cell";
}

void TestFocusLanding::guideArrows()
{
    QFETCH(QString, layout);
    QFETCH(int, tab);
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(QString, expected);
    GuideRun run;
    QVERIFY(run.startWith(layout));
    run.shellState()->select(tab);
    QTRY_VERIFY(run.anyCell() != nullptr);
    QVERIFY(waitForFrame(run.window()));

    if (from == QLatin1String("clearFilters")) {
        // The filter does something: the clear button shows.
        run.item("filterField")->forceActiveFocus();
        for (char c : QByteArray("Channel"))
            QTest::keyClick(run.window(), c);
        QTRY_VERIFY(findItem(run.root(), from, true));
    }
    QQuickItem* start = from == QLatin1String("chip") ? DirectionalFocus::firstIn(run.item("guideCategories"))
                                                      : findItem(run.root(), from, true);
    QVERIFY2(start, qPrintable(from));
    start->forceActiveFocus(Qt::TabFocusReason);
    QVERIFY(waitForFrame(run.window()));
    QTest::keyClick(run.window(), Qt::Key(key));
    QVERIFY(waitForFrame(run.window()));

    QQuickItem* f = run.focused();
    if (expected == QLatin1String("now cell")) {
        QTRY_VERIFY2(isCell(f = run.focused()) && onNow(f), qPrintable(seen(f)));
    } else if (expected == QLatin1String("cell in view")) {
        QVERIFY2(isCell(f), qPrintable(seen(f)));
        QTRY_VERIFY2(whollyShown(f), "the grid scrolls to the focused cell");
    } else {
        QCOMPARE(focusedName(run.window(), expected), expected);
    }
    QTRY_COMPARE(focusProblem(run), QString());
}

// A click on the on-now cell of another channel moves the preview there, and the focus ring with it.
void TestFocusLanding::guideCellClickMovesTheFocus()
{
    GuideRun run;
    QVERIFY(run.startWith("marquee"));
    run.shellState()->select(2);
    QTRY_VERIFY(run.anyCell() != nullptr);
    run.item("filterField")->forceActiveFocus();
    QVERIFY(waitForFrame(run.window()));
    QQuickItem* cell = nullptr;
    forEachItem(run.item("guideRows"), [&](QQuickItem* i) {
        if (!cell && isCell(i) && i->isVisible() && whollyShown(i) && onNow(i)
            && i->mapToScene(QPointF(0, 0)).y() > run.item("guideRows")->mapToScene(QPointF(0, 0)).y() + 80)
            cell = i;
    });
    QVERIFY(cell);
    click(cell);
    QTRY_COMPARE(run.focused(), cell);
    QCOMPARE(Navigator::instance()->depth(), 0);  // the tap only chose the channel
}

void TestFocusLanding::homeArrows_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("from");  // object names of the focused control (the topmost of that name) and
    QTest::addColumn<int>("key");       // what it should move to
    QTest::addColumn<QString>("expected");
    QTest::newRow("bento, down from the top bar: the tile below")
        << "bento" << 0 << "navTab1" << int(Qt::Key_Down) << "bentoContinueSurface";
    QTest::newRow("cable, right from the picture: the nearest chip")
        << "cable" << 0 << "cablePicture" << int(Qt::Key_Right) << "cableCategory_0";
    QTest::newRow("mosaic, down from tile 4: the tray")
        << "mosaic" << 0 << "mosaicTile_4" << int(Qt::Key_Down) << "mosaicChip_";
    // The field's focusable text line is a thin strip inside its box, the Filters chip beside it a full one.
    QTest::newRow("channel-first list, up from the first channel: the filter field")
        << "control" << 1 << "channelRow" << int(Qt::Key_Up) << "filterField";
}

void TestFocusLanding::homeArrows()
{
    QFETCH(QString, layout);
    QFETCH(int, tab);
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(QString, expected);
    ShellRun run;
    QVERIFY(run.start([&](MemoryPrefs& p) { p.setString("layout", layout); }, makeCatalog(8, 4, 2)));
    run.settle();
    if (tab != 0) {
        run.shellState()->select(tab);
        QTRY_VERIFY(run.page(tab) != nullptr);
    }
    QQuickItem* start = nullptr;
    QTRY_VERIFY((start = topmost(run.root(), from)) != nullptr);
    start->forceActiveFocus(Qt::TabFocusReason);
    QVERIFY(waitForFrame(run.window()));
    (void)screenshot(run.window(), "tst_focus_landing", layout + "-from");
    QTest::keyClick(run.window(), Qt::Key(key));
    QVERIFY(waitForFrame(run.window()));
    QVERIFY2(focusedName(run.window(), expected).startsWith(expected), qPrintable(seen(run.focused())));
    QTRY_COMPARE(focusProblem(run), QString());
}

QTEST_MAIN(TestFocusLanding)
#include "tst_focus_landing.moc"
