/*
 * Checks the catalog cache from two sides: what it writes is unpacked with zlib called directly,
 * and files built by hand are given to it to read. The helpers put the layout together, gzip it
 * and place it where the cache looks, so a test can break a single field. Asynchronous calls are
 * run to their end with test::await, while readCopy, writeCopy and streamCopy work directly on a
 * path. The last tests cover parseAway, which runs a parse on the calling thread or on another
 * one, depending on the size it is told.
 */
#include "services/provider/catalog_cache.h"
#include "services/provider/parse_away.h"

#include "platform/app_paths.h"
#include "platform/errors.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>
#include <QtTest>

#include <vector>
#include <zlib.h>

using namespace velmora;

namespace {

// zlib used directly, independent of the cache's own code.
QByteArray gzip(const QByteArray& data, int level = 6)
{
    z_stream z{};
    // Adding 16 to the 15-bit window makes zlib write a gzip header and trailer in place of its
    // own framing.
    if (deflateInit2(&z, level, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        qFatal("deflateInit2");
    // deflateBound gives the worst-case size for the settings made above, so it has to follow
    // deflateInit2. With that much room a single Z_FINISH call reaches Z_STREAM_END; a smaller
    // buffer would end in the qFatal below.
    QByteArray out(qsizetype(deflateBound(&z, uLong(data.size()))), Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    z.avail_in = uInt(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    if (deflate(&z, Z_FINISH) != Z_STREAM_END)
        qFatal("deflate");
    out.truncate(qsizetype(z.total_out));
    deflateEnd(&z);
    return out;
}

// Input that is no complete gzip stream gives a marker text, which then shows up in the failed
// comparison. Cut input leaves the loop with Z_BUF_ERROR as soon as inflate can make no more
// progress, empty input at the first call.
QByteArray gunzip(const QByteArray& data)
{
    z_stream z{};
    if (inflateInit2(&z, 15 + 16) != Z_OK)
        qFatal("inflateInit2");
    QByteArray out;
    char buffer[65536];
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    z.avail_in = uInt(data.size());
    int rc;
    do {
        z.next_out = reinterpret_cast<Bytef*>(buffer);
        z.avail_out = sizeof buffer;
        rc = inflate(&z, Z_NO_FLUSH);
        // avail_out is the room left in the buffer, so the difference is what this turn produced.
        out.append(buffer, qsizetype(sizeof buffer - z.avail_out));
    } while (rc == Z_OK);
    inflateEnd(&z);
    return rc == Z_STREAM_END ? out : QByteArray("<not gzip>");
}

QByteArray u32(quint32 v)
{
    QByteArray b(4, '\0');
    qToBigEndian(v, b.data());
    return b;
}

// The decompressed layout written out by hand.
QByteArray layout(const QByteArray& kind, const QList<QByteArray>& parts, quint32 version = 1)
{
    // Version, part count, one byte for the kind's length, the kind, then each part behind its own
    // length; numbers are 4 bytes, big-endian. Kind "m" with the one part "abc" takes 4 + 4 + 1 +
    // 1 + 4 + 3 = 17 bytes. The single length byte limits a kind to 255 bytes.
    QByteArray out = u32(version) + u32(quint32(parts.size())) + char(kind.size()) + kind;
    for (const QByteArray& p : parts)
        out += u32(quint32(p.size())) + p;
    return out;
}

// The same seed gives the same bytes on each run, and such bytes hardly compress, so the file
// stays about as large as the input.
QByteArray randomBytes(qsizetype n, quint32 seed)
{
    QRandomGenerator rng(seed);
    QByteArray b(n, Qt::Uninitialized);
    for (char& c : b)
        c = char(rng.bounded(256));
    return b;
}

Source playlistSource(const QString& url = u"http://example.com/list.m3u"_qs)
{
    return Source{u"My list"_qs, SourceType::m3u, url, {}, {}};
}

// Must agree with the place the cache itself uses, or the tests that plant files would plant them
// where load never looks; fileFormat checks this against a path spelled out in full.
QString pathOf(const Source& s)
{
    return AppPaths::cacheDir() + u'/' + CatalogCache::keyOf(s) + u".lib"_qs;
}

// QVERIFY and QCOMPARE return from the function they stand in, so a failure here is recorded but
// the calling test goes on. The file is closed, and its bytes flushed, when f goes out of scope.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// A file that cannot be opened reads as empty, the same as a file of no bytes.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Hidden entries are listed too, so a leftover temporary file with a leading dot would also show.
// The order is by name, which the comparisons with fixed lists rely on.
QStringList folderEntries()
{
    return QDir(AppPaths::cacheDir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

}  // namespace

// Qt Test runs a slot once for each row of the slot of the same name ending in _data. Tests that
// store copies make a ScopedAppRoot first, since the exact folder listings need a folder no other
// test has written to; withoutFolderNothingHappens sets the root itself.
class TestCatalogCache : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void keyOf_data()
    {
        QTest::addColumn<Source>("source");
        QTest::addColumn<QString>("key");
        // The keys are written out as fixed values on purpose of the check: they name the files on
        // disk, so deriving them differently would leave copies stored earlier unfound.
        QTest::newRow("playlist") << playlistSource() << u"0110e123ea8abadb0784"_qs;
        QTest::newRow("xtream, name and password do not count")
            << Source{u"Any"_qs, SourceType::xtream, u"http://h:8080"_qs, u"\u00FCser"_qs, u"secret"_qs}
            << u"89546dc7e3b74cc12ad6"_qs;
    }

    void keyOf()
    {
        QFETCH(Source, source);
        QFETCH(QString, key);
        QCOMPARE(CatalogCache::keyOf(source), key);
    }

    void fileFormat()
    {
        test::ScopedAppRoot root;
        const Source s = playlistSource();
        test::await(CatalogCache::save(s, u"m"_qs, {QByteArray("abc")}));
        // Spelled out without cacheDir, so that a change of the folder is noticed here and not
        // followed silently by pathOf.
        const QString path = AppPaths::supportDir() + u"/library/"_qs + CatalogCache::keyOf(s) + u".lib"_qs;
        QCOMPARE(pathOf(s), path);
        const QByteArray file = readFile(path);
        // The length has to be given, because the text starts with a zero byte and would otherwise
        // end there.
        const QByteArray expected("\0\0\0\1" "\0\0\0\1" "\1" "m" "\0\0\0\3" "abc", 17);
        QCOMPARE(gunzip(file), expected);
        // gzip framing of a level-6 deflate with memory level 8 and a 15-bit window, byte for byte.
        QCOMPARE(file, gzip(expected, 6));
        QCOMPARE(folderEntries(), QStringList{CatalogCache::keyOf(s) + u".lib"_qs});
    }

    void roundTrip()
    {
        test::ScopedAppRoot root;
        const Source s{u"X"_qs, SourceType::xtream, u"http://h:1"_qs, u"u"_qs, u"p"_qs};
        // The parts cover an empty one in the middle, one that is a single zero byte, random bytes
        // that do not compress and a run that compresses very well. An empty part must keep its
        // place, or the later ones would shift.
        const QList<QByteArray> parts{QByteArray("[{\"category_id\":\"1\"}]"), QByteArray(), randomBytes(300000, 7),
                                      QByteArray("[]"), QByteArray(1, '\0'), QByteArray(70000, 'x')};
        test::await(CatalogCache::save(s, u"x"_qs, parts));
        QCOMPARE(gunzip(readFile(pathOf(s))), layout("x", parts));

        const std::optional<CachedCopy> copy = test::await(CatalogCache::load(s));
        QVERIFY(copy);
        QCOMPARE(copy->kind, u"x"_qs);
        QCOMPARE(copy->parts, parts);
        // The time of saving is not part of the layout; it is the file's modification time.
        QCOMPARE(copy->savedAt, QFileInfo(pathOf(s)).lastModified());
    }

    // The second save must leave one file under the same key, with nothing of the first and no
    // temporary file beside it.
    void savingAgainReplacesTheCopy()
    {
        test::ScopedAppRoot root;
        const Source s = playlistSource();
        test::await(CatalogCache::save(s, u"m"_qs, {QByteArray("first")}));
        test::await(CatalogCache::save(s, u"m"_qs, {QByteArray("second")}));
        QCOMPARE(folderEntries(), QStringList{CatalogCache::keyOf(s) + u".lib"_qs});
        const auto copy = test::await(CatalogCache::load(s));
        QVERIFY(copy);
        QCOMPARE(copy->parts, QList<QByteArray>{QByteArray("second")});
    }

    // Saves of one key that overlap each other and readers: every read finds a whole copy (none is taken for
    // missing while a rename replaces the file), and what stays is
    // one whole copy with no temporary file left behind.
    void overlappingSavesStayWhole()
    {
        test::ScopedAppRoot root;
        const Source s = playlistSource();
        // Finished before the others start, so that there is a copy to find from the first load
        // on.
        test::await(CatalogCache::save(s, u"m"_qs, {QByteArray(200000, 'a')}));
        std::vector<QCoro::Task<void>> saves;
        std::vector<QCoro::Task<std::optional<CachedCopy>>> loads;
        for (int i = 1; i <= 8; ++i) {
            // Length and letter both follow from i: the third save writes 203000 times 'd'. A mix
            // of two saves would break that relation, which is what the check below looks for.
            saves.push_back(CatalogCache::save(s, u"m"_qs, {QByteArray(200000 + 1000 * i, char('a' + i))}));
            loads.push_back(CatalogCache::load(s));
        }
        // The tasks were all started in the loop above; awaiting them only here lets saves and
        // loads overlap.
        for (auto& t : saves)
            test::await(std::move(t));
        // Accepts the copy of any save, since which one a reader meets is a matter of timing. The
        // first letter gives i, from which the length follows; i is 0 for the copy saved at the
        // start.
        auto whole = [](const std::optional<CachedCopy>& copy) {
            if (!copy || copy->parts.size() != 1)
                return false;
            const QByteArray& p = copy->parts[0];
            const int i = p.front() - 'a';
            return p.size() == 200000 + 1000 * i && p.count(p.front()) == p.size();
        };
        for (auto& t : loads)
            QVERIFY(whole(test::await(std::move(t))));
        QVERIFY(whole(test::await(CatalogCache::load(s))));
        QCOMPARE(folderEntries(), QStringList{CatalogCache::keyOf(s) + u".lib"_qs});
    }

    void ownerOnlyPermissions()
    {
        test::ScopedAppRoot root;
        const Source s = playlistSource();
        test::await(CatalogCache::save(s, u"m"_qs, {QByteArray("abc")}));
        // The mask keeps the owner, group and other bits and drops Qt's separate bits for the
        // current user, which would repeat some of them. What is left must be 0x7000 for the
        // folder and 0x6000 for the file, so nothing for group or others.
        QCOMPARE(QFileInfo(AppPaths::cacheDir()).permissions() & 0x7077,
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(QFileInfo(pathOf(s)).permissions() & 0x7077, QFile::ReadOwner | QFile::WriteOwner);
    }

    // Most rows are valid gzip around a bad layout, so that the layout checks have to refuse them;
    // the later ones damage the gzip stream itself.
    void damagedCopyIsNone_data()
    {
        QTest::addColumn<QByteArray>("file");
        // 20 bytes: 10 up to the end of the kind, 4 for the part's length and 6 for the part.
        const QByteArray good = layout("m", {QByteArray("abcdef")});
        QTest::newRow("8 bytes") << gzip(good.left(8));
        QTest::newRow("version 2") << gzip(layout("m", {QByteArray("abcdef")}, 2));
        QTest::newRow("version 0") << gzip(layout("m", {QByteArray("abcdef")}, 0));
        // The length byte says 200 where one byte follows. Read as a signed char it would be
        // negative, so the row also covers that mistake.
        QTest::newRow("kind longer than the rest") << gzip(u32(1) + u32(0) + char(200) + "m");
        QTest::newRow("more parts than present") << gzip(u32(1) + u32(3) + char(1) + "m" + u32(1) + "a");
        // A count that the remaining bytes cannot hold must be refused without making room for
        // that many parts.
        QTest::newRow("huge part count") << gzip(u32(1) + u32(0xFFFFFFFF) + char(1) + "m");
        // One more than the 6 bytes that follow.
        QTest::newRow("part longer than the rest") << gzip(u32(1) + u32(1) + char(1) + "m" + u32(7) + "abcdef");
        // Added to a position in 32 bits, or read as signed, this length would pass a careless
        // bounds check.
        QTest::newRow("oversize part length") << gzip(u32(1) + u32(1) + char(1) + "m" + u32(0xFFFFFFFF) + "abc");
        // 0xC3 opens a two-byte UTF-8 sequence, and no second byte follows within the kind.
        QTest::newRow("kind not UTF-8") << gzip(layout("\xC3", {QByteArray("a")}));
        QTest::newRow("not gzip") << good;
        QTest::newRow("empty file") << QByteArray();
        // The gzip trailer is 8 bytes, so cutting 9 also takes the last byte of the deflate data.
        QTest::newRow("gzip cut short") << gzip(good).chopped(9);
        QTest::newRow("gzip header only") << gzip(good).left(10);
        QByteArray badCrc = gzip(good);
        // The trailer is a 4-byte checksum followed by a 4-byte length, so the sixth byte from the
        // end lies in the checksum. The content still unpacks in full; only the check at the end
        // tells.
        badCrc[badCrc.size() - 6] = char(badCrc[badCrc.size() - 6] ^ 0x55);
        QTest::newRow("bad gzip checksum") << badCrc;
        QByteArray badData = gzip(randomBytes(5000, 3));
        badData[100] = char(badData[100] ^ 0xFF);
        badData[101] = char(badData[101] ^ 0xFF);
        QTest::newRow("damaged deflate data") << badData;
        // qCompress puts a 4-byte length before a zlib stream; mid(4) leaves the bare stream,
        // which has no gzip header.
        QTest::newRow("zlib framing instead of gzip") << qCompress(good).mid(4);
    }

    // load must report no copy, not an error, whatever the damage. For the stream either of the
    // other two results will do, as they differ by how far the reading got.
    void damagedCopyIsNone()
    {
        QFETCH(QByteArray, file);
        test::ScopedAppRoot root;
        const Source s = playlistSource();
        writeFile(pathOf(s), file);
        QVERIFY(!test::await(CatalogCache::load(s)));
        // Read as a stream, it is no complete copy either.
        CatalogCache::PartSink sink;
        sink.piece = [](QByteArrayView) {};
        QVERIFY(CatalogCache::streamCopy(pathOf(s), u"m"_qs, sink) != CatalogCache::Streamed::done);
    }

    void streamedPartComesInLines_data()
    {
        QTest::addColumn<QByteArray>("part");
        QTest::addColumn<bool>("longLine");
        QByteArray lines;
        // Line ends alternate between LF and CRLF, and the text passes 3 MiB, so it has to come in
        // several pieces.
        for (int i = 0; lines.size() < (3 << 20); ++i)
            lines += "line " + QByteArray::number(i) + (i % 2 ? "\r\n" : "\n");
        QTest::newRow("megabytes of lines") << lines << false;
        QTest::newRow("no end after the last line") << lines + "last" << false;
        QTest::newRow("one short line") << QByteArray("abc\n") << false;
        QTest::newRow("empty") << QByteArray() << false;
        // The short lines before and after the long one show that cutting it loses nothing around
        // it.
        QTest::newRow("a line longer than the limit") << QByteArray("a\n") + QByteArray(3 << 20, 'x') + "\nb\n" << true;
    }

    void streamedPartComesInLines()
    {
        // A copy of one part comes to the sink whole and in order, in pieces that end at a line's end (or
        // where the part ends); a line longer than the limit comes cut, in pieces longer than the limit.
        QFETCH(QByteArray, part);
        QFETCH(bool, longLine);
        test::ScopedAppRoot root;
        const QString path = AppPaths::supportDir() + u"/s.lib"_qs;
        QVERIFY(CatalogCache::writeCopy(path, u"m"_qs, {part}));
        QList<qint64> sizes;
        QByteArray got;
        bool cutLine = false;
        CatalogCache::PartSink sink;
        // Must come once and before the first piece, with the size of the part in bytes; for the
        // empty part that is one call with 0.
        sink.begin = [&](qint64 bytes) {
            QVERIFY(got.isEmpty());
            sizes << bytes;
        };
        sink.piece = [&](QByteArrayView piece) {
            got += piece;
            // got already holds this piece, so the last piece is exempt: it may end without a line
            // end.
            if (got.size() < part.size() && !piece.endsWith('\n')) {
                QVERIFY(piece.size() > sink.maxLine);
                cutLine = true;
            }
        };
        QCOMPARE(CatalogCache::streamCopy(path, u"m"_qs, sink), CatalogCache::Streamed::done);
        QCOMPARE(sizes, QList<qint64>{part.size()});
        QCOMPARE(got.size(), part.size());
        QVERIFY(got == part);
        QCOMPARE(cutLine, longLine);
    }

    // The rows separate two outcomes: a head that does not describe one part of the kind asked
    // for, and a fitting head with damage that shows later.
    void streamedCopyOfAnotherLayoutIsLeft_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("streamed");
        const auto otherLayout = int(CatalogCache::Streamed::otherLayout);
        const auto damaged = int(CatalogCache::Streamed::damaged);
        QTest::newRow("another kind") << gzip(layout("x", {QByteArray("a\n")})) << otherLayout;
        QTest::newRow("two parts") << gzip(layout("m", {QByteArray("a\n"), QByteArray("b\n")})) << otherLayout;
        // The whole layout is 16 bytes, with the part's length at bytes 10 to 13. Twelve bytes end
        // in the middle of that length, so it counts as part of the head.
        QTest::newRow("head cut short") << gzip(layout("m", {QByteArray("a\n")}).left(12)) << otherLayout;
        // Beyond what one step decompresses, so that the head is read before the damage shows.
        QByteArray lines;
        for (int i = 0; lines.size() < (2 << 20); ++i)
            lines += "line " + QByteArray::number(i) + "\n";
        // The gzip stream is intact here; the part is 3 bytes shorter than its length field says.
        QTest::newRow("part cut short") << gzip(layout("m", {lines}).chopped(3)) << damaged;
        QByteArray badCrc = gzip(layout("m", {lines}));
        badCrc[badCrc.size() - 6] = char(badCrc[badCrc.size() - 6] ^ 0x55);
        QTest::newRow("bad checksum after the part") << badCrc << damaged;
        QByteArray badData = gzip(layout("m", {lines}));
        // 200 bytes from the end is well before the 8-byte trailer, so this hits the compressed
        // data.
        badData[badData.size() - 200] = char(badData[badData.size() - 200] ^ 0xFF);
        QTest::newRow("damaged data within the part") << badData << damaged;
        // Empty bytes mean that the test writes no file at all, unlike the empty file in
        // damagedCopyIsNone_data.
        QTest::newRow("no file") << QByteArray() << otherLayout;
    }

    void streamedCopyOfAnotherLayoutIsLeft()
    {
        // Only a complete copy of one part of the kind asked for is streamed; the sink hears nothing of
        // another layout (which readCopy reads), and a damaged one says so after its bytes came.
        QFETCH(QByteArray, file);
        QFETCH(int, streamed);
        test::ScopedAppRoot root;
        const QString path = AppPaths::supportDir() + u"/o.lib"_qs;
        if (!file.isEmpty())
            writeFile(path, file);
        bool heard = false;
        CatalogCache::PartSink sink;
        sink.begin = [&](qint64) { heard = true; };
        sink.piece = [&](QByteArrayView) { heard = true; };
        QCOMPARE(int(CatalogCache::streamCopy(path, u"m"_qs, sink)), streamed);
        // A caller can read another layout by other means with nothing to undo, but must treat
        // what the sink received as provisional until the result is done.
        QCOMPARE(heard, streamed == int(CatalogCache::Streamed::damaged));
    }

    // A copy cut anywhere inside its fields (the lengths included) reads as none; only the whole one reads.
    void truncatedAnywhereIsNone()
    {
        test::ScopedAppRoot root;
        // 30 bytes: a head of 10, then 7, 4 and 9 for the parts with their lengths.
        const QByteArray full = layout("x", {QByteArray("one"), QByteArray(), QByteArray("three")});
        const QString path = AppPaths::supportDir() + u"/t.lib"_qs;
        // Each cut is packed as a complete gzip stream, so only the layout can give it away. At
        // cut 17 the first part ends cleanly, and the count of 3 is all that shows something is
        // missing.
        for (qsizetype cut = 0; cut < full.size(); ++cut) {
            writeFile(path, gzip(full.left(cut)));
            QVERIFY2(!CatalogCache::readCopy(path), qPrintable(QString::number(cut)));
        }
        writeFile(path, gzip(full));
        const auto copy = CatalogCache::readCopy(path);
        QVERIFY(copy);
        QCOMPARE(copy->parts, (QList<QByteArray>{QByteArray("one"), QByteArray(), QByteArray("three")}));
    }

    void decompressedSizeIsCapped()
    {
        test::ScopedAppRoot root;
        const QByteArray full = layout("m", {QByteArray(100000, 'z')});  // compresses to a few hundred bytes
        const QString path = AppPaths::supportDir() + u"/c.lib"_qs;
        writeFile(path, gzip(full));
        // The cap counts the whole layout, 100014 bytes, not just the part, and is inclusive:
        // 100013 refuses the copy and 100014 reads it. The small file on disk must not matter.
        QVERIFY(!CatalogCache::readCopy(path, full.size() - 1));
        QVERIFY(!CatalogCache::readCopy(path, 1000));
        const auto copy = CatalogCache::readCopy(path, full.size());
        QVERIFY(copy);
        QCOMPARE(copy->parts[0].size(), 100000);

        CatalogCache::PartSink sink;
        // begin stays unset, and the second call must still reach done: a sink can do without it.
        sink.piece = [](QByteArrayView) {};
        QVERIFY(CatalogCache::streamCopy(path, u"m"_qs, sink, full.size() - 1) != CatalogCache::Streamed::done);
        QCOMPARE(CatalogCache::streamCopy(path, u"m"_qs, sink, full.size()), CatalogCache::Streamed::done);
    }

    void missingCopyIsNone()
    {
        test::ScopedAppRoot root;
        QVERIFY(!test::await(CatalogCache::load(playlistSource())));
    }

    void clearAndSize()
    {
        test::ScopedAppRoot root;
        const Source a = playlistSource(u"http://a/1"_qs);
        const Source b = playlistSource(u"http://b/1"_qs);
        test::await(CatalogCache::save(a, u"m"_qs, {randomBytes(5000, 1)}));
        test::await(CatalogCache::save(b, u"m"_qs, {randomBytes(9000, 2)}));
        const QString dir = AppPaths::cacheDir();
        // Only regular files ending in .lib belong to the cache, which includes the hidden one
        // named just ".lib". The other file names and the folder must be neither counted nor
        // removed.
        writeFile(dir + u"/left.lib.part"_qs, QByteArray(777, 'p'));
        writeFile(dir + u"/notes.txt"_qs, QByteArray(50, 't'));
        writeFile(dir + u"/.lib"_qs, QByteArray(3, 'h'));
        QDir().mkpath(dir + u"/folder.lib"_qs);

        // Taken from the files on disk, since size reports compressed bytes; the 3 is the hidden
        // file.
        const qint64 libs = QFileInfo(pathOf(a)).size() + QFileInfo(pathOf(b)).size() + 3;
        QCOMPARE(test::await(CatalogCache::size()), libs);

        test::await(CatalogCache::clear());
        QCOMPARE(folderEntries(), (QStringList{u"folder.lib"_qs, u"left.lib.part"_qs, u"notes.txt"_qs}));
        QCOMPARE(test::await(CatalogCache::size()), qint64(0));
        QVERIFY(!test::await(CatalogCache::load(a)));
    }

    // With a root that cannot exist, saving and clearing must end quietly and reading must find
    // nothing, so that an unusable folder costs the cache and not the caller.
    void withoutFolderNothingHappens()
    {
        QTemporaryDir tmp;
        const QString blocker = tmp.path() + u"/file"_qs;
        writeFile(blocker, "not a folder");
        AppPaths::setRoot(blocker + u"/root"_qs);  // cannot be created under a file
        const Source s = playlistSource();
        test::await(CatalogCache::save(s, u"m"_qs, {QByteArray("abc")}));
        QVERIFY(!test::await(CatalogCache::load(s)));
        QCOMPARE(test::await(CatalogCache::size()), qint64(0));
        test::await(CatalogCache::clear());
        // The root was set by hand, so it is put back by hand before the temporary folder is
        // removed.
        AppPaths::setRoot({});
        QCOMPARE(readFile(blocker), QByteArray("not a folder"));
    }

    void parseAwayPlace_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("onWorker");
        QTest::newRow("empty") << qint64(0) << false;
        QTest::newRow("one byte below the limit") << qint64(204799) << false;
        // The limit itself already goes to the worker: 204799 stays, 204800 moves.
        QTest::newRow("at the limit") << qint64(204800) << true;
        QTest::newRow("large") << qint64(30'000'000) << true;
    }

    void parseAwayPlace()
    {
        QFETCH(qint64, size);
        QFETCH(bool, onWorker);
        // The same 1000 bytes are parsed in each row; the place depends on the size passed in, not
        // on the data.
        const QByteArray input(1000, 'i');
        QThread* ranOn = nullptr;
        const char* madeAt = nullptr;
        // ranOn and madeAt are captured by reference, which holds because await returns only after
        // the function has run.
        const QByteArray result = test::await(parseAway(size, [input, &ranOn, &madeAt] {
            ranOn = QThread::currentThread();
            QByteArray out = input + input;
            madeAt = out.constData();
            return out;
        }));
        QCOMPARE(ranOn != QThread::currentThread(), onWorker);
        QCOMPARE(result.size(), 2000);
        // Moving or sharing a QByteArray keeps its buffer, so the address is the same; a deep copy
        // on the way back would change it.
        QCOMPARE(result.constData(), madeAt);  // handed back whole, not copied
    }

    void parseAwayFailure_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::newRow("event loop") << qint64(10);
        QTest::newRow("worker") << qint64(204800);
    }

    // An error thrown by the parse must reach the awaiting coroutine with its message intact, also
    // when it has to cross from the worker thread.
    void parseAwayFailure()
    {
        QFETCH(qint64, size);
        // Caught inside a coroutine: a task that ends in an exception never wakes QCoro::waitFor.
        auto failure = [](qint64 n) -> QCoro::Task<QString> {
            try {
                co_await parseAway(n, []() -> int { throw Error(u"bad input"_qs); });
            } catch (const Error& e) {
                co_return e.message();
            }
            // Reached if nothing was thrown, which makes the comparison below fail.
            co_return QString();
        };
        QCOMPARE(test::await(failure(size)), u"bad input"_qs);
    }
};

// Runs the tests under a QCoreApplication, which provides the event loop without a GUI. The moc
// file is included after it because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestCatalogCache)
#include "tst_catalog_cache.moc"
