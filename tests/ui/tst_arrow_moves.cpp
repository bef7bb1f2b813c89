// The arrow keys over every kind of screen, sheet and dialog of the running program: from each control the
// four arrows are pressed, and where the focus goes is checked against what a remote user expects. A move
// stays within the key's direction (its cone or the row or column of the control), lands inside the window,
// never passes over a control in the same row or column lying wholly nearer, never takes one that another
// control beats both along the way and across it, and reaches an off-screen control only along the row or
// column (the next tile a view scrolls to). No move at all is always allowed: an edge, or a control that
// keeps the key (a slider's value, a field's cursor).

#include "guide_fixture.h"
#include "shell_fixture.h"

#include "support/focus_audit.h"
#include "state/settings_state.h"
#include "support/loopback_server.h"
#include "ui/frame/tv_scope.h"
#include "ui/kit/directional_focus.h"
#include "ui/routing/navigator.h"

#include <QHash>
#include <QJSValue>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using namespace velmora;
using namespace velmora::test;

namespace {

enum class Dir { Up, Down, Left, Right };

Qt::Key keyOf(Dir d)
{
    switch (d) {
    case Dir::Up: return Qt::Key_Up;
    case Dir::Down: return Qt::Key_Down;
    case Dir::Left: return Qt::Key_Left;
    case Dir::Right: return Qt::Key_Right;
    }
    return Qt::Key_Up;
}

const char* nameOf(Dir d)
{
    static const char* const names[] = {"Up", "Down", "Left", "Right"};
    return names[int(d)];
}

bool vertical(Dir d) { return d == Dir::Up || d == Dir::Down; }

// Where the user sees a control: the frame it names (a field's box around its text line), else itself.
QRectF frameOf(QQuickItem* item)
{
    auto* frame = item->property("focusFrame").value<QQuickItem*>();
    QQuickItem* shown = frame && frame->isAncestorOf(item) ? frame : item;
    return shown->mapRectToScene(QRectF(0, 0, shown->width(), shown->height()));
}

// Distance along the direction from `from`'s edge to the near (or the far) edge of `c`.
double gapAlong(const QRectF& from, const QRectF& c, Dir d, bool far)
{
    switch (d) {
    case Dir::Up: return from.top() - (far ? c.top() : c.bottom());
    case Dir::Down: return (far ? c.bottom() : c.top()) - from.bottom();
    case Dir::Left: return from.left() - (far ? c.left() : c.right());
    case Dir::Right: return (far ? c.right() : c.left()) - from.right();
    }
    return 0;
}

double nearGap(const QRectF& from, const QRectF& c, Dir d) { return gapAlong(from, c, d, false); }
double farGap(const QRectF& from, const QRectF& c, Dir d) { return gapAlong(from, c, d, true); }

// Gap across the direction between the two, edge to edge; 0 when they overlap in the row or column.
double acrossGap(const QRectF& from, const QRectF& c, Dir d)
{
    if (vertical(d))
        return std::max({0.0, c.left() - from.right(), from.left() - c.right()});
    return std::max({0.0, c.top() - from.bottom(), from.top() - c.bottom()});
}

bool inBand(const QRectF& from, const QRectF& c, Dir d) { return acrossGap(from, c, d) <= 0 && !from.isEmpty(); }

// The key's direction: the centre lies beyond the near edge, and some of `c` lies within the row or column
// widened by 45 degrees on each side.
bool inDirection(const QRectF& from, const QRectF& c, Dir d)
{
    const QPointF m = c.center();
    const bool beyond = d == Dir::Up     ? m.y() <= from.top()
                        : d == Dir::Down ? m.y() >= from.bottom()
                        : d == Dir::Left ? m.x() <= from.left()
                                         : m.x() >= from.right();
    return beyond && acrossGap(from, c, d) <= std::max(0.0, farGap(from, c, d));
}

QString rectText(const QRectF& r)
{
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

struct Seen {
    QPointer<QQuickItem> item;
    QRectF rect;
};

// The controls of the top layer the arrows can reach, shown inside the window, with where they are now.
QList<Seen> controlsShown(QQuickWindow* w)
{
    const QRectF page(0, 0, w->width(), w->height());
    QList<Seen> out;
    for (QQuickItem* item : DirectionalFocus::reachableIn(topLayer(w))) {
        const QRectF r = frameOf(item);
        if (r.intersects(page))
            out.append({item, r});
    }
    return out;
}

// Why the move from `from` to `to` breaks the rule, or empty. `before` are the controls as they were before
// the key; `toBefore` is where `to` was then (empty when it was off screen).
QString judge(const QRectF& from, const QRectF& toBefore, bool wasShown, const QList<Seen>& before, QQuickItem* to,
              QQuickItem* fromItem, Dir d)
{
    const QString head = QStringLiteral("%1 from %2 %3 went to %4 %5: ")
                             .arg(QLatin1String(nameOf(d)), describeWithPath(fromItem), rectText(from),
                                  describeWithPath(to), rectText(toBefore));
    if (!inDirection(from, toBefore, d))
        return head + QStringLiteral("not in the key's direction");
    if (!wasShown && !inBand(from, toBefore, d))
        return head + QStringLiteral("off the visible page and not in the row or column");
    constexpr double level = 4;  // a ring's width: controls the user sees level
    for (const Seen& s : before) {
        if (!s.item || s.item == to || s.item->isAncestorOf(to) || s.item == fromItem || !inDirection(from, s.rect, d))
            continue;
        const QString other = QStringLiteral(" beats it: %1 %2").arg(describeWithPath(s.item), rectText(s.rect));
        // A control in the row or column lying wholly before the target: the move skipped over it.
        if (inBand(from, s.rect, d) && !inBand(from, toBefore, d) && farGap(from, s.rect, d) <= nearGap(from, toBefore, d))
            return head + QStringLiteral("passes over the row or column;") + other;
        // Nearer along the way and no farther across it (both in the row or column, or both off it).
        if (inBand(from, s.rect, d) == inBand(from, toBefore, d)
            && nearGap(from, s.rect, d) + level < nearGap(from, toBefore, d)
            && acrossGap(from, s.rect, d) <= acrossGap(from, toBefore, d))
            return head + QStringLiteral("not the nearest;") + other;
    }
    return {};
}

// The program at the size, in desktop mode, on a guide of twelve channels served over loopback.
struct Run : ShellRun {
    LoopbackServer server;
    bool begin(const QString& layout, QSize size, int channels = 12)
    {
        server.serve("/guide.xml", LoopbackResponse::text(fixtureGuide(channels, QDateTime::currentDateTime()), 200,
                                                          "application/xml"));
        CatalogPtr catalog = makeCatalog(channels, 6, 3);
        std::const_pointer_cast<Catalog>(catalog)->epgUrl = server.base() + "/guide.xml";
        if (!start([&](MemoryPrefs& p) { p.setString("layout", layout); }, catalog))
            return false;
        settle();
        window()->resize(size);
        return QTest::qWaitFor([&] { return window()->size() == size; }, kOutcomeWaitMs) && waitUntilStill(window());
    }
    bool tab(int index, const QString& page)
    {
        shellState()->select(index);
        return QTest::qWaitFor([&] { QQuickItem* p = item(page); return p && p->isVisible(); }, kOutcomeWaitMs)
               && waitUntilStill(window());
    }
    bool section(int index)
    {
        if (!tab(6, QStringLiteral("SettingsScreen")))
            return false;
        QQuickWindow* w = window();
        const QString name = QStringLiteral("section-%1").arg(index);
        QQuickItem* row = findItem(root(), name, true);
        if (!row)
            return false;
        row->forceActiveFocus();
        QTest::keyClick(w, Qt::Key_Right);
        return waitUntilStill(w);
    }
    bool shown(const QString& name) const
    {
        QQuickItem* i = findItem(root(), name, true);
        return i && i->isVisible();
    }
};

// Opens the dialog of the settings section as its row would: by its ask() function.
bool openDialog(Run& run, int section, const QString& name, const QVariantList& args = {})
{
    if (!run.section(section))
        return false;
    QQuickItem* dialog = findItem(run.root(), name);
    if (!dialog)
        return false;
    if (args.isEmpty())
        QMetaObject::invokeMethod(dialog, "ask");
    else
        QMetaObject::invokeMethod(dialog, "ask", Q_ARG(QVariant, args.first()));
    return QTest::qWaitFor([&] { return dialog->isVisible(); }, kOutcomeWaitMs) && waitUntilStill(run.window());
}

// Puts the program on the screen the row names.
bool arrange(Run& run, const QString& screen)
{
    if (screen == QLatin1String("home"))
        return run.tab(0, QStringLiteral("MarqueeHome")) || waitUntilStill(run.window());
    if (screen == QLatin1String("live"))
        return run.tab(1, QStringLiteral("ControlView")) || run.tab(1, QStringLiteral("MarqueeBrowse"));
    if (screen == QLatin1String("guide")) {
        return run.tab(2, QStringLiteral("GuideScreen"))
               && QTest::qWaitFor([&] { return run.shown(QStringLiteral("guideCell")); }, kOutcomeWaitMs)
               && waitUntilStill(run.window());
    }
    if (screen == QLatin1String("films"))
        return run.tab(3, QStringLiteral("MarqueeBrowse"));
    if (screen.startsWith(QLatin1String("settings ")))
        return run.section(screen.mid(9).toInt());
    if (screen == QLatin1String("channel sheet")) {
        if (!run.tab(1, QStringLiteral("ControlView")))
            return false;
        QQuickItem* row = findItem(run.root(), QStringLiteral("channelRow"), true);
        if (!row)
            return false;
        row->forceActiveFocus();
        QTest::keyClick(run.window(), Qt::Key_Menu);
        return QTest::qWaitFor([&] { return run.shown(QStringLiteral("channelSheet")); }, kOutcomeWaitMs)
               && waitUntilStill(run.window());
    }
    if (screen == QLatin1String("user-agent dialog"))
        return openDialog(run, 8, QStringLiteral("userAgentDialog"));
    if (screen == QLatin1String("source password dialog"))
        return openDialog(run, 0, QStringLiteral("sourcePasswordDialog"), {QStringLiteral("Away")});
    return false;
}

// Reading order: top row first, then leftmost.
bool readingOrder(QQuickItem* a, QQuickItem* b)
{
    const QPointF p = a->mapToScene(QPointF(0, 0));
    const QPointF q = b->mapToScene(QPointF(0, 0));
    return p.y() < q.y() - 1 || (std::abs(p.y() - q.y()) <= 1 && p.x() < q.x());
}

// The first (or the last) visible control of that name in reading order.
QQuickItem* shownInOrder(QQuickItem* root, const QString& name, bool last)
{
    QQuickItem* best = nullptr;
    for (QQuickItem* i : findItems(root, name))
        if (i->isVisible() && DirectionalFocus::isShown(i)
            && (!best || (last ? readingOrder(best, i) : readingOrder(i, best))))
            best = i;
    return best;
}

QQuickItem* firstShown(QQuickItem* root, const QString& name) { return shownInOrder(root, name, false); }
QQuickItem* lastShown(QQuickItem* root, const QString& name) { return shownInOrder(root, name, true); }

// The focused item or the nearest named one around it.
QString focusedAs(QQuickWindow* w)
{
    for (QQuickItem* i = w->activeFocusItem(); i; i = i->parentItem())
        if (!i->objectName().isEmpty())
            return i->objectName();
    return QStringLiteral("(nothing)");
}

}  // namespace

class TestArrowMoves : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_root = std::make_unique<ScopedAppRoot>();
        TvScope::instance()->setTv(false);
    }
    void cleanup()
    {
        Navigator::instance()->clear();
        m_root.reset();
    }
    void everyControlEveryArrow_data();
    void everyControlEveryArrow();
    void listedMoves_data();
    void listedMoves();
    void chipRowEndKeepsTheLayout();
    void programmeSheetGivesTheRingBack_data();
    void programmeSheetGivesTheRingBack();
    void dialogFieldAcceptsOnReturn_data();
    void dialogFieldAcceptsOnReturn();

private:
    std::unique_ptr<ScopedAppRoot> m_root;
};

void TestArrowMoves::everyControlEveryArrow_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QSize>("size");
    const QSize full(1920, 1080);
    const QSize small(1280, 720);
    QTest::newRow("marquee home") << "marquee" << "home" << full;
    QTest::newRow("live list") << "control" << "live" << small;
    QTest::newRow("live browse") << "marquee" << "live" << full;
    QTest::newRow("guide") << "marquee" << "guide" << full;
    QTest::newRow("guide small") << "marquee" << "guide" << small;
    QTest::newRow("films") << "marquee" << "films" << small;
    QTest::newRow("settings source") << "marquee" << "settings 0" << full;
    QTest::newRow("settings playback") << "marquee" << "settings 1" << full;
    QTest::newRow("settings appearance") << "marquee" << "settings 3" << full;
    QTest::newRow("settings network") << "marquee" << "settings 8" << full;
    QTest::newRow("settings appearance small") << "marquee" << "settings 3" << small;
    QTest::newRow("channel sheet") << "control" << "channel sheet" << full;
    QTest::newRow("user-agent dialog") << "marquee" << "user-agent dialog" << small;
    QTest::newRow("source password dialog") << "marquee" << "source password dialog" << full;
}

void TestArrowMoves::everyControlEveryArrow()
{
    QFETCH(QString, layout);
    QFETCH(QString, screen);
    QFETCH(QSize, size);
    Run run;
    QVERIFY(run.begin(layout, size));
    QVERIFY2(arrange(run, screen), qPrintable(screen));
    QQuickWindow* w = run.window();
    QQuickItem* layer = topLayer(w);
    const QList<Seen> controls = controlsShown(w);
    QVERIFY2(controls.size() > 1, qPrintable(screen));
    QStringList faults;
    for (const Seen& start : controls) {
        for (Dir d : {Dir::Up, Dir::Down, Dir::Left, Dir::Right}) {
            if (!start.item || !start.item->isVisible() || topLayer(w) != layer)
                break;
            start.item->forceActiveFocus(Qt::TabFocusReason);
            QVERIFY(waitUntilStill(w));
            QQuickItem* fromItem = w->activeFocusItem();
            if (!fromItem || !fromItem->activeFocusOnTab())
                continue;
            const QRectF from = frameOf(fromItem);
            const QList<Seen> before = controlsShown(w);
            QHash<QQuickItem*, QRectF> everywhere;  // every control, off screen too, where it was
            forEachItem(layer, [&](QQuickItem* i) {
                if (i->activeFocusOnTab() && i->isVisible())
                    everywhere.insert(i, frameOf(i));
            });
            QTest::keyClick(w, keyOf(d));
            QVERIFY(waitUntilStill(w));
            (void)waitForFrame(w);  // the calls a move queued
            QQuickItem* to = w->activeFocusItem();
            // The key acted instead of moving (a page opened, a sheet closed): not a move to judge.
            if (topLayer(w) != layer || !to || to == fromItem || fromItem->isAncestorOf(to) || !layer->isAncestorOf(to))
                continue;
            QRectF toBefore;
            bool wasShown = false;
            for (const Seen& s : before) {
                if (s.item == to || (s.item && s.item->isAncestorOf(to))) {
                    toBefore = s.rect;
                    wasShown = true;
                }
            }
            if (!wasShown)
                toBefore = everywhere.value(to, frameOf(to));  // off screen before the key; scrolled in since
            // A group entered at one control (the rail at the tab shown, a dialog's buttons at the primary):
            // the move is judged by the group.
            QQuickItem* group = nullptr;
            for (QQuickItem* p = to->parentItem(); p && p != layer && !group; p = p->parentItem())
                if (p->property("focusEntry").value<QQuickItem*>() == to && !p->isAncestorOf(fromItem))
                    group = p;
            QString why = auditFocus(w);
            if (!why.isEmpty())
                why = QStringLiteral("%1 from %2: %3").arg(QLatin1String(nameOf(d)), describeWithPath(fromItem), why);
            else if (group && !inDirection(from, frameOf(group), d))
                why = QStringLiteral("%1 from %2 entered %3, which does not lie that way")
                          .arg(QLatin1String(nameOf(d)), describeWithPath(fromItem), describeWithPath(group));
            else if (!group)
                why = judge(from, toBefore, wasShown, before, to, fromItem, d);
            if (!why.isEmpty() && !faults.contains(why))
                faults << why;
        }
    }
    if (!faults.isEmpty())
        (void)screenshot(w, QStringLiteral("tst_arrow_moves"), QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

// The faults users met, each where they met it: `from` is the control (the first of that name, or the last
// with a leading "last:"), and `expected` the object name the focus ends on ("same" when it must stay).
void TestArrowMoves::listedMoves_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("expected");
    QTest::newRow("appearance: Right after the last background chip stays")
        << "marquee" << "settings 3" << "chip-paper" << int(Qt::Key_Right) << "same";
    QTest::newRow("marquee home: Left from Play enters the rail at Home")
        << "marquee" << "home" << "heroPlay" << int(Qt::Key_Left) << "railTab0";
    QTest::newRow("live: Down after the last channel of a short list stays")
        << "control" << "live short" << "last:channelRow" << int(Qt::Key_Down) << "same";
    QTest::newRow("guide: Down from the filter field enters the chips at the first")
        << "marquee" << "guide" << "filterField" << int(Qt::Key_Down) << "first:guideCategories";
}

void TestArrowMoves::listedMoves()
{
    QFETCH(QString, layout);
    QFETCH(QString, screen);
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(QString, expected);
    Run run;
    QVERIFY(run.begin(layout, QSize(1920, 1080), screen == QLatin1String("live short") ? 3 : 12));
    QVERIFY2(arrange(run, screen == QLatin1String("live short") ? QStringLiteral("live") : screen), qPrintable(screen));
    QQuickWindow* w = run.window();
    QQuickItem* start = from.startsWith(QLatin1String("last:")) ? lastShown(run.root(), from.mid(5))
                                                                 : firstShown(run.root(), from);
    QVERIFY2(start, qPrintable(from));
    start->forceActiveFocus(Qt::TabFocusReason);
    QVERIFY(waitUntilStill(w));
    QQuickItem* before = w->activeFocusItem();
    QTest::keyClick(w, Qt::Key(key));
    QVERIFY(waitUntilStill(w));
    (void)waitForFrame(w);
    QQuickItem* after = w->activeFocusItem();
    if (expected == QLatin1String("same")) {
        QVERIFY2(after == before, qPrintable(describeWithPath(after)));
    } else if (expected.startsWith(QLatin1String("first:"))) {
        QQuickItem* group = findItem(run.root(), expected.mid(6), true);
        QVERIFY(group);
        QCOMPARE(describeWithPath(after), describeWithPath(DirectionalFocus::firstIn(group)));
        // And back up: the same control it came from, no zig-zag.
        QTest::keyClick(w, key == Qt::Key_Down ? Qt::Key_Up : Qt::Key_Down);
        QVERIFY(waitUntilStill(w));
        QCOMPARE(describeWithPath(w->activeFocusItem()), describeWithPath(before));
    } else {
        QVERIFY2(focusedAs(w).startsWith(expected), qPrintable(describeWithPath(after)));
    }
    VERIFY_FOCUS(settleAndAudit(w));
}

// Right, Right, Return from "Plum" at the end of the background chips: the ring stays on the chips, and no
// layout is chosen a screen away.
void TestArrowMoves::chipRowEndKeepsTheLayout()
{
    Run run;
    QVERIFY(run.begin(QStringLiteral("marquee"), QSize(1920, 1080)));
    QVERIFY(arrange(run, QStringLiteral("settings 3")));
    QQuickWindow* w = run.window();
    QQuickItem* plum = firstShown(run.root(), QStringLiteral("chip-plum"));
    QVERIFY(plum);
    plum->forceActiveFocus(Qt::TabFocusReason);
    QVERIFY(waitUntilStill(w));
    for (Qt::Key key : {Qt::Key_Right, Qt::Key_Right}) {
        QTest::keyClick(w, key);
        QVERIFY(waitUntilStill(w));
    }
    QVERIFY2(focusedAs(w).startsWith(QLatin1String("chip-")), qPrintable(describeWithPath(w->activeFocusItem())));
    QTest::keyClick(w, Qt::Key_Return);
    QVERIFY(waitUntilStill(w));
    QCOMPARE(run.startup->settings()->value(QStringLiteral("layout")).toString(), QStringLiteral("marquee"));
    VERIFY_FOCUS(settleAndAudit(w));
}

// The programme sheet of a later programme, opened by keys or by a click, gives the ring back to the cell
// that opened it when it closes: by Escape, or after "Remind me".
void TestArrowMoves::programmeSheetGivesTheRingBack_data()
{
    QTest::addColumn<bool>("byClick");
    QTest::addColumn<bool>("remind");
    QTest::newRow("keys, Escape") << false << false;
    QTest::newRow("keys, Remind me") << false << true;
    QTest::newRow("click, Escape") << true << false;
    QTest::newRow("click, Remind me") << true << true;
}

void TestArrowMoves::programmeSheetGivesTheRingBack()
{
    QFETCH(bool, byClick);
    QFETCH(bool, remind);
    Run run;
    QVERIFY(run.begin(QStringLiteral("marquee"), QSize(1920, 1080)));
    QVERIFY(arrange(run, QStringLiteral("guide")));
    QQuickWindow* w = run.window();
    // A later programme of the second row shown.
    QQuickItem* rows = run.item(QStringLiteral("guideRows"));
    QList<QQuickItem*> shown;
    forEachItem(rows, [&](QQuickItem* i) {
        if (isCell(i) && i->isVisible() && DirectionalFocus::isShown(i))
            shown << i;
    });
    std::sort(shown.begin(), shown.end(), readingOrder);
    QQuickItem* later = nullptr;
    for (qsizetype i = 0; i + 1 < shown.size() && !later; ++i)
        if (onNow(shown[i]) && shown[i]->mapToScene(QPointF(0, 0)).y() > rows->mapToScene(QPointF(0, 0)).y() + 40
            && std::abs(shown[i + 1]->mapToScene(QPointF(0, 0)).y() - shown[i]->mapToScene(QPointF(0, 0)).y()) < 1)
            later = shown[i + 1];
    QVERIFY(later);
    if (byClick) {
        run.item(QStringLiteral("filterField"))->forceActiveFocus();
        QVERIFY(waitUntilStill(w));
        click(later);
    } else {
        later->forceActiveFocus(Qt::TabFocusReason);
        QVERIFY(waitUntilStill(w));
        QTRY_COMPARE(w->activeFocusItem(), later);  // the grid is entered where the key put it
        QTest::keyClick(w, Qt::Key_Return);
    }
    QQuickItem* sheet = run.item(QStringLiteral("programmeSheet"));
    QVERIFY(sheet);
    QTRY_VERIFY(sheet->isVisible());
    VERIFY_FOCUS(settleAndAudit(w));
    if (remind) {
        QQuickItem* tile = findItem(sheet, QStringLiteral("reminderTile"), true);
        QVERIFY(tile);
        tile->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(w, Qt::Key_Return);
    } else {
        QTest::keyClick(w, Qt::Key_Escape);
    }
    QTRY_VERIFY(!sheet->isVisible());
    VERIFY_FOCUS(settleAndAudit(w));
    QCOMPARE(describeWithPath(w->activeFocusItem()), describeWithPath(later));
    QCOMPARE(w->activeFocusItem(), later);
}

// A dialog with a text field accepts on Return as its primary button does, and Down from the field goes to
// that button, not to Cancel.
void TestArrowMoves::dialogFieldAcceptsOnReturn_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("button");
    QTest::newRow("source password") << "source password dialog" << "sourcePasswordDialog" << "sourcePasswordSave";
    QTest::newRow("custom user-agent") << "user-agent dialog" << "userAgentDialog" << "userAgentSave";
}

void TestArrowMoves::dialogFieldAcceptsOnReturn()
{
    QFETCH(QString, screen);
    QFETCH(QString, dialog);
    QFETCH(QString, button);
    for (const bool down : {true, false}) {
        Run run;
        QVERIFY(run.begin(QStringLiteral("marquee"), QSize(1280, 720)));
        QVERIFY(arrange(run, screen));
        QQuickWindow* w = run.window();
        QQuickItem* box = findItem(run.root(), dialog, true);
        QVERIFY(box);
        QSignalSpy saved(box, SIGNAL(saved(QString,QString)));
        for (const QChar c : QStringLiteral("Secret/1"))
            QTest::keyClick(w, c.toLatin1());
        if (down) {
            QTest::keyClick(w, Qt::Key_Down);
            QVERIFY(waitUntilStill(w));
            QCOMPARE(focusedAs(w), button);
        }
        QTest::keyClick(w, Qt::Key_Return);
        QTRY_VERIFY(!box->isVisible());
        if (dialog == QLatin1String("sourcePasswordDialog")) {
            QCOMPARE(saved.size(), 1);
            QCOMPARE(saved.first().at(1).toString(), QStringLiteral("Secret/1"));
        } else {
            QCOMPARE(run.startup->settings()->value(QStringLiteral("userAgent")).toString(), QStringLiteral("Secret/1"));
        }
        VERIFY_FOCUS(settleAndAudit(w));
    }
}

QTEST_MAIN(TestArrowMoves)
#include "tst_arrow_moves.moc"
