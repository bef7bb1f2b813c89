// The test runner itself: an exception out of a test function fails that function, and the run goes on.
#include <QProcess>
#include <QtTest>

class TestTestMain : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void exceptionFailsItsFunctionOnly();
};

void TestTestMain::exceptionFailsItsFunctionOnly()
{
    QProcess probe;
    probe.start(QStringLiteral(VELMORA_THROWING_PROBE), {});
    QVERIFY(probe.waitForFinished(60'000));
    const QString report = QString::fromUtf8(probe.readAllStandardOutput());
    // Three failures, counted in the exit code; no crash.
    QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
    QCOMPARE(probe.exitCode(), 3);
    // In this order, with nothing skipped after a throw.
    const char* const expected[] = {
        "PASS   : ThrowingFunctions::before()",
        "FAIL!  : ThrowingFunctions::throwsStd() Caught unhandled exception: the provider went away",
        "FAIL!  : ThrowingFunctions::rows(throwing) Caught unhandled exception: a row gave up",
        "PASS   : ThrowingFunctions::rows(passing)",
        "FAIL!  : ThrowingFunctions::throwsAnything() Caught unhandled exception",
        "PASS   : ThrowingFunctions::after()",
        "PASS   : ThrowingFunctions::cleanupTestCase()",
    };
    qsizetype from = 0;
    for (const char* line : expected) {
        const qsizetype at = report.indexOf(QLatin1String(line), from);
        QVERIFY2(at >= 0, qPrintable(QStringLiteral("missing or out of order: ") + line + "\n" + report));
        from = at;
    }
}

QTEST_GUILESS_MAIN(TestTestMain)
#include "tst_test_main.moc"
