// The sync page of the settings screen, walked with the keys through the whole program against the real sync
// server on 127.0.0.1: creating an account, a run on demand, the automatic switch, the password change, signing
// out and in, a device that lost its account to a 401, deleting the account and a run that does not end.
// Screenshots go to screenshots/tst_sync_page/ beside the binary.
#include "platform/prefs.h"
#include "support/memory_prefs.h"
#include "services/sync/sync_api.h"
#include "state/sync_state.h"
#include "support/run_task.h"
#include "sync_server.h"
#include "ui/shell/shell_state.h"
#include "shell_fixture.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

using namespace velmora;
using namespace velmora::test;

namespace {

const QString kShots = QStringLiteral("tst_sync_page");
const QString kEmail = QStringLiteral("me@example.org");

// Moves the focus up or down the page until it is on the named row.
bool toRow(QQuickWindow* w, const QString& row)
{
    return pressUntil(w, Qt::Key_Down, [&] { return focusedName(w, "row-") == row; })
           || pressUntil(w, Qt::Key_Up, [&] { return focusedName(w, "row-") == row; });
}

bool tabTo(QQuickWindow* w, const QString& name)
{
    return pressUntil(w, Qt::Key_Tab, [&] { return !focusedName(w, name).isEmpty(); }, 20);
}

void typeText(QQuickWindow* w, const QString& text)
{
    for (QChar c : text)
        QTest::keyClick(w, c.toLatin1());
}

// The program with a small catalogue, its settings tab open on the sync page in a wide window.
struct Run : ShellRun {
    QQuickItem* page = nullptr;

    bool open(const std::function<void(MemoryPrefs&)>& prefs = {})
    {
        if (!start(prefs, makeCatalog(3, 2, 1)))
            return false;
        window()->resize(1600, 900);
        (void)QTest::qWaitFor([&] { return window()->width() == 1600; }, velmora::test::kOutcomeWaitMs);
        shellState()->select(6);
        if (!QTest::qWaitFor([&] { return item(QStringLiteral("SettingsScreen")) != nullptr; }, velmora::test::kOutcomeWaitMs))
            return false;
        (void)waitForFrame(window());
        QQuickWindow* w = window();
        const QString section = QStringLiteral("section-5");
        if (!pressUntil(w, Qt::Key_Down, [&] { return focusedName(w, "section-") == section; }, 12))
            return false;
        QTest::keyClick(w, Qt::Key_Right);
        return QTest::qWaitFor([&] { return (page = findItem(root(), QStringLiteral("SyncPage"), true)); }, velmora::test::kOutcomeWaitMs);
    }
    QQuickItem* shown(const QString& name) const { return findItem(root(), name, true); }
    QString text(const QString& name) const
    {
        QQuickItem* i = findItem(root(), name);
        return i ? i->property("text").toString() : QString();
    }
    QString sub(const QString& row) const
    {
        QQuickItem* i = findItem(root(), row);
        return i ? i->property("sub").toString() : QString();
    }
    SyncState* sync() const { return startup->sync(); }
};

// A sync server and its address; counts the fetches of remote data (one per run).
struct Server {
    QTemporaryDir dir;
    std::unique_ptr<SyncServer> server;
    QString base;
    int fetches = 0;
    int unauthorized = 0;

    Server()
    {
        SyncServer::Options options;
        options.databaseFile = dir.filePath(QStringLiteral("sync.sqlite"));
        options.hashIterations = 1000;
        server = std::make_unique<SyncServer>(options);
        server->onServed = [this](const HttpRequest& r, int status) {
            fetches += r.path() == "/api/data";
            unauthorized += status == 401;
        };
        const quint16 port = server->listen(QHostAddress::LocalHost, 0);
        base = port ? QStringLiteral("http://127.0.0.1:%1").arg(port) : QString();
    }
    // Whether the account exists with that password (a sign-in from another device).
    bool accepts(const QString& password)
    {
        SyncApi other(base);
        try {
            runTask(other.signIn(kEmail, password, false, QStringLiteral("other")));
            return true;
        } catch (const SyncException&) {
            return false;
        }
    }
};

// Fills the open account dialog (server field focused) and submits it.
void fillAccount(QQuickWindow* w, const QString& server, const QString& password)
{
    if (!server.isEmpty())
        typeText(w, server);
    QVERIFY(tabTo(w, "syncEmailField"));
    if (QQuickItem* email = findItem(w->contentItem(), QStringLiteral("syncEmailField"));
        email->property("value").toString().isEmpty())
        typeText(w, kEmail);
    QVERIFY(tabTo(w, "syncPasswordField"));
    typeText(w, password);
    QTest::keyClick(w, Qt::Key_Return);
}

}  // namespace

class TestSyncPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void ago_data();
    void ago();
    void accountByKeys();
    void lostAccountAndDeletion();
    void runUnderWay();
};

void TestSyncPage::ago_data()
{
    QTest::addColumn<qint64>("elapsed");
    QTest::addColumn<QString>("text");
    QTest::newRow("44 s") << qint64(44'000) << "just now";
    QTest::newRow("45 s") << qint64(45'000) << "0 min ago";
    QTest::newRow("59 min") << qint64(59 * 60'000) << "59 min ago";
    QTest::newRow("23 h") << qint64(23 * 3'600'000) << "23 h ago";
    QTest::newRow("25 h") << qint64(25 * 3'600'000) << "1 days ago";
}

void TestSyncPage::ago()
{
    QFETCH(qint64, elapsed);
    QFETCH(QString, text);
    QCOMPARE(SyncState::ago(elapsed), text);
}

// Creating an account, "Sync now", "Sync by itself", changing the password, signing out and in again: all
// with the keys, on the page the settings screen shows for its "Sync" section.
void TestSyncPage::accountByKeys()
{
    Server server;
    QVERIFY(!server.base.isEmpty());
    Run run;
    QVERIFY(run.open());
    QQuickWindow* w = run.window();

    // Signed out: the two account rows, the first one focused.
    QVERIFY(run.shown("syncSignedOut"));
    QVERIFY(!run.shown("syncSignedIn"));
    QTRY_COMPARE(focusedName(w, "row-"), QString("row-syncSignIn"));
    QVERIFY(!run.shown("syncError"));
    screenshot(w, kShots, "signed-out");

    QVERIFY(toRow(w, "row-syncCreate"));
    QTest::keyClick(w, Qt::Key_Return);
    QQuickItem* dialog = run.shown("syncAccountDialog");
    QVERIFY(dialog);
    QCOMPARE(dialog->property("create").toBool(), true);
    QTRY_VERIFY(!focusedName(w, "syncServerField").isEmpty());
    fillAccount(w, server.base, "long password");
    QTRY_VERIFY(!dialog->isVisible());
    QVERIFY(run.sync()->signedIn());
    QTRY_VERIFY(run.sync()->lastSync().has_value());
    QCOMPARE(server.fetches, 1);

    // Signed in: the account and the sync rows; the focus is back on the page.
    QTRY_VERIFY(run.shown("syncSignedIn"));
    QVERIFY(!run.shown("syncSignedOut"));
    QCOMPARE(findItem(run.root(), "syncEmail")->property("value").toString(), kEmail);
    QCOMPARE(findItem(run.root(), "syncServer")->property("value").toString(), server.base.mid(7));
    QTRY_COMPARE(focusedName(w, "row-"), QString("row-syncNow"));
    QCOMPARE(run.sub("row-syncNow"), QString("Last synced just now"));
    QCOMPARE(run.text("row-syncNow"), QString("Sync now"));
    screenshot(w, kShots, "signed-in");

    // "Sync now" runs one more sync; nothing changed, so one request.
    QTest::keyClick(w, Qt::Key_Return);
    QTRY_COMPARE(server.fetches, 2);
    QTRY_VERIFY(!run.sync()->busy());
    QCOMPARE(focusedName(w, "row-"), QString("row-syncNow"));

    // "Sync by itself" switches and is kept.
    QVERIFY(toRow(w, "row-syncAuto"));
    QCOMPARE(findItem(run.root(), "row-syncAuto")->property("value").toBool(), true);
    QTest::keyClick(w, Qt::Key_Return);
    QTRY_VERIFY(!run.sync()->autoSync());
    QCOMPARE(run.stores.prefs.getBool("syncAuto"), std::optional<bool>(false));
    QTRY_COMPARE(findItem(run.root(), "row-syncAuto")->property("value").toBool(), false);
    QTest::keyClick(w, Qt::Key_Return);
    QTRY_VERIFY(run.sync()->autoSync());

    // A wrong current password: the server's message stays in the dialog.
    QVERIFY(toRow(w, "row-syncPassword"));
    QTest::keyClick(w, Qt::Key_Return);
    QQuickItem* change = run.shown("syncPasswordDialog");
    QVERIFY(change);
    QTRY_VERIFY(!focusedName(w, "syncCurrentPassword").isEmpty());
    typeText(w, "wrong password");
    QVERIFY(tabTo(w, "syncNewPassword"));
    typeText(w, "newer password");
    QTest::keyClick(w, Qt::Key_Return);
    QTRY_VERIFY(!run.text("syncPasswordMessage").isEmpty());
    QVERIFY(change->isVisible());
    QVERIFY(run.sync()->signedIn());
    screenshot(w, kShots, "password-refused");
    QTest::keyClick(w, Qt::Key_Escape);
    QTRY_VERIFY(!change->isVisible());
    QCOMPARE(focusedName(w, "row-"), QString("row-syncPassword"));

    // The right one: the dialog closes with "Password changed" and this device stays signed in.
    QTest::keyClick(w, Qt::Key_Return);
    QTRY_VERIFY(change->isVisible());
    QVERIFY(run.text("syncPasswordMessage").isEmpty());
    QTRY_VERIFY(!focusedName(w, "syncCurrentPassword").isEmpty());
    typeText(w, "long password");
    QVERIFY(tabTo(w, "syncNewPassword"));
    typeText(w, "newer password");
    QTest::keyClick(w, Qt::Key_Return);
    QTRY_VERIFY(!change->isVisible());
    QQuickItem* toast = findItem(run.page, "toast");
    QVERIFY(toast);
    QTRY_COMPARE(toast->property("text").toString(), QString("Password changed"));
    QVERIFY(server.accepts("newer password"));
    QVERIFY(run.sync()->signedIn());
    const int before = server.fetches;
    QVERIFY(toRow(w, "row-syncNow"));
    QTest::keyClick(w, Qt::Key_Return);
    QTRY_COMPARE(server.fetches, before + 1);
    QTRY_VERIFY(!run.sync()->busy());
    QVERIFY(run.sync()->errorText().isEmpty());

    // Signing out asks first; "Cancel" keeps the account.
    QVERIFY(toRow(w, "row-syncSignOut"));
    QTest::keyClick(w, Qt::Key_Return);
    QQuickItem* confirm = run.shown("confirmDialog");
    QVERIFY(confirm);
    QTest::keyClick(w, Qt::Key_Return);  // "Cancel" is focused first
    QTRY_VERIFY(!confirm->isVisible());
    QVERIFY(run.sync()->signedIn());
    QTest::keyClick(w, Qt::Key_Return);
    QTRY_VERIFY(confirm->isVisible());
    QVERIFY(tabTo(w, "confirmAccept"));
    QTest::keyClick(w, Qt::Key_Return);
    QTRY_VERIFY(!run.sync()->signedIn());
    QTRY_VERIFY(run.shown("syncSignedOut"));
    QTRY_COMPARE(focusedName(w, "row-"), QString("row-syncSignIn"));
    QVERIFY(!run.stores.secrets.values.contains("sync:token"));
    QCOMPARE(run.sync()->email(), kEmail);

    // Signing in again: server and e-mail are filled in.
    QTest::keyClick(w, Qt::Key_Return);
    QTRY_VERIFY(dialog->isVisible());
    QCOMPARE(dialog->property("create").toBool(), false);
    QCOMPARE(findItem(run.root(), "syncServerField")->property("value").toString(), server.base);
    QCOMPARE(findItem(run.root(), "syncEmailField")->property("value").toString(), kEmail);
    QTRY_VERIFY(!focusedName(w, "syncServerField").isEmpty());
    fillAccount(w, {}, "newer password");
    QTRY_VERIFY(!dialog->isVisible());
    QTRY_VERIFY(run.shown("syncSignedIn"));
    QTRY_COMPARE(focusedName(w, "row-"), QString("row-syncNow"));
}

// A run that the server answers with 401 signs this device out and shows why above the sign-in rows; the
// account is then deleted from the page, first with a wrong password.
void TestSyncPage::lostAccountAndDeletion()
{
    Server server;
    QVERIFY(!server.base.isEmpty());
    Run run;
    QVERIFY(run.open());
    QQuickWindow* w = run.window();
    QTRY_COMPARE(focusedName(w, "row-"), QString("row-syncSignIn"));
    QVERIFY(toRow(w, "row-syncCreate"));
    QTest::keyClick(w, Qt::Key_Return);
    QTRY_VERIFY(!focusedName(w, "syncServerField").isEmpty());
    fillAccount(w, server.base, "long password");
    QTRY_VERIFY(run.shown("syncSignedIn"));
    QTRY_VERIFY(!run.sync()->busy());

    // Another device changes the password: this one's token is no longer good.
    SyncApi other(server.base);
    runTask(other.signIn(kEmail, "long password", false, QStringLiteral("other")));
    runTask(other.changePassword(QStringLiteral("long password"), QStringLiteral("newer password")));
    QVERIFY(toRow(w, "row-syncNow"));
    const int refused = server.unauthorized;
    QTest::keyClick(w, Qt::Key_Return);
    QTRY_VERIFY(run.shown("syncSignedOut"));
    QVERIFY(server.unauthorized > refused);
    QVERIFY(!run.sync()->signedIn());
    QVERIFY(run.shown("syncError"));
    QCOMPARE(run.text("syncError"), run.sync()->errorText());
    QVERIFY(!run.text("syncError").isEmpty());
    QTRY_COMPARE(focusedName(w, "row-"), QString("row-syncSignIn"));
    screenshot(w, kShots, "signed-out-by-server");

    // Back in with the new password; the message goes away.
    QTest::keyClick(w, Qt::Key_Return);
    QTRY_VERIFY(!focusedName(w, "syncServerField").isEmpty());
    fillAccount(w, {}, "newer password");
    QTRY_VERIFY(run.shown("syncSignedIn"));
    QTRY_VERIFY(!run.sync()->busy());
    QVERIFY(run.sync()->errorText().isEmpty());

    // Deleting with a wrong password keeps the dialog open with the server's message, and the account.
    QVERIFY(toRow(w, "row-syncDelete"));
    QTest::keyClick(w, Qt::Key_Return);
    QQuickItem* dialog = run.shown("syncDeleteDialog");
    QVERIFY(dialog);
    QTRY_VERIFY(!focusedName(w, "syncDeletePassword").isEmpty());
    typeText(w, "long password");
    QTest::keyClick(w, Qt::Key_Return);
    QTRY_VERIFY(!run.text("syncDeleteMessage").isEmpty());
    QVERIFY(dialog->isVisible());
    QVERIFY(run.sync()->signedIn());
    screenshot(w, kShots, "delete-refused");
    QTest::keyClick(w, Qt::Key_Escape);
    QTRY_VERIFY(!dialog->isVisible());

    QTest::keyClick(w, Qt::Key_Return);
    QTRY_VERIFY(dialog->isVisible());
    QTRY_VERIFY(!focusedName(w, "syncDeletePassword").isEmpty());
    typeText(w, "newer password");
    QTest::keyClick(w, Qt::Key_Return);
    QTRY_VERIFY(!dialog->isVisible());
    QTRY_VERIFY(run.shown("syncSignedOut"));
    QVERIFY(!run.sync()->signedIn());
    QVERIFY(!server.accepts("newer password"));
    // The row the dialog came from went with the account: the nearest row takes the focus.
    QTRY_COMPARE(focusedName(w, "row-"), QString("row-syncCreate"));
}

// While a run is under way its row reads "Syncing…" and does nothing; a run that fails shows its message
// under "Sync now".
void TestSyncPage::runUnderWay()
{
    // A server that takes every connection and never answers, until the test closes them.
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
    QList<QTcpSocket*> held;
    connect(&silent, &QTcpServer::newConnection, this, [&] {
        while (QTcpSocket* s = silent.nextPendingConnection())
            held << s;
    });
    Run run;
    run.stores.secrets.values.insert(QStringLiteral("sync:token"), QStringLiteral("a token"));
    QVERIFY(run.open([&](MemoryPrefs& prefs) {
        prefs.setString("syncServer", QStringLiteral("http://127.0.0.1:%1").arg(silent.serverPort()));
        prefs.setString("syncEmail", kEmail);
    }));
    QQuickWindow* w = run.window();
    QVERIFY(run.sync()->signedIn());
    QTRY_VERIFY(run.sync()->busy());
    QTRY_COMPARE(held.size(), 1);
    QTRY_COMPARE(focusedName(w, "row-"), QString("row-syncNow"));
    QCOMPARE(run.text("row-syncNow"), QString("Syncing…"));
    QCOMPARE(run.sub("row-syncNow"), QString("Not synced yet"));
    screenshot(w, kShots, "syncing");
    QTest::keyClick(w, Qt::Key_Return);
    QVERIFY(waitForFrame(w));
    QTest::qWait(50);  // no second request: one would reach the server within this time (cannot be waited on)
    QCOMPARE(held.size(), 1);

    // The server goes away in the middle of the run: its message replaces "Not synced yet".
    for (QTcpSocket* s : held)
        s->abort();
    silent.close();
    QTRY_VERIFY(!run.sync()->busy());
    QVERIFY(!run.sync()->errorText().isEmpty());
    QCOMPARE(run.text("row-syncNow"), QString("Sync now"));
    QCOMPARE(run.sub("row-syncNow"), run.sync()->errorText());
    QCOMPARE(focusedName(w, "row-"), QString("row-syncNow"));
    QVERIFY(run.sync()->signedIn());
    screenshot(w, kShots, "run-failed");
}

QTEST_MAIN(TestSyncPage)
#include "tst_sync_page.moc"
