// The release archive that the packaging target made, installed by the updater over a running program: the
// program staged from it replaces the old one, and the script starts it.
#include "services/update/self_update.h"
#include "support/dummy_install.h"
#include "support/test_support.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <csignal>

using namespace velmora;
using namespace velmora::test;

namespace {

// The processes running the given program (by its executable), found in /proc.
QList<qint64> processesOf(const QString& program)
{
    const QString wanted = QFileInfo(program).canonicalFilePath();
    QList<qint64> found;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (number && QFileInfo(QStringLiteral("/proc/") + entry + QStringLiteral("/exe")).canonicalFilePath() == wanted)
            found << pid;
    }
    return found;
}

}  // namespace

class TestReleasePackage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void updaterInstallsThePackageAndItStarts();
};

void TestReleasePackage::updaterInstallsThePackageAndItStarts()
{
    const QString package = QStringLiteral(VELMORA_LINUX_PACKAGE);
    QVERIFY2(QFileInfo::exists(package), qPrintable(package));
    ScopedAppRoot appRoot;
    DummyInstall install;
    QVERIFY(install.setUp(package));
    QTRY_COMPARE(DummyInstall::read(install.marker), QByteArray("old\n"));
    // The program the script starts inherits this environment: its data goes to a folder of this test.
    const QString home = appRoot.path() + QStringLiteral("/home");
    qputenv("VELMORA_HOME", QFile::encodeName(home));
    startInstall(install.plan(), UpdateTarget::linux);
    qunsetenv("VELMORA_HOME");
    QVERIFY(install.endOld());
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(install.plan().resultFile), 60000);
    QCOMPARE(takeUpdateResult(install.plan().resultFile), QStringLiteral("ok"));
    // The archive holds the program and its libraries; what was installed besides stays.
    QCOMPARE(QDir(install.dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             (QStringList{"lib", "libvelmora_core.so", "libvelmora_player.so", "libvelmora_ui.so", "settings.local",
                          "velmora"}));
    QVERIFY(QFileInfo(install.prog).isExecutable());
    QVERIFY(!DummyInstall::read(install.prog).startsWith("#!"));

    // The installed program starts: it opens its settings in its data folder. Then it is ended.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(home + QStringLiteral("/support/preferences.sqlite")), 120000);
    QList<qint64> running;
    QTRY_VERIFY((running = processesOf(install.prog)).size() == 1);
    ::kill(pid_t(running.first()), SIGTERM);
    QTRY_VERIFY_WITH_TIMEOUT(processesOf(install.prog).isEmpty(), 60000);
}

QTEST_GUILESS_MAIN(TestReleasePackage)
#include "tst_release_package.moc"
