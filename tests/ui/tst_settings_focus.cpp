// The settings screen driven as a keyboard user and as a mouse user drive it: every choice is saved, the
// section shown stays the one chosen, and after every key, click and closed dialog the focus is on a visible
// control of the top layer.
#include "services/diagnostics/crash_guard.h"
#include "state/profiles_state.h"
#include "state/settings_state.h"
#include "support/focus_audit.h"
#include "ui/frame/tv_scope.h"
#include "ui/kit/form_kit.h"
#include "shell_fixture.h"

using namespace velmora;
using namespace velmora::test;

namespace {

struct Run : ShellRun {
    QQuickItem* screen() const { return item(QStringLiteral("SettingsScreen")); }
    int selected() const { return screen() ? screen()->property("selected").toInt() : -1; }
    QVariant setting(const QString& key) const { return startup->settings()->value(key); }
    QQuickItem* shownItem(const QString& name) const { return findItem(root(), name, true); }

    bool startWide()
    {
        if (!start({}, makeCatalog(3, 4, 2)))
            return false;
        settle();
        shellState()->select(6);
        if (!QTest::qWaitFor([&] { return screen() != nullptr; }, velmora::test::kOutcomeWaitMs))
            return false;
        window()->resize(1600, 900);
        return QTest::qWaitFor([&] { return window()->width() == 1600; }, velmora::test::kOutcomeWaitMs) && waitForFrame(window());
    }
    // Scrolls the row into view, as the wheel would, so that a click reaches it.
    QQuickItem* rowInView(const QString& name) const
    {
        QQuickItem* row = shownItem(name);
        FormKit::revealItem(row);
        (void)waitForFrame(window());
        return row;
    }
};

}  // namespace

class TestSettingsFocus : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void choiceSaved_data();
    void choiceSaved();
    void focusArrivingNeverSelects();
    void customChoiceFocusesAnEntry();
    void removeButtonsByArrows();
    void profileMenuFollowsTheStore();

private:
    std::unique_ptr<ScopedAppRoot> m_root;
};

void TestSettingsFocus::init()
{
    m_root = std::make_unique<ScopedAppRoot>();
    TvScope::instance()->setTv(false);
}

void TestSettingsFocus::cleanup()
{
    CrashGuard::takePendingReport();
    m_root.reset();
}

void TestSettingsFocus::choiceSaved_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QVariant>("saved");

    const struct {
        const char* name;
        int section;
        const char* row;
        const char* key;
        int entry;
        QVariant saved;
    } rows[] = {
        {"Hide controls after", 1, "row-controlsHideSecs", "controlsHideSecs", 4, QVariant(0)},
        {"Seek step", 1, "row-seekSecs", "seekSecs", 2, QVariant(30)},
        {"Screensaver delay", 3, "row-screensaver", "screensaver", 3, QVariant(QStringLiteral("5"))},
        {"Playground bedtime", 3, "row-bedtime", "bedtime", 2, QVariant(QStringLiteral("19:00"))},
        {"Text size", 3, "row-uiScale", "uiScale", 2, QVariant(1.15)},
        {"Poster size", 3, "row-posterSize", "posterSize", 2, QVariant(1.25)},
        {"Anime page", 3, "row-animePage", "animePage", 1, QVariant(QStringLiteral("on"))},
    };
    for (const auto& r : rows)
        for (const bool clicks : {false, true})
            QTest::addRow("%s by %s", r.name, clicks ? "clicks" : "keys")
                << r.section << QString::fromLatin1(r.row) << QString::fromLatin1(r.key) << r.entry << r.saved;
}

// A value chosen in a row's list is saved, whether by keys or by clicks; the section stays the one shown and
// the focus returns to the row.
void TestSettingsFocus::choiceSaved()
{
    QFETCH(int, section);
    QFETCH(QString, row);
    QFETCH(QString, key);
    QFETCH(int, entry);
    QFETCH(QVariant, saved);
    const bool clicks = QString::fromLatin1(QTest::currentDataTag()).endsWith(QLatin1String("clicks"));

    Run run;
    QVERIFY(run.startWide());
    QQuickWindow* w = run.window();
    const QString choice = QStringLiteral("choice-%1").arg(entry);
    if (clicks) {
        VERIFY_FOCUS(clickAndAudit(run.shownItem(QStringLiteral("section-%1").arg(section))));
        QCOMPARE(run.selected(), section);
        // The row opens its list, which takes the focus.
        VERIFY_FOCUS(clickAndAudit(run.rowInView(row), false));
        QVERIFY(QTest::qWaitFor([&] { return run.shownItem(choice) != nullptr; }, velmora::test::kOutcomeWaitMs));
        VERIFY_FOCUS(settleAndAudit(w));
        // The click on the entry is the last thing the dialog sees: no focus moves inside it first.
        QQuickItem* pick = run.shownItem(choice);
        const QPointF centre = pick->mapToScene(QPointF(pick->width() / 2, pick->height() / 2));
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    } else {
        QVERIFY(run.openSection(section));
        QVERIFY(run.toRow(row));
        QTest::keyClick(w, Qt::Key_Return);
        QVERIFY(QTest::qWaitFor([&] { return !focusedName(w, "choice-").isEmpty(); }, velmora::test::kOutcomeWaitMs));
        VERIFY_FOCUS(settleAndAudit(w));
        QVERIFY(pressUntil(w, Qt::Key_Down, [&] { return focusedName(w, "choice-") == choice; }, 8)
                || pressUntil(w, Qt::Key_Up, [&] { return focusedName(w, "choice-") == choice; }, 8));
        QTest::keyClick(w, Qt::Key_Return);
    }
    VERIFY_FOCUS(auditAfter(w, [&] { return run.shownItem(QStringLiteral("choiceDialog")) == nullptr; }));
    QCOMPARE(run.setting(key), saved);
    QCOMPARE(run.selected(), section);
    QCOMPARE(focusedName(w, "row-"), row);
}

// The focus coming back to a section tile (a dialog closing, a tab switch) never changes the section shown;
// only keys moving along the list do.
void TestSettingsFocus::focusArrivingNeverSelects()
{
    Run run;
    QVERIFY(run.startWide());
    QQuickWindow* w = run.window();
    QQuickItem* tile = run.shownItem(QStringLiteral("section-0"));
    VERIFY_FOCUS(settleAndAudit(w));
    // The keys move down the list: each tile reached shows its section.
    QVERIFY(pressUntil(w, Qt::Key_Down, [&] { return focusedName(w, "section-") == QLatin1String("section-2"); }, 6));
    QCOMPARE(run.selected(), 2);
    // The focus given to another tile by code selects nothing.
    tile->forceActiveFocus();
    VERIFY_FOCUS(settleAndAudit(w));
    QCOMPARE(focusedName(w, "section-"), QStringLiteral("section-0"));
    QCOMPARE(run.selected(), 2);
}

// A row showing "Custom" opens its list with an entry focused, and the arrows move in it.
void TestSettingsFocus::customChoiceFocusesAnEntry()
{
    Run run;
    QVERIFY(run.startWide());
    QQuickWindow* w = run.window();
    run.startup->settings()->setValue(QStringLiteral("speed"), 1.1);
    QVERIFY(run.openSection(1));
    QVERIFY(run.toRow(QStringLiteral("row-speed")));
    QTRY_COMPARE(run.shownItem(QStringLiteral("row-speed"))->property("choiceText").toString(),
                 QStringLiteral("Custom"));
    QTest::keyClick(w, Qt::Key_Return);
    VERIFY_FOCUS(auditAfter(w, [&] { return !focusedName(w, "choice-").isEmpty(); }));
    QCOMPARE(focusedName(w, "choice-"), QStringLiteral("choice-0"));
    VERIFY_FOCUS(keyAndAudit(w, Qt::Key_Down));
    QCOMPARE(focusedName(w, "choice-"), QStringLiteral("choice-1"));
    VERIFY_FOCUS(keyAndAudit(w, Qt::Key_Escape));
    QCOMPARE(focusedName(w, "row-"), QStringLiteral("row-speed"));
    QCOMPARE(run.setting(QStringLiteral("speed")).toDouble(), 1.1);
}

// The remove buttons of the Network page lie inside their rows: Right reaches them, Left leaves them, and
// removing the key leaves the focus on the row.
void TestSettingsFocus::removeButtonsByArrows()
{
    Run run;
    QVERIFY(run.startWide());
    QQuickWindow* w = run.window();
    run.startup->settings()->setValue(QStringLiteral("tmdbKey"), QStringLiteral("k3y"));
    QVERIFY(run.openSection(8));
    QVERIFY(run.toRow(QStringLiteral("row-tmdbKey")));
    VERIFY_FOCUS(keyAndAudit(w, Qt::Key_Right));
    QCOMPARE(w->activeFocusItem()->objectName(), QStringLiteral("removeTmdbKey"));
    VERIFY_FOCUS(keyAndAudit(w, Qt::Key_Left));
    QCOMPARE(w->activeFocusItem()->objectName(), QStringLiteral("row-tmdbKey"));
    VERIFY_FOCUS(keyAndAudit(w, Qt::Key_Right));
    VERIFY_FOCUS(keyAndAudit(w, Qt::Key_Return));
    QCOMPARE(run.setting(QStringLiteral("tmdbKey")).toString(), QString());
    QCOMPARE(w->activeFocusItem()->objectName(), QStringLiteral("row-tmdbKey"));
}

// The profile menu's switches show the stored flag while the menu stays open: a second press turns it back;
// deleting the profile leaves the focus on a row of the page.
void TestSettingsFocus::profileMenuFollowsTheStore()
{
    Run run;
    QVERIFY(run.startWide());
    QQuickWindow* w = run.window();
    ProfilesState& profiles = *run.startup->profiles();
    const Profile added = profiles.add(QStringLiteral("Ben"), false);
    QVERIFY(run.openSection(7));
    QVERIFY(run.toRow(QStringLiteral("row-profile-1")));
    QTest::keyClick(w, Qt::Key_Return);
    VERIFY_FOCUS(auditAfter(w, [&] { return focusedName(w, "menu-") == QLatin1String("menu-use"); }));
    const auto kids = [&] {
        for (const Profile& p : profiles.profiles())
            if (p.id == added.id)
                return p.kids;
        return false;
    };
    QVERIFY(pressUntil(w, Qt::Key_Down, [&] { return focusedName(w, "menu-") == QLatin1String("menu-kids"); }, 6));
    VERIFY_FOCUS(keyAndAudit(w, Qt::Key_Return));
    QVERIFY(kids());
    QTRY_VERIFY(run.shownItem(QStringLiteral("menu-kids"))->property("value").toBool());
    VERIFY_FOCUS(keyAndAudit(w, Qt::Key_Return));
    QVERIFY(!kids());
    QTRY_VERIFY(!run.shownItem(QStringLiteral("menu-kids"))->property("value").toBool());

    // Delete, confirmed: the profile's row goes, the focus stays on the page.
    QVERIFY(pressUntil(w, Qt::Key_Down, [&] { return focusedName(w, "menu-") == QLatin1String("menu-delete"); }, 8));
    QTest::keyClick(w, Qt::Key_Return);
    VERIFY_FOCUS(auditAfter(w, [&] { return focusedName(w, "confirm") == QLatin1String("confirmCancel"); }));
    VERIFY_FOCUS(keyAndAudit(w, Qt::Key_Right));
    VERIFY_FOCUS(keyAndAudit(w, Qt::Key_Return));
    QTRY_COMPARE(profiles.profiles().size(), 1);
    VERIFY_FOCUS(settleAndAudit(w));
    QVERIFY(run.item(QStringLiteral("ProfilesPage"))->isAncestorOf(w->activeFocusItem()));
}

QTEST_MAIN(TestSettingsFocus)
#include "tst_settings_focus.moc"
