// The profile picker at start and the profiles page, the library, reminders, network, data and about pages,
// the backup through the real clipboard and the companion tab, driven through the whole program with keys;
// screenshots go to screenshots/tst_household_pages/ beside the binary.
#include "models/reminder.h"
#include "support/memory_prefs.h"
#include "services/guide/xmltv.h"
#include "services/diagnostics/crash_guard.h"
#include "state/profiles_state.h"
#include "state/settings_state.h"
#include "support/fake_xtream_panel.h"
#include "support/tmdb_fake_server.h"
#include "ui/detail/details_kit.h"
#include "ui/frame/tv_scope.h"
#include "ui/routing/navigator.h"
#include "ui/settings/data_page_model.h"
#include "ui/settings/profiles_page_model.h"
#include "ui/settings/settings_kit.h"
#include "ui/settings/settings_page_models.h"
#include "ui/shell/shell_state.h"
#include "shell_fixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>

using namespace velmora;
using namespace velmora::test;

namespace {

const QString kShots = QStringLiteral("tst_household_pages");

void typeDigits(QQuickWindow* w, const char* digits)
{
    for (const char* c = digits; *c; ++c)
        QTest::keyClick(w, *c);
}

void typeText(QQuickWindow* w, const QString& text)
{
    for (const QChar c : text)
        QTest::keyClick(w, c.toLatin1());
}

struct Run : ShellRun {
    // The program up to its first screen, whatever that is (the profile picker here).
    bool startAtPicker(const std::function<void(MemoryPrefs&)>& prefs, CatalogPtr catalog)
    {
        stores.prefs.setBool("onboarded", true);
        prefs(stores.prefs);
        startup = std::make_unique<Startup>(stores.options());
        test::await(startup->start());
        if (!startup->app())
            return false;
        AppStateTestAccess::show(*startup->app(), std::move(catalog));
        return QTest::qWaitFor([this] { return item(QStringLiteral("ProfilePickerScreen")) != nullptr; }, velmora::test::kOutcomeWaitMs)
               && QTest::qWaitForWindowExposed(window());
    }
};

const char* kHousehold = R"([{"id":"main","name":"Anna"},{"id":"p2","name":"Ben","locked":true},
                              {"id":"p3","name":"Kid","kids":true}])";

}  // namespace

class TestHouseholdPages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void avatar_data();
    void avatar();
    void reminderWhen_data();
    void reminderWhen();
    void userAgent_data();
    void userAgent();
    void backupCheck_data();
    void backupCheck();

    void pickerAsksForTheLockedProfilesPin();
    void lockedLastProfileAsksAtStart();
    void profilesPageAddRenameDelete();
    void pinFlowsAndKidsRules();
    void backupRoundTripThroughTheClipboard();
    void tamperedBackupChangesNothing_data();
    void tamperedBackupChangesNothing();
    void validAppHalfIsKept_data();
    void validAppHalfIsKept();
    void networkKeysAreNeverShown();
    void remindersPage();
    void aboutPage();
    void licencesOfLinkedLibraries();
    void companionOpensItsAddress();
    void discoverMarksWhatTheLibraryHas();

private:
    std::unique_ptr<ScopedAppRoot> m_root;
};

void TestHouseholdPages::init()
{
    m_root = std::make_unique<ScopedAppRoot>();
    TvScope::instance()->setTv(false);
    Navigator::instance()->clear();
}

void TestHouseholdPages::cleanup()
{
    CrashGuard::takePendingReport();
    DetailsKit::setExternalOpener([](const QUrl&) {});
    m_root.reset();
}

void TestHouseholdPages::avatar_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("letter");
    QTest::newRow("plain") << "anna" << "A";
    QTest::newRow("blank") << "   " << "?";
    QTest::newRow("emoji first") << " \U0001F600x" << "\U0001F600";
    QTest::newRow("combining mark") << "e\u0301mile" << "E\u0301";
}

void TestHouseholdPages::avatar()
{
    QFETCH(QString, name);
    QFETCH(QString, letter);
    QCOMPARE(avatarLetter(name), letter);
    // By the sum of the id's code units modulo 6: "main" sums to 421 and "a" to 97, both the second colour;
    // ids six apart share one; the name never matters.
    QCOMPARE(avatarColor(QStringLiteral("main")).rgba(), 0xFFFFB02Eu);
    QCOMPARE(avatarColor(QStringLiteral("a")).rgba(), 0xFFFFB02Eu);
    QCOMPARE(avatarColor(QStringLiteral("b")).rgba(), 0xFF2FBF8Fu);
    QCOMPARE(avatarColor(QStringLiteral("a")).rgba(), avatarColor(QStringLiteral("g")).rgba());
}

void TestHouseholdPages::reminderWhen_data()
{
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<bool>("use24h");
    QTest::addColumn<QString>("text");
    const QDateTime now(QDate(2026, 3, 9), QTime(12, 0));
    QTest::newRow("tomorrow, 24 h") << QDateTime(QDate(2026, 3, 10), QTime(18, 30)) << true << "10/3 18:30";
    QTest::newRow("today, 24 h") << QDateTime(QDate(2026, 3, 9), QTime(18, 30)) << true << "Today 18:30";
    QTest::newRow("today, 12 h") << QDateTime(QDate(2026, 3, 9), QTime(18, 30)) << false << "Today 6:30 PM";
}

void TestHouseholdPages::reminderWhen()
{
    QFETCH(QDateTime, start);
    QFETCH(bool, use24h);
    QFETCH(QString, text);
    QCOMPARE(velmora::reminderWhen(start, QDateTime(QDate(2026, 3, 9), QTime(12, 0)), use24h), text);
}

void TestHouseholdPages::userAgent_data()
{
    QTest::addColumn<QString>("ua");
    QTest::addColumn<QString>("choice");
    QTest::newRow("default") << "" << "";
    QTest::newRow("typed VLC's own") << "VLC/3.0.20 LibVLC/3.0.20" << "VLC";
    QTest::newRow("chrome") << userAgentPreset("Chrome") << "Chrome";
    QTest::newRow("custom") << "MyPlayer/1.0" << "custom";
}

void TestHouseholdPages::userAgent()
{
    QFETCH(QString, ua);
    QFETCH(QString, choice);
    QCOMPARE(userAgentChoice(ua), choice);
}

void TestHouseholdPages::backupCheck_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("settingsOk");  // the "settings" half is restored too
    QTest::newRow("empty") << "" << false << false;
    QTest::newRow("plain text") << "hello" << false << false;
    QTest::newRow("a list") << "[1,2]" << false << false;
    QTest::newRow("app of the wrong type") << R"({"app":[],"settings":{}})" << false << false;
    QTest::newRow("no app") << R"({"settings":{}})" << false << false;
    QTest::newRow("minimal") << R"({"app":{},"settings":{}})" << true << true;
    QTest::newRow("file source") << R"({"app":{"sources":[{"name":"x","type":"m3u","url":"file:///etc/passwd"}]},"settings":{}})"
                                 << false << false;
    QTest::newRow("http source") << R"({"app":{"sources":[{"name":"x","type":"m3u","url":"http://127.0.0.1:9/a.m3u"}]},"settings":{}})"
                                 << true << true;
    // A valid "app" half is restored without a "settings" half that is missing or unreadable.
    QTest::newRow("no settings") << R"({"app":{}})" << true << false;
    QTest::newRow("settings of the wrong type") << R"({"app":{},"settings":[]})" << true << false;
    QTest::newRow("bad shader") << R"({"app":{},"settings":{"shaderCustom":[{"id":1}]}})" << true << false;
    QTest::newRow("shader list of the wrong type") << R"({"app":{},"settings":{"shaderOrder":"x"}})" << true << false;
    QTest::newRow("huge") << QStringLiteral(R"({"app":{},"settings":{"x":")") + QString(maxBackupBytes, u'a') + R"("}})"
                          << false << false;
}

void TestHouseholdPages::backupCheck()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(bool, settingsOk);
    const BackupCheck check = checkBackup(text);
    QVERIFY2(check.ok() == ok, qPrintable(check.error.value_or(QStringLiteral("ok"))));
    QCOMPARE(check.ok() && !check.settingsError, settingsOk);
}

void TestHouseholdPages::pickerAsksForTheLockedProfilesPin()
{
    Run run;
    QVERIFY(run.startAtPicker(
        [](MemoryPrefs& p) {
            p.setString("profiles", kHousehold);
            p.setString("pinSalt", "s");
            p.setString("pinHash", ProfilesState::hashPin("2468", "s"));
        },
        makeCatalog(2, 2, 1)));
    QQuickWindow* w = run.window();
    QTRY_VERIFY(run.item(QStringLiteral("ProfilePickerScreen")));
    ProfilesState& profiles = *run.startup->profiles();
    // The current profile's tile has the focus; the locked one shows its badge.
    QTRY_COMPARE(focusedName(w, "profile-"), QStringLiteral("profile-main"));
    screenshot(w, kShots, QStringLiteral("picker"));
    QTest::keyClick(w, Qt::Key_Right);
    QCOMPARE(focusedName(w, "profile-"), QStringLiteral("profile-p2"));
    QTest::keyClick(w, Qt::Key_Return);
    QTRY_VERIFY(focusedName(w, "key-").startsWith(QStringLiteral("key-")));
    screenshot(w, kShots, QStringLiteral("picker-pin"));
    // Wrong PINs count toward the lock-out and change nothing.
    for (int n = 0; n < 4; ++n)
        typeDigits(w, "1111");
    QCOMPARE(profiles.currentId(), QStringLiteral("main"));
    QVERIFY(profiles.needsPick());
    typeDigits(w, "1111");
    QCOMPARE(profiles.lockedSeconds(), 30);
    QTest::keyClick(w, Qt::Key_Escape);
    QTRY_VERIFY(run.item(QStringLiteral("ProfilePickerScreen")));
    QVERIFY(profiles.needsPick());
    // An unlocked grown-up profile is entered at once.
    QTRY_VERIFY(!focusedName(w, "profile-").isEmpty());
    pressUntil(w, Qt::Key_Left, [&] { return focusedName(w, "profile-") == QStringLiteral("profile-main"); }, 4);
    QTest::keyClick(w, Qt::Key_Return);
    QTRY_VERIFY(!profiles.needsPick());
    QTRY_VERIFY(run.shellState());
}

void TestHouseholdPages::lockedLastProfileAsksAtStart()
{
    // The locked profile was in use when the program closed: the picker still asks for its PIN.
    Run run;
    run.startAtPicker(
        [](MemoryPrefs& p) {
            p.setString("profiles", kHousehold);
            p.setString("profileCurrent", "p2");
            p.setString("pinSalt", "s");
            p.setString("pinHash", ProfilesState::hashPin("2468", "s"));
        },
        makeCatalog(2, 2, 1));
    QQuickWindow* w = run.window();
    QTRY_VERIFY(run.item(QStringLiteral("ProfilePickerScreen")));
    QTRY_COMPARE(focusedName(w, "profile-"), QStringLiteral("profile-p2"));
    QTest::keyClick(w, Qt::Key_Return);
    QTRY_VERIFY(focusedName(w, "key-").startsWith(QStringLiteral("key-")));
    QVERIFY(run.startup->profiles()->needsPick());
    typeDigits(w, "2468");
    QTRY_VERIFY(!run.startup->profiles()->needsPick());
    QCOMPARE(run.startup->profiles()->currentId(), QStringLiteral("p2"));
}

void TestHouseholdPages::profilesPageAddRenameDelete()
{
    Run run;
    QVERIFY(run.start({}, makeCatalog(2, 2, 1)));
    ProfilesState& profiles = *run.startup->profiles();
    QQuickWindow* w = run.window();
    QVERIFY(run.openSection(7));
    QTRY_VERIFY(run.item(QStringLiteral("ProfilesPage")));

    // Add "Kid" as a Kids profile: without a PIN the page suggests one.
    QVERIFY(run.toRow(QStringLiteral("row-addProfile")));
    QTest::keyClick(w, Qt::Key_Return);
    QTRY_VERIFY(run.item(QStringLiteral("addProfileDialog"))->isVisible());
    QTRY_COMPARE(focusedName(w, "profileName"), QStringLiteral("profileName"));
    typeText(w, QStringLiteral("Kid"));
    QTest::keyClick(w, Qt::Key_Down);
    pressUntil(w, Qt::Key_Down, [&] { return focusedName(w, "profileKids") == QStringLiteral("profileKids"); }, 3);
    QTest::keyClick(w, Qt::Key_Return);
    pressUntil(w, Qt::Key_Down, [&] { return focusedName(w, "addProfileAdd") == QStringLiteral("addProfileAdd"); }, 3);
    pressUntil(w, Qt::Key_Right, [&] { return focusedName(w, "addProfileAdd") == QStringLiteral("addProfileAdd"); }, 3);
    screenshot(w, kShots, QStringLiteral("add-profile"));
    QTest::keyClick(w, Qt::Key_Return);
    QTRY_COMPARE(profiles.profiles().size(), 2);
    QCOMPARE(profiles.profiles().last().name, QStringLiteral("Kid"));
    QVERIFY(profiles.profiles().last().kids);
    QTRY_COMPARE(run.toastText(QStringLiteral("ProfilesPage")),
                 QStringLiteral("Set a PIN below so children cannot leave this profile"));
    screenshot(w, kShots, QStringLiteral("profiles-page"));

    // Its menu: rename to "Kiddo".
    QVERIFY2(run.toRow(QStringLiteral("row-profile-1")), qPrintable(screenshot(w, kShots, QStringLiteral("lost")) + focusedName(w, "")));
    QTest::keyClick(w, Qt::Key_Return);
    QTRY_VERIFY(run.item(QStringLiteral("profileMenu"))->isVisible());
    QTRY_COMPARE(focusedName(w, "menu-"), QStringLiteral("menu-use"));
    QTest::keyClick(w, Qt::Key_Down);
    QCOMPARE(focusedName(w, "menu-"), QStringLiteral("menu-rename"));
    QTest::keyClick(w, Qt::Key_Return);
    QTRY_VERIFY(run.item(QStringLiteral("renameDialog"))->isVisible());
    QQuickItem* field = run.item(QStringLiteral("renameField"));
    QCOMPARE(field->property("value").toString(), QStringLiteral("Kid"));
    QTest::keyClick(w, Qt::Key_End);
    typeText(w, QStringLiteral("do"));
    QTest::keyClick(w, Qt::Key_Return);  // submitting saves
    QTRY_COMPARE(profiles.profiles().last().name, QStringLiteral("Kiddo"));

    // Delete it, confirming.
    QTRY_VERIFY(!run.item(QStringLiteral("renameDialog"))->isVisible());
    QVERIFY(run.toRow(QStringLiteral("row-profile-1")));
    QTest::keyClick(w, Qt::Key_Return);
    QTRY_VERIFY(run.item(QStringLiteral("profileMenu"))->isVisible());
    // The keys wait until the menu holds the focus (or they go to the row under it) and has slid fully in
    // (the arrows pass over rows still outside the window).
    QTRY_COMPARE(focusedName(w, "menu-"), QStringLiteral("menu-use"));
    QQuickItem* deleteRow = run.item(QStringLiteral("menu-delete"));
    QVERIFY(deleteRow);
    QTRY_VERIFY(deleteRow->mapRectToScene(QRectF(0, 0, deleteRow->width(), deleteRow->height())).bottom() <= w->height());
    QVERIFY(pressUntil(w, Qt::Key_Down, [&] { return focusedName(w, "menu-") == QStringLiteral("menu-delete"); }, 8));
    QTest::keyClick(w, Qt::Key_Return);
    QTRY_VERIFY(run.item(QStringLiteral("confirmDialog"))->isVisible());
    QTest::keyClick(w, Qt::Key_Right);
    QTest::keyClick(w, Qt::Key_Return);
    QTRY_COMPARE(profiles.profiles().size(), 1);

    // Eight profiles: the add row is disabled and says why.
    for (int i = 0; i < 7; ++i)
        profiles.add(QString(), false);
    QCOMPARE(profiles.profiles().last().name, QStringLiteral("Profile 8"));
    QQuickItem* add = run.item(QStringLiteral("row-addProfile"));
    QTRY_VERIFY(!add->isEnabled());
    QCOMPARE(add->property("sub").toString(), QStringLiteral("The limit is eight profiles"));
}

void TestHouseholdPages::pinFlowsAndKidsRules()
{
    Run run;
    QVERIFY(run.start({}, makeCatalog(2, 2, 1)));
    ProfilesState& profiles = *run.startup->profiles();
    const Profile kid = profiles.add(QStringLiteral("Kid"), true);
    QQuickWindow* w = run.window();
    QVERIFY(run.openSection(7));
    QTRY_VERIFY(run.item(QStringLiteral("ProfilesPage")));

    // Set a PIN: four digits twice.
    QVERIFY(run.toRow(QStringLiteral("row-setPin")));
    QTest::keyClick(w, Qt::Key_Return);
    QTRY_VERIFY(focusedName(w, "key-").startsWith(QStringLiteral("key-")));
    typeDigits(w, "1357");
    QVERIFY(waitForFrame(w));  // the dialog asks again
    typeDigits(w, "1357");
    QTRY_VERIFY(profiles.hasPin());
    QTRY_COMPARE(run.toastText(QStringLiteral("ProfilesPage")), QStringLiteral("PIN set"));
    QCOMPARE(profiles.checkPin(QStringLiteral("1357")), PinResult::ok);

    // The Kids profile in use: leaving it for a grown-up one asks the PIN with the Kids hint.
    ProfilesPageModel model;
    model.setProfilesObject(&profiles);
    profiles.select(kid.id);
    QVERIFY(model.needsPin(QStringLiteral("main")));
    QCOMPARE(model.pinHint(QStringLiteral("main")), QStringLiteral("Leaving a Kids profile needs the PIN."));
    // ... and the shell follows its rules: the settings are locked.
    QTRY_VERIFY(run.item(QStringLiteral("settingsLock")));
    profiles.select(QStringLiteral("main"));
    QTRY_VERIFY(!run.item(QStringLiteral("settingsLock")));

    // Remove the PIN: asks for the current one.
    QTRY_VERIFY(!focusedName(w, "section-").isEmpty());
    QTest::keyClick(w, Qt::Key_Right);
    QVERIFY(run.toRow(QStringLiteral("row-removePin")));
    QTest::keyClick(w, Qt::Key_Return);
    QTRY_VERIFY(focusedName(w, "key-").startsWith(QStringLiteral("key-")));
    screenshot(w, kShots, QStringLiteral("remove-pin"));
    typeDigits(w, "1357");
    QTRY_VERIFY(!profiles.hasPin());
    QTRY_COMPARE(run.toastText(QStringLiteral("ProfilesPage")), QStringLiteral("PIN removed"));
}

void TestHouseholdPages::backupRoundTripThroughTheClipboard()
{
    FakeXtreamPanel panel(QStringLiteral("alice"), QStringLiteral("Pw9xZ"));
    Run run;
    QVERIFY(run.start({}, makeCatalog(2, 2, 1)));
    AppState& app = *run.startup->app();
    SettingsState& settings = *run.startup->settings();
    const Source xtream{QStringLiteral("Provider"), SourceType::xtream, panel.base(), QStringLiteral("alice"),
                        QStringLiteral("Pw9xZ")};
    test::await(app.addSource(xtream));
    QVERIFY2(!app.error(), qPrintable(app.errorText()));
    settings.setValue(QStringLiteral("tmdbKey"), QStringLiteral("TmKey42"));
    settings.setValue(QStringLiteral("osPass"), QStringLiteral("OsPass77"));
    settings.setValue(QStringLiteral("osKey"), QStringLiteral("OsKey88"));
    settings.setValue(QStringLiteral("sortAz"), true);
    const QList<MediaItem> movies = app.catalog()->movies;
    QVERIFY(movies.size() >= 2);
    app.toggleFavorite(movies[0]);
    app.toggleFavorite(movies[1]);
    app.savePosition(movies[0], std::chrono::seconds(120), std::chrono::seconds(5400));
    QVERIFY(app.createCollection(QStringLiteral("Friday")));
    const Json before = app.exportData();

    QQuickWindow* w = run.window();
    QVERIFY(run.openSection(9));
    QTRY_VERIFY(run.item(QStringLiteral("DataPage")));
    QVERIFY(run.toRow(QStringLiteral("row-copyBackup")));
    QTest::keyClick(w, Qt::Key_Return);
    const QString text = QGuiApplication::clipboard()->text();
    QTRY_COMPARE(run.toastText(QStringLiteral("DataPage")), QStringLiteral("Backup copied"));
    for (const char* secret : {"Pw9xZ", "TmKey42", "OsPass77", "OsKey88", "pinHash"})
        QVERIFY2(!text.contains(QLatin1String(secret)), secret);
    QVERIFY(text.contains(QStringLiteral("Provider")));

    // Clear My List from the page, then restore.
    QVERIFY(run.toRow(QStringLiteral("row-clearFavorites")));
    QCOMPARE(run.item(QStringLiteral("row-clearFavorites"))->property("sub").toString(), QStringLiteral("2 items"));
    QTest::keyClick(w, Qt::Key_Return);
    QTRY_VERIFY(run.item(QStringLiteral("confirmDialog"))->isVisible());
    QTest::keyClick(w, Qt::Key_Right);
    QTest::keyClick(w, Qt::Key_Return);
    QTRY_COMPARE(app.favorites().size(), 0);
    QTRY_VERIFY(!run.item(QStringLiteral("row-clearFavorites"))->isEnabled());
    app.clearPositions();
    settings.setValue(QStringLiteral("sortAz"), false);

    QVERIFY(run.toRow(QStringLiteral("row-restoreBackup")));
    QTest::keyClick(w, Qt::Key_Return);
    QTRY_VERIFY(run.item(QStringLiteral("confirmDialog"))->isVisible());
    screenshot(w, kShots, QStringLiteral("restore-question"));
    QTest::keyClick(w, Qt::Key_Right);
    QTest::keyClick(w, Qt::Key_Return);
    QTRY_COMPARE(run.toastText(QStringLiteral("DataPage")), QStringLiteral("Backup restored"));
    QCOMPARE(toJsonText(app.exportData()), toJsonText(before));
    QVERIFY(settings.sortAz());
    // The credentials stayed as they were on this device.
    QCOMPARE(settings.tmdbKey(), QStringLiteral("TmKey42"));
}

void TestHouseholdPages::tamperedBackupChangesNothing_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("bad type") << R"({"app":{"favorites":{}},"settings":{"sortAz":true}})";
    QTest::newRow("file source")
        << R"({"app":{"sources":[{"name":"Evil","type":"m3u","url":"file:///etc/passwd"}],"favorites":["movie:1"]},"settings":{"sortAz":true}})";
    QTest::newRow("huge") << QStringLiteral(R"({"app":{"favorites":["movie:1"]},"settings":{"sortAz":true,"x":")")
                                 + QString(6 * 1024 * 1024, u'a') + QStringLiteral(R"("}})");
    QTest::newRow("not json") << "favorites: everything";
}

void TestHouseholdPages::tamperedBackupChangesNothing()
{
    QFETCH(QString, text);
    Run run;
    QVERIFY(run.start({}, makeCatalog(2, 2, 1)));
    AppState& app = *run.startup->app();
    SettingsState& settings = *run.startup->settings();
    QQuickWindow* w = run.window();
    QVERIFY(run.openSection(9));
    QTRY_VERIFY(run.item(QStringLiteral("DataPage")));
    const Json before = app.exportData();
    const Json settingsBefore = settings.toMap();
    QGuiApplication::clipboard()->setText(text);
    QVERIFY(run.toRow(QStringLiteral("row-restoreBackup")));
    QTest::keyClick(w, Qt::Key_Return);
    QTRY_COMPARE(run.toastText(QStringLiteral("DataPage")), QStringLiteral("The clipboard does not hold a valid backup"));
    QVERIFY(!run.item(QStringLiteral("confirmDialog"))->isVisible());
    QCOMPARE(toJsonText(app.exportData()), toJsonText(before));
    QCOMPARE(toJsonText(settings.toMap()), toJsonText(settingsBefore));
}

void TestHouseholdPages::validAppHalfIsKept_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("bad shader") << R"({"app":{"favorites":["movie:1"]},"settings":{"sortAz":true,"shaderCustom":[{"id":"x"}]}})";
    QTest::newRow("settings of the wrong type") << R"({"app":{"favorites":["movie:1"]},"settings":"sortAz"})";
    QTest::newRow("no settings") << R"({"app":{"favorites":["movie:1"]}})";
}

// The halves are restored in order: a valid "app" half is merged, the unreadable "settings" half changes
// nothing and the restore ends with the invalid-backup message.
void TestHouseholdPages::validAppHalfIsKept()
{
    QFETCH(QString, text);
    Run run;
    QVERIFY(run.start({}, makeCatalog(2, 2, 1)));
    AppState& app = *run.startup->app();
    SettingsState& settings = *run.startup->settings();
    QQuickWindow* w = run.window();
    QVERIFY(run.openSection(9));
    QTRY_VERIFY(run.item(QStringLiteral("DataPage")));
    const Json settingsBefore = settings.toMap();
    QVERIFY(app.favorites().isEmpty());
    QGuiApplication::clipboard()->setText(text);
    QVERIFY(run.toRow(QStringLiteral("row-restoreBackup")));
    QTest::keyClick(w, Qt::Key_Return);
    QTRY_VERIFY(run.item(QStringLiteral("confirmDialog"))->isVisible());
    QTest::keyClick(w, Qt::Key_Right);
    QTest::keyClick(w, Qt::Key_Return);
    QTRY_COMPARE(run.toastText(QStringLiteral("DataPage")), QStringLiteral("The clipboard does not hold a valid backup"));
    // A key without a source belongs to the source that is active when the backup is restored.
    QVERIFY2(app.favorites().contains(QStringLiteral("movie:%1:1").arg(app.currentName())),
             qPrintable(app.favorites().keys().join(u',')));
    QCOMPARE(toJsonText(settings.toMap()), toJsonText(settingsBefore));
}

void TestHouseholdPages::networkKeysAreNeverShown()
{
    Run run;
    QVERIFY(run.start([](MemoryPrefs& p) { p.setString("osUser", "olga"); }, makeCatalog(1, 1, 0)));
    SettingsState& settings = *run.startup->settings();
    settings.setValue(QStringLiteral("tmdbKey"), QStringLiteral("SecretTmdb1"));
    QQuickWindow* w = run.window();
    QVERIFY(run.openSection(8));
    QTRY_VERIFY(run.item(QStringLiteral("NetworkPage")));
    QVERIFY(run.toRow(QStringLiteral("row-tmdbKey")));
    QCOMPARE(run.item(QStringLiteral("row-tmdbKey"))->property("sub").toString(),
             QStringLiteral("Key saved on this device. Not included in backups."));
    QTest::keyClick(w, Qt::Key_Return);
    QTRY_VERIFY(run.item(QStringLiteral("tmdbDialog"))->isVisible());
    // The field starts empty; saving it empty keeps the stored key.
    QCOMPARE(run.item(QStringLiteral("tmdbField"))->property("value").toString(), QString());
    bool shown = false;
    forEachItem(run.root(), [&](QQuickItem* i) {
        shown = shown || (i->isVisible() && i->property("text").toString().contains(QStringLiteral("SecretTmdb1")));
    });
    QVERIFY(!shown);
    screenshot(w, kShots, QStringLiteral("tmdb-dialog"));
    QTest::keyClick(w, Qt::Key_Down);
    pressUntil(w, Qt::Key_Right, [&] { return focusedName(w, "tmdbSave") == QStringLiteral("tmdbSave"); }, 3);
    QTest::keyClick(w, Qt::Key_Return);
    QTRY_VERIFY(!run.item(QStringLiteral("tmdbDialog"))->isVisible());
    QCOMPARE(settings.tmdbKey(), QStringLiteral("SecretTmdb1"));

    // The model: trimming, keeping and removing; the password as typed.
    NetworkPageModel model;
    model.setSettingsObject(&settings);
    model.setTmdbKey(QStringLiteral("  New1  "), true);
    QCOMPARE(settings.tmdbKey(), QStringLiteral("New1"));
    model.removeTmdbKey();
    QVERIFY(!model.hasTmdbKey());
    model.setOpenSubtitles(QStringLiteral(" K "), QStringLiteral(" u "), QStringLiteral(" p "));
    QCOMPARE(settings.osKey(), QStringLiteral("K"));
    QCOMPARE(settings.osUser(), QStringLiteral("u"));
    QCOMPARE(settings.osPass(), QStringLiteral(" p "));
    model.removeOpenSubtitles();
    QVERIFY(settings.osKey().isEmpty() && settings.osUser().isEmpty() && settings.osPass().isEmpty());
    // A custom User-Agent of spaces returns to the default; one equal to a preset shows the preset.
    model.setCustomUserAgent(QStringLiteral("   "));
    QCOMPARE(model.uaChoice(), QString());
    model.setCustomUserAgent(userAgentPreset(QStringLiteral("VLC")));
    QCOMPARE(model.uaChoice(), QStringLiteral("VLC"));
    QCOMPARE(model.customStart(), QString());
    // The demo catalogue has no address: no test.
    NetworkPageModel test;
    test.setAppObject(run.startup->app());
    run.startup->app()->openDemo();
    QTRY_VERIFY(run.startup->app()->current());
    QVERIFY(!test.startTest());
}

void TestHouseholdPages::remindersPage()
{
    Run run;
    QVERIFY(run.start([](MemoryPrefs& p) { p.setBool("use24h", true); }, makeCatalog(3, 1, 0)));
    AppState& app = *run.startup->app();
    const MediaItem channel = app.catalog()->live.first();
    Programme programme;
    programme.title = QStringLiteral("Evening News");
    programme.start = QDateTime::currentDateTime().addDays(1);
    programme.stop = programme.start.addSecs(1800);
    const auto added = test::await(app.addReminder(channel, programme));
    QVERIFY(added.added);
    QQuickWindow* w = run.window();
    QVERIFY(run.openSection(6));
    QTRY_VERIFY(run.item(QStringLiteral("row-reminder-0")));
    QQuickItem* row = run.item(QStringLiteral("row-reminder-0"));
    QCOMPARE(row->property("text").toString(), QStringLiteral("Evening News"));
    const QDate day = programme.start.date();
    QVERIFY2(row->property("sub").toString().endsWith(QStringLiteral("%1/%2 %3").arg(day.day()).arg(day.month())
                                                          .arg(programme.start.toString(QStringLiteral("HH:mm")))),
             qPrintable(row->property("sub").toString()));
    screenshot(w, kShots, QStringLiteral("reminders"));
    QVERIFY(run.toRow(QStringLiteral("row-reminder-0")));
    QTest::keyClick(w, Qt::Key_Return);
    QTRY_VERIFY(app.reminders().isEmpty());
    QTRY_VERIFY(run.item(QStringLiteral("noReminders"))->isVisible());
}

void TestHouseholdPages::aboutPage()
{
    Run run;
    QVERIFY(run.start(
        [](MemoryPrefs& p) {
            p.setString("lumbraUrl", "https://alice:s3cret@lumbra.test/cat?token=s3cret");
            p.setString("userAgent", "TestAgent/1.0");
        },
        makeCatalog(2, 3, 1)));
    QQuickWindow* w = run.window();
    QVERIFY(run.openSection(10));
    QTRY_VERIFY(run.item(QStringLiteral("AboutPage")));
    // The log and its copy show addresses without their logins.
    CrashGuard::log(QStringLiteral("opening http://alice:s3cret@127.0.0.1:9/live/alice/s3cret/1.ts"));
    QVERIFY(run.toRow(QStringLiteral("row-playbackLog")));
    QTest::keyClick(w, Qt::Key_Return);
    QTRY_VERIFY(run.item(QStringLiteral("playbackLogDialog"))->isVisible());
    QVERIFY(run.item(QStringLiteral("playbackLogCopy"))->isVisible());
    const QString shown = run.item(QStringLiteral("playbackLogText"))->property("text").toString();
    QVERIFY(shown.contains(QStringLiteral("opening http://127.0.0.1:9")));
    QVERIFY2(!shown.contains(QStringLiteral("s3cret")), qPrintable(shown));
    QTest::keyClick(w, Qt::Key_Left);
    QCOMPARE(focusedName(w, "playbackLog"), QStringLiteral("playbackLogCopy"));
    QTest::keyClick(w, Qt::Key_Return);
    QVERIFY(!QGuiApplication::clipboard()->text().contains(QStringLiteral("s3cret")));
    QTRY_COMPARE(run.toastText(QStringLiteral("AboutPage")), QStringLiteral("Copied"));
    QTest::keyClick(w, Qt::Key_Right);
    QTest::keyClick(w, Qt::Key_Return);  // Close
    QTRY_VERIFY(!run.item(QStringLiteral("playbackLogDialog"))->isVisible());

    QVERIFY(run.toRow(QStringLiteral("row-copyDiagnostics")));
    QTest::keyClick(w, Qt::Key_Return);
    const QString text = QGuiApplication::clipboard()->text();
    QVERIFY2(text.startsWith(QStringLiteral("Velmora ")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("\nLibrary: 2 channels, 3 movies, 1 series\n")));
    QVERIFY(text.contains(QStringLiteral("\nSource: m3u\n")));
    QVERIFY2(!text.contains(QStringLiteral("127.0.0.1")), qPrintable(text));
    // Every setting but the custom shaders, a login in an address cut out.
    QVERIFY2(text.contains(QStringLiteral("\"lumbraUrl\":\"https://lumbra.test/\u2026\"")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("\"userAgent\":\"TestAgent/1.0\"")), qPrintable(text));
    QVERIFY(!text.contains(QStringLiteral("shaderCustom")));
    QVERIFY2(!text.contains(QStringLiteral("s3cret")), qPrintable(text));
    QTRY_COMPARE(run.toastText(QStringLiteral("AboutPage")), QStringLiteral("Diagnostics copied"));
    screenshot(w, kShots, QStringLiteral("about"));

    // The licence page: every library's licence text, the libraries of one text named together.
    QVERIFY(run.toRow(QStringLiteral("row-licenses")));
    QTest::keyClick(w, Qt::Key_Return);
    QTRY_VERIFY(run.item(QStringLiteral("licenseDialog"))->isVisible());
    QTRY_VERIFY(!findItems(run.item(QStringLiteral("licenseList")), "licenseEntry").isEmpty());
    QVERIFY(findItems(run.item(QStringLiteral("licenseList")), "licenseNames")
                .first()->property("text").toString().startsWith(QStringLiteral("Qt 6 Core, Qt 6 GUI")));
    screenshot(w, kShots, QStringLiteral("licences"));
    QTest::keyClick(w, Qt::Key_Escape);
    QTRY_VERIFY(!run.item(QStringLiteral("licenseDialog"))->isVisible());
}

// Every shared library this program links (this test links the same ones, and the test library) has its
// package's licence text in the program; so has libmpv, which the player loads at run time.
void TestHouseholdPages::licencesOfLinkedLibraries()
{
    const auto output = [](const QString& program, const QStringList& arguments) {
        QProcess process;
        process.start(program, arguments);
        if (!process.waitForFinished(120'000))
            return QString();
        return QString::fromUtf8(process.readAllStandardOutput());
    };
    static const QRegularExpression library(QStringLiteral(R"(\(NEEDED\)\s+Shared library: \[([^\]]+)\])"));
    const auto neededBy = [&](const QString& file) {
        QStringList names;
        for (auto m = library.globalMatch(output(QStringLiteral("readelf"), {QStringLiteral("-d"), file})); m.hasNext();)
            names << m.next().captured(1);
        return names;
    };
    QStringList needed = neededBy(QCoreApplication::applicationFilePath());
    // The program's own parts are libraries of this build (beside the tests' folder): what they need counts.
    QSet<QString> ownSeen;
    for (qsizetype i = 0; i < needed.size();) {
        if (!needed[i].startsWith(QLatin1String("libvelmora_"))) {
            ++i;
            continue;
        }
        const QString name = needed.takeAt(i);
        if (ownSeen.contains(name))
            continue;
        ownSeen.insert(name);
        const QString own = QCoreApplication::applicationDirPath() + QStringLiteral("/../") + name;
        QVERIFY2(QFileInfo::exists(own), qPrintable(own));
        for (const QString& more : neededBy(own))
            if (!needed.contains(more) && !ownSeen.contains(more))
                needed << more;
    }
    QVERIFY2(needed.size() > 10, qPrintable(needed.join(u' ')));
    const QString arch = output(QStringLiteral("dpkg"), {QStringLiteral("--print-architecture")}).trimmed();
    QVERIFY(!arch.isEmpty());

    QSet<QString> listed;
    const QVariantList licences = AboutPageModel::licences();
    for (const QVariant& entry : licences) {
        const QVariantMap map = entry.toMap();
        QVERIFY2(map.value("text").toString().contains(QStringLiteral("icense"), Qt::CaseInsensitive),
                 qPrintable(map.value("names").toString()));
        for (const QString& package : map.value("packages").toStringList())
            listed.insert(package);
    }
    QVERIFY(listed.contains(QStringLiteral("libmpv2")));

    QStringList missing;
    for (const QString& soname : std::as_const(needed)) {
        // "package:arch: /path" for the library of this machine's own architecture.
        QString package;
        for (const QString& line : output(QStringLiteral("dpkg"), {QStringLiteral("-S"), QStringLiteral("*/") + soname})
                                       .split(u'\n', Qt::SkipEmptyParts)) {
            const qsizetype colon = line.indexOf(QStringLiteral(": /"));
            const QString owner = line.left(colon);
            if (colon > 0 && line.endsWith(QString(QStringLiteral("/") + soname))
                && owner.endsWith(QString(QStringLiteral(":") + arch)))
                package = owner.section(u':', 0, 0);
        }
        QVERIFY2(!package.isEmpty(), qPrintable(soname));
        if (package.startsWith(QLatin1String("libqt6test")) || package.startsWith(QLatin1String("libqt6httpserver")))
            continue;  // the test's own: the test library and the loopback servers
        if (!listed.contains(package))
            missing << QString(soname + QStringLiteral(" (") + package + u')');
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
}

void TestHouseholdPages::companionOpensItsAddress()
{
    QList<QUrl> opened;
    DetailsKit::setExternalOpener([&](const QUrl& url) { opened << url; });
    Run run;
    QVERIFY(run.start(
        [](MemoryPrefs& p) {
            p.setBool("lumbraTab", true);
            p.setString("lumbraUrl", "localhost:8080/cat");
        },
        makeCatalog(1, 1, 0)));
    QQuickWindow* w = run.window();
    run.shellState()->select(8);
    QTRY_VERIFY(run.item(QStringLiteral("companionCard")));
    QTRY_COMPARE(focusedName(w, "openLumbra"), QStringLiteral("openLumbra"));
    screenshot(w, kShots, QStringLiteral("companion"));
    QTest::keyClick(w, Qt::Key_Return);
    // "localhost" without a scheme gets https.
    QCOMPARE(opened, QList<QUrl>{QUrl(QStringLiteral("https://localhost:8080/cat"))});
    QVERIFY(run.item(QStringLiteral("companionCard")));

    // Plain http to another host is refused.
    run.startup->settings()->setValue(QStringLiteral("lumbraUrl"), QStringLiteral("http://example.org/"));
    QTRY_VERIFY(run.item(QStringLiteral("companionNoAddress")));
}

void TestHouseholdPages::discoverMarksWhatTheLibraryHas()
{
    TmdbFakeServer tmdb;
    // Film 1 is in the library; "Film 1" as a series is not (the library has it only as a film).
    tmdb.serve("/3/trending/movie/week", R"({"results":[{"id":1,"title":"Film 1","release_date":"2001-01-01","vote_average":7.25},
        {"id":2,"title":"Elsewhere","overview":"Not here.","vote_average":6}]})");
    tmdb.serve("/3/trending/tv/week", R"({"results":[{"id":3,"name":"Film 1"}]})");
    tmdb.serve("/3/movie/popular", "", 500);
    tmdb.serve("/3/tv/popular", R"({"results":[{"id":4,"name":"Nowhere"}]})");
    tmdb.serve("/3/movie/top_rated", "not json");
    tmdb.serve("/3/tv/top_rated", R"({"results":[]})");

    Run run;
    QVERIFY(run.start({}, makeCatalog(1, 2, 0)));
    AppState& app = *run.startup->app();
    app.setTmdbHosts(tmdb.base(), tmdb.base());
    QQuickWindow* w = run.window();
    run.shellState()->select(5);
    // The search page's Discover button, reached with keys from the query field.
    QTRY_VERIFY(run.item(QStringLiteral("discoverButton")) && run.item(QStringLiteral("discoverButton"))->isVisible());
    QTRY_VERIFY(!focusedName(w, "SearchScreen").isEmpty());
    QVERIFY(pressUntil(w, Qt::Key_Right, [&] { return !focusedName(w, "discoverButton").isEmpty(); }, 6));
    QTest::keyClick(w, Qt::Key_Return);
    QTRY_VERIFY(run.item(QStringLiteral("DiscoverScreen")));
    // No key: only the sentence, and nothing is asked.
    QTRY_VERIFY(run.item(QStringLiteral("discoverNoKey"))->isVisible());
    QCOMPARE(tmdb.requests().size(), 0);

    run.startup->settings()->setValue(QStringLiteral("tmdbKey"), QStringLiteral("k1"));
    Q_EMIT app.changed();
    QObject* model = run.item(QStringLiteral("DiscoverScreen"))->findChild<QObject*>(QStringLiteral("discoverModel"));
    QTRY_VERIFY2(run.item(QStringLiteral("card-0-0")),
                 qPrintable(QStringLiteral("%1 requests, loading %2, failed %3, rows %4")
                                .arg(tmdb.requests().size()).arg(model->property("loading").toBool())
                                .arg(model->property("failed").toBool()).arg(model->property("rows").toList().size())));
    QCOMPARE(tmdb.requests().size(), 6);
    // Rows whose request failed or came back empty are left out.
    const QVariantList rows = model->property("rows").toList();
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows[0].toMap()["title"].toString(), QStringLiteral("Trending movies"));
    const QVariantList first = rows[0].toMap()["cards"].toList();
    QVERIFY(first[0].toMap()["owned"].toBool());
    QVERIFY(!first[1].toMap()["owned"].toBool());
    QVERIFY(!rows[1].toMap()["cards"].toList()[0].toMap()["owned"].toBool());
    QTRY_VERIFY(findItem(run.item(QStringLiteral("card-0-0")), QStringLiteral("inLibrary"))->isVisible());
    screenshot(w, kShots, QStringLiteral("discover"));

    // A title the library lacks opens the sheet: heading without a year, the rating, the overview.
    QTRY_VERIFY(run.focused() && focusedName(w, "card-").startsWith(QStringLiteral("card-")));
    pressUntil(w, Qt::Key_Down, [&] { return focusedName(w, "card-") == QStringLiteral("card-0-0"); }, 3);
    pressUntil(w, Qt::Key_Up, [&] { return focusedName(w, "card-") == QStringLiteral("card-0-0"); }, 3);
    QTest::keyClick(w, Qt::Key_Right);
    QCOMPARE(focusedName(w, "card-"), QStringLiteral("card-0-1"));
    QTest::keyClick(w, Qt::Key_Return);
    QTRY_VERIFY(run.item(QStringLiteral("discoverAbout"))->isVisible());
    QCOMPARE(run.item(QStringLiteral("aboutHeading"))->property("text").toString(), QStringLiteral("Elsewhere"));
    screenshot(w, kShots, QStringLiteral("discover-about"));
    QTest::keyClick(w, Qt::Key_Escape);
    QTRY_VERIFY(!run.item(QStringLiteral("discoverAbout"))->isVisible());

    // "Only what I have" drops the rows without a match, headings and all.
    model->setProperty("onlyOwned", true);
    QCOMPARE(model->property("rows").toList().size(), 1);

    // The title the library has opens its film page.
    QTest::keyClick(w, Qt::Key_Left);
    pressUntil(w, Qt::Key_Left, [&] { return focusedName(w, "card-") == QStringLiteral("card-0-0"); }, 3);
    const int depth = Navigator::instance()->depth();
    QTest::keyClick(w, Qt::Key_Return);
    QTRY_COMPARE(Navigator::instance()->depth(), depth + 1);

    // Back from the film page, then the page's own back control leaves Discover for the mouse user.
    QTest::keyClick(w, Qt::Key_Escape);
    QTRY_COMPARE(Navigator::instance()->depth(), depth);
    QVERIFY(run.item(QStringLiteral("discoverBack"))->isVisible());
    click(run.item(QStringLiteral("discoverBack")));
    QTRY_COMPARE(Navigator::instance()->depth(), depth - 1);
}

QTEST_MAIN(TestHouseholdPages)
#include "tst_household_pages.moc"
