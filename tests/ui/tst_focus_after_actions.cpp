// Actions that remove, hide, disable or rebuild the control that has the focus, in the running program: after
// each one the focus is on a visible control of the top layer, never nowhere.
#include "shell_fixture.h"

#include "platform/json.h"
#include "state/settings_state.h"
#include "support/focus_audit.h"
#include "ui/lists/lists_models.h"
#include "ui/routing/navigator.h"

#include <QTest>
#include <qcorosignal.h>

using namespace velmora;
using namespace velmora::test;

namespace {

QString focusedName(const ShellRun& run) { return run.focused() ? run.focused()->objectName() : QString(); }

// Moves the focus down (or up) until the named item has it.
bool moveTo(const ShellRun& run, const QString& name, Qt::Key key = Qt::Key_Down, int steps = 14)
{
    for (int i = 0; i < steps && focusedName(run) != name; ++i) {
        QTest::keyClick(run.window(), key);
        (void)waitForFrame(run.window());
    }
    return focusedName(run) == name;
}

void typeText(QQuickWindow* w, const QString& text)
{
    for (const QChar ch : text)
        QTest::keyClick(w, ch.toLatin1());
}

// A channel tile of the home page, focused.
QQuickItem* focusChannelTile(const ShellRun& run)
{
    for (QQuickItem* t : findItems(run.root(), QStringLiteral("art"))) {
        QQuickItem* card = t->parentItem() ? t->parentItem()->parentItem() : nullptr;
        while (card && !card->property("item").isValid())
            card = card->parentItem();
        if (card && card->isVisible() && card->property("live").toBool()) {
            card->forceActiveFocus();
            return card;
        }
    }
    return nullptr;
}

// Holds the channel check's probes until the test opens it.
class Gate : public QObject {
    Q_OBJECT
Q_SIGNALS:
    void opened();
};

QCoro::Task<std::optional<QString>> heldProbe(QPointer<Gate> gate)
{
    if (gate)
        co_await qCoro(gate.data(), &Gate::opened);
    co_return std::nullopt;
}

}  // namespace

class TestFocusAfterActions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { m_root = std::make_unique<ScopedAppRoot>(); }
    void cleanup() { m_root.reset(); }
    void focusStays_data();
    void focusStays();

private:
    std::unique_ptr<ScopedAppRoot> m_root;
};

void TestFocusAfterActions::focusStays_data()
{
    QTest::addColumn<QString>("action");
    for (const char* a : {"pin from the channel sheet", "pin from a channel list's sheet",
                          "rename from the channel sheet", "hide from the channel sheet",
                          "clear all in the filter sheet", "move down among edited channels", "rename a collection",
                          "delete a collection", "hide the player on the guide", "stop a channel check",
                          "switch to a home that asks for the focus, from the settings"})
        QTest::newRow(a) << QString::fromLatin1(a);
}

void TestFocusAfterActions::focusStays()
{
    QFETCH(QString, action);
    ShellRun run;
    QVERIFY(run.start({}, makeCatalog(5, 4, 2)));
    run.settle();
    AppState& app = *run.startup->app();
    QQuickWindow* w = run.window();
    const auto channelSheet = [&] {
        QVERIFY(focusChannelTile(run));
        QTest::keyClick(w, Qt::Key_Menu);
        VERIFY_FOCUS(auditAfter(w, [&] { return run.item(QStringLiteral("channelSheet"))->isVisible(); }));
    };

    if (action.startsWith(QLatin1String("pin"))) {
        if (action.contains(QLatin1String("list"))) {
            // A channel of the channel-first list: pinned, it moves to the top of the list, and the sheet grows
            // upwards by the entry that undoes it.
            run.startup->settings()->set(QStringLiteral("layout"), Json("control"));
            run.shellState()->select(1);
            QTRY_VERIFY(findItems(run.root(), QStringLiteral("channelRow")).size() >= 3);
            VERIFY_FOCUS(settleAndAudit(w));
            QQuickItem* row = findItems(run.root(), QStringLiteral("channelRow")).at(2);
            QVERIFY(row->isVisible());
            row->forceActiveFocus();
            QTest::keyClick(w, Qt::Key_Menu);
            VERIFY_FOCUS(auditAfter(w, [&] { return run.item(QStringLiteral("channelSheet"))->isVisible(); }));
        } else {
            channelSheet();
        }
        QVERIFY(moveTo(run, QStringLiteral("pinEntry")));
        // The entry turns into "Unpin" at the same place: the focus goes there, not to a neighbour that a
        // second OK would run (Hide closes the sheet and hides the channel).
        VERIFY_FOCUS(keyAndAudit(w, Qt::Key_Return));
        QVERIFY(run.item(QStringLiteral("channelSheet"))->isVisible());
        QTRY_COMPARE(focusedName(run), QStringLiteral("unpinEntry"));
    } else if (action.startsWith(QLatin1String("rename from"))) {
        channelSheet();
        QVERIFY(moveTo(run, QStringLiteral("renameEntry")));
        QTest::keyClick(w, Qt::Key_Return);
        VERIFY_FOCUS(auditAfter(w, [&] { return findItem(run.root(), QStringLiteral("collectionNameDialog"), true) != nullptr; }));
        typeText(w, QStringLiteral(" HD"));
        QTest::keyClick(w, Qt::Key_Return);
        // The sheet closes to a tile rebuilt with the new name.
        VERIFY_FOCUS(auditAfter(w, [&] { return !run.item(QStringLiteral("channelSheet"))->isVisible(); }));
        QVERIFY(run.focused()->property("item").isValid());
    } else if (action.startsWith(QLatin1String("hide"))) {
        channelSheet();
        QVERIFY(moveTo(run, QStringLiteral("hideEntry")));
        QTest::keyClick(w, Qt::Key_Return);
        VERIFY_FOCUS(auditAfter(w, [&] { return !run.item(QStringLiteral("channelSheet"))->isVisible(); }));
    } else if (action.startsWith(QLatin1String("clear all"))) {
        run.shellState()->select(1);  // the live tab
        QTRY_VERIFY(run.page(1));
        QQuickItem* chip = run.item(QStringLiteral("filtersChip"));
        QVERIFY(chip);
        chip->forceActiveFocus();
        QTest::keyClick(w, Qt::Key_Return);
        VERIFY_FOCUS(auditAfter(w, [&] { return run.item(QStringLiteral("channelFilterSheet"))->isVisible(); }));
        // A chosen quality makes "Clear all" usable; pressed, it disables itself.
        VERIFY_FOCUS(keyAndAudit(w, Qt::Key_Right));
        VERIFY_FOCUS(keyAndAudit(w, Qt::Key_Return));
        QQuickItem* clear = run.item(QStringLiteral("clearAll"));
        QTRY_VERIFY(clear->isEnabled());
        clear->forceActiveFocus();
        VERIFY_FOCUS(keyAndAudit(w, Qt::Key_Return));
        QVERIFY(!clear->isEnabled());
        QVERIFY(run.item(QStringLiteral("channelFilterSheet"))->isAncestorOf(run.focused()));
    } else if (action.startsWith(QLatin1String("switch to a home"))) {
        // The console's prompt asks for the focus as it is made; made inside the hidden home page, it must
        // not take the keys from the settings the user is in.
        run.shellState()->select(6);
        VERIFY_FOCUS(auditAfter(w, [&] { return run.item(QStringLiteral("SettingsScreen")) != nullptr; }));
        run.startup->settings()->setValue(QStringLiteral("layout"), QStringLiteral("console"));
        VERIFY_FOCUS(auditAfter(w, [&] { return run.item(QStringLiteral("consolePrompt")) != nullptr; }));
        QVERIFY(!run.item(QStringLiteral("ConsoleHome"))->isAncestorOf(run.focused()));
        // Back on the home page, the focus is on one of its controls.
        run.shellState()->select(0);
        VERIFY_FOCUS(auditAfter(w, [&] { return run.item(QStringLiteral("ConsoleHome"))->isAncestorOf(run.focused()); }));
    } else if (action.startsWith(QLatin1String("hide the player"))) {
        run.shellState()->select(2);  // the guide
        QTRY_VERIFY(run.page(2));
        QQuickItem* view = nullptr;
        QTRY_VERIFY((view = run.item(QStringLiteral("previewView"))) && view->isVisible());
        view->forceActiveFocus();
        QTest::keyClick(w, Qt::Key_Return);
        VERIFY_FOCUS(auditAfter(w, [&] { return run.item(QStringLiteral("guideViewMenu"))->isVisible(); }));
        for (int i = 0; i < 6 && run.focused()->property("view").toString() != QLatin1String("off"); ++i)
            VERIFY_FOCUS(keyAndAudit(w, Qt::Key_Down));
        QCOMPARE(run.focused()->property("view").toString(), QStringLiteral("off"));
        // The button the menu came from goes with the player: the focus goes to what took its place.
        QTest::keyClick(w, Qt::Key_Return);
        VERIFY_FOCUS(auditAfter(w, [&] { return !view->isVisible(); }));
    } else if (action.startsWith(QLatin1String("stop"))) {
        Gate gate;
        const auto release = qScopeGuard([&gate] { Q_EMIT gate.opened(); });  // never left waiting
        AppStateTestAccess::setProbe(app, [g = QPointer<Gate>(&gate)](MediaItem) { return heldProbe(g); });
        AppStateTestAccess::saveCurrent(app);
        QVERIFY(run.openSection(0));
        QVERIFY(run.toRow(QStringLiteral("row-check")));
        // The row goes while the check runs: the focus stays on the page.
        VERIFY_FOCUS(keyAndAudit(w, Qt::Key_Return));
        QTRY_VERIFY(app.checking());
        QQuickItem* stop = run.item(QStringLiteral("checkStop"));
        QTRY_VERIFY(stop && stop->isVisible());
        stop->forceActiveFocus();
        // Stop goes when the check has ended: the focus goes to the row that takes its place, not to a
        // button of another row (the source's remove button lies nearer to Stop's middle).
        QTest::keyClick(w, Qt::Key_Return);
        Q_EMIT gate.opened();
        VERIFY_FOCUS(auditAfter(w, [&] { return !app.checking(); }));
        QTRY_COMPARE(focusedName(run), QStringLiteral("row-check"));
    } else if (action.startsWith(QLatin1String("move down"))) {
        const CatalogPtr shown = app.shown();
        app.pinChannel(shown->live.at(0));
        app.pinChannel(shown->live.at(1));
        Navigator::instance()->open(QStringLiteral("EditedChannelsScreen"));
        VERIFY_FOCUS(auditAfter(w, [&] { return findItems(run.root(), QStringLiteral("editedRow")).size() == 2; }));
        findItems(run.root(), QStringLiteral("editedDown")).first()->forceActiveFocus();
        // The row moves to the end, where it has no "Move down": the focus goes to its "Move up", not Undo.
        VERIFY_FOCUS(keyAndAudit(w, Qt::Key_Return));
        QTRY_COMPARE(focusedName(run), QStringLiteral("editedUp"));
    } else {
        QVERIFY(app.createCollection(QStringLiteral("Evening")));
        QVERIFY(app.createCollection(QStringLiteral("Morning")));
        Navigator::instance()->open(QStringLiteral("CollectionsScreen"));
        VERIFY_FOCUS(auditAfter(w, [&] { return focusedName(run) == QLatin1String("collectionRow"); }));
        VERIFY_FOCUS(keyAndAudit(w, Qt::Key_Right));
        QCOMPARE(focusedName(run), QStringLiteral("collectionMore"));
        QTest::keyClick(w, Qt::Key_Return);
        VERIFY_FOCUS(auditAfter(w, [&] { return run.item(QStringLiteral("collectionMenu"))->isVisible(); }));
        if (action.startsWith(QLatin1String("rename"))) {
            QTest::keyClick(w, Qt::Key_Return);
            VERIFY_FOCUS(auditAfter(w, [&] { return findItem(run.root(), QStringLiteral("collectionNameDialog"), true) != nullptr; }));
            typeText(w, QStringLiteral(" news"));
            QTest::keyClick(w, Qt::Key_Return);
            QTRY_VERIFY(app.collectionNames().contains(QStringLiteral("Evening news")));
        } else {
            QVERIFY(moveTo(run, QStringLiteral("deleteCollection")));
            QTest::keyClick(w, Qt::Key_Return);
            VERIFY_FOCUS(auditAfter(w, [&] { return focusedName(run) == QLatin1String("confirmCancel"); }));
            VERIFY_FOCUS(keyAndAudit(w, Qt::Key_Right));
            QTest::keyClick(w, Qt::Key_Return);
            QTRY_COMPARE(app.collectionNames(), QStringList{QStringLiteral("Morning")});
        }
        VERIFY_FOCUS(settleAndAudit(w));
        QVERIFY(run.item(QStringLiteral("CollectionsScreen"))->isAncestorOf(run.focused()));
    }
    VERIFY_FOCUS(settleAndAudit(w));
}

QTEST_MAIN(TestFocusAfterActions)
#include "tst_focus_after_actions.moc"
