// The version order, the choice of a release from the feed, the choice of a release file, the checks of an
// archive's entries before it is unpacked, the release signature and the install scripts' texts.
#include "services/update/self_update.h"
#include "services/update/update_check.h"
#include "support/gzip_bytes.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace velmora;

namespace {

QByteArray octalField(qint64 value, int digits) { return QByteArray::number(value, 8).rightJustified(digits, '0'); }

// One tar entry (ustar header and padded data).
QByteArray tarEntry(const QByteArray& name, char type, const QByteArray& data = {}, const QByteArray& link = {})
{
    QByteArray h(512, '\0');
    std::memcpy(h.data(), name.constData(), std::min<qsizetype>(100, name.size()));
    std::memcpy(h.data() + 100, "0000755", 7);
    std::memcpy(h.data() + 108, "0000000", 7);
    std::memcpy(h.data() + 116, "0000000", 7);
    std::memcpy(h.data() + 124, octalField(data.size(), 11).constData(), 11);
    std::memcpy(h.data() + 136, "00000000000", 11);
    h[156] = type;
    std::memcpy(h.data() + 157, link.constData(), std::min<qsizetype>(100, link.size()));
    std::memcpy(h.data() + 257, "ustar\0" "00", 8);
    std::memset(h.data() + 148, ' ', 8);
    unsigned sum = 0;
    for (const char c : h)
        sum += uchar(c);
    std::memcpy(h.data() + 148, octalField(sum, 6).constData(), 6);
    h[154] = '\0';
    QByteArray data512 = data;
    data512.append(QByteArray((512 - data.size() % 512) % 512, '\0'));
    return h + data512;
}

QByteArray tarGz(const QList<QByteArray>& entries)
{
    QByteArray tar;
    for (const QByteArray& e : entries)
        tar += e;
    tar += QByteArray(1024, '\0');
    return test::gzipBytes(tar);
}

void le(QByteArray& out, quint32 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xff));
}

// A zip's central directory: (name, Unix mode) per entry.
QByteArray zipWith(const QList<std::pair<QByteArray, quint32>>& entries)
{
    QByteArray cd;
    for (const auto& [name, mode] : entries) {
        cd += QByteArray("PK\x01\x02", 4);
        le(cd, 20 | (3 << 8), 2);  // made by Unix
        le(cd, 20, 2);
        cd += QByteArray(2 + 2 + 2 + 2 + 4 + 4 + 4, '\0');  // flags, method, time, date, crc, sizes
        le(cd, quint32(name.size()), 2);
        le(cd, 0, 2);
        le(cd, 0, 2);
        le(cd, 0, 2);
        le(cd, 0, 2);
        le(cd, mode << 16, 4);
        le(cd, 0, 4);
        cd += name;
    }
    QByteArray out = cd;
    out += QByteArray("PK\x05\x06", 4);
    le(out, 0, 2);
    le(out, 0, 2);
    le(out, quint32(entries.size()), 2);
    le(out, quint32(entries.size()), 2);
    le(out, quint32(cd.size()), 4);
    le(out, 0, 4);
    le(out, 0, 2);
    return out;
}

QString written(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    QFile f(dir.filePath(name));
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(bytes);
    return f.fileName();
}

UpdateAsset asset(const QString& name)
{
    UpdateAsset a;
    a.name = name;
    a.url = QStringLiteral("https://example.invalid/") + name;
    return a;
}

}  // namespace

class TestUpdateCheck : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void versionOrder_data();
    void versionOrder();
    void versionParts_data();
    void versionParts();
    void hugeNumberIsAFormatError();
    void feedChoice_data();
    void feedChoice();
    void feedFailures_data();
    void feedFailures();
    void assetFields();
    void assetChoice_data();
    void assetChoice();
    void archiveEntries_data();
    void archiveEntries();
    void releaseSignature();
    void scriptsTakeTheirPathsAsArguments();
    void writableFolder();
};

void TestUpdateCheck::versionOrder_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("order");  // sign of compareVersions(a, b)
    QTest::newRow("missing zero") << "1.2" << "1.2.0" << 0;
    QTest::newRow("numbers, not text") << "1.10" << "1.9" << 1;
    QTest::newRow("leading v") << "v2.0" << "2.0" << 0;
    QTest::newRow("leading V") << "V2.0" << "2.0" << 0;
    QTest::newRow("build metadata") << "1.2.3+45" << "1.2.3" << 0;
    QTest::newRow("release above rc") << "0.3.0" << "0.3.0rc1" << 1;
    QTest::newRow("rc above beta") << "0.3.0rc1" << "0.3.0b58" << 1;
    QTest::newRow("beta numbers") << "0.3.0b58" << "0.3.0b9" << 1;
    QTest::newRow("beta above alpha") << "0.3.0b9" << "0.3.0a99" << 1;
    QTest::newRow("alpha above older release") << "0.3.0a99" << "0.2.9" << 1;
    QTest::newRow("other labels rank as beta") << "1.0dev3" << "1.0b3" << 0;
    QTest::newRow("alpha spelled out") << "1.0-alpha.2" << "1.0a2" << 0;
    QTest::newRow("abc is zero") << "abc" << "0" << 0;
    QTest::newRow("empty is zero") << "" << "0.0.1" << -1;
    QTest::newRow("anything above abc") << "0.0.1" << "abc" << 1;
    QTest::newRow("surrounding blanks") << "  1.4 " << "1.4.0" << 0;
}

void TestUpdateCheck::versionOrder()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, order);
    const int got = compareVersions(a, b);
    QCOMPARE((got > 0) - (got < 0), order);
    const int back = compareVersions(b, a);
    QCOMPARE((back > 0) - (back < 0), -order);
}

void TestUpdateCheck::versionParts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<qint64>>("numbers");
    QTest::addColumn<int>("rank");  // -1: a release
    QTest::addColumn<qint64>("preNumber");
    QTest::newRow("rc with dots") << "1.2.0-rc.2" << QList<qint64>{1, 2, 0} << 2 << qint64(2);
    QTest::newRow("beta without number") << "1.2.0-beta" << QList<qint64>{1, 2, 0} << 1 << qint64(0);
    QTest::newRow("dot before the label") << "1.2.0.rc1" << QList<qint64>{1, 2, 0} << -1 << qint64(0);
    QTest::newRow("build's own") << "0.3.0b58" << QList<qint64>{0, 3, 0} << 1 << qint64(58);
    QTest::newRow("unparseable") << "abc" << QList<qint64>{0} << -1 << qint64(0);
}

void TestUpdateCheck::versionParts()
{
    QFETCH(QString, text);
    QFETCH(QList<qint64>, numbers);
    QFETCH(int, rank);
    QFETCH(qint64, preNumber);
    const AppVersion v = AppVersion::parse(text);
    QCOMPARE(v.numbers, numbers);
    QCOMPARE(v.preRank.value_or(-1), rank);
    QCOMPARE(v.preNumber, preNumber);
    QCOMPARE(isPrerelease(text), rank >= 0);
}

void TestUpdateCheck::hugeNumberIsAFormatError()
{
    QVERIFY_THROWS_EXCEPTION(VersionFormatError, AppVersion::parse(QStringLiteral("1.99999999999999999999")));
}

void TestUpdateCheck::feedChoice_data()
{
    QTest::addColumn<QByteArray>("feed");
    QTest::addColumn<QString>("running");
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("isNewer");

    const QByteArray mixed = R"([
        {"tag_name": "v0.5.0", "draft": true},
        {"tag_name": "v0.4.0b2", "prerelease": true},
        {"tag_name": "0.4.0rc1"},
        {"tag_name": "v0.3.1", "body": "Fixes"},
        {"tag_name": "v0.3.0"}
    ])";
    QTest::newRow("release: drafts and pre-releases skipped") << mixed << "0.3.0" << "0.3.1" << true;
    QTest::newRow("pre-release: offered pre-releases") << mixed << "0.3.0b58" << "0.4.0rc1" << true;
    QTest::newRow("newest is the running one") << mixed << "0.3.1" << "0.3.1" << false;
    QTest::newRow("one object, not a list") << QByteArray(R"({"tag_name": "v1.0.0"})") << "0.9" << "1.0.0" << true;
    QTest::newRow("malformed entries skipped")
        << QByteArray(R"([{"tag_name": 7}, {"tag_name": "v9.0", "assets": {}}, {"tag_name": "v8.0", "body": []},
                         {"tag_name": "v7.0", "assets": [{"name": "a", "size": "big"}]},
                         {"tag_name": "v1.99999999999999999999"}, "text", 3, {"tag_name": "v1.1"}])")
        << "1.0" << "1.1" << true;
}

void TestUpdateCheck::feedChoice()
{
    QFETCH(QByteArray, feed);
    QFETCH(QString, running);
    QFETCH(QString, version);
    QFETCH(bool, isNewer);
    const UpdateInfo info = chooseRelease(feed, "application/json", running);
    QCOMPARE(info.version, version);
    QCOMPARE(info.isNewer, isNewer);
    if (version == u"0.3.1")
        QCOMPARE(info.notes, QStringLiteral("Fixes"));
}

void TestUpdateCheck::feedFailures_data()
{
    QTest::addColumn<QByteArray>("feed");
    QTest::addColumn<QString>("message");
    QTest::newRow("only drafts") << QByteArray(R"([{"tag_name": "1.0", "draft": true}])")
                                 << "No releases have been published yet.";
    QTest::newRow("only pre-releases") << QByteArray(R"([{"tag_name": "1.0b1"}])")
                                       << "No releases have been published yet.";
    QTest::newRow("empty list") << QByteArray("[]") << "No releases have been published yet.";
    QTest::newRow("not JSON") << QByteArray("<html>") << "The update server sent a release list that cannot be read";
}

void TestUpdateCheck::feedFailures()
{
    QFETCH(QByteArray, feed);
    QFETCH(QString, message);
    try {
        chooseRelease(feed, "application/json", QStringLiteral("0.3.0"));
        QFAIL("no failure");
    } catch (const Error& e) {
        QVERIFY2(e.message().startsWith(message), qPrintable(e.message()));
    }
}

void TestUpdateCheck::assetFields()
{
    const QByteArray feed = R"([{"tag_name": "2.0", "assets": [
        {"name": "a.zip", "browser_download_url": "https://x/a.zip", "size": 12.9, "digest": "sha256:ABCDEF"},
        {"name": "b.zip", "browser_download_url": "https://x/b.zip", "digest": "SHA256:abcdef"},
        {"name": "c.zip", "browser_download_url": "https://x/c.zip", "digest": "md5:abcdef"},
        {"name": "d.zip"},
        {"browser_download_url": "https://x/e.zip"}
    ]}])";
    const UpdateInfo info = chooseRelease(feed, "application/json", QStringLiteral("1.0"));
    QCOMPARE(info.assets.size(), 3);
    QCOMPARE(info.assets[0].size, qint64(12));
    QCOMPARE(info.assets[0].sha256, std::optional<QString>(QStringLiteral("abcdef")));
    QCOMPARE(info.assets[1].size, qint64(0));
    QVERIFY(!info.assets[1].sha256);
    QVERIFY(!info.assets[2].sha256);
    // Only assets with a digest are in what a release key signs.
    QCOMPARE(info.signedList, QByteArray("2.0\nabcdef  a.zip\n"));
}

void TestUpdateCheck::assetChoice_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("target");
    QTest::addColumn<QStringList>("abis");
    QTest::addColumn<QString>("chosen");  // empty: none
    const int windows = int(UpdateTarget::windows), linux = int(UpdateTarget::linux),
              android = int(UpdateTarget::android);
    QTest::newRow("windows ignores case, never .sig")
        << QStringList{"app-windows-x64.zip.sig", "App-Windows-x64.ZIP"} << windows << QStringList{}
        << "App-Windows-x64.ZIP";
    QTest::newRow("linux") << QStringList{"v-windows-x64.zip", "v-linux-x64.tar.gz"} << linux << QStringList{}
                           << "v-linux-x64.tar.gz";
    QTest::newRow("no file for the device") << QStringList{"v-macos.zip"} << windows << QStringList{} << "";
    QTest::newRow("android by ABI order")
        << QStringList{"v-armeabi-v7a.apk", "v-arm64-v8a.apk"} << android << QStringList{"arm64-v8a", "armeabi-v7a"}
        << "v-arm64-v8a.apk";
    QTest::newRow("android single apk") << QStringList{"v-x86.apk"} << android << QStringList{"arm64-v8a"}
                                        << "v-x86.apk";
    QTest::newRow("android two without match") << QStringList{"v-x86.apk", "v-mips.apk"} << android
                                               << QStringList{"arm64-v8a"} << "";
    QTest::newRow("android universal") << QStringList{"v-x86.apk", "v-universal.apk"} << android
                                       << QStringList{"arm64-v8a"} << "v-universal.apk";
}

void TestUpdateCheck::assetChoice()
{
    QFETCH(QStringList, names);
    QFETCH(int, target);
    QFETCH(QStringList, abis);
    QFETCH(QString, chosen);
    QList<UpdateAsset> assets;
    for (const QString& n : names)
        assets << asset(n);
    const auto picked = pickAsset(assets, UpdateTarget(target), abis);
    QCOMPARE(picked ? picked->name : QString(), chosen);
}

void TestUpdateCheck::archiveEntries_data()
{
    QTest::addColumn<QByteArray>("archive");
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("safe");
    const int linux = int(UpdateTarget::linux), windows = int(UpdateTarget::windows);
    QTest::newRow("tar: plain files and folders")
        << tarGz({tarEntry("velmora", '0', "#!/bin/sh\n"), tarEntry("lib/", '5'), tarEntry("./lib/a.so", '0', "x")})
        << linux << true;
    QTest::newRow("tar: long name") << tarGz({tarEntry("././@LongLink", 'L', QByteArray(150, 'n') + '\0'),
                                              tarEntry("short", '0', "x")})
                                    << linux << true;
    QTest::newRow("tar: parent folder") << tarGz({tarEntry("lib/../../evil", '0', "x")}) << linux << false;
    QTest::newRow("tar: absolute") << tarGz({tarEntry("/etc/evil", '0', "x")}) << linux << false;
    QTest::newRow("tar: symbolic link") << tarGz({tarEntry("velmora", '2', {}, "/bin/sh")}) << linux << false;
    QTest::newRow("tar: hard link") << tarGz({tarEntry("velmora", '1', {}, "other")}) << linux << false;
    QTest::newRow("tar: device") << tarGz({tarEntry("dev", '3')}) << linux << false;
    QTest::newRow("tar: long name escaping") << tarGz({tarEntry("././@LongLink", 'L', "../../evil\0"),
                                                       tarEntry("short", '0', "x")})
                                             << linux << false;
    QTest::newRow("tar: not gzip") << QByteArray("plain text, not an archive") << linux << false;
    QTest::newRow("zip: plain") << zipWith({{"Velmora.exe", 0100644}, {"plugins/", 040755}}) << windows << true;
    QTest::newRow("zip: backslash") << zipWith({{"..\\evil.dll", 0100644}}) << windows << false;
    QTest::newRow("zip: drive") << zipWith({{"C:/evil.dll", 0100644}}) << windows << false;
    QTest::newRow("zip: parent") << zipWith({{"a/../../evil.dll", 0100644}}) << windows << false;
    QTest::newRow("zip: link") << zipWith({{"link", 0120777}}) << windows << false;
}

void TestUpdateCheck::archiveEntries()
{
    QFETCH(QByteArray, archive);
    QFETCH(int, target);
    QFETCH(bool, safe);
    QTemporaryDir dir;
    const QString path = written(dir, QStringLiteral("release"), archive);
    bool passed = true;
    QString message;
    try {
        checkArchiveEntries(path, UpdateTarget(target));
    } catch (const Error& e) {
        passed = false;
        message = e.message();
    }
    QVERIFY2(passed == safe, qPrintable(message));
    if (!safe)
        QVERIFY2(message.endsWith(QStringLiteral("so it was not installed.")), qPrintable(message));
}

void TestUpdateCheck::releaseSignature()
{
    const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    if (openssl.isEmpty())
        QSKIP("openssl is needed to make a test key");
    QTemporaryDir dir;
    const auto run = [&](const QStringList& args) {
        QProcess p;
        p.start(openssl, args);
        return p.waitForFinished(60000) && p.exitCode() == 0;
    };
    QVERIFY(run({"genpkey", "-algorithm", "ed25519", "-out", dir.filePath("key.pem")}));
    QVERIFY(run({"pkey", "-in", dir.filePath("key.pem"), "-pubout", "-outform", "DER", "-out", dir.filePath("pub.der")}));
    QFile pub(dir.filePath("pub.der"));
    QVERIFY(pub.open(QIODevice::ReadOnly));
    const QByteArray publicHex = pub.readAll().right(32).toHex();

    const QByteArray feed = R"([{"tag_name": "2.0", "assets": [
        {"name": "v-linux-x64.tar.gz", "browser_download_url": "https://x/a", "digest": "sha256:00ff"}]}])";
    UpdateInfo info = chooseRelease(feed, "application/json", QStringLiteral("1.0"));
    written(dir, QStringLiteral("list"), info.signedList);
    QVERIFY(run({"pkeyutl", "-sign", "-inkey", dir.filePath("key.pem"), "-rawin", "-in", dir.filePath("list"), "-out",
                 dir.filePath("sig")}));
    QFile sig(dir.filePath("sig"));
    QVERIFY(sig.open(QIODevice::ReadOnly));
    info.signature = sig.readAll().toBase64();

    verifyReleaseSignature(info, publicHex);  // signed by the key: passes
    verifyReleaseSignature(UpdateInfo{}, {});  // a build without a key checks nothing

    UpdateInfo unsigned_ = info;
    unsigned_.signature.clear();
    QVERIFY_THROWS_EXCEPTION(UpdateRefused, verifyReleaseSignature(unsigned_, publicHex));
    UpdateInfo otherDigest = info;
    otherDigest.signedList.replace("00ff", "00fe");
    QVERIFY_THROWS_EXCEPTION(UpdateRefused, verifyReleaseSignature(otherDigest, publicHex));
    QVERIFY_THROWS_EXCEPTION(UpdateRefused, verifyReleaseSignature(info, QByteArray(64, 'a')));
}

void TestUpdateCheck::scriptsTakeTheirPathsAsArguments()
{
    InstallPlan plan;
    plan.archive = QStringLiteral("C:\\Users\\O'Brien\\AppData\\Local\\Temp\\velmora-update-x\\v-windows-x64.zip");
    plan.sha256 = QString(64, u'a');
    plan.installDir = QStringLiteral("C:\\Users\\O'Brien\\Velmora $(calc)");
    plan.executable = plan.installDir + QStringLiteral("\\Velmora.exe");
    plan.processId = 4242;
    plan.resultFile = QStringLiteral("C:\\Users\\O'Brien\\AppData\\Roaming\\Velmora\\update-result");
    const QString script = QStringLiteral("C:\\Temp\\apply-update.ps1");
    const QStringList args = updateScriptArguments(script, plan, UpdateTarget::windows);
    // Each value is one argument as it is: nothing is quoted into a command line or the script.
    const auto valueOf = [&](const QString& name) {
        const qsizetype at = args.indexOf(name);
        return at >= 0 && at + 1 < args.size() ? args[at + 1] : QString();
    };
    QCOMPARE(valueOf("-File"), script);
    QCOMPARE(valueOf("-Archive"), plan.archive);
    QCOMPARE(valueOf("-Digest"), plan.sha256);
    QCOMPARE(valueOf("-InstallDir"), plan.installDir);
    QCOMPARE(valueOf("-Executable"), plan.executable);
    QCOMPARE(valueOf("-ProcessId"), QStringLiteral("4242"));
    QCOMPARE(valueOf("-ResultFile"), plan.resultFile);
    QVERIFY(updateShell(UpdateTarget::windows).endsWith(QStringLiteral("\\System32\\WindowsPowerShell\\v1.0\\powershell.exe")));
    QCOMPARE(updateShell(UpdateTarget::linux), QStringLiteral("/bin/sh"));

    const QString ps = windowsUpdateScript();
    QVERIFY(!ps.contains(u'\r'));
    for (const char* expected : {"param(", "[int]$ProcessId", "$ErrorActionPreference = 'Stop'",
                                 "Wait-Process -Id $ProcessId -Timeout 60",
                                 "Get-FileHash -LiteralPath $Archive -Algorithm SHA256",
                                 "Expand-Archive -LiteralPath $Archive -DestinationPath $stage",
                                 "Move-Item -LiteralPath $entry.FullName -Destination $target", "Restore",
                                 "Report 'ok'", "Start-Process -FilePath $Executable"})
        QVERIFY2(ps.contains(QLatin1String(expected)), expected);
    // The checksum is checked before anything is unpacked, and the old files are moved aside, not deleted.
    QVERIFY(ps.indexOf(QStringLiteral("Get-FileHash")) < ps.indexOf(QStringLiteral("Expand-Archive")));
    QVERIFY(!ps.contains(QStringLiteral("RunAs"), Qt::CaseInsensitive));
    QVERIFY(!ps.contains(QStringLiteral("administrator"), Qt::CaseInsensitive));
    QVERIFY(!ps.contains(QStringLiteral("Copy-Item")));

    const QStringList shArgs = updateScriptArguments(QStringLiteral("/tmp/x/apply-update.sh"), plan, UpdateTarget::linux);
    QCOMPARE(shArgs, (QStringList{"/tmp/x/apply-update.sh", plan.archive, plan.sha256, plan.installDir, plan.executable,
                                  "4242", plan.resultFile}));
    QVERIFY(linuxUpdateScript().startsWith(QStringLiteral("#!/bin/sh\n")));
}

void TestUpdateCheck::writableFolder()
{
    QTemporaryDir dir;
    checkWritable(dir.path());
    QVERIFY(!QFile::exists(dir.filePath(".velmora-write-test")));
    const QString missing = dir.filePath(QStringLiteral("gone"));
    try {
        checkWritable(missing);
        QFAIL("a missing folder is not writable");
    } catch (const Error& e) {
        QCOMPARE(e.message(), QStringLiteral("Velmora cannot change the files in ") + missing
                                  + QStringLiteral(". Move it to a folder you own."));
    }
}

QTEST_GUILESS_MAIN(TestUpdateCheck)
#include "tst_update_check.moc"
