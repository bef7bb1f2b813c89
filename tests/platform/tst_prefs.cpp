/*
 * Checks the SQLite store for preferences: typed values, damaged or foreign files, survival of a
 * crash, file permissions, and the name secrets are kept under for each data folder. Most tests
 * write through one SqlitePrefs and read through another, or reload first, so that the file is
 * tested and not just the values in memory. The program doubles as its own crash test: main()
 * looks for an environment variable and, if it is set, writes one value and aborts instead of
 * running the tests. The data folder is state shared by the whole process, so tests that change it
 * reset it before they end.
 */
#include "platform/app_paths.h"
#include "platform/errors.h"
#include "platform/sqlite_prefs.h"
#include "services/diagnostics/crash_guard.h"
#include "support/test_support.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>
#include <cstdlib>

using namespace velmora;

class TestPrefs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void typedRoundTripAcrossReopen();
    void wrongTypeReadsAsAbsent();
    void removeClearAndKeys();
    void keysAreNeverSql();
    void writeSurvivesKill();
    void flushPutsEverythingInTheFile();
    void unopenableFileThrows();
    void foreignSchemaIsSetAside_data();
    void foreignSchemaIsSetAside();
    void everyFileIsPrivate_data();
    void everyFileIsPrivate();
    void secretStoreNamePerFolder();
};

void TestPrefs::typedRoundTripAcrossReopen()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("p.sqlite");
    {
        SqlitePrefs p(file);
        QVERIFY(p.setBool("b", true));
        // This is 2^32 - 1, which does not fit a signed 32-bit integer, so a store that cut the
        // value down would be noticed.
        QVERIFY(p.setInt("i", 4294967295LL));
        QVERIFY(p.setDouble("d", 1.0));
        QVERIFY(p.setString("s", QString::fromUtf8("Ñandú \"quoted\"\n")));
        // An empty text is a value of its own. It must come back as present and empty, unlike the
        // key that was never written, which reads as absent.
        QVERIFY(p.setString("empty", QString()));
        // The empty entry and the one with a comma would be lost or split if the list were kept as
        // simply joined text.
        QVERIFY(p.setStringList("l", {"a", "", "c,d"}));
    }
    SqlitePrefs p(file);
    QCOMPARE(p.getBool("b"), std::optional<bool>(true));
    QCOMPARE(p.getInt("i"), std::optional<qint64>(4294967295LL));
    QCOMPARE(p.getDouble("d"), std::optional<double>(1.0));
    QCOMPARE(*p.getString("s"), QString::fromUtf8("Ñandú \"quoted\"\n"));
    QCOMPARE(*p.getString("empty"), QString(""));
    QCOMPARE(*p.getStringList("l"), QStringList({"a", "", "c,d"}));
    QVERIFY(!p.getString("missing"));
    // Neither the group nor others may read the file; the mask leaves the owner's bits out of the
    // comparison.
    QCOMPARE(QFile::permissions(file) & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
}

void TestPrefs::wrongTypeReadsAsAbsent()
{
    QTemporaryDir dir;
    SqlitePrefs p(dir.filePath("p.sqlite"));
    p.setInt("n", 5);
    // No conversion takes place between types: the integer 5 reads neither as a double nor as a
    // text, yet contains() still reports the key.
    QVERIFY(!p.getDouble("n"));
    QVERIFY(!p.getString("n"));
    QVERIFY(p.contains("n"));
    p.setString("n", "5");  // a later write of another type replaces the value and its type
    QVERIFY(!p.getInt("n"));
    QCOMPARE(*p.getString("n"), QString("5"));
}

void TestPrefs::removeClearAndKeys()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("p.sqlite");
    SqlitePrefs p(file);
    p.setString("a", "1");
    p.setString("b", "2");
    QCOMPARE(p.keys(), QStringList({"a", "b"}));
    p.remove("a");
    QCOMPARE(p.keys(), QStringList({"b"}));
    SqlitePrefs other(file);  // a second handle sees the committed state; reload picks up later writes
    QCOMPARE(other.keys(), QStringList({"b"}));
    p.clear();
    QCOMPARE(p.keys(), QStringList());
    other.reload();
    QCOMPARE(other.keys(), QStringList());
}

void TestPrefs::keysAreNeverSql()
{
    QTemporaryDir dir;
    SqlitePrefs p(dir.filePath("p.sqlite"));
    const QString hostile = "x'); DROP TABLE prefs; --";
    QVERIFY(p.setString(hostile, hostile));
    // Reading again from the database shows that the table is still there and that the text was
    // stored as plain data, both as key and as value.
    p.reload();
    QCOMPARE(*p.getString(hostile), hostile);
}

void TestPrefs::writeSurvivesKill()
{
    // A child process writes and then dies without any clean-up: the value must be there afterwards.
    QTemporaryDir dir;
    const QString file = dir.filePath("p.sqlite");
    QProcess child;
    // The child gets the full environment of this process plus one variable, since it is the same
    // executable and needs whatever this one needed to start.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VELMORA_PREFS_CHILD", file);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForFinished(30000));
    // This confirms that the child died as planned. An abort can be reported as a crash or as a
    // plain exit with a non-zero code, depending on the platform, so both are accepted.
    QVERIFY(child.exitStatus() == QProcess::CrashExit || child.exitCode() != 0);
    SqlitePrefs p(file);
    QCOMPARE(*p.getString("saved"), QString("before the crash"));
}

void TestPrefs::flushPutsEverythingInTheFile()
{
    // Before the program ends for an update: the database file alone holds every value, the log is empty.
    QTemporaryDir dir;
    const QString file = dir.filePath("p.sqlite");
    SqlitePrefs p(file);
    p.setString("saved", "before the update");
    p.setInt("count", 3);
    // In write-ahead mode SQLite puts changes into the "-wal" file first. The log must hold
    // something here, or the flush below would have nothing to move.
    QVERIFY(QFileInfo(file + "-wal").size() > 0);
    QVERIFY(p.flush());
    QCOMPARE(QFileInfo(file + "-wal").size(), 0);
    // Only the main file is copied, without its log, so the values can be read from the copy only
    // if the flush moved them there.
    QVERIFY(QFile::copy(file, dir.filePath("alone.sqlite")));
    SqlitePrefs copy(dir.filePath("alone.sqlite"));
    QCOMPARE(*copy.getString("saved"), QString("before the update"));
    QCOMPARE(*copy.getInt("count"), qint64(3));
}

void TestPrefs::unopenableFileThrows()
{
    QTemporaryDir dir;
    QFile blocker(dir.filePath("file"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The folder to create is a file: the store cannot exist there.
    QVERIFY_THROWS_EXCEPTION(Error, SqlitePrefs prefs(dir.filePath("file/p.sqlite")));
}

void TestPrefs::foreignSchemaIsSetAside_data()
{
    // A readable database that is not a store of ours is damaged for us: it is set aside untouched, not
    // written into and read as an empty store.
    QTest::addColumn<QString>("schema");
    QTest::addColumn<bool>("foreign");
    QTest::newRow("another program's tables") << "CREATE TABLE bookmarks (url TEXT, title TEXT)" << true;
    QTest::newRow("a table of another shape") << "CREATE TABLE prefs (name TEXT, setting BLOB)" << true;
    QTest::newRow("our own table") << "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)"
                                   << false;
    // With an empty schema the test creates no file beforehand, so the store has to make one and
    // set nothing aside.
    QTest::newRow("a new file") << QString() << false;
}

void TestPrefs::foreignSchemaIsSetAside()
{
    QFETCH(QString, schema);
    QFETCH(bool, foreign);
    QTemporaryDir dir;
    const QString path = dir.filePath("prefs.sqlite");
    // The inner braces end the query and the database handle before removeDatabase() is called, as
    // Qt requires; a connection still in use cannot be removed cleanly.
    if (!schema.isEmpty()) {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(schema));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("other"));
    }
    std::optional<QString> aside;
    {
        auto prefs = SqlitePrefs::openRecovering(path, &aside);
        QVERIFY(prefs);
        prefs->setBool("onboarded", true);
    }
    QCOMPARE(aside.has_value(), foreign);
    // The store is opened again at the original path, so in each row, foreign or not, a working
    // store must be there afterwards.
    QVERIFY(SqlitePrefs(path).getBool("onboarded").value_or(false));
    if (!foreign)
        return;
    // The file set aside is as it was: its own table, nothing of ours.
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("aside"));
        db.setDatabaseName(*aside);
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec("SELECT sql FROM sqlite_master WHERE type = 'table'"));
        QVERIFY(q.next());
        // SQLite keeps the text of each CREATE TABLE statement, so this comparison shows the
        // original table unchanged. The failed next() after it shows that no table was added.
        QCOMPARE(q.value(0).toString(), schema);
        QVERIFY(!q.next());
    }
    QSqlDatabase::removeDatabase(QStringLiteral("aside"));
}

void TestPrefs::everyFileIsPrivate_data()
{
    QTest::addColumn<bool>("olderRun");
    QTest::newRow("first run") << false;
    // Files an older run left readable by others are tightened.
    QTest::newRow("older run") << true;
}

void TestPrefs::everyFileIsPrivate()
{
    QFETCH(bool, olderRun);
    QTemporaryDir dir;
    const QString home = dir.filePath("home");
    AppPaths::setRoot(home);
    // Readable by everybody and writable by the owner, the state from which the older run's files
    // must be tightened.
    const QFile::Permissions open = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    if (olderRun) {
        QVERIFY(QDir().mkpath(home + "/support"));
        for (const QString name : {"preferences.sqlite", "preferences.sqlite-wal", "last_playback.log"}) {
            QFile f(home + "/support/" + name);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.close();
            QVERIFY(f.setPermissions(open));
        }
        // The two database files are removed again, so what remains of the older run is the
        // loosely readable log and the folder, which the next line opens to others too.
        QFile::remove(home + "/support/preferences.sqlite");  // an empty file is no database
        QFile::remove(home + "/support/preferences.sqlite-wal");
        QFile::setPermissions(home + "/support", open | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
    }
    {
        // The store stays open until the checks are done, because SQLite normally deletes the
        // "-wal" and "-shm" files when the last connection closes.
        SqlitePrefs prefs(AppPaths::prefsFile());
        QVERIFY(prefs.setString("k", "v"));
        CrashGuard::initIn(AppPaths::supportDir());
        CrashGuard::begin("live http://127.0.0.1:9 auto gpu");
        CrashGuard::mark("open");
        CrashGuard::end();
        // A second session is begun and left open, so that its session file exists while the
        // folder is searched.
        CrashGuard::begin("movie http://127.0.0.1:9 auto gpu");
        QVERIFY(QFile::exists(AppPaths::supportDir() + "/preferences.sqlite-wal"));
        QVERIFY(QFile::exists(AppPaths::supportDir() + "/preferences.sqlite-shm"));
        QVERIFY(QFile::exists(AppPaths::supportDir() + "/playback.session"));
        QVERIFY(QFile::exists(AppPaths::supportDir() + "/last_playback.log"));

        const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                          | QFile::WriteOther | QFile::ExeOther;
        QStringList checked;
        QDirIterator it(home, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo info(it.next());
            QVERIFY2(!(info.permissions() & others), qPrintable(info.filePath()));
            checked << info.fileName();
        }
        // The data folder itself is the program's only when the program made it.
        if (!olderRun)
            QVERIFY(!(QFileInfo(home).permissions() & others));
        // The four files named above and the folder that holds them make five entries. The lower
        // limit keeps the test from passing on a search that found nothing.
        QVERIFY2(checked.size() >= 5, qPrintable(checked.join(", ")));
        CrashGuard::end();
    }
    AppPaths::setRoot({});
}

void TestPrefs::secretStoreNamePerFolder()
{
    QTemporaryDir dir;
    qunsetenv("VELMORA_HOME");
    AppPaths::setRoot({});
    // The default folder keeps the name the secrets were always kept under.
    QCOMPARE(AppPaths::secretService(), QString("Velmora"));
    qputenv("VELMORA_HOME", dir.filePath("a").toUtf8());
    const QString a = AppPaths::secretService();
    // The same folder written another way, with "/./" at its end, must give the same name, or its
    // secrets would no longer be found.
    qputenv("VELMORA_HOME", (dir.filePath("a") + "/./").toUtf8());
    QCOMPARE(AppPaths::secretService(), a);
    qputenv("VELMORA_HOME", dir.filePath("b").toUtf8());
    const QString b = AppPaths::secretService();
    QVERIFY(a != "Velmora" && b != "Velmora" && a != b);
    qunsetenv("VELMORA_HOME");
    AppPaths::setRoot(dir.filePath("b"));
    // The folder counts, not how it was chosen: set through AppPaths, it gives the same name as
    // through the environment variable.
    QCOMPARE(AppPaths::secretService(), b);
    AppPaths::setRoot({});
}

// Must look for the child variable before anything else, as the process started by
// writeSurvivesKill() would otherwise run all the tests again and start further children.
int main(int argc, char** argv)
{
    if (const QByteArray path = qgetenv("VELMORA_PREFS_CHILD"); !path.isEmpty()) {
        QCoreApplication app(argc, argv);
        SqlitePrefs* p = new SqlitePrefs(QString::fromLocal8Bit(path));
        p->setString("saved", "before the crash");
        // Aborting skips destructors, and the store above is never deleted, so no orderly close
        // can save the value; it has to be in the file once setString() returns.
        std::abort();
    }
    QCoreApplication app(argc, argv);
    velmora::test::Guarded<TestPrefs> t;  // a throwing test function fails alone
    return QTest::qExec(&t, argc, argv);
}

#include "tst_prefs.moc"
