// The update check and the self-updater against a loopback https server with a certificate made at test
// time: the feed's answers, the download's refusals and failures (no request without a digest, a wrong
// checksum, a short answer, a cancel, a silent server), and a Linux release staged by the program and moved
// over a running dummy program by the real script, which restarts it.
#include "platform/app_paths.h"
#include "services/update/self_update.h"
#include "services/update/update_check.h"
#include "support/dummy_install.h"
#include "support/loopback_server.h"
#include "support/test_support.h"
#include "support/test_tls.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace velmora;
using namespace velmora::test;
using namespace std::chrono_literals;

namespace {

// The digest comes back as 64 lower-case hex digits. assetFor() and the checksum cases put it into
// UpdateAsset::sha256, and the refused-archive test puts it into InstallPlan::sha256.
QString sha256(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// Runs the task to its end and turns a thrown exception into its message. A task that succeeds
// gives an empty string, so a test that expects a message also fails when the download
// unexpectedly works.
QString failureOf(QCoro::Task<QString>&& task)
{
    try {
        test::await(std::move(task));
        return {};
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
}

// A file that cannot be opened reads as empty, just like an empty file. That lets the QTRY_COMPARE
// calls poll a marker that may not exist yet.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces whatever the file held before, and counts a short write as a failure. With executable
// set, the owner gets read, write and execute rights, which a script needs before it can be
// started.
bool writeFile(const QString& path, const QByteArray& bytes, bool executable = false)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return false;
    f.close();
    if (executable)
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return true;
}

}  // namespace

// The tests share one certificate and one server, both made in initTestCase(). Answers stay
// registered by path, so each case serves its own path, and the request log grows across cases, so
// a test that counts requests clears it first.
class TestSelfUpdate : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this slot before the others. The _data slots each fill the table for the test
    // of the same name, which then runs once per row.
    void initTestCase();
    void feedAnswers_data();
    void feedAnswers();
    void downloadFailures_data();
    void downloadFailures();
    void downloadSucceeds_data();
    void downloadSucceeds();
    void cancelStopsAtOnce();
    void oneUpdateFolderForEveryAttempt();
    void silentServerTimesOut();
    void linuxReleaseReplacesTheProgramAfterItEnds();
    void archiveChangedAfterTheCheckIsNeverRead();
    void refusedArchiveStartsNothing();

private:
    QString base() const { return m_server->base(); }
    UpdateAsset assetFor(const QString& path, const QByteArray& body, qint64 size) const;
    // Carries the trust for the test certificate, without which the loopback server's TLS would
    // not be accepted. Tests about waiting overwrite idleLimit in their own copy.
    DownloadOptions options() const { return DownloadOptions{30s, m_tls->trust()}; }

    // Empty until initTestCase() has filled it. options() and feedAnswers() dereference it without
    // a check, so they rely on that slot having succeeded.
    std::optional<TestTls> m_tls;
    std::unique_ptr<LoopbackServer> m_server;
};

void TestSelfUpdate::initTestCase()
{
    m_tls = TestTls::make();
    // A skip inside initTestCase() skips the whole class, so no test runs with m_tls empty or
    // m_server null.
    if (!m_tls)
        QSKIP("openssl is needed to make a test certificate");
    m_server = std::make_unique<LoopbackServer>();
    QVERIFY(m_server->isListening());
    m_server->useTls(m_tls->certificate, m_tls->key);
}

// The digest is taken from body while the size comes from the caller, so a test can list a size
// that differs from the real one, such as 0 for "not listed". The fixed name is also the file name
// expected in the download folder.
UpdateAsset TestSelfUpdate::assetFor(const QString& path, const QByteArray& body, qint64 size) const
{
    UpdateAsset a;
    a.name = QStringLiteral("velmora-2.0-linux-x64.tar.gz");
    a.url = base() + path;
    a.size = size;
    a.sha256 = sha256(body);
    return a;
}

void TestSelfUpdate::feedAnswers_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("expected");  // the version, or the failure
    // Two releases are listed and only the first carries notes. The test expects version 0.4.0
    // with the notes "New", so picking the second entry would fail on both.
    QTest::newRow("newer release") << 200 << QByteArray(R"([{"tag_name":"v0.4.0","body":"New"},{"tag_name":"v0.3.9"}])")
                                   << "0.4.0";
    QTest::newRow("not published") << 404 << QByteArray() << "No releases have been published yet.";
    QTest::newRow("server error") << 503 << QByteArray() << "The update server answered 503.";
}

// The expected column has two meanings: if the check returns, it is compared with the version, and
// if it throws, with the message. A 404 that wrongly returned normally would therefore fail,
// because no version equals the error text.
void TestSelfUpdate::feedAnswers()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, expected);
    m_server->serve(QStringLiteral("/releases.json"), LoopbackResponse::json(body, status));
    const ReleaseFeed feed{QUrl(base() + QStringLiteral("/releases.json")), m_tls->trust()};
    try {
        const UpdateInfo info = test::await(checkForUpdate(QStringLiteral("0.3.0"), feed));
        QCOMPARE(info.version, expected);
        QVERIFY(info.isNewer);
        QCOMPARE(info.notes, QStringLiteral("New"));
    } catch (const std::exception& e) {
        QCOMPARE(QString::fromUtf8(e.what()), expected);
    }
    // The last logged request belongs to the check above, since nothing else has been fetched in
    // between.
    QCOMPARE(m_server->requests().last().header("Accept"), QByteArray("application/json"));

    // A feed that is not https is never read.
    m_server->clearRequests();
    // Only the scheme differs from the feed that was just used, so the refusal can be put down to
    // the missing https and not to another host or path.
    QUrl plain(feed.url);
    plain.setScheme(QStringLiteral("http"));
    try {
        test::await(checkForUpdate(QStringLiteral("0.3.0"), ReleaseFeed{plain, std::nullopt}));
        QFAIL("an http feed was read");
    } catch (const std::exception&) {
    }
    QVERIFY(m_server->requests().isEmpty());
}

// The kind selects the fault and also names the path. The message is read in one of three ways: as
// a pattern if it starts with "^", as alternatives if it holds "|", and otherwise as the exact
// text. The last column says whether the server should have seen a request.
void TestSelfUpdate::downloadFailures_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("requested");
    QTest::newRow("no digest") << "noDigest" << "This download has no checksum to verify it by, so it was not installed."
                               << false;
    QTest::newRow("name with a folder") << "badName"
                                        << "This download has a file name that cannot be used safely, so it was not installed."
                                        << false;
    QTest::newRow("plain http") << "http" << "This download is not offered over a secure connection, so it was not installed."
                                << false;
    QTest::newRow("wrong checksum") << "checksum" << "The download did not match its checksum, so it was not installed."
                                    << true;
    // Whether the close is seen with the head or after some of the body depends on how the bytes arrive.
    QTest::newRow("connection closed early")
        << "short"
        << "Connection closed before the whole answer was received|The download was cut short (400 of 1000 bytes). Try again."
        << true;
    QTest::newRow("fewer bytes than listed") << "fewer"
                                             << "The download was cut short (400 of 1000 bytes). Try again." << true;
    // How much of the excess is counted depends on the pieces it arrives in.
    QTest::newRow("more bytes than listed") << "more"
                                            << "^The download was cut short \\((1[0-9]{3}) of 1000 bytes\\)\\. Try again\\.$"
                                            << true;
    QTest::newRow("status") << "status" << "The download failed (404)." << true;
}

void TestSelfUpdate::downloadFailures()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);
    QFETCH(bool, requested);
    const QByteArray body(1000, 'r');
    // Starts from an asset that matches the body in size and digest. Each kind then spoils one
    // thing, so the failure can be traced to that one cause.
    UpdateAsset asset = assetFor(QStringLiteral("/dl/") + kind, body, body.size());
    if (kind == u"noDigest")
        asset.sha256.reset();
    if (kind == u"badName")
        asset.name = QStringLiteral("../velmora-linux-x64.tar.gz");
    if (kind == u"http")
        asset.url.replace(QStringLiteral("https:"), QStringLiteral("http:"));
    // The size still matches the 1000 bytes served, so the length check passes and only the digest
    // comparison can fail.
    if (kind == u"checksum")
        asset.sha256 = sha256("other bytes");
    LoopbackResponse answer = LoopbackResponse::text(body, 200, "application/octet-stream");
    // Here the HTTP answer itself is incomplete: its header announces 1000 bytes and 400 follow.
    // In the "fewer" case below, the mismatch is with the size listed in the asset.
    if (kind == u"short")  // promises 1000 bytes, sends 400 and closes
        answer = LoopbackResponse::raw("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n" + body.left(400));
    if (kind == u"fewer")
        answer = LoopbackResponse::text(body.left(400), 200, "application/octet-stream");
    // Serves 1200 bytes for a listed size of 1000. The count in the message may be anything above
    // 1000, depending on when the excess is noticed.
    if (kind == u"more")
        answer = LoopbackResponse::text(body + QByteArray(200, 'x'), 200, "application/octet-stream");
    if (kind == u"status")
        answer = LoopbackResponse::text("no", 404);
    m_server->serve(QStringLiteral("/dl/") + kind, answer);
    // Drops the requests of earlier rows, so that an empty log below means this download never
    // reached the server.
    m_server->clearRequests();

    QTemporaryDir dir;
    const QString failure = failureOf(downloadUpdate(asset, nullptr, dir.path(), {}, options()));
    // The pattern admits 1000 to 1999, and the captured number must also exceed 1000: "1200 of
    // 1000" passes, while "1000 of 1000" does not.
    if (message.startsWith(u'^')) {
        const QRegularExpressionMatch m = QRegularExpression(message).match(failure);
        QVERIFY2(m.hasMatch() && m.captured(1).toInt() > 1000, qPrintable(failure));
    } else {
        QVERIFY2(message.split(u'|').contains(failure), qPrintable(failure));
    }
    // The missing digest, the bad name and the http address must be refused before anything is
    // sent. The other kinds can only be noticed from the server's answer, so they must show a
    // request.
    QCOMPARE(!m_server->requests().isEmpty(), requested);
    // Nothing is left behind: no file, no partial file.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// A listed size of 0 stands for a release that gives no size. With no Content-Length either, the
// total reported to the progress callback stays 0.
void TestSelfUpdate::downloadSucceeds_data()
{
    QTest::addColumn<bool>("sendLength");
    QTest::addColumn<qint64>("listed");
    QTest::addColumn<qint64>("total");  // the total the progress reports
    QTest::newRow("length sent") << true << qint64(70000) << qint64(70000);
    QTest::newRow("no length: the listed size") << false << qint64(70000) << qint64(70000);
    QTest::newRow("no length, none listed: no total, no size check") << false << qint64(0) << qint64(0);
}

void TestSelfUpdate::downloadSucceeds()
{
    QFETCH(bool, sendLength);
    QFETCH(qint64, listed);
    QFETCH(qint64, total);
    QByteArray body;
    // Counting numbers make the content differ along its length, so a lost, repeated or swapped
    // piece would show in the comparison. The loop can overshoot by a few bytes, hence the cut to
    // exactly 70000.
    for (int i = 0; body.size() < 70000; ++i)
        body += QByteArray::number(i) + ' ';
    body.truncate(70000);
    // Gives each row its own path, for example /ok/1/70000 and /ok/0/0, so that no row gets the
    // answer of another.
    const QString path = QStringLiteral("/ok/%1/%2").arg(sendLength).arg(listed);
    // Without a Content-Length, the closing of the connection is what marks the end of the body,
    // so the raw answer announces the close.
    m_server->serve(path, sendLength ? LoopbackResponse::text(body, 200, "application/octet-stream")
                                     : LoopbackResponse::raw("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + body));
    const UpdateAsset asset = assetFor(path, body, listed);
    QTemporaryDir dir;
    // An earlier download of the same name is replaced.
    QVERIFY(writeFile(dir.filePath(asset.name), "stale"));
    QList<std::pair<qint64, qint64>> progress;
    const QString file = test::await(downloadUpdate(asset, nullptr, dir.path(),
                                                    [&](qint64 r, qint64 t) { progress.append({r, t}); }, options()));
    QCOMPARE(file, dir.filePath(asset.name));
    QCOMPARE(readFile(file), body);
    // The finished file must be the only one left, so a partial file beside it would fail here.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{asset.name});
    QVERIFY(!progress.isEmpty());
    // The last report must cover the complete body. In the third row this is the pair 70000 and 0:
    // all bytes received, total unknown.
    QCOMPARE(progress.last(), std::make_pair(qint64(70000), total));
    QCOMPARE(m_server->requests().last().header("Accept"), QByteArray("application/octet-stream"));
}

// Cancels from within the running download, once all the bytes the server will send have arrived.
// The download must then end with "Cancelled" and remove its partial file.
void TestSelfUpdate::cancelStopsAtOnce()
{
    // The server sends a first part and then holds the line open: only the cancel can end the download.
    const QByteArray body(1000, 'c');
    LoopbackResponse stalled = LoopbackResponse::stallAfterHead(200, "application/octet-stream");
    stalled.headers.append(std::make_pair(QByteArray("Content-Length"), QByteArray("1000")));
    stalled.body = body.left(300);
    m_server->serve(QStringLiteral("/slow"), stalled);
    const UpdateAsset asset = assetFor(QStringLiteral("/slow"), body, body.size());
    QTemporaryDir dir;
    UpdateCancel cancel;
    bool partSeen = false;
    DownloadOptions opts = options();
    opts.idleLimit = 10min;  // a cancel that waited for the idle limit would hang the test, not pass it
    const QString failure = failureOf(downloadUpdate(asset, &cancel, dir.path(),
                                                     [&](qint64 received, qint64) {
                                                         // Set again on each report, so it holds what the
                                                         // last one saw. It proves that the partial file
                                                         // existed, without which the empty folder checked at
                                                         // the end would show nothing about cleaning up.
                                                         partSeen = QFile::exists(dir.filePath(asset.name + ".part"));
                                                         // The head promises 1000 bytes but 300 are sent, so
                                                         // the count stops at 300. The zero timer puts the
                                                         // cancel off until the event loop runs again, so it
                                                         // does not happen inside the progress callback.
                                                         if (received == 300)
                                                             QTimer::singleShot(0, &cancel, &UpdateCancel::cancel);
                                                     },
                                                     opts));
    QCOMPARE(failure, QStringLiteral("Cancelled"));
    QVERIFY(partSeen);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    QVERIFY(cancel.cancelled());
}

// Each attempt must get the same folder, emptied of what went before. The first attempt meets a
// folder with another name and an archive inside, and the second and third meet the files their
// predecessor left.
void TestSelfUpdate::oneUpdateFolderForEveryAttempt()
{
    ScopedAppRoot appRoot;
    const QString temp = AppPaths::tempDir();
    // A per-attempt folder an earlier version left behind, with its archive.
    QVERIFY(QDir().mkpath(temp + "/velmora-update-Ab12Cd"));
    QVERIFY(writeFile(temp + "/velmora-update-Ab12Cd/velmora-1.9-linux-x64.tar.gz", QByteArray(4096, 'o')));
    // Lists files at any depth below the temp folder, hidden ones included, by relative path. An
    // archive left in a subfolder is found too, and a failed comparison shows where it lies.
    const auto files = [&temp] {
        QStringList out;
        QDirIterator it(temp, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            out << QDir(temp).relativeFilePath(it.next());
        return out;
    };
    QString first;
    for (int attempt = 1; attempt <= 3; ++attempt) {
        const QString folder = makeUpdateFolder();
        if (attempt == 1)
            first = folder;
        QCOMPARE(folder, first);
        // None of these rights may be set, so others on the machine can neither list the folder
        // nor put files in it.
        QCOMPARE(QFile::permissions(folder) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther), QFile::Permissions());
        // Exactly one folder may exist here, so the older per-attempt folder must be gone by the
        // time makeUpdateFolder() returns from the first attempt.
        QCOMPARE(QDir(temp).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{QFileInfo(folder).fileName()});
        // Checked before this attempt writes its own files: from the second round on, the archive
        // and the part written in the round before must have been removed.
        QCOMPARE(files(), QStringList());
        // The attempt downloads an archive (and leaves a part of a second one), then fails.
        QVERIFY(writeFile(folder + "/velmora-2.0-linux-x64.tar.gz", QByteArray(4096, 'n')));
        QVERIFY(writeFile(folder + "/velmora-2.0-linux-x64.tar.gz.part", QByteArray(512, 'p')));
    }
    // Clears what the third attempt left, as no further makeUpdateFolder() call follows to do it.
    // The check after it looks at files only, not at whether the folder itself remains.
    discardUpdateFolder(first);
    QCOMPARE(files(), QStringList());
}

// The server sends 10 of the promised 1000 bytes and then nothing, without closing. Only the idle
// limit, shortened to 300 ms, can end this download, and its partial file must go as well.
void TestSelfUpdate::silentServerTimesOut()
{
    LoopbackResponse stalled = LoopbackResponse::stallAfterHead(200, "application/octet-stream");
    stalled.headers.append(std::make_pair(QByteArray("Content-Length"), QByteArray("1000")));
    stalled.body = QByteArray(10, 's');
    m_server->serve(QStringLiteral("/silent"), stalled);
    const UpdateAsset asset = assetFor(QStringLiteral("/silent"), QByteArray(1000, 's'), 1000);
    QTemporaryDir dir;
    DownloadOptions opts = options();
    opts.idleLimit = 300ms;
    const QString failure = failureOf(downloadUpdate(asset, nullptr, dir.path(), {}, opts));
    QVERIFY2(failure.contains(QStringLiteral("Timeout")), qPrintable(failure));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// Follows one update in order: the release is staged while the old program runs, nothing installed
// changes until that program ends, and then the script moves the files in and starts the new one.
void TestSelfUpdate::linuxReleaseReplacesTheProgramAfterItEnds()
{
    ScopedAppRoot appRoot;
    DummyInstall install;
    QVERIFY(install.setUp());
    // The old program writes this marker, so waiting for it makes sure that the program is really
    // running before the update starts.
    QTRY_COMPARE(readFile(install.marker), QByteArray("old\n"));
    const QString folder = QFileInfo(install.archive).absolutePath();
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                      | QFile::WriteOther | QFile::ExeOther;
    QCOMPARE(QFile::permissions(folder) & others, QFile::Permissions());
    QVERIFY(QFile::permissions(folder).testFlags(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QVERIFY(folder.startsWith(appRoot.path()));

    // Returns while the old program is still running. The staged files are checked right after it
    // without waiting, so unpacking must be complete by the time it returns.
    const QString script = startInstall(install.plan(), UpdateTarget::linux);
    QCOMPARE(script, folder + QStringLiteral("/apply-update.sh"));
    QCOMPARE(readFile(script), linuxUpdateScript().toUtf8());
    // The release is unpacked by the program, into a private folder beside the download.
    const QString staged = stagingFolder(install.archive);
    QCOMPARE(QFileInfo(staged).absolutePath(), folder);
    QCOMPARE(QFile::permissions(staged) & others, QFile::Permissions());
    QVERIFY(readFile(staged + QStringLiteral("/velmora")).contains("echo new"));
    // While the old program runs, its files stay.
    QCOMPARE(install.old.state(), QProcess::Running);
    QVERIFY(readFile(install.prog).contains("echo old"));
    QVERIFY(!QFile::exists(install.plan().resultFile));

    // The script acts only once the old program has ended, so the checks on unchanged files have
    // to stand before this line.
    QVERIFY(install.endOld());
    QTRY_COMPARE(install.old.state(), QProcess::NotRunning);
    // The script moves the staged files in and starts the new program, which marks itself.
    QTRY_COMPARE_WITH_TIMEOUT(readFile(install.marker), QByteArray("new\n"), 30000);
    // Reading the result also removes its file, as the next check confirms, so it can be taken
    // only once.
    QCOMPARE(takeUpdateResult(install.plan().resultFile), QStringLiteral("ok"));
    QVERIFY(!QFile::exists(install.plan().resultFile));
    QCOMPARE(readFile(install.dir + QStringLiteral("/lib/data.txt")), QByteArray("v2"));
    // The link must arrive as a link and resolve to data.txt inside the installation, not to the
    // staging folder, which is gone by the end.
    QCOMPARE(QFileInfo(install.dir + QStringLiteral("/lib/current.txt")).symLinkTarget(),
             QFileInfo(install.dir + QStringLiteral("/lib/data.txt")).absoluteFilePath());
    QCOMPARE(readFile(install.dir + QStringLiteral("/settings.local")), QByteArray("kept"));
    QVERIFY(QFileInfo(install.prog).isExecutable());
    // The exact list shows that the update leaves no script, backup or staging folder in the
    // installation, and that settings.local survives.
    QCOMPARE(QDir(install.dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             (QStringList{"lib", "settings.local", "velmora"}));
    QVERIFY(!QFileInfo::exists(staged));
}

// Replaces the archive after startInstall() has returned. The installation must still come from
// the files staged earlier, so a later step that opened the archive again would be caught.
void TestSelfUpdate::archiveChangedAfterTheCheckIsNeverRead()
{
    ScopedAppRoot appRoot;
    DummyInstall install;
    QVERIFY(install.setUp());
    QTRY_COMPARE(readFile(install.marker), QByteArray("old\n"));
    startInstall(install.plan(), UpdateTarget::linux);
    // Swapped for another release after the check: what was checked is what gets installed.
    const QString other = install.root.filePath(QStringLiteral("other"));
    QVERIFY(QDir().mkpath(other));
    // If this program were installed and started, it would write "swapped" to the marker in the
    // folder above its own, and the wait for "new" below would run out.
    QVERIFY(writeFile(other + QStringLiteral("/velmora"), "#!/bin/sh\necho swapped > \"$(dirname \"$0\")/../marker\"\n", true));
    QVERIFY(DummyInstall::pack(other, install.archive));
    QVERIFY(install.endOld());
    QTRY_COMPARE(install.old.state(), QProcess::NotRunning);
    QTRY_COMPARE_WITH_TIMEOUT(readFile(install.marker), QByteArray("new\n"), 30000);
    QCOMPARE(takeUpdateResult(install.plan().resultFile), QStringLiteral("ok"));
    QCOMPARE(readFile(install.dir + QStringLiteral("/lib/data.txt")), QByteArray("v2"));
}

// An unacceptable release must stop startInstall() with an error that names the entry, leave
// nothing but the archive in the update folder, and leave the old program running.
void TestSelfUpdate::refusedArchiveStartsNothing()
{
    ScopedAppRoot appRoot;
    DummyInstall install;
    QVERIFY(install.setUp());
    // A release with a link that leaves the installation: refused, and nothing is left to install.
    const QString release = install.root.filePath(QStringLiteral("hostile"));
    QVERIFY(QDir().mkpath(release));
    QVERIFY(writeFile(release + QStringLiteral("/velmora"), "#!/bin/sh\n", true));
    QVERIFY(QFile::link(QStringLiteral("../../.."), release + QStringLiteral("/up")));
    QVERIFY(DummyInstall::pack(release, install.archive));
    InstallPlan plan = install.plan();
    // The digest is taken from the repacked archive, so the checksum matches and the refusal must
    // come from the link itself.
    plan.sha256 = sha256(readFile(install.archive));
    try {
        startInstall(plan, UpdateTarget::linux);
        QFAIL("a release with a link out was installed");
    } catch (const Error& e) {
        QVERIFY2(e.message().contains(QStringLiteral("cannot be installed safely (up)")), qPrintable(e.message()));
    }
    const QString folder = QFileInfo(install.archive).absolutePath();
    // Neither the script nor a staging folder may be left, only the archive itself.
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QFileInfo(install.archive).fileName()});
    QCOMPARE(install.old.state(), QProcess::Running);
    // No update script ends or replaces the old program here, so the test stops it and waits, to
    // leave no process behind.
    QVERIFY(install.endOld());
    QTRY_COMPARE(install.old.state(), QProcess::NotRunning);
}

// Supplies a main() with a core application but no GUI, which gives the awaited tasks, the timers
// and the loopback server an event loop without needing a display.
QTEST_GUILESS_MAIN(TestSelfUpdate)
#include "tst_self_update.moc"
