// "Check for updates" on the About page of the whole program, against a loopback https release feed with a
// certificate made at test time, walked with the remote's keys: the answers that are only a message, the
// update dialog's texts, its progress and cancel, a download handed to the installer, and a release without
// a file for this device. Also the plain text made of release notes. Screenshots go to
// screenshots/tst_update_dialog/ beside the binary.
#include "platform/app_paths.h"
#include "platform/clock.h"
#include "support/fake_clock.h"
#include "services/provider/download_time.h"
#include "services/update/self_update.h"
#include "services/update/update_check.h"
#include "shell_fixture.h"
#include "support/loopback_server.h"
#include "support/test_tls.h"
#include "ui/update/update_dialog_model.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>

using namespace velmora;
using namespace velmora::test;

namespace {

const QString kShots = QStringLiteral("tst_update_dialog");

// Builds a feed of one release. The digest and size are worked out from `body`, so they match a
// download only if "/big" serves those same bytes; the address is "/big" whatever the asset is
// called. The tag gets a leading "v", so 9.0.0 goes out as "v9.0.0" while the dialog shows it
// without the letter.
QByteArray feedFor(const QString& tag, const QString& assetName, const QByteArray& body, const QString& base)
{
    const QString digest = QString::fromLatin1(QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex());
    const QJsonObject asset{{"name", assetName},
                            {"browser_download_url", QString(base + QStringLiteral("/big"))},
                            {"size", double(body.size())},
                            {"digest", QString(QStringLiteral("sha256:") + digest)}};
    const QJsonObject release{
        {"tag_name", QString(u'v' + tag)},
        {"body", QStringLiteral("## Highlights\r\n\r\n**Faster** guide for `snake_case` and C# fans.\r\n\r\n\r\n\r\n"
                                "See [the notes](https://velmora.app/n).")},
        {"assets", QJsonArray{asset}}};
    return QJsonDocument(QJsonArray{release}).toJson();
}

// Files left in the update folders.
QStringList updateFiles()
{
    QStringList files;
    // Hidden files and subfolders are included, so a partial download cannot be missed because of
    // its name or depth.
    QDirIterator it(AppPaths::tempDir(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    return files;
}

}  // namespace

// The tests share one https server, whose handlers read the fields below at the moment of each
// request. A test chooses the next answer by setting the fields before it presses a key. Values
// stay from one test to the next, so each test sets those it depends on.
class TestUpdateDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void plainNotes_data();
    void plainNotes();
    void checkAnswersThatAreMessages();
    void dialogDownloadsCancelsAndInstalls();
    void releaseWithoutAFileForThisDevice();
    void stalledDownloadIsToldInPlainWords();
    void lastUpdateResultIsToldAtStart_data();
    void lastUpdateResultIsToldAtStart();

private:
    // Both helpers return false instead of failing the test, so callers wrap them in QVERIFY.
    bool openAbout(ShellRun& run);
    bool checkForUpdates(ShellRun& run);
    // Opens About and checks against a feed that offers 9.0.0 with `file` holding `body`: the dialog shows.
    bool offerUpdate(ShellRun& run, const QString& file, const QByteArray& body);

    // Empty when no certificate could be made; every test is then skipped.
    std::optional<TestTls> m_tls;
    std::unique_ptr<LoopbackServer> m_server;
    QByteArray m_feed;
    // HTTP status sent along with the feed.
    int m_feedStatus = 200;
    QByteArray m_body;
    // True: "/big" sends half of `m_body` and then goes quiet. False: it sends the whole body.
    bool m_stallHalfway = true;
};

void TestUpdateDialog::initTestCase()
{
    m_tls = TestTls::make();
    // A skip here, in the set-up for the whole class, skips all its tests and not just one.
    if (!m_tls)
        QSKIP("openssl is needed to make a test certificate");
    m_server = std::make_unique<LoopbackServer>();
    QVERIFY(m_server->isListening());
    m_server->useTls(m_tls->certificate, m_tls->key);
    m_server->route(QStringLiteral("/releases.json"),
                    [this](const LoopbackRequest&) { return LoopbackResponse::json(m_feed, m_feedStatus); });
    // 10485760 bytes are 10 x 1024 x 1024, which the dialog shows as "10.0 MB"; the half sent by a
    // stalled answer is 5242880 bytes, or "5.0".
    m_body = QByteArray(10485760, 'u');
    m_server->route(QStringLiteral("/big"), [this](const LoopbackRequest&) {
        if (!m_stallHalfway)
            return LoopbackResponse::text(m_body, 200, "application/octet-stream");
        // The header promises the full length but half the bytes follow, so the client knows the
        // total, can show real progress and keeps waiting for the rest.
        LoopbackResponse half = LoopbackResponse::stallAfterHead(200, "application/octet-stream");
        half.headers.append(std::make_pair(QByteArray("Content-Length"), QByteArray(QByteArray::number(m_body.size()))));
        half.body = m_body.left(m_body.size() / 2);
        return half;
    });
    // The address holds the port, so the server has to be listening already. The feed also carries
    // the trust for the test certificate, without which the https connection would be refused.
    ReleaseFeed::setForTests(ReleaseFeed{QUrl(m_server->base() + QStringLiteral("/releases.json")), m_tls->trust()});
}

// The replacement feed is global and points at this object's server, so it is taken back before
// the server goes.
void TestUpdateDialog::cleanupTestCase() { ReleaseFeed::setForTests(std::nullopt); }

void TestUpdateDialog::plainNotes_data()
{
    QTest::addColumn<QString>("notes");
    QTest::addColumn<QString>("plain");
    // Four line ends in a row shrink to one blank line, and CR LF becomes a plain LF. The link
    // keeps its words and loses its address.
    QTest::newRow("bold, link, blank lines in CR LF")
        << "A **bold** word.\r\n\r\n\r\n\r\nSee [the site](https://x.test/a)." << "A bold word.\n\nSee the site.";
    QTest::newRow("heading mark goes, list dashes stay") << "## News\n- one\n- two" << "News\n- one\n- two";
    // An underscore or hash inside or at the end of a word is text; only marks that wrap a word
    // are removed.
    QTest::newRow("marks inside words stay") << "Use snake_case in C# and `code` or _this_."
                                             << "Use snake_case in C# and code or this.";
    QTest::newRow("hash marks that are text stay") << "Fixes #12 in C#." << "Fixes #12 in C#.";
    QTest::newRow("only markup") << "** __ `` ##" << "";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("900 stay whole") << QString(900, u'x') << QString(900, u'x');
    // 899 letters, a space and one more letter make 901, one over the limit. The result is 899
    // letters and an ellipsis, 900 in all, with no space left before the ellipsis.
    QTest::newRow("901 are cut") << QString(899, u'x') + u' ' + u'y' << QString(899, u'x') + QChar(0x2026);
}

void TestUpdateDialog::plainNotes()
{
    QFETCH(QString, notes);
    QFETCH(QString, plain);
    // The namespace is spelled out because this test method has the same name and would hide the
    // function.
    QCOMPARE(velmora::plainNotes(notes), plain);
}

// Starts the program, opens the section and puts the focus on the update row. The page is waited
// for first, as the row cannot take the focus before it exists.
bool TestUpdateDialog::openAbout(ShellRun& run)
{
    if (!run.start({}, makeCatalog(2, 3, 1)) || !run.openSection(10))
        return false;
    return QTest::qWaitFor([&] { return run.item(QStringLiteral("AboutPage")) != nullptr; }, velmora::test::kOutcomeWaitMs)
           && run.toRow(QStringLiteral("row-checkUpdates"));
}

// Waits for the row to have the focus, which matters after a dialog has just closed and the focus
// is on its way back. True means that the key was sent, not that an answer came; callers wait for
// the toast or the dialog themselves.
bool TestUpdateDialog::checkForUpdates(ShellRun& run)
{
    QQuickWindow* w = run.window();
    if (!QTest::qWaitFor([&] { return focusedName(w, "row-") == QStringLiteral("row-checkUpdates"); }, velmora::test::kOutcomeWaitMs))
        return false;
    QTest::keyClick(w, Qt::Key_Return);
    return true;
}

bool TestUpdateDialog::offerUpdate(ShellRun& run, const QString& file, const QByteArray& body)
{
    if (!openAbout(run))
        return false;
    m_feedStatus = 200;
    // Set before the key press, since the handler sends whatever `m_feed` holds when the request
    // arrives.
    m_feed = feedFor(QStringLiteral("9.0.0"), file, body, m_server->base());
    if (!checkForUpdates(run))
        return false;
    QQuickItem* dialog = run.item(QStringLiteral("updateDialog"));
    return dialog && QTest::qWaitFor([dialog] { return dialog->isVisible(); }, velmora::test::kOutcomeWaitMs);
}

void TestUpdateDialog::checkAnswersThatAreMessages()
{
    // Declared before the run, so the program is destroyed first and its folders after it.
    ScopedAppRoot root;  // the update folders go here
    ShellRun run;
    QVERIFY(openAbout(run));
    const QString running = UpdateChecker::runningVersion();

    // The release has the version that is running, so there is nothing newer to offer and the
    // asset is not downloaded.
    m_feed = feedFor(running, QStringLiteral("v-linux-x64.tar.gz"), "x", m_server->base());
    m_feedStatus = 200;
    QVERIFY(checkForUpdates(run));
    QTRY_COMPARE(run.toastText(QStringLiteral("AboutPage")), QStringLiteral("You are up to date (") + running + u')');
    QVERIFY(!run.item(QStringLiteral("updateDialog"))->isVisible());

    // The same row is pressed again; this time the status alone decides the message, which repeats
    // the number.
    m_feedStatus = 503;
    QVERIFY(checkForUpdates(run));
    QTRY_COMPARE(run.toastText(QStringLiteral("AboutPage")), QStringLiteral("Could not check: The update server answered 503."));
}

void TestUpdateDialog::dialogDownloadsCancelsAndInstalls()
{
    if (!currentUpdateTarget())
        QSKIP("this platform is not updated from inside the program");
    ScopedAppRoot root;  // the update folders go here
    ShellRun run;
    m_stallHalfway = true;
    QVERIFY(offerUpdate(run, QStringLiteral("velmora-9.0.0-linux-x64.tar.gz"), m_body));
    QQuickWindow* w = run.window();
    QQuickItem* dialog = run.item(QStringLiteral("updateDialog"));
    auto* model = dialog->findChild<UpdateDialogModel*>(QStringLiteral("updateDialogModel"));
    QVERIFY(model);
    QList<std::pair<QString, QString>> installed;
    // Stands in for the real installer: it notes the file and checksum it was given and ends at
    // once, so nothing on the machine is replaced. It has to be set before "Update now" is
    // pressed.
    model->setInstaller([&](QString file, QString sha256, UpdateTarget) -> QCoro::Task<> {
        installed.append({file, sha256});
        co_return;
    });
    QCOMPARE(dialog->property("title").toString(), QStringLiteral("Version 9.0.0 is available"));
    QCOMPARE(run.item(QStringLiteral("updateReadyText"))->property("text").toString(),
             QStringLiteral("You have ") + UpdateChecker::runningVersion()
                 + QStringLiteral(". The update is downloaded and installed here, without opening a browser."));
    QVERIFY(run.item(QStringLiteral("updateNotes"))->isVisible());
    // The notes from `feedFor` after `plainNotes`: the heading, bold and code marks are gone,
    // "snake_case" and "C#" are whole, and the run of blank lines is one.
    QCOMPARE(run.item(QStringLiteral("updateNotesText"))->property("text").toString(),
             QStringLiteral("Highlights\n\nFaster guide for snake_case and C# fans.\n\nSee the notes."));
    QTRY_COMPARE(focusedName(w, "update"), QStringLiteral("updateNow"));
    screenshot(w, kShots, QStringLiteral("ready"));

    // Update now: half of ten megabytes arrives, then the line stays open.
    QTest::keyClick(w, Qt::Key_Return);
    QTRY_COMPARE(model->phase(), QStringLiteral("downloading"));
    QTRY_COMPARE_WITH_TIMEOUT(run.item(QStringLiteral("updateProgressText"))->property("text").toString(),
                              QStringLiteral("5.0 of 10.0 MB"), 20000);
    QQuickItem* track = run.item(QStringLiteral("updateProgressTrack"));
    QQuickItem* fill = run.item(QStringLiteral("updateProgressFill"));
    // 5 of 10 MB fills exactly half of the track. The moving bar checked next stays hidden because
    // the total is known.
    QCOMPARE(fill->width(), track->width() / 2);
    QVERIFY(!run.item(QStringLiteral("updateProgressMoving"))->isVisible());
    QTRY_COMPARE(focusedName(w, "update"), QStringLiteral("updateCancel"));
    screenshot(w, kShots, QStringLiteral("downloading"));

    // Cancel closes the dialog and leaves no partial file.
    QTest::keyClick(w, Qt::Key_Return);
    QTRY_VERIFY(!dialog->isVisible());
    // Waited for, as the partial file may go a little after the dialog closes.
    QTRY_COMPARE(updateFiles(), QStringList());
    QVERIFY(installed.isEmpty());

    // Opened again, it starts afresh and this time the whole file arrives and goes to the installer.
    m_stallHalfway = false;
    // `model` and `dialog` are the same objects as before, so the recording installer is still in
    // place and the phase has to be back at "ready".
    QVERIFY(checkForUpdates(run));
    QTRY_VERIFY(dialog->isVisible());
    QCOMPARE(model->phase(), QStringLiteral("ready"));
    QTRY_COMPARE(focusedName(w, "update"), QStringLiteral("updateNow"));
    QTest::keyClick(w, Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(model->phase(), QStringLiteral("installing"), 30000);
    QTRY_COMPARE(installed.size(), 1);
    // The file is named after the asset, not after the "/big" address it came from.
    QCOMPARE(QFileInfo(installed[0].first).fileName(), QStringLiteral("velmora-9.0.0-linux-x64.tar.gz"));
    QCOMPARE(QFileInfo(installed[0].first).size(), m_body.size());
    QVERIFY(run.item(QStringLiteral("updateInstalling"))->isVisible());
    QCOMPARE(model->installingText(), QStringLiteral("Installing. Velmora closes and opens again by itself."));
    screenshot(w, kShots, QStringLiteral("installing"));
    QTest::keyClick(w, Qt::Key_Escape);
    QTRY_VERIFY(!dialog->isVisible());
}

void TestUpdateDialog::releaseWithoutAFileForThisDevice()
{
    if (!currentUpdateTarget())
        QSKIP("this platform is not updated from inside the program");
    ScopedAppRoot root;  // the update folders go here
    ShellRun run;
    QVERIFY(openAbout(run));
    QQuickWindow* w = run.window();
    m_feedStatus = 200;
    // The version is newer, so the dialog still offers it; that no file fits this device is told
    // only after "Update now".
    m_feed = feedFor(QStringLiteral("9.0.0"), QStringLiteral("velmora-9.0.0-other.bin"), "x", m_server->base());
    QVERIFY(checkForUpdates(run));
    QQuickItem* dialog = run.item(QStringLiteral("updateDialog"));
    QTRY_VERIFY(dialog->isVisible());
    QTRY_COMPARE(focusedName(w, "update"), QStringLiteral("updateNow"));
    QTest::keyClick(w, Qt::Key_Return);
    const QString failed = QStringLiteral("The update did not install.\nThis release has no download for this device yet.");
    QTRY_COMPARE(run.item(QStringLiteral("updateFailedText"))->property("text").toString(), failed);
    QTRY_COMPARE(focusedName(w, "update"), QStringLiteral("updateFailedClose"));
    screenshot(w, kShots, QStringLiteral("failed"));
    // Try again fails the same way.
    QTest::keyClick(w, Qt::Key_Right);
    QCOMPARE(focusedName(w, "update"), QStringLiteral("updateTryAgain"));
    QTest::keyClick(w, Qt::Key_Return);
    QTRY_COMPARE(run.item(QStringLiteral("updateFailedText"))->property("text").toString(), failed);
    // The failure text is the same before and after the second try, so the focus leaving "Try
    // again" for "Close" is the sign that the second try has ended.
    QTRY_COMPARE(focusedName(w, "update"), QStringLiteral("updateFailedClose"));
    QTest::keyClick(w, Qt::Key_Return);
    QTRY_VERIFY(!dialog->isVisible());
    QCOMPARE(focusedName(w, "row-"), QStringLiteral("row-checkUpdates"));
}

void TestUpdateDialog::stalledDownloadIsToldInPlainWords()
{
    if (!currentUpdateTarget())
        QSKIP("this platform is not updated from inside the program");
    // The download's time limits read a clock the test moves.
    FakeClock clock;
    // Installed before the program starts, so the download runs on this clock from its first byte.
    installDownloadTime(&clock, &clock);
    // Runs on an early return too. Locals go in reverse order: the program first, then this guard,
    // and the clock last, so the global pointers never outlive it.
    const auto restore = qScopeGuard([] { installDownloadTime(nullptr, nullptr); });
    ScopedAppRoot root;  // the update folders go here
    ShellRun run;
    m_stallHalfway = true;
    QVERIFY(offerUpdate(run, QStringLiteral("velmora-9.0.0-linux-x64.tar.gz"), m_body));
    QQuickWindow* w = run.window();
    QQuickItem* dialog = run.item(QStringLiteral("updateDialog"));
    QTRY_COMPARE(focusedName(w, "update"), QStringLiteral("updateNow"));
    QTest::keyClick(w, Qt::Key_Return);
    // The clock may move only once the half has arrived; otherwise the time would pass before the
    // download had gone quiet.
    QTRY_COMPARE_WITH_TIMEOUT(run.item(QStringLiteral("updateProgressText"))->property("text").toString(),
                              QStringLiteral("5.0 of 10.0 MB"), 20000);

    // Half-way the line goes quiet for the whole idle limit: the dialog says so as the About page would.
    clock.advance(30'000);
    QTRY_COMPARE(run.item(QStringLiteral("updateFailedText"))->property("text").toString(),
                 QStringLiteral("The update did not install.\nThe server didn't answer. Check the address, port and "
                                "your connection."));
    QTRY_COMPARE(focusedName(w, "update"), QStringLiteral("updateFailedClose"));
    QTRY_COMPARE(updateFiles(), QStringList());
    screenshot(w, kShots, QStringLiteral("stalled"));
    QTest::keyClick(w, Qt::Key_Return);
    QTRY_VERIFY(!dialog->isVisible());
}

void TestUpdateDialog::lastUpdateResultIsToldAtStart_data()
{
    QTest::addColumn<QByteArray>("result");
    // An empty message means that the start has to stay silent, as after a successful update.
    QTest::addColumn<QString>("message");  // empty: none
    QTest::newRow("swap failed") << QByteArray("failed swap\n")
                                 << "The update did not install. The installed version was kept.";
    QTest::newRow("archive changed") << QByteArray("failed checksum\n")
                                     << "The update did not install. The download did not match its checksum, so it was not installed.";
    QTest::newRow("installed") << QByteArray("ok\n") << "";
}

void TestUpdateDialog::lastUpdateResultIsToldAtStart()
{
    QFETCH(QByteArray, result);
    QFETCH(QString, message);
    ScopedAppRoot root;
    // Written before the program starts, in the place where it looks for the result of the last
    // update.
    QFile file(updateResultFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(result);
    // Closing flushes the text to disk, so the program does not find an empty file.
    file.close();
    ShellRun run;
    QVERIFY(run.start({}, makeCatalog(2, 3, 1)));
    // Read once: the next start says nothing.
    QTRY_VERIFY(!QFile::exists(updateResultFile()));
    QQuickItem* messages = run.item(QStringLiteral("messages"));
    QVERIFY(messages);
    // The result file is already gone here, so it has been handled. Silence is checked once, while
    // a message is given time to appear.
    if (message.isEmpty())
        QVERIFY(!messages->property("shown").toBool());
    else
        QTRY_COMPARE(messages->property("text").toString(), message);
}

QTEST_MAIN(TestUpdateDialog)
#include "tst_update_dialog.moc"
