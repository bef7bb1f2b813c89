// The hook for errors that nothing caught: an exception that escapes an event handler is logged, with its
// links cut, and the program goes on.

#include "platform/errors.h"
#include "services/diagnostics/crash_guard.h"
#include "ui/frame/startup.h"

#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace velmora;

class TestErrorHooks : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void escapedErrorIsLoggedAndTheProgramGoesOn_data();
    void escapedErrorIsLoggedAndTheProgramGoesOn();
};

void TestErrorHooks::escapedErrorIsLoggedAndTheProgramGoesOn_data()
{
    QTest::addColumn<bool>("standard");
    QTest::newRow("program error") << true;
    QTest::newRow("anything else thrown") << false;
}

void TestErrorHooks::escapedErrorIsLoggedAndTheProgramGoesOn()
{
    QFETCH(bool, standard);
    QTemporaryDir dir;
    CrashGuard::initIn(dir.path());
    bool after = false;
    QTimer::singleShot(0, [standard] {
        if (standard)
            throw Error("refresh failed at http://al:secret@provider.example:8080/get.php?password=secret");
        throw 42;
    });
    QTimer::singleShot(20, [&after] { after = true; });
    QTRY_VERIFY(after);  // the event loop ran on past the error
    const QString log = CrashGuard::lastLog();
    if (standard) {
        QVERIFY2(log.contains("log unhandled refresh failed at http://provider.example:8080"), qPrintable(log));
        QVERIFY(!log.contains("secret"));
    } else {
        QVERIFY2(log.contains("log unhandled Unknown error"), qPrintable(log));
    }
}

int main(int argc, char** argv)
{
    GuardedApplication app(argc, argv);
    velmora::test::Guarded<TestErrorHooks> test;  // a throwing test function fails alone
    return QTest::qExec(&test, argc, argv);
}

#include "tst_error_hooks.moc"
