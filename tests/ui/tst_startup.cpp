#include "l10n/l10n.h"
#include "platform/errors.h"
#include "platform/prefs.h"
#include "platform/secret_store.h"
#include "platform/sqlite_prefs.h"
#include "player/video_library.h"
#include "services/diagnostics/crash_guard.h"
#include "state/app_state.h"
#include "state/settings_state.h"
#include "state/sync_state.h"
#include "support/qml_view.h"
#include "support/startup_stores.h"
#include "support/test_support.h"
#include "support/view_waits.h"
#include "ui/frame/root_controller.h"
#include "ui/frame/startup.h"
#include "ui/frame/startup_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <functional>

using namespace velmora;

namespace {

using Stores = test::StartupStores;

QQuickWindow* windowOf(const Startup& s)
{
    if (!s.engine() || s.engine()->rootObjects().isEmpty())
        return nullptr;
    return qobject_cast<QQuickWindow*>(s.engine()->rootObjects().first());
}

}  // namespace

class TestStartup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void firstStartLeadsThroughOnboardingToTheShell();
    void savedSourceMarksOnboarded();
    void profilePickerComesBeforeSetup();
    void spanishScreen();
    void missingVideoLibraryShowsTheErrorScreen();
    void realMissingLibraryFailsStartUp();
    void hungSecretStoreDrawsAtOnceAndFillsInLater();
    void hangingSecretStoreWithSavedSources();
    void damagedPreferencesAreSetAside_data();
    void damagedPreferencesAreSetAside();
    void screensaverImagesSpreadOverTheList();

private:
    void shot(const Startup& s, const QString& name);
    QString m_shots;
    test::ScopedAppRoot m_root;
};

void TestStartup::initTestCase()
{
    m_shots = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("screenshots/tst_startup"));
    QDir().mkpath(m_shots);
    test::await(CrashGuard::init());
}

void TestStartup::shot(const Startup& s, const QString& name)
{
    QQuickWindow* w = windowOf(s);
    QVERIFY(w);
    QVERIFY(test::waitUntilStill(w));  // focus rings and fades have run out
    QVERIFY(QFile::exists(test::saveScreenshot(m_shots, w->grabWindow(), name)));
}

void TestStartup::firstStartLeadsThroughOnboardingToTheShell()
{
    Stores stores;
    Startup s(stores.options());
    test::await(s.start());
    QVERIFY(s.root());
    QCOMPARE(s.root()->screenName(), QString("onboarding"));
    shot(s, "onboarding");

    QQuickWindow* w = windowOf(s);
    // Through the guide's five steps: Next, Next, Next, Next, "Connect my provider".
    for (int step = 0; step < 5; ++step) {
        QTRY_VERIFY(w->activeFocusItem());
        QTest::keyClick(w, Qt::Key_Return);
    }
    QTRY_COMPARE(s.root()->screenName(), QString("setup"));
    QCOMPARE(stores.prefs.getBool("onboarded"), std::optional<bool>(true));
    shot(s, "setup");

    QTRY_VERIFY(w->activeFocusItem());
    for (int n = 0; n < 30 && w->activeFocusItem()->property("label").toString() != "Try demo mode"; ++n)
        QTest::keyClick(w, Qt::Key_Tab);
    QTest::keyClick(w, Qt::Key_Return);  // "Try demo mode"
    QTRY_COMPARE(s.root()->screenName(), QString("shell"));
    QCOMPARE(s.app()->catalog()->live.size(), 3);
    shot(s, "shell-demo");
}

void TestStartup::savedSourceMarksOnboarded()
{
    // For example restored from a backup: a saved source but "onboarded" still off.
    Stores stores;
    stores.prefs.setStringList("sources", {R"({"name":"Home","type":"m3u","url":"http://127.0.0.1:9/list.m3u","user":"","pass":""})"});
    Startup s(stores.options());
    test::await(s.start());
    QCOMPARE(stores.prefs.getBool("onboarded"), std::optional<bool>(true));
    QCOMPARE(s.root()->screenName(), QString("setup"));
}

void TestStartup::profilePickerComesBeforeSetup()
{
    Stores stores;
    stores.prefs.setBool("onboarded", true);
    stores.prefs.setString("profiles",
                           R"([{"id":"main","name":"Main"},{"id":"p1","name":"Kid","kids":true}])");
    Startup s(stores.options());
    test::await(s.start());
    QCOMPARE(s.root()->screenName(), QString("profilePicker"));
    QTest::keyClick(windowOf(s), Qt::Key_Return);
    QTRY_COMPARE(s.root()->screenName(), QString("setup"));
}

void TestStartup::spanishScreen()
{
    Stores stores;
    stores.prefs.setBool("onboarded", true);
    stores.prefs.setString("language", "es");
    Startup s(stores.options());
    test::await(s.start());
    QCOMPARE(L10n::current(), QString("es"));
    QCOMPARE(s.root()->screenName(), QString("setup"));
    s.app()->openDemo();
    QTRY_COMPARE(s.root()->screenName(), QString("shell"));
    // The home shelf of live channels, titled through the Spanish table.
    QQuickWindow* w = windowOf(s);
    QVERIFY(w);
    // Texts of the visual tree (list delegates are not QObject children of the window).
    const auto shows = [w](const QString& text) {
        std::function<bool(QQuickItem*)> walk = [&](QQuickItem* item) {
            if (item->isVisible() && item->property("text").toString() == text)
                return true;
            for (QQuickItem* child : item->childItems())
                if (walk(child))
                    return true;
            return false;
        };
        return walk(w->contentItem());
    };
    QTRY_VERIFY(shows(QString::fromUtf8("En directo ahora")));
    shot(s, "shell-demo-es");
    // Switching back to English changes the same text at once.
    s.settings()->set("language", Json("en"));
    QVERIFY(shows(QString::fromUtf8("Live now")));
}

void TestStartup::missingVideoLibraryShowsTheErrorScreen()
{
    Stores stores;
    stores.prefs.setString("keep", "me");
    bool libraryMissing = true;
    Startup s(stores.options([&] {
        if (libraryMissing)
            throw Error("The video library could not be loaded from http://al:secret@cdn.example/lib/libmpv.so");
    }));
    QSignalSpy failed(&s, &Startup::failed);
    test::await(s.start());
    QCOMPARE(failed.size(), 1);
    QVERIFY(!s.root());
    StartupErrorController* error = s.errorController();
    QVERIFY(error);
    QVERIFY(error->details().startsWith(QString::fromUtf8("The video library could not be loaded from http://cdn.example/\u2026")));
    QVERIFY(!error->details().contains("secret"));
    // Under the error, what failed: the step, then the steps that ran before it (not the playback journal).
    const QStringList lines = error->details().split('\n');
    QCOMPARE(lines.mid(1), (QStringList{"", "in start-up step: video library", "  after: error hooks"}));
    QVERIFY(CrashGuard::lastLog().contains("startup failed The video library"));
    shot(s, "startup-error");

    // "Clear saved data and try again" empties the preference store, then starts again.
    libraryMissing = false;
    test::await(error->runClearAndRetry());
    QVERIFY(!stores.prefs.contains("keep"));
    QVERIFY(s.root());
    QCOMPARE(s.root()->screenName(), QString("onboarding"));
}

void TestStartup::realMissingLibraryFailsStartUp()
{
    // The real loader, pointed at a library that does not exist.
    qputenv("VELMORA_MPV_LIBRARY", "/nonexistent/libmpv-velmora-test.so");
    Stores stores;
    Startup s(stores.options([] { VideoLibrary::ensureInitialized(); }));
    test::await(s.start());
    qunsetenv("VELMORA_MPV_LIBRARY");
    QVERIFY(!s.root());
    QVERIFY(s.errorController());
    QVERIFY2(s.errorController()->details().contains("libmpv"), qPrintable(s.errorController()->details()));
    QVERIFY(!videoReady());
}

void TestStartup::hungSecretStoreDrawsAtOnceAndFillsInLater()
{
    // A keyring that does not answer (locked, its service hung) until the test lets it: the program is drawn
    // without it, and the credentials, the source's password and the sync token fill in when they come.
    Stores stores;
    stores.prefs.setStringList("sources", {R"({"name":"Home","type":"xtream","url":"http://127.0.0.1:9","user":"alice","pass":""})"});
    stores.prefs.setString("active", "Home");
    stores.prefs.setString("syncServer", "http://127.0.0.1:9");
    stores.prefs.setString("syncEmail", "me@example.org");
    stores.secrets.values.insert("pass:Home", R"({"type":"xtream","url":"http://127.0.0.1:9","user":"alice","pass":"s3cret"})");
    stores.secrets.values.insert("tmdbKey", "tmdb-key-1");
    stores.secrets.values.insert("sync:token", "token-1");
    stores.secrets.hangReads = true;
    StartupOptions options = stores.options();
    options.softLimit = std::chrono::hours(1);  // nothing may end by running out of time
    Startup s(options);
    test::await(s.start());

    // Start-up is done and a frame is on screen while every read still waits.
    QVERIFY(s.root());
    QVERIFY(!s.errorController());
    QVERIFY(test::waitForFrame(windowOf(s)));
    QVERIFY2(stores.secrets.heldReads() >= 5, qPrintable(QString::number(stores.secrets.heldReads())));
    QCOMPARE(s.root()->screenName(), QString("loading"));
    QVERIFY(s.app()->loading());
    QCOMPARE(s.app()->sources().size(), 1);
    QCOMPARE(s.settings()->value("tmdbKey").toString(), QString());
    QVERIFY(!s.sync()->signedIn());
    QCOMPARE(s.settings()->value("onboarded").toBool(), true);

    stores.secrets.releaseReads();
    QTRY_COMPARE(s.settings()->value("tmdbKey").toString(), QString("tmdb-key-1"));
    QTRY_VERIFY(s.sync()->signedIn());
    QTRY_COMPARE(s.app()->sources().first().pass, QString("s3cret"));
    QCOMPARE(stores.secrets.heldReads(), 0);
}

void TestStartup::hangingSecretStoreWithSavedSources()
{
    // Every saved source's password is read at start: a store that never answers must not hold the start.
    Stores stores;
    stores.secrets.hangReads = true;
    stores.prefs.setStringList(
        "sources", {R"({"name":"Xtream","type":"xtream","url":"http://127.0.0.1:9","user":"alice","pass":""})",
                    R"({"name":"Link","type":"m3u","url":"http://127.0.0.1:9/get.php?username=bob&password=","user":"","pass":""})"});
    StartupOptions options = stores.options();
    options.softLimit = std::chrono::milliseconds(1500);
    Startup s(options);
    auto starting = s.start();
    QTRY_VERIFY_WITH_TIMEOUT(s.root(), 15000);
    QCOMPARE(s.app()->sources().size(), 2);
    // Passwords that did not come in time are asked for, as when the store fails.
    for (const Source& source : s.app()->sources())
        QVERIFY(s.app()->sourceNeedsPassword(source));
}

void TestStartup::damagedPreferencesAreSetAside_data()
{
    QTest::addColumn<QString>("damage");
    QTest::newRow("not a database") << "text";
    QTest::newRow("truncated") << "truncated";
}

void TestStartup::damagedPreferencesAreSetAside()
{
    QFETCH(QString, damage);
    const QString path = AppPaths::prefsFile();
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (damage == u"text") {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("these are not the saved settings\n").repeated(300));
    } else {
        {
            SqlitePrefs prefs(path);
            for (int i = 0; i < 2000; ++i)
                prefs.setString(QStringLiteral("key%1").arg(i), QString(200, u'v'));
        }
        QFile f(path);
        QVERIFY(f.size() > 100000);
        QVERIFY(f.resize(f.size() / 2));
    }
    Stores stores;  // secrets only: the preference file is the program's own
    StartupOptions options = stores.options();
    options.openPrefs = nullptr;
    Startup s(options);
    test::await(s.start());
    // The program starts afresh instead of failing every start, "Clear saved data" included...
    QVERIFY(s.root());
    QVERIFY(!s.errorController());
    QCOMPARE(s.root()->screenName(), QString("onboarding"));
    // ...keeps the damaged file for the user, and says so.
    const QStringList aside =
        QDir(QFileInfo(path).absolutePath()).entryList({QFileInfo(path).fileName() + ".damaged-*"}, QDir::Files);
    QCOMPARE(aside.size(), 1);
    QVERIFY(CrashGuard::lastLog().contains("the saved settings could not be read; the file was kept as"));
    // The user is told on screen why the program starts afresh.
    QQuickWindow* w = windowOf(s);
    QVERIFY(w);
    QQuickItem* notice = test::findItem(w->contentItem(), QStringLiteral("messages"));
    QVERIFY(notice);
    QTRY_VERIFY(notice->property("shown").toBool());
    QCOMPARE(notice->property("text").toString(),
             QString("Your saved settings could not be read. Velmora started afresh and kept the damaged file."));
    const QString shots = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots/tst_startup");
    QDir().mkpath(shots);
    QVERIFY(test::waitUntilStill(w));  // the message has faded in
    test::saveScreenshot(shots, w->grabWindow(), QStringLiteral("damaged-preferences-") + damage);
    // The fresh store works and is kept.
    s.settings()->set(QStringLiteral("onboarded"), Json(true));
    QVERIFY(SqlitePrefs(path).getBool("onboarded").value_or(false));
    for (const QString& name : aside)
        QFile::remove(QFileInfo(path).absolutePath() + u'/' + name);
}

void TestStartup::screensaverImagesSpreadOverTheList()
{
    Catalog c;
    for (int i = 0; i < 100; ++i) {
        MediaItem::Fields f;
        f.id = QString::number(i);
        f.name = f.id;
        f.kind = MediaKind::movie;
        f.poster = QStringLiteral("http://img/%1.jpg").arg(i);
        c.movies << MediaItem(f);
    }
    // 100 posters for 24 places: every 4th, starting at the day of the month modulo 4.
    const QStringList picked = screensaverImages(c, QDate(2026, 12, 7));
    QCOMPARE(picked.size(), 24);
    QCOMPARE(picked.first(), QString("http://img/3.jpg"));
    QCOMPARE(picked[1], QString("http://img/7.jpg"));
    c.movies = c.movies.mid(0, 10);
    QCOMPARE(screensaverImages(c, QDate(2026, 12, 7)).size(), 10);
}

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    velmora::test::Guarded<TestStartup> t;  // a throwing test function fails alone
    return QTest::qExec(&t, argc, argv);
}

#include "tst_startup.moc"
