// "Set up from your phone", opened from the setup screen of the whole program and walked with the remote's
// keys: the QR code (read back with zbarimg), the confirm step before a source is saved, a cancel while the
// page is still opening, the end of the page's time and a start that fails. The page listens on 127.0.0.1.
#include "platform/async.h"
#include "platform/json.h"
#include "services/diagnostics/crash_guard.h"
#include "services/pairing/pairing_server.h"
#include "shell_fixture.h"
#include "support/raw_http.h"
#include "ui/pairing/pairing_controller.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QUrlQuery>

using namespace velmora;
using namespace std::chrono_literals;

namespace {

constexpr auto kTest = "tst_pairing_dialog";

QCoro::Task<std::unique_ptr<PairingSession>> onLoopback(std::chrono::milliseconds lifetime = 10min)
{
    return startPairingOn(QStringLiteral("127.0.0.1"), lifetime);
}

// Call start() first, then open(); the other helpers read the pointers that start() fills in.
// Members are destroyed in reverse order, so startup goes before the stores whose options it was
// built from. The three raw pointers lead into the running program and are of no use once startup
// is gone.
struct PairingRun {
    test::StartupStores stores;
    std::unique_ptr<Startup> startup;
    QQuickWindow* window = nullptr;
    QQuickItem* dialog = nullptr;
    PairingController* pairing = nullptr;

    // Starts the program in TV mode on the setup screen, with the sources given saved (without passwords, so
    // that none is opened).
    void start(const QList<Source>& saved = {})
    {
        // The preferences are written before startup->start(), since the screen check further down
        // relies on them.
        stores.prefs.setBool("onboarded", true);
        stores.prefs.setString("tvMode", "on");
        QStringList texts;
        for (const Source& s : saved)
            texts << toJsonText(s.toJson());
        // With nothing saved the "sources" key stays unset instead of holding an empty list.
        if (!texts.isEmpty())
            stores.prefs.setStringList("sources", texts);
        startup = std::make_unique<Startup>(stores.options());
        test::await(startup->start());
        window = test::windowOf(*startup);
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(startup->root()->screenName(), QString("setup"));
        // The dialog is already in the item tree while hidden, which is why it can be looked up
        // here and open() only waits for it to become visible.
        dialog = test::findItem(window->contentItem(), "pairingDialog");
        QVERIFY(dialog);
        pairing = dialog->findChild<PairingController*>("pairingController");
        QVERIFY(pairing);
    }

    // "Set up from your phone" has the first focus on a TV.
    void open()
    {
        // The key press goes to whatever has the focus, so Return is sent only once the focus has
        // arrived.
        QTRY_VERIFY(focusIn("setupPhone"));
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_VERIFY(dialog->isVisible());
    }

    // Walks up from the focused item through its visual parents, so a control also counts when the
    // focus sits on an item inside it. Without any focused item the loop does not run and the
    // answer is false.
    bool focusIn(const QString& name) const
    {
        for (QQuickItem* i = window->activeFocusItem(); i; i = i->parentItem())
            if (i->objectName() == name)
                return true;
        return false;
    }

    // A name that is not found gives an empty string, so a comparison with a real text fails
    // instead of crashing.
    QString text(const QString& name) const
    {
        QQuickItem* item = test::findItem(window->contentItem(), name);
        return item ? item->property("text").toString() : QString();
    }

    // The item and its whole chain of parents must be visible. For an unknown name the loop is
    // skipped and the null item gives false.
    bool shows(const QString& name) const
    {
        QQuickItem* item = test::findItem(window->contentItem(), name);
        for (QQuickItem* i = item; i; i = i->parentItem())
            if (!i->isVisible())
                return false;
        return item != nullptr;
    }

    // Every visible text of the dialog.
    QString dialogTexts() const
    {
        QStringList out;
        test::forEachItem(dialog, [&](QQuickItem* i) {
            bool shown = true;
            // The walk stops at the dialog's parent: the dialog's own visibility counts, that of
            // the items around it does not.
            for (QQuickItem* p = i; p && p != dialog->parentItem(); p = p->parentItem())
                shown = shown && p->isVisible();
            if (shown && i->property("text").isValid())
                out << i->property("text").toString();
        });
        return out.join(u'\n');
    }
};

// The request is written out by hand, with the body's size in bytes as Content-Length, and only
// the status code comes back. The tests tell the page's state from it: 200 accepted, 403 wrong
// PIN, 410 done, 429 locked.
int post(quint16 port, const QByteArray& body)
{
    return test::rawExchange(port, "POST /add HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port)
                                       + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body)
        .status;
}

// A refused connection or one second without an answer gives false. The operating system completes
// the connection for a listening port, so this works without a turn of the event loop.
bool accepting(quint16 port)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    return socket.waitForConnected(1000);
}

// "--raw" leaves out the code type in front of the data and "-q" the summary; trimmed() takes off
// the line end. If zbarimg does not start or needs more than 20 seconds the result is empty, which
// cannot match a page address.
QString decodeQr(const QString& png)
{
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), png});
    if (!zbar.waitForFinished(20000))
        return {};
    return QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();
}

}  // namespace

// The starter set on PairingController is static and so shared by all tests here. Each test sets
// its own before it opens the dialog, and cleanup() puts the plain loopback one back.
class TestPairingDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void codeDecodesAndAddingWaitsForTheUser();
    void cancelWhileOpeningClosesTheLatePage();
    void expiredPageOffersToStartAgain();
    void lockedPageSaysSoAndOffersToStartAgain();
    void failedStart_data();
    void failedStart();

private:
    test::ScopedAppRoot m_root;
};

void TestPairingDialog::initTestCase()
{
    test::await(CrashGuard::init());
    // A failure in initTestCase() makes Qt Test skip the test functions, so a missing zbarimg
    // stops the whole program and not just the QR check.
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty(), "zbarimg (zbar-tools) is needed");
}

// Qt Test calls this after each test function and each data row, also after a failed one. It keeps
// a starter with a test's gate, port list or failure from reaching the next test.
void TestPairingDialog::cleanup()
{
    PairingController::setStarter([] { return onLoopback(); });
}

void TestPairingDialog::codeDecodesAndAddingWaitsForTheUser()
{
    PairingController::setStarter([] { return onLoopback(); });
    PairingRun run;
    // The saved source has the name and server that the phone will send. That forces the "(2)"
    // suffix and shows that the new source is added beside the old one instead of replacing it.
    run.start({Source{"Living room", SourceType::xtream, "http://127.0.0.1:9", "al", ""}});
    run.open();

    QTRY_COMPARE(run.pairing->property("phase").toString(), QString("running"));
    // Select right after opening presses Cancel.
    QVERIFY(run.focusIn("pairingCancel"));
    PairingSession* session = run.pairing->session();
    QVERIFY(session);
    const QString url = session->url();
    QCOMPARE(run.text("pairingUrl"), url);
    QCOMPARE(run.text("pairingPin"), session->pin());
    QVERIFY(run.dialogTexts().contains("Your login travels over your home network only, unencrypted."));
    // The picture of the window is also the input of decodeQr(), so the code is checked as drawn
    // on the screen and not as data behind it.
    const QString shot = test::screenshot(run.window, kTest, "tv-pairing-running");
    QVERIFY(!shot.isEmpty());
    QCOMPARE(decodeQr(shot), url);

    // A phone sends a source; nothing is saved yet.
    QUrlQuery form;
    form.addQueryItem("pin", session->pin());
    form.addQueryItem("type", "xtream");
    form.addQueryItem("name", "Living room");
    form.addQueryItem("url", "127.0.0.1:9/get.php?username=alice&password=s3cret");
    // Copied here because the port is still needed after the session has gone.
    const quint16 port = session->port();
    QCOMPARE(post(port, form.toString(QUrl::FullyEncoded).toUtf8()), 200);
    QTRY_COMPARE(run.pairing->property("phase").toString(), QString("confirm"));
    QTRY_VERIFY(run.focusIn("pairingAdd"));
    QCOMPARE(run.text("pairingSourceName"), QString("Living room (2)"));
    QCOMPARE(run.text("pairingSourceKind"), QString("Xtream"));
    QCOMPARE(run.text("pairingSourceHost"), QString("127.0.0.1"));
    // The login came in with the address, so every visible text is searched for it, not just the
    // three fields above.
    QVERIFY(!run.dialogTexts().contains("s3cret"));
    QVERIFY(!run.dialogTexts().contains("alice"));
    QCOMPARE(run.startup->app()->sources().size(), 1);
    test::screenshot(run.window, kTest, "tv-pairing-confirm");

    // A second phone is told the page is done.
    QCOMPARE(post(port, form.toString(QUrl::FullyEncoded).toUtf8()), 410);

    QTest::keyClick(run.window, Qt::Key_Return);  // "Add"
    QTRY_VERIFY(!run.dialog->isVisible());
    // The list is polled, so the source may be saved a little after the dialog has closed.
    QTRY_COMPARE(run.startup->app()->sources().size(), 2);
    const Source& first = run.startup->app()->sources().at(0);
    const Source& added = run.startup->app()->sources().at(1);
    QCOMPARE(first.name, QString("Living room"));
    QCOMPARE(first.url, QString("http://127.0.0.1:9"));
    QCOMPARE(added.name, QString("Living room (2)"));
    QCOMPARE(added.url, QString("http://127.0.0.1:9"));
    QCOMPARE(added.user, QString("alice"));
    QCOMPARE(added.pass, QString("s3cret"));
    // The page is gone with the dialog.
    QVERIFY(!accepting(port));
}

void TestPairingDialog::cancelWhileOpeningClosesTheLatePage()
{
    auto gate = std::make_shared<AsyncSignal>();
    // Port 0 means that no late session exists yet. The values are shared pointers because the
    // test and the starter coroutine both use them.
    auto port = std::make_shared<quint16>(0);
    auto late = std::make_shared<QPointer<PairingSession>>();
    // This lambda is a coroutine and reads its captures after it resumes, so its closure has to
    // stay alive while it waits at the gate. Do not set another starter in between.
    PairingController::setStarter([gate, port, late]() -> QCoro::Task<std::unique_ptr<PairingSession>> {
        co_await qCoro(gate.get(), &AsyncSignal::fired);
        auto session = co_await onLoopback();
        *port = session->port();
        *late = session.get();
        co_return session;
    });
    PairingRun run;
    run.start();
    run.open();
    // No polling is needed: the starter cannot get past the gate before fire(), so the phase
    // cannot move on.
    QCOMPARE(run.pairing->property("phase").toString(), QString("starting"));
    QVERIFY(run.shows("pairingStarting"));
    QVERIFY(run.focusIn("pairingCancel"));
    test::screenshot(run.window, kTest, "tv-pairing-starting");

    QTest::keyClick(run.window, Qt::Key_Return);  // "Cancel"
    QTRY_VERIFY(!run.dialog->isVisible());
    QVERIFY(run.focusIn("setupPhone"));

    gate->fire();
    // The port has to be awaited first. The QPointer is null from the beginning, so the check for
    // a dropped session would otherwise pass before there was one.
    QTRY_VERIFY(*port != 0);
    // The late session reaches the controller, which drops it.
    QTRY_VERIFY(late->isNull());
    QVERIFY(!run.pairing->session());
    QVERIFY(!accepting(*port));
    QCOMPARE(run.pairing->property("phase").toString(), QString("idle"));
}

void TestPairingDialog::expiredPageOffersToStartAgain()
{
    // The first page lives for 400 ms, the next for the usual ten minutes.
    auto ports = std::make_shared<QList<quint16>>();
    PairingController::setStarter([ports]() -> QCoro::Task<std::unique_ptr<PairingSession>> {
        // The list doubles as a count of starts: it is empty on the first call, which gives 400
        // ms, and holds one port on the second, which gives ten minutes.
        auto session = co_await onLoopback(ports->isEmpty() ? 400ms : 10min);
        ports->append(session->port());
        co_return session;
    });
    PairingRun run;
    run.start();
    run.open();
    // "running" is not checked on the way, because 400 ms can be over before the test gets to
    // look.
    QTRY_COMPARE_WITH_TIMEOUT(run.pairing->property("phase").toString(), QString("expired"), 5000);
    QVERIFY(run.shows("pairingExpired"));
    QVERIFY(!run.shows("pairingRunning"));
    QTRY_VERIFY(run.focusIn("pairingRestart"));
    // Still one port: expiry alone does not open a new page, only the key press below does.
    QCOMPARE(ports->size(), 1);
    QVERIFY(!accepting(ports->at(0)));
    test::screenshot(run.window, kTest, "tv-pairing-expired");

    QTest::keyClick(run.window, Qt::Key_Return);  // "Start again"
    QTRY_COMPARE(run.pairing->property("phase").toString(), QString("running"));
    QVERIFY(run.focusIn("pairingCancel"));
    QCOMPARE(ports->size(), 2);
    QCOMPARE(run.pairing->session()->port(), ports->at(1));
    QCOMPARE(run.text("pairingUrl"), "http://127.0.0.1:" + QString::number(ports->at(1)));

    QTest::keyClick(run.window, Qt::Key_Escape);  // Back
    QTRY_VERIFY(!run.dialog->isVisible());
    // Back ends a running page just as Cancel does, long before its ten minutes are up.
    QVERIFY(!run.pairing->session());
    QVERIFY(!accepting(ports->at(1)));
}

void TestPairingDialog::lockedPageSaysSoAndOffersToStartAgain()
{
    PairingController::setStarter([] { return onLoopback(); });
    PairingRun run;
    run.start();
    run.open();
    QTRY_COMPARE(run.pairing->property("phase").toString(), QString("running"));
    PairingSession* first = run.pairing->session();
    QVERIFY(first);
    // PIN and port are copied because "Start again" replaces this session, while both are still
    // used afterwards.
    const QString pin = first->pin();
    const quint16 port = first->port();
    // PINs start at 1000: this one never matches.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(post(port, "pin=0000&type=m3u&url=10.0.0.9/tv.m3u"), 403);
    QCOMPARE(run.pairing->property("phase").toString(), QString("running"));
    // The fifth wrong PIN is itself still answered with 403 and locks the page; the request after
    // it is the first to get 429.
    QCOMPARE(post(port, "pin=0000&type=m3u&url=10.0.0.9/tv.m3u"), 403);

    // The TV no longer offers a PIN that opens nothing.
    QTRY_COMPARE(run.pairing->property("phase").toString(), QString("locked"));
    QVERIFY(run.shows("pairingLocked"));
    QVERIFY(!run.shows("pairingRunning"));
    QVERIFY(run.dialogTexts().contains(
        "Too many wrong PINs were sent, so this pairing is locked. Start again for a new code."));
    QVERIFY(!run.dialogTexts().contains(pin));
    QTRY_VERIFY(run.focusIn("pairingRestart"));
    test::screenshot(run.window, kTest, "tv-pairing-locked");
    // Even the right PIN is refused now.
    QCOMPARE(post(port, "pin=" + pin.toUtf8() + "&type=m3u&url=10.0.0.9/tv.m3u"), 429);

    QTest::keyClick(run.window, Qt::Key_Return);  // "Start again"
    QTRY_COMPARE(run.pairing->property("phase").toString(), QString("running"));
    QVERIFY(run.focusIn("pairingCancel"));
    QVERIFY(!accepting(port));
    const quint16 next = run.pairing->session()->port();
    QCOMPARE(run.text("pairingPin"), run.pairing->session()->pin());
    // A new page counts its wrong PINs afresh.
    QCOMPARE(post(next, "pin=0000&type=m3u&url=10.0.0.9/tv.m3u"), 403);
    QCOMPARE(run.pairing->property("phase").toString(), QString("running"));
}

// The two ways a starter can fail must look the same to the user: false returns a null session,
// true passes a host name where the other tests give an IP address.
void TestPairingDialog::failedStart_data()
{
    QTest::addColumn<bool>("throws");
    QTest::newRow("no home-network address") << false;
    QTest::newRow("the page cannot listen") << true;
}

void TestPairingDialog::failedStart()
{
    QFETCH(bool, throws);
    PairingController::setStarter([throws]() -> QCoro::Task<std::unique_ptr<PairingSession>> {
        if (throws)
            co_return co_await startPairingOn(QStringLiteral("pairing.example"));
        co_return std::unique_ptr<PairingSession>();
    });
    PairingRun run;
    run.start();
    run.open();
    QTRY_COMPARE(run.pairing->property("phase").toString(), QString("failed"));
    QVERIFY(run.shows("pairingFailed"));
    QVERIFY(run.focusIn("pairingCancel"));
    // Only one row takes the picture, as both would use the same name.
    if (!throws)
        test::screenshot(run.window, kTest, "tv-pairing-failed");
    QTest::keyClick(run.window, Qt::Key_Return);
    QTRY_VERIFY(!run.dialog->isVisible());
    QVERIFY(run.startup->app()->sources().isEmpty());
}

// The Q_OBJECT class is declared in this source file, so its moc output has to be included below,
// after the class.
QTEST_MAIN(TestPairingDialog)
#include "tst_pairing_dialog.moc"
