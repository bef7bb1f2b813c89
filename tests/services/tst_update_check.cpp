// The version order, the choice of a release from the feed, the choice of a release file, the one reading of
// an update archive that checks each entry and writes it into the staging folder, the release signature and
// the install scripts' texts.
#include "services/update/self_update.h"
#include "services/update/update_check.h"
#include "support/gzip_bytes.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace velmora;

namespace {

// Pads on the left with zeros and cuts nothing, so the caller's copy length has to match. A size
// of 10 in 11 digits gives "00000000012".
QByteArray octalField(qint64 value, int digits) { return QByteArray::number(value, 8).rightJustified(digits, '0'); }

// One tar entry: a ustar header and its data padded to whole blocks. `declared` puts another size in the
// header than the data has; `oldGnu` writes the old GNU header, whose access and change times stand where
// ustar keeps the name's prefix.
QByteArray tarEntry(const QByteArray& name, char type, const QByteArray& data = {}, const QByteArray& link = {},
                    qint64 declared = -1, bool oldGnu = false)
{
    // Starting from zeros leaves each field not written below empty, and gives the digit fields
    // written as 7 or 11 characters their terminating NUL.
    QByteArray h(512, '\0');
    // The name field holds 100 bytes and a longer name is cut without notice. A test of a long
    // name has to put an 'L' or pax entry in front instead.
    std::memcpy(h.data(), name.constData(), std::min<qsizetype>(100, name.size()));
    // Each entry gets mode 0755, whatever its type. This is why the staged tar files show up as
    // "name*=data" in the expected listings.
    std::memcpy(h.data() + 100, "0000755", 7);
    std::memcpy(h.data() + 108, "0000000", 7);
    std::memcpy(h.data() + 116, "0000000", 7);
    // Only the header carries `declared`; the data block below always follows the real size, so
    // the two can disagree on purpose.
    std::memcpy(h.data() + 124, octalField(declared >= 0 ? declared : data.size(), 11).constData(), 11);
    std::memcpy(h.data() + 136, "00000000000", 11);
    h[156] = type;
    std::memcpy(h.data() + 157, link.constData(), std::min<qsizetype>(100, link.size()));
    // The times start at offset 345, where ustar has its prefix. A reader that took them for one
    // would put "14707401234/" before the name, and an absolute name would then look relative.
    if (oldGnu) {
        std::memcpy(h.data() + 257, "ustar  \0", 8);
        std::memcpy(h.data() + 345, "14707401234", 11);
        std::memcpy(h.data() + 357, "14707401234", 11);
    } else {
        // The literal is split because "\000" would be read as a single octal escape. Split, it
        // gives "ustar", a NUL and the version "00", which is 8 bytes.
        std::memcpy(h.data() + 257, "ustar\0" "00", 8);
    }
    // The tar checksum is taken with its own field filled with blanks, so they must be in place
    // before the sum. The last of them, at offset 155, stays there after the digits and the NUL
    // are written.
    std::memset(h.data() + 148, ' ', 8);
    unsigned sum = 0;
    // The bytes are summed as unsigned. Where char is signed, a byte of a name above 0x7f would
    // otherwise lower the sum and the header would be rejected for the wrong reason.
    for (const char c : h)
        sum += uchar(c);
    std::memcpy(h.data() + 148, octalField(sum, 6).constData(), 6);
    h[154] = '\0';
    QByteArray data512 = data;
    // The outer modulo keeps empty data and exact multiples of 512 from getting a whole extra
    // block: 10 bytes get 502 zeros, 512 bytes get none.
    data512.append(QByteArray((512 - data.size() % 512) % 512, '\0'));
    return h + data512;
}

// A pax extended header that sets one field of the entry after it.
QByteArray paxEntry(const QByteArray& key, const QByteArray& value)
{
    // A pax record is "length key=value" and a line end, and the length counts its own digits too.
    // `rest` is everything after those digits, with the blank that separates them.
    const QByteArray rest = ' ' + key + '=' + value + '\n';
    // The first number only settles how many digits there are, the second gives the value. For
    // path=../../evil `rest` has 17 bytes, the first number is 18 with two digits, and the record
    // becomes "19 path=../../evil" with its line end, 19 bytes in all.
    QByteArray length = QByteArray::number(rest.size() + 1);
    length = QByteArray::number(rest.size() + length.size());
    return tarEntry("././@PaxHeader", 'x', length + rest);
}

// Joins finished entries in the given order, which matters: 'L' and 'x' entries act on the entry
// that follows them, and the link rows need the link to come before its use.
QByteArray tarOf(const QList<QByteArray>& entries)
{
    QByteArray tar;
    for (const QByteArray& e : entries)
        tar += e;
    // Two zero blocks of 512 bytes mark the end of a tar archive.
    return tar + QByteArray(1024, '\0');
}

QByteArray tarGz(const QList<QByteArray>& entries) { return test::gzipBytes(tarOf(entries)); }

// Appends the lowest `bytes` bytes of the value, least significant first, as zip stores its
// numbers: 0x21 in two bytes becomes 21 00.
void le(QByteArray& out, quint32 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xff));
}

// One zip entry: a name, its Unix mode, its data (stored or deflated) and, when not -1, another uncompressed
// size in its headers than the data has.
struct ZipItem {
    // Not explicit and with defaults, so that a test row can write an entry as {"name"} or
    // {"name", mode}. The default mode 0100644 is a regular file, readable by all and not
    // executable.
    ZipItem(QByteArray name, quint32 mode = 0100644, QByteArray data = {}, bool deflated = false, qint64 declared = -1)
        : name(std::move(name)), mode(mode), data(std::move(data)), deflated(deflated), declared(declared)
    {
    }
    QByteArray name;
    // Holds the file type as well as the permissions, in octal: 0120777 is a symbolic link, 040755
    // a folder, 020644 a character device.
    quint32 mode;
    QByteArray data;
    bool deflated;
    qint64 declared;
};

// Builds the archive in the order the format asks for: each local header with its data, then the
// central directory, then the end record that says where the directory starts. `cd` grows
// alongside `out` and is appended once all the offsets are known.
QByteArray zipOf(const QList<ZipItem>& items)
{
    QByteArray out;
    QByteArray cd;
    for (const ZipItem& item : items) {
        // Negative window bits ask zlib for a raw deflate stream without its header and checksum,
        // which is what zip method 8 holds.
        const QByteArray stored = item.deflated ? test::compressBytes(item.data, -MAX_WBITS) : item.data;
        // Zip takes the checksum over the uncompressed data, so it is computed from item.data even
        // for a deflated entry.
        const quint32 crc = quint32(crc32(0, reinterpret_cast<const Bytef*>(item.data.constData()), uInt(item.data.size())));
        // Taken before the local header is appended, since the central directory must point at the
        // header's first byte.
        const quint32 offset = quint32(out.size());
        // The 26 bytes that the local header and the central one have in common. Writing both
        // through one lambda keeps them in agreement, so a refusal comes from the entry itself and
        // not from headers that contradict each other.
        const auto fields = [&](QByteArray& to) {
            le(to, 20, 2);  // version needed
            le(to, 0, 2);   // flags
            le(to, item.deflated ? 8 : 0, 2);
            le(to, 0, 2);     // time
            le(to, 0x21, 2);  // date: 1980-01-01
            le(to, crc, 4);
            le(to, quint32(stored.size()), 4);
            // A false size goes into both headers alike. Comparing them shows nothing; it takes
            // the unpacked data to find out.
            le(to, quint32(item.declared >= 0 ? item.declared : item.data.size()), 4);
            le(to, quint32(item.name.size()), 2);
            le(to, 0, 2);  // extra field
        };
        out += QByteArray("PK\x03\x04", 4);
        fields(out);
        out += item.name + stored;
        cd += QByteArray("PK\x01\x02", 4);
        // The low byte is the format version 2.0. The 3 in the high byte names Unix as the maker,
        // which is what gives the upper half of the external attributes its meaning as a Unix
        // mode.
        le(cd, 20 | (3 << 8), 2);  // made by Unix
        fields(cd);
        le(cd, 0, 2);  // comment
        le(cd, 0, 2);  // disk
        le(cd, 0, 2);  // internal attributes
        // The Unix mode sits in the upper 16 bits: 0100644 is 0x81a4 and is stored as 0x81a40000.
        // Links and devices are recognisable only by this field.
        le(cd, item.mode << 16, 4);
        le(cd, offset, 4);
        cd += item.name;
    }
    // Must be read before the directory is appended, because the end record gives the offset of
    // its first byte.
    const quint32 cdOffset = quint32(out.size());
    out += cd;
    out += QByteArray("PK\x05\x06", 4);
    // The end record: two disk numbers, the entry count for this disk and in total, the
    // directory's size and offset, and the length of an empty comment.
    le(out, 0, 2);
    le(out, 0, 2);
    le(out, quint32(items.size()), 2);
    le(out, quint32(items.size()), 2);
    le(out, quint32(cd.size()), 4);
    le(out, cdOffset, 4);
    le(out, 0, 2);
    return out;
}

// What a folder holds, one line per entry: "name/" for a folder, "name -> target" for a link, "name=data"
// for a file ("name*=data" when it is executable).
QStringList listing(const QString& root)
{
    QStringList lines;
    // Hidden and system entries are included so that a stray file cannot escape the comparison.
    // Links are not followed, so a link to its own folder gives one line and no endless walk.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        const QString name = QDir(root).relativeFilePath(info.filePath());
        // Links are tested first because isDir() and opening a file both follow them; a link to a
        // folder would otherwise be listed as that folder.
        if (info.isSymLink()) {
            // symLinkTarget() gives an absolute path. Making it relative to the link's own folder
            // keeps the temporary path out of the result, as in "lib/libx.so -> libx.so.1".
            lines << name + QStringLiteral(" -> ") + QDir(info.absolutePath()).relativeFilePath(info.symLinkTarget());
        } else if (info.isDir()) {
            lines << name + u'/';
        } else {
            QFile f(info.filePath());
            f.open(QIODevice::ReadOnly);
            lines << name + (info.isExecutable() ? QStringLiteral("*=") : QStringLiteral("=")) + QString::fromUtf8(f.readAll());
        }
    }
    // The iterator promises no order. The sort is case-sensitive, so expected lists must be
    // written that way: "Velmora.exe" comes before "plugins/".
    lines.sort();
    return lines;
}

// Returns the full path, or an empty string when the file cannot be opened. The file is closed on
// return, so its content is complete for whoever reads it next, such as the openssl process.
QString written(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    QFile f(dir.filePath(name));
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(bytes);
    return f.fileName();
}

// Size and digest keep their defaults, as assetChoice only varies the names. The .invalid domain
// is reserved and never resolves.
UpdateAsset asset(const QString& name)
{
    UpdateAsset a;
    a.name = name;
    a.url = QStringLiteral("https://example.invalid/") + name;
    return a;
}

}  // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills a table first, and the
// slot of the same name then runs once per row, reading the columns with QFETCH by name and type.
// The folder member lives as long as the object, so the rows of stagedArchives share it.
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
    void stagedArchives_data();
    void stagedArchives();
    void releaseSignature();
    void feedAddressForTesters();
    void scriptsTakeTheirPathsAsArguments();
    void writableFolder();

private:
    // Where absolute names and links of the hostile archives point: nothing may ever land there.
    QTemporaryDir m_outside;
};

void TestUpdateCheck::versionOrder_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("order");  // sign of compareVersions(a, b)
    QTest::newRow("missing zero") << "1.2" << "1.2.0" << 0;
    // Compared as text, "1.10" would come before "1.9" because '1' sorts before '9'; as numbers,
    // 10 is above 9.
    QTest::newRow("numbers, not text") << "1.10" << "1.9" << 1;
    QTest::newRow("leading v") << "v2.0" << "2.0" << 0;
    QTest::newRow("leading V") << "V2.0" << "2.0" << 0;
    QTest::newRow("build metadata") << "1.2.3+45" << "1.2.3" << 0;
    QTest::newRow("release above rc") << "0.3.0" << "0.3.0rc1" << 1;
    QTest::newRow("rc above beta") << "0.3.0rc1" << "0.3.0b58" << 1;
    QTest::newRow("beta numbers") << "0.3.0b58" << "0.3.0b9" << 1;
    // The label decides before its number does: b9 is above a99 although 9 is less than 99.
    QTest::newRow("beta above alpha") << "0.3.0b9" << "0.3.0a99" << 1;
    QTest::newRow("alpha above older release") << "0.3.0a99" << "0.2.9" << 1;
    // An unknown label such as "dev" is still a pre-release and gets the rank of a beta, so with
    // equal numbers the two versions are equal.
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
    // Only the sign of the result counts, so it is reduced to 1, 0 or -1 before the comparison.
    QCOMPARE((got > 0) - (got < 0), order);
    // The swapped call must give the opposite sign. An order without this symmetry could make the
    // choice of the newest release depend on the order of the feed.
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
    // A dot in front of the label keeps it from being recognised: the text parses as the release
    // 1.2.0, with no rank and number 0.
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
    // A release has no rank at all, which the table writes as -1. In these rows a beta has rank 1
    // and an rc rank 2.
    QCOMPARE(v.preRank.value_or(-1), rank);
    QCOMPARE(v.preNumber, preNumber);
    // isPrerelease() works from the text, so this also checks that it agrees with the parsed rank.
    QCOMPARE(isPrerelease(text), rank >= 0);
}

void TestUpdateCheck::hugeNumberIsAFormatError()
{
    // The number is above 9223372036854775807, the largest qint64. Parsing has to throw here
    // rather than wrap round or clamp; the feed row with the same number expects such a release to
    // be skipped.
    QVERIFY_THROWS_EXCEPTION(VersionFormatError, AppVersion::parse(QStringLiteral("1.99999999999999999999")));
}

void TestUpdateCheck::feedChoice_data()
{
    QTest::addColumn<QByteArray>("feed");
    QTest::addColumn<QString>("running");
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("isNewer");

    // The running version decides what is offered. From 0.3.0 the newest release is 0.3.1; from
    // the beta 0.3.0b58 it is 0.4.0rc1, above 0.4.0b2 although listed later. The rc has no
    // "prerelease" flag, so its tag alone must mark it as one. The draft 0.5.0 is never offered.
    const QByteArray mixed = R"([
        {"tag_name": "v0.5.0", "draft": true},
        {"tag_name": "v0.4.0b2", "prerelease": true},
        {"tag_name": "0.4.0rc1"},
        {"tag_name": "v0.3.1", "body": "Fixes"},
        {"tag_name": "v0.3.0"}
    ])";
    QTest::newRow("release: drafts and pre-releases skipped") << mixed << "0.3.0" << "0.3.1" << true;
    QTest::newRow("pre-release: offered pre-releases") << mixed << "0.3.0b58" << "0.4.0rc1" << true;
    // Being up to date is no failure: the release is still returned, with isNewer false.
    QTest::newRow("newest is the running one") << mixed << "0.3.1" << "0.3.1" << false;
    QTest::newRow("one object, not a list") << QByteArray(R"({"tag_name": "v1.0.0"})") << "0.9" << "1.0.0" << true;
    // Each broken entry that has a readable tag carries a version above 1.1, so letting any of
    // them through would change the result. One bad entry must not cost the user the whole list
    // either.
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
    // Only v0.3.1 has a body in the feed, so the notes are checked in the rows that choose it.
    if (version == u"0.3.1")
        QCOMPARE(info.notes, QStringLiteral("Fixes"));
}

void TestUpdateCheck::feedFailures_data()
{
    QTest::addColumn<QByteArray>("feed");
    QTest::addColumn<QString>("message");
    QTest::newRow("only drafts") << QByteArray(R"([{"tag_name": "1.0", "draft": true}])")
                                 << "No releases have been published yet.";
    // Counts as empty because feedFailures runs as the release 0.3.0, to which pre-releases are
    // not offered.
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
        // Only the start is compared, which leaves room for details after it. The whole message is
        // printed when the check fails.
        QVERIFY2(e.message().startsWith(message), qPrintable(e.message()));
    }
}

void TestUpdateCheck::assetFields()
{
    // Five assets, of which three survive: d.zip has no address and the last one no name. The size
    // 12.9 is cut to 12 and a missing size becomes 0. The digest is turned to lower case, but its
    // prefix must be exactly "sha256:", so "SHA256:" and "md5:" both leave the asset without one.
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
    // The targets travel through the table as plain ints, and assetChoice casts them back.
    const int windows = int(UpdateTarget::windows), linux = int(UpdateTarget::linux),
              android = int(UpdateTarget::android);
    // The signature file stands first and also contains the wanted ending, so a search for ".zip"
    // anywhere in the name would pick it.
    QTest::newRow("windows ignores case, never .sig")
        << QStringList{"app-windows-x64.zip.sig", "App-Windows-x64.ZIP"} << windows << QStringList{}
        << "App-Windows-x64.ZIP";
    QTest::newRow("linux") << QStringList{"v-windows-x64.zip", "v-linux-x64.tar.gz"} << linux << QStringList{}
                           << "v-linux-x64.tar.gz";
    QTest::newRow("no file for the device") << QStringList{"v-macos.zip"} << windows << QStringList{} << "";
    // The device's ABI list gives the preference, not the order of the files: arm64-v8a is first
    // there and wins although its file comes second.
    QTest::newRow("android by ABI order")
        << QStringList{"v-armeabi-v7a.apk", "v-arm64-v8a.apk"} << android << QStringList{"arm64-v8a", "armeabi-v7a"}
        << "v-arm64-v8a.apk";
    // A lone apk is taken even when its name matches no ABI of the device. With two such files, as
    // in the next row, there is no telling which one fits and none is chosen.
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
    // No choice at all becomes an empty string, which is how the table writes it.
    QCOMPARE(picked ? picked->name : QString(), chosen);
}

void TestUpdateCheck::stagedArchives_data()
{
    QTest::addColumn<QByteArray>("archive");
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("refusal");  // "unsafe", "unreadable", or empty when it is staged
    QTest::addColumn<QStringList>("staged");
    const int linux = int(UpdateTarget::linux), windows = int(UpdateTarget::windows);
    // Used inside entry names and link targets, in the file system's own encoding. With its suffix
    // it has to fit in the 100 bytes of a tar field, or tarEntry cuts it.
    const QByteArray outside = QFile::encodeName(m_outside.path());
    const QByteArray program = "#!/bin/sh\n";
    const QString unsafe = QStringLiteral("unsafe"), unreadable = QStringLiteral("unreadable");

    // The types are '5' folder, '0' file, '2' symbolic link and '1' hard link. The symbolic link
    // comes before its target, which is allowed as long as it stays inside. "bin" has no entry of
    // its own and must be created for the hard link, whose target is named from the archive's root
    // and not from "bin". The entry "./" is the staging folder itself and adds no line.
    QTest::newRow("tar: files, folders, links inside")
        << tarGz({tarEntry("./", '5'), tarEntry("./velmora", '0', program), tarEntry("./lib/", '5'),
                  tarEntry("./lib/libx.so", '2', {}, "libx.so.1"), tarEntry("./lib/libx.so.1", '0', "x"),
                  tarEntry("./bin/velmora", '1', {}, "./velmora")})
        << linux << QString()
        << QStringList{"bin/", "bin/velmora*=#!/bin/sh\n", "lib/", "lib/libx.so -> libx.so.1", "lib/libx.so.1*=x",
                       "velmora*=#!/bin/sh\n"};
    // The 'L' entry carries the real name, too long for the header field, and it replaces "short".
    QTest::newRow("tar: long name") << tarGz({tarEntry("././@LongLink", 'L', QByteArray(150, 'n') + '\0'),
                                              tarEntry("short", '0', "x")})
                                    << linux << QString() << QStringList{QString(150, u'n') + "*=x"};
    // A refused row has no expected listing. stagedArchives then checks the message and that
    // nothing landed outside, but not what the staging folder may already hold from earlier
    // entries.
    const auto refusedTar = [&](const char* row, const QList<QByteArray>& entries, const QString& refusal) {
        QTest::newRow(row) << tarGz(entries) << linux << refusal << QStringList();
    };
    refusedTar("tar: parent folder", {tarEntry("lib/../../evil", '0', "x")}, unsafe);
    refusedTar("tar: absolute", {tarEntry(outside + "/evil", '0', "x")}, unsafe);
    refusedTar("tar: long name escaping", {tarEntry("././@LongLink", 'L', "../../evil"), tarEntry("short", '0', "x")},
               unsafe);
    refusedTar("tar: pax name escaping", {paxEntry("path", "../../evil"), tarEntry("short", '0', "x")}, unsafe);
    // The old GNU header has no name prefix: what stands there are times, and the name is absolute.
    refusedTar("tar: old GNU header", {tarEntry(outside + "/evil", '0', "x", {}, -1, true)}, unsafe);
    refusedTar("tar: symbolic link out, absolute", {tarEntry("velmora", '2', {}, outside + "/x")}, unsafe);
    refusedTar("tar: symbolic link out, relative", {tarEntry("lib/up", '2', {}, "../../x")}, unsafe);
    // Shortened as text, "here/../x" is just "x" and looks harmless. Followed on disk, "here" is
    // the staging folder itself, so ".." leads to its parent.
    refusedTar("tar: symbolic link out through a link",
               {tarEntry("here", '2', {}, "."), tarEntry("up", '2', {}, "here/../x")}, unsafe);
    // The file would still land inside, since "lib" points to the staging folder. It is refused
    // all the same, because an entry is not to be written through a link that the archive brought
    // along.
    refusedTar("tar: file written through a link", {tarEntry("lib", '2', {}, "."), tarEntry("lib/x", '0', "x")},
               unsafe);
    refusedTar("tar: hard link out", {tarEntry("velmora", '1', {}, "../../x")}, unsafe);
    refusedTar("tar: hard link out, absolute", {tarEntry("velmora", '1', {}, outside + "/x")}, unsafe);
    refusedTar("tar: hard link to no file of the archive", {tarEntry("velmora", '1', {}, "other")}, unsafe);
    refusedTar("tar: character device", {tarEntry("dev", '3')}, unsafe);
    refusedTar("tar: block device", {tarEntry("dev", '4')}, unsafe);
    refusedTar("tar: pipe", {tarEntry("fifo", '6')}, unsafe);
    // "velmora" and "./velmora" are one path once the "./" is dropped, so names have to be
    // compared after cleaning.
    refusedTar("tar: duplicate names", {tarEntry("velmora", '0', "a"), tarEntry("./velmora", '0', "b")}, unsafe);
    // "lib/a" makes "lib" a folder without an entry of its own, and this too must count as a name
    // already taken.
    refusedTar("tar: a file where a folder was", {tarEntry("lib/a", '0', "a"), tarEntry("lib", '0', "b")}, unsafe);
    // Declares 7 GiB with no data behind it. The answer is "unsafe" and not "unreadable", so the
    // limit has to be applied to the header's size before the data is found missing.
    refusedTar("tar: size beyond the limit", {tarEntry("big", '0', {}, {}, qint64(7) << 30)}, unsafe);
    // The header promises 4096 bytes, but only 1536 follow: one padded block of 512 and the 1024
    // closing zeros. The archive ends early and counts as damaged.
    refusedTar("tar: size beyond the data", {tarEntry("big", '0', "x", {}, 4096)}, unreadable);
    QTest::newRow("tar: not gzip") << tarOf({tarEntry("velmora", '0', program)}) << linux << unreadable << QStringList();
    // Valid gzip, but its 10 bytes of content are less than a single 512-byte tar header.
    QTest::newRow("tar: not an archive") << test::gzipBytes("plain text") << linux << unreadable << QStringList();

    // Covers both storage methods, as a.dll is deflated and Velmora.exe stored. The modes carry
    // over too: 0755 is listed with "*=", 0644 with "=".
    QTest::newRow("zip: files and folders")
        << zipOf({{"Velmora.exe", 0100755, "MZ"}, {"plugins/", 040755}, {"plugins/a.dll", 0100644, QByteArray(1000, 'd'), true}})
        << windows << QString()
        << QStringList{"Velmora.exe*=MZ", "plugins/", "plugins/a.dll=" + QString(1000, u'd')};
    const auto refusedZip = [&](const char* row, const QList<ZipItem>& items, const QString& refusal) {
        QTest::newRow(row) << zipOf(items) << windows << refusal << QStringList();
    };
    // Windows takes a backslash as a separator, so this name climbs out although it has no "/" in
    // it. The outer braces are the list, the inner ones the entry.
    refusedZip("zip: backslash", {{"..\\evil.dll"}}, unsafe);
    refusedZip("zip: drive", {{"C:/evil.dll"}}, unsafe);
    refusedZip("zip: parent", {{"a/../../evil.dll"}}, unsafe);
    // Windows drops trailing dots and blanks from a name, so ".. ." can end up meaning ".." even
    // though it is not equal to it.
    refusedZip("zip: parent with a trailing dot", {{"a/.. ./evil.dll"}}, unsafe);
    refusedZip("zip: absolute", {{outside + "/evil.dll"}}, unsafe);
    refusedZip("zip: symbolic link", {{"link", 0120777, "C:/Windows"}}, unsafe);
    refusedZip("zip: device", {{"dev", 020644}}, unsafe);
    refusedZip("zip: duplicate names", {{"Velmora.exe", 0100644, "a"}, {"Velmora.exe", 0100644, "b"}}, unsafe);
    // These are two names in the archive but one file on a file system that ignores case, where
    // the second would replace the first.
    refusedZip("zip: names that differ in case", {{"Velmora.exe", 0100644, "a"}, {"VELMORA.EXE", 0100644, "b"}}, unsafe);
    // 1048576 zero bytes deflate to very little, and both headers promise 16. The unpacked bytes
    // have to be counted against the promise while they are written.
    refusedZip("zip: size beyond the declared one", {{"bomb.dll", 0100644, QByteArray(1 << 20, '\0'), true, 16}}, unsafe);
}

void TestUpdateCheck::stagedArchives()
{
    QFETCH(QByteArray, archive);
    QFETCH(int, target);
    QFETCH(QString, refusal);
    QFETCH(QStringList, staged);
    QTemporaryDir dir;
    const QString path = written(dir, QStringLiteral("release"), archive);
    // Deep enough that a name climbing out two levels would still land inside `dir`.
    const QString stage = dir.filePath(QStringLiteral("a/b/stage"));
    QVERIFY(QDir().mkpath(stage));
    // Stays empty when nothing is thrown, so one variable tells success from refusal and also
    // holds the text to check.
    QString message;
    try {
        stageUpdateArchive(path, UpdateTarget(target), stage);
    } catch (const Error& e) {
        message = e.message();
    }
    if (refusal.isEmpty()) {
        QVERIFY2(message.isEmpty(), qPrintable(message));
        QCOMPARE(listing(stage), staged);
    } else {
        const QString expected = refusal == u"unsafe" ? QStringLiteral("cannot be installed safely")
                                                      : QStringLiteral("is not a readable archive");
        QVERIFY2(message.contains(expected), qPrintable(message));
        QVERIFY2(message.endsWith(QStringLiteral("so it was not installed.")), qPrintable(message));
    }
    // Nothing was written anywhere but in the staging folder.
    QStringList around;
    // The downloaded file and everything under the staging folder are left out. What remains must
    // be just the two parent folders made by mkpath; an entry that climbed out would add a line.
    for (const QString& line : listing(dir.path())) {
        if (!line.startsWith(u"a/b/stage/") && !line.startsWith(u"release="))
            around << line;
    }
    QCOMPARE(around, (QStringList{"a/", "a/b/"}));
    QCOMPARE(listing(m_outside.path()), QStringList());
}

void TestUpdateCheck::releaseSignature()
{
    const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    if (openssl.isEmpty())
        QSKIP("openssl is needed to make a test key");
    QTemporaryDir dir;
    // True only if openssl finished within a minute with exit code 0, so each QVERIFY around it
    // stops the test at the first step that fails.
    const auto run = [&](const QStringList& args) {
        QProcess p;
        p.start(openssl, args);
        return p.waitForFinished(60000) && p.exitCode() == 0;
    };
    QVERIFY(run({"genpkey", "-algorithm", "ed25519", "-out", dir.filePath("key.pem")}));
    QVERIFY(run({"pkey", "-in", dir.filePath("key.pem"), "-pubout", "-outform", "DER", "-out", dir.filePath("pub.der")}));
    QFile pub(dir.filePath("pub.der"));
    QVERIFY(pub.open(QIODevice::ReadOnly));
    // The DER form of an Ed25519 public key ends with the 32 raw key bytes. In hex they are the 64
    // characters that verifyReleaseSignature takes.
    const QByteArray publicHex = pub.readAll().right(32).toHex();

    const QByteArray feed = R"([{"tag_name": "2.0", "assets": [
        {"name": "v-linux-x64.tar.gz", "browser_download_url": "https://x/a", "digest": "sha256:00ff"}]}])";
    UpdateInfo info = chooseRelease(feed, "application/json", QStringLiteral("1.0"));
    // The signature must cover exactly the bytes that are verified later, so the list built by
    // chooseRelease is written out unchanged: the version on one line, then digest, two blanks and
    // file name.
    written(dir, QStringLiteral("list"), info.signedList);
    // Ed25519 signs the message itself and not a hash made beforehand, hence -rawin.
    QVERIFY(run({"pkeyutl", "-sign", "-inkey", dir.filePath("key.pem"), "-rawin", "-in", dir.filePath("list"), "-out",
                 dir.filePath("sig")}));
    QFile sig(dir.filePath("sig"));
    QVERIFY(sig.open(QIODevice::ReadOnly));
    info.signature = sig.readAll().toBase64();

    verifyReleaseSignature(info, publicHex);  // signed by the key: passes
    verifyReleaseSignature(UpdateInfo{}, {});  // a build without a key checks nothing

    // Once a key is given, a missing signature is refused like a wrong one. The other copies
    // change one thing each, so it is clear what caused the refusal.
    UpdateInfo unsigned_ = info;
    unsigned_.signature.clear();
    QVERIFY_THROWS_EXCEPTION(UpdateRefused, verifyReleaseSignature(unsigned_, publicHex));
    UpdateInfo otherDigest = info;
    // A single changed digit in the digest of a file must be enough to break the signature.
    otherDigest.signedList.replace("00ff", "00fe");
    QVERIFY_THROWS_EXCEPTION(UpdateRefused, verifyReleaseSignature(otherDigest, publicHex));
    // A key of the right length, 32 bytes in hex, but not the one that signed.
    QVERIFY_THROWS_EXCEPTION(UpdateRefused, verifyReleaseSignature(info, QByteArray(64, 'a')));
}

void TestUpdateCheck::feedAddressForTesters()
{
    const QUrl built = ReleaseFeed::defaultUrl();
    const QUrl local(QStringLiteral("https://127.0.0.1:8443/releases.json"));
    // Set for the one call and removed before any check, because a failing QCOMPARE returns at
    // once and would leave the variable set for the tests after it.
    qputenv("VELMORA_RELEASE_FEED", local.toEncoded());
    const QUrl chosen = ReleaseFeed::current().url;
    qunsetenv("VELMORA_RELEASE_FEED");
    // A build without a release key lets a tester name another feed; a release reads only its own.
    QCOMPARE(chosen, releasePublicKey().isEmpty() ? local : built);
    QCOMPARE(ReleaseFeed::defaultUrl(), built);
}

void TestUpdateCheck::scriptsTakeTheirPathsAsArguments()
{
    InstallPlan plan;
    // The quote, the blank and the $(...) in these paths would end a string, split an argument or
    // run as an expression if they were pasted into a command line or a script text.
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
    // The scripts get the folder with the unpacked files, which stagingFolder derives from the
    // archive's path. The archive itself is not among the arguments.
    const QString staged = QDir::toNativeSeparators(stagingFolder(plan.archive));
    QCOMPARE(valueOf("-Staged"), staged);
    QVERIFY(!args.contains(plan.archive));
    QCOMPARE(valueOf("-InstallDir"), plan.installDir);
    QCOMPARE(valueOf("-Executable"), plan.executable);
    QCOMPARE(valueOf("-ProcessId"), QStringLiteral("4242"));
    QCOMPARE(valueOf("-ResultFile"), plan.resultFile);
    QVERIFY(updateShell(UpdateTarget::windows).endsWith(QStringLiteral("\\System32\\WindowsPowerShell\\v1.0\\powershell.exe")));
    QCOMPARE(updateShell(UpdateTarget::linux), QStringLiteral("/bin/sh"));

    const QString ps = windowsUpdateScript();
    QVERIFY(!ps.contains(u'\r'));
    // Looks for phrases only, not for their order: wait for the program to end, copy the staged
    // files, move entries, restore, report and start again. Rewording one of these lines in the
    // script means changing it here too.
    for (const char* expected : {"param(", "[int]$ProcessId", "$ErrorActionPreference = 'Stop'",
                                 "Wait-Process -Id $ProcessId -Timeout 60",
                                 "Get-ChildItem -LiteralPath $Staged -Force | Copy-Item -Destination $stage",
                                 "Move-Item -LiteralPath $entry.FullName -Destination $target", "Restore",
                                 "Report 'ok'", "Start-Process -FilePath $Executable"})
        QVERIFY2(ps.contains(QLatin1String(expected)), expected);
    // The scripts read no archive (the program staged it); the old files are moved aside, not deleted.
    for (const QString& text : {ps, linuxUpdateScript()}) {
        // The blank after "tar" matters: without it the search would also hit $target, which the
        // Windows script uses.
        for (const char* reader : {"Expand-Archive", "tar ", "$Archive", "$archive"})
            QVERIFY2(!text.contains(QLatin1String(reader)), reader);
    }
    // The update must not ask for raised rights; checkWritable's message tells the user to move
    // the program to a folder they own instead.
    QVERIFY(!ps.contains(QStringLiteral("RunAs"), Qt::CaseInsensitive));
    QVERIFY(!ps.contains(QStringLiteral("administrator"), Qt::CaseInsensitive));

    // The shell script takes its values by position, without names, so the whole list is compared.
    // A changed order here has to be matched in the script.
    const QStringList shArgs = updateScriptArguments(QStringLiteral("/tmp/x/apply-update.sh"), plan, UpdateTarget::linux);
    QCOMPARE(shArgs, (QStringList{"/tmp/x/apply-update.sh", staged, plan.installDir, plan.executable, "4242",
                                  plan.resultFile}));
    QVERIFY(linuxUpdateScript().startsWith(QStringLiteral("#!/bin/sh\n")));
}

void TestUpdateCheck::writableFolder()
{
    QTemporaryDir dir;
    // Passes by not throwing. The check tries a real file in the folder, and the next line makes
    // sure that it is gone again.
    checkWritable(dir.path());
    QVERIFY(!QFile::exists(dir.filePath(".velmora-write-test")));
    // Never created, so the check has to fail, and its message must name the folder in question.
    const QString missing = dir.filePath(QStringLiteral("gone"));
    try {
        checkWritable(missing);
        QFAIL("a missing folder is not writable");
    } catch (const Error& e) {
        QCOMPARE(e.message(), QStringLiteral("Velmora cannot change the files in ") + missing
                                  + QStringLiteral(". Move it to a folder you own."));
    }
}

// A main function without a GUI application, so no display is needed. The .moc file is included
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestUpdateCheck)
#include "tst_update_check.moc"
