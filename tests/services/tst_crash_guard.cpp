#include "platform/clock.h"
#include "support/fake_clock.h"
#include "services/diagnostics/crash_guard.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

using namespace velmora;

namespace {

QString readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("<missing>");
}

void writeFile(const QString& path, const QString& text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
}

// A local wall-clock time with a one-digit hour and milliseconds below 100, to see the zero padding.
qint64 morningMs()
{
    return QDateTime(QDate(2024, 3, 5), QTime(7, 4, 9, 7)).toMSecsSinceEpoch();
}

const QString kT = QStringLiteral("[07:04:09.007] ");

}  // namespace

class TestCrashGuard : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void reportReadsLastStep_data();
    void reportReadsLastStep();
    void reportTail_data();
    void reportTail();
    void leftOverJournalAtStart_data();
    void leftOverJournalAtStart();
    void initReadsTheSupportFolder();
    void playbackEndedAndDied();
    void logCapHoldsLogLinesNotSteps();
    void logOutsidePlaybackIsNoCrash();
    void unusableFolderSwitchesJournalOff_data();
    void unusableFolderSwitchesJournalOff();
    void passwordsInLinksAreRedacted();
};

void TestCrashGuard::reportReadsLastStep_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("lastStep");
    QTest::addColumn<bool>("duringStartup");
    const QString start = kT + "step begin live tv.example.org auto gpu\n" + kT + "step props\n" + kT + "step open\n";
    QTest::newRow("begin only") << kT + "step begin film cdn.example hw gpu" << "begin" << true;
    QTest::newRow("after opened") << start + kT + "step opened\n" + kT + "log buffering\n" << "opened" << true;
    QTest::newRow("after playing") << start + kT + "step opened\n" + kT + "step playing\n" + kT + "log eof\n"
                                   << "playing" << false;
    QTest::newRow("after background") << start + kT + "step background\n" << "background" << false;
    QTest::newRow("no step line") << kT + "log something\n" + kT + "log more\n" << "unknown" << false;
    QTest::newRow("log mentioning a step") << kT + "step open\n" + kT + "log ] step playing" << "open" << true;
    QTest::newRow("bracket inside the time") << "[07:04]x] step playing\n" << "unknown" << false;
    QTest::newRow("step without name") << kT + "step open\n" + kT + "step \n" << "open" << true;
    QTest::newRow("name ends at white space") << kT + "step closing\tlate\r\n" << "closing" << false;
    QTest::newRow("no time bracket") << "step playing\n" << "unknown" << false;
}

void TestCrashGuard::reportReadsLastStep()
{
    QFETCH(QString, text);
    QFETCH(QString, lastStep);
    QFETCH(bool, duringStartup);
    const CrashReport report(text);
    QCOMPARE(report.lastStep(), lastStep);
    QCOMPARE(report.duringStartup(), duringStartup);
}

void TestCrashGuard::reportTail_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<QString>("trailing");
    QTest::addColumn<int>("first");
    QTest::newRow("20 lines") << 20 << "\n" << 7;
    QTest::newRow("14 lines") << 14 << "" << 1;
    QTest::newRow("3 lines, blank end") << 3 << "\n\n  \t\n" << 1;
}

void TestCrashGuard::reportTail()
{
    QFETCH(int, lines);
    QFETCH(QString, trailing);
    QFETCH(int, first);
    QStringList all;
    for (int i = 1; i <= lines; ++i)
        all << QString("line %1").arg(i);
    const QString tail = CrashReport(all.join('\n') + trailing).tail();
    QCOMPARE(tail, all.mid(first - 1).join('\n'));
}

void TestCrashGuard::leftOverJournalAtStart_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("reported");
    QTest::addColumn<QString>("lastStep");
    QTest::addColumn<bool>("duringStartup");
    const QString opened = kT + "step begin live tv.example.org auto gpu\n" + kT + "step props\n" + kT + "step open\n" +
                           kT + "step opened\n";
    QTest::newRow("died after opened") << opened + kT + "log demuxer: stalled\n" << true << "opened" << true;
    QTest::newRow("died after playing") << opened + kT + "step playing\n" << true << "playing" << false;
    QTest::newRow("no step line") << kT + "log decoder error\n" << true << "unknown" << false;
    QTest::newRow("blank lines only") << "\n  \n\t\n" << false << "" << false;
}

void TestCrashGuard::leftOverJournalAtStart()
{
    QFETCH(QString, text);
    QFETCH(bool, reported);
    QFETCH(QString, lastStep);
    QFETCH(bool, duringStartup);
    QTemporaryDir dir;
    writeFile(dir.filePath("playback.session"), text);
    writeFile(dir.filePath("last_playback.log"), "an older playback\n");

    CrashGuard::initIn(dir.path());

    QVERIFY(!QFile::exists(dir.filePath("playback.session")));
    QCOMPARE(readFile(dir.filePath("last_playback.log")), text);  // replaced, also by a blank journal
    QVERIFY(CrashGuard::lastLog().startsWith(text));
    const std::optional<CrashReport> report = CrashGuard::takePendingReport();
    QCOMPARE(report.has_value(), reported);
    if (report) {
        QCOMPARE(report->text(), text);
        QCOMPARE(report->lastStep(), lastStep);
        QCOMPARE(report->duringStartup(), duringStartup);
    }
    QVERIFY(!CrashGuard::takePendingReport());  // read once
}

void TestCrashGuard::initReadsTheSupportFolder()
{
    test::ScopedAppRoot root;
    const QString support = AppPaths::supportDir();
    writeFile(support + "/playback.session", kT + "step begin live tv.example.org auto gpu\n" + kT + "step playing\n");
    test::await(CrashGuard::init());
    const std::optional<CrashReport> report = CrashGuard::takePendingReport();
    QVERIFY(report);
    QCOMPARE(report->lastStep(), QString("playing"));
    QVERIFY(QFile::exists(support + "/last_playback.log"));
    QVERIFY(!QFile::exists(support + "/playback.session"));
}

void TestCrashGuard::playbackEndedAndDied()
{
    FakeClockScope clock(morningMs());
    QTemporaryDir dir;
    const QString journal = dir.filePath("playback.session");
    const QString last = dir.filePath("last_playback.log");
    CrashGuard::initIn(dir.path());
    QVERIFY(!CrashGuard::takePendingReport());

    CrashGuard::begin("film cdn.example.org auto gpu");
    CrashGuard::mark("props");
    clock->advance(1000);
    CrashGuard::log(QString::fromUtf8("audio: «Ñ» track"));
    const QString text = kT + "step begin film cdn.example.org auto gpu\n" + kT + "step props\n" +
                         "[07:04:10.007] log " + QString::fromUtf8("audio: «Ñ» track") + "\n";
    // Written through to disk at once, and shown while the playback runs.
    QCOMPARE(readFile(journal), text);
    QCOMPARE(CrashGuard::lastLog(), text);

    CrashGuard::end();
    QVERIFY(!QFile::exists(journal));
    QCOMPARE(readFile(last), text);
    QCOMPARE(CrashGuard::lastLog(), text);
    CrashGuard::initIn(dir.path());  // the next start after a clean end
    QVERIFY(!CrashGuard::takePendingReport());
    QCOMPARE(readFile(last), text);

    // A playback that never ends (the program dies): the next start reports it.
    CrashGuard::begin("live tv.example.org hw gpu");
    CrashGuard::mark("open");
    CrashGuard::initIn(dir.path());
    const std::optional<CrashReport> report = CrashGuard::takePendingReport();
    QVERIFY(report);
    QCOMPARE(report->lastStep(), QString("open"));
    QVERIFY(report->duringStartup());
    QCOMPARE(report->tail(), "[07:04:10.007] step begin live tv.example.org hw gpu\n[07:04:10.007] step open");
    QCOMPARE(readFile(last), report->text());
}

void TestCrashGuard::logCapHoldsLogLinesNotSteps()
{
    FakeClockScope clock(morningMs());
    QTemporaryDir dir;
    const QString journal = dir.filePath("playback.session");
    CrashGuard::initIn(dir.path());
    CrashGuard::begin("x");  // 28 characters
    const QString chunk(1000, 'a');  // 1020 characters a line
    for (int i = 0; i < 60; ++i)
        CrashGuard::log(chunk);
    CrashGuard::mark("playing");
    CrashGuard::log("after the cap");

    // Lines go in while at most 49,152 characters were written: 28 + 48 * 1020 = 48,988 lets the 49th
    // in whole (ending at 50,008), and holds back every later one.
    const QString text = readFile(journal);
    const QStringList lines = text.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 1 + 49 + 1);
    QCOMPARE(text.size(), 28 + 49 * 1020 + kT.size() + 13);
    QCOMPARE(lines.at(49), kT + "log " + chunk);
    QCOMPARE(lines.last(), kT + "step playing");

    // A new playback overwrites the journal and counts from zero.
    CrashGuard::begin("y");
    CrashGuard::log("fresh");
    QCOMPARE(readFile(journal), kT + "step begin y\n" + kT + "log fresh\n");
    CrashGuard::end();
}

void TestCrashGuard::logOutsidePlaybackIsNoCrash()
{
    QTemporaryDir dir;
    CrashGuard::initIn(dir.path());
    CrashGuard::log("settings failed to load");

    // Kept for the About page, never in a journal that the next start would read as a dead playback.
    QVERIFY(!QFile::exists(dir.filePath("playback.session")));
    QVERIFY(CrashGuard::lastLog().contains("log settings failed to load\n"));
    CrashGuard::initIn(dir.path());
    QVERIFY(!CrashGuard::takePendingReport());

    // A playback starts a fresh record; lines logged after it ends follow its journal.
    CrashGuard::begin("live tv.example.org auto gpu");
    QVERIFY(!CrashGuard::lastLog().contains("settings failed"));
    CrashGuard::end();
    CrashGuard::log("watch page closed");
    const QString journal = readFile(dir.filePath("last_playback.log"));
    QVERIFY(journal.contains("step begin live"));
    QVERIFY(CrashGuard::lastLog().startsWith(journal));
    QVERIFY(CrashGuard::lastLog().endsWith("log watch page closed\n"));
    QVERIFY(!CrashGuard::lastLog().contains("settings failed"));
}

void TestCrashGuard::unusableFolderSwitchesJournalOff_data()
{
    QTest::addColumn<QString>("blocker");   // a file created in the temporary folder
    QTest::addColumn<QString>("blockDir");  // a folder created in the temporary folder
    QTest::addColumn<QString>("folder");    // the journal folder, relative to the temporary folder
    QTest::newRow("folder below a file") << "file" << "" << "file/support";
    QTest::newRow("journal is a folder") << "" << "playback.session/inner" << ".";
}

void TestCrashGuard::unusableFolderSwitchesJournalOff()
{
    QFETCH(QString, blocker);
    QFETCH(QString, blockDir);
    QFETCH(QString, folder);
    QTemporaryDir dir;
    if (!blocker.isEmpty())
        writeFile(dir.filePath(blocker), "x");
    if (!blockDir.isEmpty())
        QVERIFY(QDir(dir.path()).mkpath(blockDir));
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    CrashGuard::initIn(dir.filePath(folder));
    QVERIFY(!CrashGuard::takePendingReport());
    CrashGuard::begin("live tv.example.org auto gpu");
    CrashGuard::mark("open");
    CrashGuard::log("nothing is written");
    QCOMPARE(CrashGuard::lastLog(), QString());
    CrashGuard::end();
    QCOMPARE(CrashGuard::lastLog(), QString());
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    if (!blockDir.isEmpty())
        QVERIFY(QFileInfo(dir.filePath("playback.session")).isDir());
}

void TestCrashGuard::passwordsInLinksAreRedacted()
{
    QTemporaryDir dir;
    CrashGuard::initIn(dir.path());
    CrashGuard::log("before: http://alice:s3cret@tv.example.org:8080/live/alice/s3cret/42.ts");
    CrashGuard::begin("live tv.example.org auto gpu");
    CrashGuard::log("open failed: http://alice:s3cret@tv.example.org:8080/live/alice/s3cret/42.ts");
    const QString during = CrashGuard::lastLog();
    CrashGuard::end();
    CrashGuard::log("after: https://tv.example.org/get.php?username=alice&password=s3cret");
    const QString after = CrashGuard::lastLog();
    QVERIFY(during.contains("tv.example.org"));
    QVERIFY(!during.contains("s3cret") && !during.contains("alice"));
    QVERIFY(!after.contains("s3cret") && !after.contains("alice"));
}

QTEST_GUILESS_MAIN(TestCrashGuard)
#include "tst_crash_guard.moc"
