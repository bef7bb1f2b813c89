/*
 * Signs in through the account dialog with key presses alone, against a real sync server on a free
 * local port. The first attempt is refused because the account does not exist; a second client
 * then creates it and the same dialog is submitted again. The fetch counter fed by the server's
 * callback then shows that hiding and reactivating the program each cause one sync.
 */
#include "services/sync/sync_api.h"
#include "state/sync_state.h"
#include "support/run_task.h"
#include "support/startup_stores.h"
#include "sync_server.h"
#include "ui/frame/root_controller.h"
#include "ui/shell_fixture.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// Walks up the parents, because the item with the active focus may sit inside the named one.
bool focusIn(QQuickWindow* w, const QString& name)
{
    for (QQuickItem* i = w->activeFocusItem(); i; i = i->parentItem())
        if (i->objectName() == name)
            return true;
    return false;
}

// Looks before each press, so no key is sent when the focus is already there; gives up after 30
// tabs.
bool tabTo(QQuickWindow* w, const QString& name)
{
    for (int n = 0; n < 30 && !focusIn(w, name); ++n)
        QTest::keyClick(w, Qt::Key_Tab);
    return focusIn(w, name);
}

// Keys go to whatever has the focus, so callers bring the field into focus first. Characters
// outside Latin-1 would arrive as 0.
void typeText(QQuickWindow* w, const QString& text)
{
    for (QChar c : text)
        QTest::keyClick(w, c.toLatin1());
}

}  // namespace

class TestSyncAccount : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The setup screen's "Use my sync account" signs in to the real server through the account dialog,
    // walked with the keyboard only.
    void signInFromTheSetupScreen()
    {
        QTemporaryDir dir;
        SyncServer::Options options;
        options.databaseFile = dir.filePath("sync.sqlite");
        options.hashIterations = 1000;
        SyncServer server(options);
        int fetches = 0;
        server.onServed = [&](const HttpRequest& r, int) { fetches += r.path() == "/api/data"; };
        const quint16 port = server.listen(QHostAddress::LocalHost, 0);
        // Port 0 asks the system for a free one; a zero result means that listening failed.
        QVERIFY(port);
        const QString base = QStringLiteral("http://127.0.0.1:%1").arg(port);

        StartupStores stores;
        stores.prefs.setBool("onboarded", true);
        Startup startup(stores.options());
        test::await(startup.start());
        QQuickWindow* w = windowOf(startup);
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCOMPARE(startup.root()->screenName(), QString("setup"));
        QVERIFY(findItem(w->contentItem(), "syncHost"));

        QTRY_VERIFY(w->activeFocusItem());
        QVERIFY(tabTo(w, "setupSync"));
        QTest::keyClick(w, Qt::Key_Return);
        QQuickItem* dialog = findItem(w->contentItem(), "syncAccountDialog");
        QTRY_VERIFY(dialog->isVisible());
        QTRY_VERIFY(focusIn(w, "syncServerField"));
        typeText(w, base);
        QVERIFY(tabTo(w, "syncEmailField"));
        typeText(w, "me@example.org");
        QVERIFY(tabTo(w, "syncPasswordField"));
        typeText(w, "long password");
        QTest::keyClick(w, Qt::Key_Return);

        // No such account yet: the server's message stays in the dialog.
        QQuickItem* message = findItem(w->contentItem(), "syncAccountMessage");
        QTRY_COMPARE(message->property("text").toString(), QString("Wrong e-mail or password."));
        QVERIFY(dialog->isVisible());
        QVERIFY(!startup.sync()->busy());
        screenshot(w, "sync_account", "sign-in-refused");

        // The third argument creates the account, with the password already typed in the dialog,
        // so submitting again needs no retyping.
        SyncApi owner(base);
        runTask(owner.signIn("me@example.org", "long password", true, "test"));
        QVERIFY(tabTo(w, "syncAccountSubmit"));
        QTest::keyClick(w, Qt::Key_Return);
        QTRY_VERIFY(!dialog->isVisible());
        QVERIFY(startup.sync()->signedIn());
        QCOMPARE(startup.sync()->server(), base);
        QTRY_VERIFY(startup.sync()->lastSync().has_value());
        QCOMPARE(stores.secrets.values.value("sync:token").isEmpty(), false);
        QTRY_VERIFY(!findItem(w->contentItem(), "setupSync", true));
        QTRY_VERIFY(focusIn(w, "setupTest"));
        screenshot(w, "sync_account", "signed-in");

        // Leaving the program and coming back each run a quiet sync through the root frame's sync layer.
        QTRY_VERIFY(!startup.sync()->busy());
        // Taken once the sync is idle, so that a run still going cannot be counted as the one
        // caused by hiding.
        const int before = fetches;
        Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationHidden);
        QTRY_COMPARE(fetches, before + 1);
        QTRY_VERIFY(!startup.sync()->busy());
        // Coming back passes through two states, yet the total may rise by just one.
        Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
        Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive);
        QTRY_COMPARE(fetches, before + 2);
    }
};

QTEST_MAIN(TestSyncAccount)
#include "tst_sync_account.moc"
