/*
 * Checks a streaming reader for XMLTV guides: its times, window, texts and names, gzip bodies, bad
 * input, limits and reading in slices. Small builders make the input: doc wraps a body in a root,
 * prog writes one programme, and gzipStream makes bodies that unpack to far more than the test
 * holds. Many slots parse such bytes with the window kFrom to kTo and compare the XmltvData, or go
 * through parseError to compare the failure sentence. Others compare two routes to one result,
 * whole against pieces and one stream against slices. Memory is watched through the peak of the
 * process.
 */
#include "platform/errors.h"
#include "services/guide/xmltv.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <zlib.h>

#include <functional>
#include <limits>

using namespace velmora;

namespace {

// Marks rows whose text is no time; the smallest qint64 cannot be mistaken for one of the expected
// times.
constexpr qint64 kNone = std::numeric_limits<qint64>::min();

// Milliseconds since the epoch, taken as UTC so that the expected values do not depend on the zone
// of the machine.
qint64 utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC).toMSecsSinceEpoch();
}

// Fixtures live on 1 March 2024; the default window takes a wide margin around it.
const qint64 kFrom = utc(2024, 2, 20);
const qint64 kTo = utc(2024, 3, 10);

// Adds 51 bytes around the body; oversizedGuides relies on that staying under 200.
QByteArray doc(const QByteArray& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tv>\n" + body + "\n</tv>\n";
}

// Times and inner markup go in unescaped, so rows can pass odd offsets or broken content. Times
// without an offset are read as UTC.
QByteArray prog(const QByteArray& channel, const QByteArray& start, const QByteArray& stop,
                const QByteArray& inner = "<title>x</title>")
{
    return "<programme start=\"" + start + "\" stop=\"" + stop + "\" channel=\"" + channel + "\">" + inner
        + "</programme>\n";
}

// gzip of head + `pieces` copies of piece + tail, made without ever holding or compressing the unpacked whole:
// the piece is compressed once after a full flush, so no later data refers back into it and its compressed
// block can simply be repeated.
QByteArray gzipStream(const QByteArray& head, const QByteArray& piece, qint64 pieces, const QByteArray& tail)
{
    z_stream zs{};
    // 16 added to the window bits makes zlib write a gzip header and trailer instead of its own
    // wrapper.
    if (deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        qFatal("deflateInit2 failed");
    QByteArray buf(1 << 16, Qt::Uninitialized);
    // Feeds one buffer through deflate and collects the output. A full output buffer means more
    // may be waiting, so the loop goes on until some room is left; stopping earlier would lose
    // bytes.
    const auto run = [&](const QByteArray& in, int flush) {
        QByteArray out;
        zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
        zs.avail_in = uInt(in.size());
        do {
            zs.next_out = reinterpret_cast<Bytef*>(buf.data());
            zs.avail_out = uInt(buf.size());
            deflate(&zs, flush);
            out.append(buf.constData(), buf.size() - qsizetype(zs.avail_out));
        } while (zs.avail_out == 0);
        return out;
    };
    // The head must end in a full flush too: it resets the dictionary and ends on a byte boundary,
    // so the first copy of the block joins on as well as the later ones.
    QByteArray out = run(head, Z_FULL_FLUSH);
    // Run even when pieces is 0; the block is then simply not appended, which is how gzip uses
    // this function with everything in the head.
    const QByteArray block = run(piece, Z_FULL_FLUSH);
    for (qint64 i = 0; i < pieces; ++i)
        out += block;
    out += run(tail, Z_FINISH);
    deflateEnd(&zs);

    // zlib's trailer counted the piece once: write the CRC-32 and length of what the stream really unpacks to.
    const auto crcOf = [](const QByteArray& b) {
        return crc32(0, reinterpret_cast<const Bytef*>(b.constData()), uInt(b.size()));
    };
    // crc32_combine gives the checksum of two joined runs from their checksums and the length of
    // the second, so a gigabyte of copies needs no pass over the data.
    uLong crc = crcOf(head);
    const uLong pieceCrc = crcOf(piece);
    for (qint64 i = 0; i < pieces; ++i)
        crc = crc32_combine(crc, pieceCrc, z_off_t(piece.size()));
    crc = crc32_combine(crc, crcOf(tail), z_off_t(tail.size()));
    const quint64 size = quint64(head.size()) + quint64(piece.size()) * quint64(pieces) + quint64(tail.size());
    // A gzip trailer is the last 8 bytes: CRC-32, then the unpacked size modulo 2^32, both with
    // the low byte first. Readers check them against what they unpacked, so leaving zlib's values
    // would make the stream look corrupt once pieces is above 1.
    char* trailer = out.data() + out.size() - 8;
    for (int i = 0; i < 4; ++i) {
        trailer[i] = char((crc >> (8 * i)) & 0xFF);
        trailer[4 + i] = char((size >> (8 * i)) & 0xFF);
    }
    return out;
}

QByteArray gzip(const QByteArray& bytes)
{
    return gzipStream(bytes, {}, 0, {});
}

// The message of a failed parse; empty when the guide parsed.
QString parseError(const QByteArray& bytes, qint64 maxBytes = kXmltvMaxBytes)
{
    try {
        // The parsed guide is dropped; only Error is caught, so another exception type reaches the
        // test framework as a failure.
        parseXmltvBytes(bytes, kFrom, kTo, maxBytes);
    } catch (const Error& e) {
        return e.message();
    }
    return {};
}

// Peak resident memory of this process so far, in MiB (Linux); -1 where the kernel does not say.
qint64 peakRssMiB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    // The line reads like VmHWM: 12345 kB; the six characters of the name are cut off, the first
    // word is the number, and 1024 kB make a MiB. This peak never falls, so callers compare growth
    // against an earlier reading.
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').front().toLongLong() / 1024;
    }
    return -1;
}

// Titles in stored order, so it checks sorting too; an unknown channel gives an empty text, the
// same as one with no programmes.
QString programmeTitles(const XmltvData& d, const QString& channel)
{
    QStringList titles;
    for (const Programme& p : d.programmes.value(channel))
        titles << p.title;
    return titles.join(u',');
}

// A guide, or the sentence it failed with.
struct Outcome {
    // Set only when the reading returned; otherwise error holds the message, so comparing both
    // fields compares the complete result.
    std::optional<XmltvData> data;
    QString error;
};

// The reference reading: everything goes through one push. An Error thrown by push or by finish
// ends up in the outcome alike.
Outcome readOnePiece(const QByteArray& bytes)
{
    Outcome out;
    try {
        XmltvStream stream(kFrom, kTo);
        stream.push(bytes);
        out.data = stream.finish();
    } catch (const Error& e) {
        out.error = e.message();
    }
    return out;
}

// slicesRead reports how many slices were used; a small minSliceBytes is what lets a guide of a
// few KiB be cut at all.
Outcome readSliced(const QByteArray& bytes, qsizetype minSliceBytes, int* slicesRead)
{
    Outcome out;
    try {
        out.data = parseXmltvSliced(bytes, kFrom, kTo, 64, minSliceBytes, kXmltvMaxBytes, slicesRead);
    } catch (const Error& e) {
        out.error = e.message();
    }
    return out;
}

// A few KiB of guide that every cut at its programmes splits soundly: starts out of order across the whole
// guide, programmes outside the window, empty programmes, channel ids in other cases, and channels between
// the programmes whose names (one claimed earlier by another channel) are claimed in later slices.
QByteArray slicedGuide()
{
    QByteArray body = "<channel id=\"A\"><display-name>Alpha</display-name></channel>\n"
                      "<channel id=\"b\"><display-name>Beta</display-name><display-name>Shared</display-name></channel>\n";
    for (int i = 0; i < 90; ++i) {
        const QByteArray n = QByteArray::number(i);
        // Steps of 7 round 12 hours keep the hour in 10 to 21, always two digits, and out of
        // order: i = 0, 1, 2, 3 give 10, 17, 12, 19. Channel a gets only the hours 10, 13, 16 and
        // 19, so many of its programmes share a start and must keep document order across slices.
        const QByteArray hour = QByteArray::number(10 + (i * 7) % 12);
        // The declared ids are A, b and C, so all three match only when case is ignored.
        const QByteArray channel = i % 3 == 0 ? "a" : i % 3 == 1 ? "B" : "c";
        body += prog(channel, "20240301" + hour + "0000", "20240301" + hour + "3000 +0000",
                     "<title> T" + n + " </title>" + (i % 4 ? QByteArray("<desc>Desc \xC3\xA9 " + n + "</desc>") : QByteArray()));
        // Shared already belongs to channel b, so C must not get it, even in a slice that starts
        // long after b was declared; the Late names are new each time.
        if (i % 10 == 5)
            body += "<!-- channel --><?note x?>\n<channel id=\"C\"><display-name>Shared</display-name>"
                    "<display-name>Late " + n + "</display-name></channel>\n";
        if (i % 13 == 0)
            body += prog("a", "20230301100000", "20230301110000");
        if (i % 17 == 0)
            body += "<programme start=\"20240301100000\" stop=\"20240301110000\" channel=\"d\"/>\n";
    }
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE tv SYSTEM \"xmltv.dtd\">\n"
           "<tv source-info-name=\"test\">\n" + body + "</tv>\n";
}

}  // namespace

class TestXmltv : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void time_data();
    void time();
    void isGzip_data();
    void isGzip();
    void window_data();
    void window();
    void titles_data();
    void titles();
    void descriptions_data();
    void descriptions();
    void channelsAndNames();
    void piecesOfAnySize();
    void channelIdsIgnoreCase();
    void sortedByStart();
    void merge();
    void gzipBodies_data();
    void gzipBodies();
    void malformed_data();
    void malformed();
    void malformedUtf8();
    void piecesAcrossChunkBoundaries();
    void decodeAndTextEntry();
    void oversizedGuides();
    void gzipBombAtTheRealCap();
    void hostileStructures_data();
    void hostileStructures();
    void externalDtdStillParses_data();
    void externalDtdStillParses();
    void externalEntitiesNeverRead_data();
    void externalEntitiesNeverRead();
    void slicesReadAsOnePiece_data();
    void slicesReadAsOnePiece();

private:
    // Lives as long as the test object, so files written by a _data slot still exist when its rows
    // run; it is deleted with the object.
    QTemporaryDir m_dir;
};

// Twelve digits are the least that count; seconds need two more digits and an offset four. What
// does not fit is ignored: in the row with one seconds digit the first 12 give 20:00 and the rest
// is skipped, offset included. A missing offset means UTC.
void TestXmltv::time_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("ms");
    QTest::newRow("seconds and plus offset") << "20240301200000 +0100" << utc(2024, 3, 1, 19);
    QTest::newRow("minutes only, no offset") << "202403012000" << utc(2024, 3, 1, 20);
    QTest::newRow("seconds, no offset") << "20240301200005" << utc(2024, 3, 1, 20, 0, 5);
    QTest::newRow("minus offset with minutes") << "20240301200000 -0130" << utc(2024, 3, 1, 21, 30);
    QTest::newRow("no blank before offset") << "20240301200000+0100" << utc(2024, 3, 1, 19);
    QTest::newRow("offset after minutes") << "202403012000 +0200" << utc(2024, 3, 1, 18);
    QTest::newRow("several blanks, tail ignored") << "20240301200000   +0100 CET" << utc(2024, 3, 1, 19);
    QTest::newRow("leading white space, BOM, NBSP") << QString::fromUtf8("\xEF\xBB\xBF\xC2\xA0 20240301200000 +0100")
                                                    << utc(2024, 3, 1, 19);
    QTest::newRow("non-ASCII blank before offset") << QString::fromUtf8("20240301200000\xE3\x80\x80+0100")
                                                   << utc(2024, 3, 1, 19);
    QTest::newRow("offset of two digits ignored") << "20240301200000 +01" << utc(2024, 3, 1, 20);
    QTest::newRow("one seconds digit: no seconds, no offset") << "2024030120000 +0100" << utc(2024, 3, 1, 20);
    // Month 13 of 2024 is taken as one month past December, giving 1 January 2025 instead of a
    // failure.
    QTest::newRow("month 13 rolls into the next year") << "20241301000000 +0000" << utc(2025, 1, 1);
    QTest::newRow("29 February of a leap year") << "20240229120000 +0000" << utc(2024, 2, 29, 12);
    QTest::newRow("eleven digits") << "20240301200" << kNone;
    QTest::newRow("letters inside") << "2024O301200000" << kNone;
    QTest::newRow("empty") << "" << kNone;
    QTest::newRow("blank") << "   " << kNone;
}

void TestXmltv::time()
{
    QFETCH(QString, text);
    QFETCH(qint64, ms);
    const auto fromText = parseXmltvTime(text);
    const QByteArray utf8 = text.toUtf8();
    // The byte parser works on a begin and an end pointer, so utf8 must stay alive for the call;
    // it has to agree with the text parser on every row.
    const auto fromBytes = parseXmltvTimeMs(utf8.constData(), utf8.constData() + utf8.size());
    if (ms == kNone) {
        QVERIFY(!fromText);
        QVERIFY(!fromBytes);
        return;
    }
    QVERIFY(fromText);
    QVERIFY(fromBytes);
    QCOMPARE(fromText->toMSecsSinceEpoch(), ms);
    // The milliseconds would be the same for a local time at that instant, so the spec is checked
    // apart.
    QCOMPARE(fromText->timeSpec(), Qt::UTC);
    QCOMPARE(*fromBytes, ms);
}

// A third byte is required: the magic number alone is not treated as gzip, and malformed_data
// relies on that body being read as XML.
void TestXmltv::isGzip_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("gzip");
    QTest::newRow("magic and more") << QByteArray("\x1f\x8b\x08", 3) << true;
    QTest::newRow("exactly the two magic bytes") << QByteArray("\x1f\x8b", 2) << false;
    QTest::newRow("plain XML") << QByteArray("<tv/>") << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void TestXmltv::isGzip()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, gzip);
    // Qualified because this slot has the same name as the function; the local gzip likewise hides
    // the helper.
    QCOMPARE(velmora::isGzip(bytes), gzip);
}

void TestXmltv::window_data()
{
    // The window runs from 10:00 to 18:00 UTC on 1 March 2024. A null text leaves the attribute out.
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("stop");
    QTest::addColumn<QString>("channel");
    QTest::addColumn<bool>("kept");
    const QString ch = QStringLiteral("a");
    // A programme is kept when it stops after the window opens and starts before it closes, so
    // merely touching an edge is not enough. 10:30 +0100 to 11:00 +0100 is 09:30 to 10:00 UTC and
    // falls out; 09:30 -0100 is 10:30 UTC and stays.
    QTest::newRow("ends as the window opens") << "20240301090000 +0000" << "20240301100000 +0000" << ch << false;
    QTest::newRow("ends a minute into the window") << "20240301090000 +0000" << "20240301100100 +0000" << ch << true;
    QTest::newRow("starts as the window closes") << "20240301180000 +0000" << "20240301190000 +0000" << ch << false;
    QTest::newRow("starts a minute before it closes") << "20240301175900 +0000" << "20240301190000 +0000" << ch << true;
    QTest::newRow("covers the whole window") << "20240301000000 +0000" << "20240302000000 +0000" << ch << true;
    QTest::newRow("offset moves it out") << "20240301103000 +0100" << "20240301110000 +0100" << ch << false;
    QTest::newRow("offset moves it in") << "20240301093000 -0100" << "20240301100000 -0100" << ch << true;
    QTest::newRow("no channel attribute") << "20240301120000 +0000" << "20240301130000 +0000" << QString() << false;
    // An empty id is still an id and files the programme under the empty key, whereas a missing
    // attribute drops it.
    QTest::newRow("empty channel attribute") << "20240301120000 +0000" << "20240301130000 +0000" << "" << true;
    QTest::newRow("start too short") << "2024030112" << "20240301130000 +0000" << ch << false;
    QTest::newRow("no stop") << "20240301120000 +0000" << QString() << ch << false;
    QTest::newRow("no start") << QString() << "20240301130000 +0000" << ch << false;
}

void TestXmltv::window()
{
    QFETCH(QString, start);
    QFETCH(QString, stop);
    QFETCH(QString, channel);
    QFETCH(bool, kept);
    QByteArray attrs;
    // isNull, not isEmpty: an empty text still writes the attribute, and only a null one leaves it
    // out.
    if (!start.isNull())
        attrs += " start=\"" + start.toUtf8() + '"';
    if (!stop.isNull())
        attrs += " stop=\"" + stop.toUtf8() + '"';
    if (!channel.isNull())
        attrs += " channel=\"" + channel.toUtf8() + '"';
    const QByteArray bytes = doc("<programme" + attrs + "><title>Show</title></programme>");
    const XmltvData d = parseXmltvBytes(bytes, utc(2024, 3, 1, 10), utc(2024, 3, 1, 18));
    // A null channel looks up the same key as an empty one, so the row without the attribute also
    // shows that nothing was filed there.
    QCOMPARE(programmeTitles(d, channel), kept ? QStringLiteral("Show") : QString());
    if (kept) {
        const Programme& p = d.programmes.value(channel).front();
        QCOMPARE(p.start, *parseXmltvTime(start));
        QCOMPARE(p.stop, *parseXmltvTime(stop));
    }
}

// The first title directly under the programme decides, even when empty, and blank text turns into
// Untitled. Entities, CDATA and nested elements join into one text, which is trimmed at its ends.
void TestXmltv::titles_data()
{
    QTest::addColumn<QByteArray>("inner");
    QTest::addColumn<QString>("title");
    QTest::newRow("plain") << QByteArray("<title lang=\"en\">News at Ten</title>") << "News at Ten";
    QTest::newRow("trimmed") << QByteArray("<title>\n  News \t</title>") << "News";
    QTest::newRow("no title") << QByteArray("<desc>d</desc>") << "Untitled";
    QTest::newRow("empty title") << QByteArray("<title></title>") << "Untitled";
    QTest::newRow("blank title") << QByteArray("<title>  \n </title>") << "Untitled";
    QTest::newRow("first title wins, even empty") << QByteArray("<title/><title>Second</title>") << "Untitled";
    QTest::newRow("other languages ignored") << QByteArray("<title lang=\"en\">One</title><title lang=\"de\">Eins</title>")
                                             << "One";
    QTest::newRow("entities and CDATA joined") << QByteArray("<title>Tom &amp; Jerry<![CDATA[ <3 ]]>&#x263A;</title>")
                                               << QString::fromUtf8("Tom & Jerry <3 \xE2\x98\xBA");
    QTest::newRow("text of nested elements joined") << QByteArray("<title>Match <b>of</b> the <i>Day</i></title>")
                                                    << "Match of the Day";
    QTest::newRow("not a direct child") << QByteArray("<credits><title>Inner</title></credits>") << "Untitled";
    QTest::newRow("comments dropped") << QByteArray("<title>A<!-- x -->B</title>") << "AB";
    // No real title comes near 300 characters: a longer one is cut like a description.
    QTest::newRow("300 characters kept") << "<title>" + QByteArray(300, 'a') + "</title>" << QString(300, u'a');
    // 297 characters and three dots make 300 again.
    QTest::newRow("long title cut") << "<title>" + QByteArray(100000, 'a') + "</title>"
                                    << QString(297, u'a') + QStringLiteral("...");
}

void TestXmltv::titles()
{
    QFETCH(QByteArray, inner);
    QFETCH(QString, title);
    const XmltvData d = parseXmltvBytes(doc(prog("a", "20240301100000", "20240301110000", inner)), kFrom, kTo);
    QCOMPARE(programmeTitles(d, QStringLiteral("a")), title);
}

void TestXmltv::descriptions_data()
{
    QTest::addColumn<QString>("text");  // null: no desc element
    QTest::addColumn<QString>("desc");  // null: none
    // The limit is 300 UTF-16 units after trimming; a longer text becomes at most its first 297
    // units and three dots.
    const QString a300(300, u'a');
    const QString a297(297, u'a');
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");  // one character, two UTF-16 units
    QTest::newRow("absent") << QString() << QString();
    QTest::newRow("empty") << "" << QString();
    QTest::newRow("blank") << QStringLiteral(" \n\t ") << QString();
    QTest::newRow("trimmed") << QStringLiteral("  A story.  ") << "A story.";
    QTest::newRow("300 units kept whole") << a300 << a300;
    QTest::newRow("301 units cut") << (a300 + u'b') << (a297 + QStringLiteral("..."));
    QTest::newRow("300 units once trimmed") << (QStringLiteral("   ") + a300 + QStringLiteral("\n  ")) << a300;
    QTest::newRow("wide white space trimmed") << QString::fromUtf8("\xE3\x80\x80\xC2\xA0Text\xE2\x80\x83") << "Text";
    // The emoji takes units 297 and 298, so a cut at 297 would leave half a surrogate pair; the
    // text stops at 296 instead. In the next row it takes 296 and 297 and fits.
    QTest::newRow("cut before a split character") << (QString(296, u'a') + emoji + QString(10, u'b'))
                                                   << (QString(296, u'a') + QStringLiteral("..."));
    QTest::newRow("character ending at the cut kept") << (QString(295, u'a') + emoji + QString(10, u'b'))
                                                      << (QString(295, u'a') + emoji + QStringLiteral("..."));
    QTest::newRow("very long") << QString(20000, u'z') << (QString(297, u'z') + QStringLiteral("..."));
    QTest::newRow("long leading white space") << (QString(9000, u' ') + QStringLiteral("Short.")) << "Short.";
    QTest::newRow("long trailing white space") << (QStringLiteral("Short.") + QString(9000, u' ')) << "Short.";
    // White space inside the text is neither collapsed nor trimmed at the cut: A and 296 blanks
    // fill the 297 units.
    QTest::newRow("text after long white space") << (QStringLiteral("A") + QString(9000, u' ') + u'B')
                                                 << (QStringLiteral("A") + QString(296, u' ') + QStringLiteral("..."));
    QTest::newRow("wide characters, long") << QString(5000, QChar(0x4E2D))
                                           << (QString(297, QChar(0x4E2D)) + QStringLiteral("..."));
}

void TestXmltv::descriptions()
{
    QFETCH(QString, text);
    QFETCH(QString, desc);
    QByteArray inner = "<title>t</title>";
    // The second desc shows that the first one decides even when it is empty: the result is then
    // none, not the text second.
    if (!text.isNull())
        inner += "<desc lang=\"en\">" + text.toUtf8() + "</desc><desc>second</desc>";
    const XmltvData d = parseXmltvBytes(doc(prog("a", "20240301100000", "20240301110000", inner)), kFrom, kTo);
    const auto list = d.programmes.value(QStringLiteral("a"));
    QCOMPARE(list.size(), 1);
    const auto got = list.front().desc;
    if (desc.isNull()) {
        QVERIFY2(!got, qPrintable(got.value_or(QString())));
        return;
    }
    QVERIFY(got);
    QCOMPARE(*got, desc);
}

void TestXmltv::channelsAndNames()
{
    // Names are keyed trimmed and in lower case, ids in lower case. one.uk claims bbc one before
    // two.uk, which keeps only two hd. In the nested pair the name of inner is written first, but
    // outer opened first and gets it.
    const QByteArray body = R"(
<channel id="One.UK"><display-name lang="en">  BBC One </display-name><display-name>BBC 1</display-name></channel>
<channel id="two.uk"><display-name>bbc one</display-name><display-name>Two <b>HD</b></display-name></channel>
<channel><display-name>No Id</display-name></channel>
<channel id="blank.uk"><display-name>   </display-name><display-name/></channel>
<channel id="deep.uk"><icon><display-name>Not Direct</display-name></icon></channel>
<channel id="outer"><channel id="inner"><display-name>Shared</display-name></channel><display-name>Shared</display-name></channel>
<channel id="quiet.uk"><display-name>Quiet</display-name></channel>
)" + prog("one.uk", "20240301100000", "20240301110000") + prog("two.uk", "20240301100000", "20240301110000")
        + prog("outer", "20240301100000", "20240301110000") + prog("inner", "20240301100000", "20240301110000")
        // Outside the window: a name leads only to programmes, so the names of a channel without any are not kept.
        + prog("quiet.uk", "20230301100000", "20230301110000");
    const XmltvData d = parseXmltvBytes(doc(body), kFrom, kTo);
    const QHash<QString, QString> expected = {
        {QStringLiteral("bbc one"), QStringLiteral("one.uk")},
        {QStringLiteral("bbc 1"), QStringLiteral("one.uk")},
        {QStringLiteral("two hd"), QStringLiteral("two.uk")},
        {QStringLiteral("shared"), QStringLiteral("outer")},  // the channel that opens first claims the name
    };
    QCOMPARE(d.channelIdByName, expected);
    // one.uk, two.uk, outer and inner; quiet.uk has its programme in 2023, outside the window.
    QCOMPARE(d.programmes.size(), 4);

    // The lookup normalises its argument like the stored names.
    QCOMPARE(d.channelIdForName(u" BBC ONE "), std::optional<QString>(QStringLiteral("one.uk")));
    QVERIFY(!d.channelIdForName(u"Unknown"));
    // A channel known only by its address has no name: it must not borrow the programmes of a guide channel
    // whose display name is blank.
    QVERIFY(!d.channelIdForName(u""));
    QVERIFY(!d.channelIdForName(u"   "));
}

void TestXmltv::piecesOfAnySize()
{
    // A download hands the reader pieces cut anywhere: inside a character, a tag, or a gzip header.
    const QByteArray plain = doc("<channel id=\"a\"><display-name>Caf\xC3\xA9 \xE2\x98\xBA</display-name></channel>"
                                 + prog("a", "20240301100000", "20240301110000",
                                        "<title>T\xC3\xA9l\xC3\xA9 \xF0\x9F\x98\x80</title><desc>D\xE2\x82</desc>"));
    // Plain, one gzip member, and two members split after 50 bytes. Pieces of one byte put a
    // boundary inside every longer character, tag and header; the desc also ends in an unfinished
    // character that must not swallow the tag behind it.
    for (const QByteArray& bytes : QList<QByteArray>{plain, gzip(plain), QByteArray(gzip(plain.left(50)) + gzip(plain.mid(50)))}) {
        const XmltvData whole = parseXmltvBytes(bytes, kFrom, kTo);
        QCOMPARE(whole.programmes.value("a").size(), 1);
        for (qsizetype piece : {1, 2, 3, 5, 13}) {
            XmltvStream stream(kFrom, kTo);
            // The last piece may be shorter, hence the min: sliced must not be asked for a length
            // past the end.
            for (qsizetype at = 0; at < bytes.size(); at += piece)
                stream.push(QByteArrayView(bytes).sliced(at, std::min(piece, bytes.size() - at)));
            QCOMPARE(stream.finish(), whole);
        }
    }
    // Cut inside a gzip stream, the end is missing: a failure whatever the pieces.
    const QByteArray cut = gzip(plain).left(60);
    // 7 bytes end inside the 10-byte gzip header. Neither push is expected to fail, since more
    // could still come; the failure belongs to finish.
    XmltvStream stream(kFrom, kTo);
    stream.push(cut.left(7));
    stream.push(cut.mid(7));
    QVERIFY_THROWS_EXCEPTION(Error, stream.finish());
}

// Three spellings of one id fall under the lower-case key, and a channel without a declaration
// keeps its programmes.
void TestXmltv::channelIdsIgnoreCase()
{
    const QByteArray body = "<channel id=\"BBC.One\"><display-name>BBC One</display-name></channel>"
        + prog("BBC.ONE", "20240301100000", "20240301110000", "<title>A</title>")
        + prog("bbc.one", "20240301110000", "20240301120000", "<title>B</title>")
        + prog("Undeclared", "20240301100000", "20240301110000", "<title>C</title>");
    const XmltvData d = parseXmltvBytes(doc(body), kFrom, kTo);
    QCOMPARE(d.programmes.size(), 2);
    QCOMPARE(programmeTitles(d, QStringLiteral("bbc.one")), QStringLiteral("A,B"));
    QCOMPARE(programmeTitles(d, QStringLiteral("undeclared")), QStringLiteral("C"));
    QCOMPARE(d.channelIdByName.value(QStringLiteral("bbc one")), QStringLiteral("bbc.one"));
}

void TestXmltv::sortedByStart()
{
    // Written in reverse, across channels, with two programmes that start together (document order kept).
    const QByteArray body = prog("a", "20240301120000", "20240301130000", "<title>3</title>")
        + prog("b", "20240301090000", "20240301100000", "<title>b</title>")
        + prog("a", "20240301110000 +0000", "20240301120000", "<title>2a</title>")
        + prog("a", "20240301120000 +0100", "20240301120000", "<title>2b</title>")
        + prog("a", "20240301100000", "20240301110000", "<title>1</title>");
    // 2a at 11:00 +0000 and 2b at 12:00 +0100 are the same instant although the texts differ, so
    // the order has to rest on the parsed time, with document order for the tie.
    const XmltvData d = parseXmltvBytes(doc(body), kFrom, kTo);
    QCOMPARE(programmeTitles(d, QStringLiteral("a")), QStringLiteral("1,2a,2b,3"));
    QCOMPARE(programmeTitles(d, QStringLiteral("b")), QStringLiteral("b"));
}

void TestXmltv::merge()
{
    QVERIFY(mergeXmltv({}).isEmpty());

    const XmltvData first = parseXmltvBytes(
        doc("<channel id=\"x\"><display-name>Shared</display-name><display-name>Only First</display-name></channel>"
            + prog("x", "20240301120000", "20240301130000", "<title>F2</title>")
            + prog("x", "20240301080000", "20240301090000", "<title>F1</title>")),
        kFrom, kTo);
    const XmltvData second = parseXmltvBytes(
        doc("<channel id=\"y\"><display-name>shared</display-name><display-name>Only Second</display-name></channel>"
            + prog("X", "20240301100000", "20240301110000", "<title>S1</title>")
            + prog("x", "20240301120000", "20240301130000", "<title>F2</title>")
            + prog("y", "20240301100000", "20240301110000", "<title>Y</title>")),
        kFrom, kTo);

    QCOMPARE(mergeXmltv({first}), first);

    // Programmes of x from both guides are sorted together by start: 08:00, 10:00, 12:00, 12:00. X
    // and x meet because ids are stored in lower case.
    const XmltvData merged = mergeXmltv({first, second});
    QCOMPARE(programmeTitles(merged, QStringLiteral("x")), QStringLiteral("F1,S1,F2,F2"));  // duplicates stay
    QCOMPARE(programmeTitles(merged, QStringLiteral("y")), QStringLiteral("Y"));
    // The first guide in the list wins a name both claim, so shared stays with x and y keeps only
    // its own.
    const QHash<QString, QString> names = {
        {QStringLiteral("shared"), QStringLiteral("x")},
        {QStringLiteral("only first"), QStringLiteral("x")},
        {QStringLiteral("only second"), QStringLiteral("y")},
    };
    QCOMPARE(merged.channelIdByName, names);
    // The inputs are values: merging changed neither.
    QCOMPARE(programmeTitles(first, QStringLiteral("x")), QStringLiteral("F1,F2"));
}

void TestXmltv::gzipBodies_data()
{
    const QByteArray plain = doc("<channel id=\"a\"><display-name>A</display-name></channel>"
                                 + prog("a", "20240301100000", "20240301110000", "<title>Zipped</title>"));
    const QByteArray packed = gzip(plain);
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("titles");  // null: the parse fails with the gzip sentence
    // Members that follow each other are read as one text, and zero bytes after the stream are
    // ignored. Cutting 12 bytes removes the 8-byte trailer and the end of the compressed data.
    QTest::newRow("gzip") << packed << "Zipped";
    QTest::newRow("two gzip members") << gzip(plain.left(40)) + gzip(plain.mid(40)) << "Zipped";
    QTest::newRow("padding after the stream") << packed + QByteArray(16, '\0') << "Zipped";
    QTest::newRow("truncated") << packed.left(packed.size() - 12) << QString();
    // The length is given because the text holds a zero byte, where a plain literal would end.
    QTest::newRow("corrupt") << QByteArray("\x1f\x8b\x08\x00garbage-not-deflate-data", 28) << QString();
    QTest::newRow("only a header") << packed.left(10) << QString();
}

void TestXmltv::gzipBodies()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, titles);
    if (titles.isNull()) {
        QCOMPARE(parseError(bytes), QStringLiteral("The guide claims to be gzip-compressed but could not be decompressed."));
        return;
    }
    // Good bodies go through parseXmltvBytesJob, failing ones through parseXmltvBytes in
    // parseError.
    const XmltvData d = parseXmltvBytesJob(bytes, kFrom, kTo);
    QCOMPARE(programmeTitles(d, QStringLiteral("a")), titles);
    QCOMPARE(d.channelIdByName.value(QStringLiteral("a")), QStringLiteral("a"));
}

void TestXmltv::malformed_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty body") << QByteArray();
    QTest::newRow("two magic bytes only") << QByteArray("\x1f\x8b", 2);
    QTest::newRow("HTML error page") << QByteArray("<html><body>Not found<br></body></html>");
    QTest::newRow("mismatched tag") << doc("<programme channel=\"a\"><title>x</desc></programme>");
    QTest::newRow("unclosed root") << QByteArray("<tv><channel id=\"a\"/>");
    // Good programmes before the error do not save the guide: the repeated start attribute fails
    // it as a whole.
    QTest::newRow("error after good programmes")
        << doc(prog("a", "20240301100000", "20240301110000") + "<programme channel=\"a\" start=\"1\" start=\"2\"/>");
    QTest::newRow("bare ampersand") << doc("<channel id=\"a&b\"/>");
    QTest::newRow("two roots") << QByteArray("<tv/><tv/>");
    QTest::newRow("JSON") << QByteArray("{\"error\":\"forbidden\"}");
}

void TestXmltv::malformed()
{
    QFETCH(QByteArray, bytes);
    // Bodies of more than two bytes are also tried packed, and the sentence must have the same
    // shape.
    for (const QByteArray& body : {bytes, bytes.size() > 2 ? gzip(bytes) : bytes}) {
        const QString error = parseError(body);
        QVERIFY2(error.startsWith(QStringLiteral("The guide is not valid XML: ")), qPrintable(error));
        QVERIFY(error.endsWith(u'.'));
        QVERIFY(error.contains(QStringLiteral("line ")));
    }
}

void TestXmltv::malformedUtf8()
{
    // Bad bytes become U+FFFD; the encoding declaration does not change how the guide is read.
    const QByteArray bytes = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><tv>"
        + prog("a", "20240301100000", "20240301110000",
               "<title>Caf\xC3\xA9 \xFF\xFE ok \xE2\x82</title><desc>tail \xF0\x9F\x98</desc>")
        + "<channel id=\"a\"><display-name>N\xE9ws</display-name></channel></tv>";
    for (const QByteArray& body : {bytes, gzip(bytes)}) {
        const XmltvData d = parseXmltvBytes(body, kFrom, kTo);
        const Programme p = d.programmes.value(QStringLiteral("a")).value(0);
        // FF and FE are never valid in UTF-8 and give one replacement each; the unfinished E2 82
        // gives one for the sequence, as does F0 9F 98. E9 would be é in ISO-8859-1, so the
        // channel name shows that the declaration is not followed.
        QCOMPARE(p.title, QString::fromUtf8("Caf\xC3\xA9 \xEF\xBF\xBD\xEF\xBF\xBD ok \xEF\xBF\xBD"));
        QCOMPARE(p.desc, std::optional<QString>(QString::fromUtf8("tail \xEF\xBF\xBD")));
        QCOMPARE(d.channelIdByName.value(QString::fromUtf8("n\xEF\xBF\xBDws")), QStringLiteral("a"));
    }
}

void TestXmltv::piecesAcrossChunkBoundaries()
{
    // Several MiB of multi-byte text, with a broken sequence now and then, so that characters of every length
    // straddle the reader's internal pieces in the plain and the gzip path.
    const QByteArray mixed = "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";  // é € 😀: 4 UTF-16 units
    XmltvData expected;
    QByteArray body;
    for (int i = 0; i < 12000; ++i) {
        // At most 5 + 1 + 28 + 4 = 38 units, far from the 300 where a title is cut.
        QByteArray title = QByteArray::number(i) + ' ' + mixed.repeated(1 + i % 7) + QByteArray(i % 5, 'x');
        QString shown = QString::fromUtf8(title);
        // The unfinished character is appended after shown was decoded, and one replacement
        // character is added by hand, so the expected text does not rest on QString's own handling
        // of it.
        if (i % 1000 == 999) {
            title += "\xE2\x82";
            shown += QChar::ReplacementCharacter;
        }
        // 74 repeats of 4 units and 3 letters make 299 after trimming, just short of the cut, so
        // no expected text needs the dots.
        const QByteArray desc = QByteArray(i % 3, ' ') + mixed.repeated(i % 75) + QByteArray(i % 4, 'd');
        const QString channel = u'c' + QString::number(i % 3);
        body += prog(channel.toUtf8(), "20240301100000", "20240301110000",
                     "<title>" + title + "</title><desc>" + desc + "</desc>");
        const QString shownDesc = QString::fromUtf8(desc).trimmed();
        // All programmes start together, so the comparison also needs document order to be kept.
        expected.programmes[channel].append(
            Programme{shown, *parseXmltvTime(u"20240301100000"), *parseXmltvTime(u"20240301110000"),
                      shownDesc.isEmpty() ? std::nullopt : std::optional<QString>(shownDesc)});
    }
    const QByteArray plain = doc(body);
    QVERIFY(plain.size() > 4 * 1024 * 1024);
    const XmltvData fromPlain = parseXmltvBytes(plain, kFrom, kTo);
    QCOMPARE(fromPlain.programmes.size(), 3);
    for (const QString& channel : expected.programmes.keys())
        QCOMPARE(fromPlain.programmes.value(channel), expected.programmes.value(channel));
    // The gzip path cuts its pieces elsewhere: behind a prefix that shifts every later byte.
    const QByteArray shifted = "<?xml version=\"1.0\"?><!-- " + QByteArray(1001, 'z') + " -->"
        + plain.mid(plain.indexOf("<tv>"));
    QCOMPARE(parseXmltvBytes(gzip(shifted), kFrom, kTo), fromPlain);
}

void TestXmltv::decodeAndTextEntry()
{
    const QByteArray bytes = doc(prog("a", "20240301100000 +0000", "20240301110000 +0000", "<title>Caf\xC3\xA9\xFF</title>"));
    const QString text = decodeXmltvBytes(gzip(bytes));
    QCOMPARE(text, QString::fromUtf8(bytes));
    QVERIFY(text.contains(QChar::ReplacementCharacter));
    QCOMPARE(decodeXmltvBytes(bytes), text);

    const XmltvData d = parseXmltv(text, QDateTime::fromMSecsSinceEpoch(utc(2024, 3, 1, 10, 30), Qt::UTC),
                                   QDateTime::fromMSecsSinceEpoch(utc(2024, 3, 1, 12), Qt::UTC));
    QCOMPARE(programmeTitles(d, QStringLiteral("a")), QString::fromUtf8("Caf\xC3\xA9\xEF\xBF\xBD"));
    // The programme stops at 11:00, exactly when this window opens, so it is left out.
    QVERIFY(parseXmltv(text, QDateTime::fromMSecsSinceEpoch(utc(2024, 3, 1, 11), Qt::UTC),
                       QDateTime::fromMSecsSinceEpoch(utc(2024, 3, 1, 12), Qt::UTC))
                .programmes.isEmpty());
}

void TestXmltv::oversizedGuides()
{
    // The cap is lowered to 1 MiB here; the real one (1 GiB) is checked by the next test.
    const qint64 cap = 1024 * 1024;
    const QByteArray spaces(64 * 1024, ' ');
    const QByteArray head = "<tv>" + prog("a", "20240301100000", "20240301110000");
    // 128 pieces of 64 KiB are 8 MiB, while the packed bytes stay under 64 KiB, so the cap has to
    // count unpacked bytes.
    const QByteArray bomb = gzipStream(head, spaces, 128, "</tv>");  // 8 MiB unpacked
    QVERIFY(bomb.size() < 64 * 1024);
    const QString tooLarge = QStringLiteral("The guide is larger than 1048576 bytes once decompressed, more than Velmora reads.");
    QCOMPARE(parseError(bomb, cap), tooLarge);
    // Plain guides meet the same cap and sentence: the wrapper puts this one 51 bytes over.
    QCOMPARE(parseError(doc(QByteArray(cap, ' ')), cap), tooLarge);
    // Just under the cap parses, and so does the bomb when the cap allows it.
    QCOMPARE(parseError(doc(QByteArray(cap - 200, ' ')), cap), QString());
    QCOMPARE(parseError(bomb, 16 * cap), QString());
}

void TestXmltv::gzipBombAtTheRealCap()
{
    // About 1 MiB of gzip that unpacks to more than 1 GiB of well-formed XML. It fails with one sentence, and
    // memory stays flat because nothing but the kept programmes is held.
    const qint64 before = peakRssMiB();
    const QByteArray spaces(1024 * 1024, ' ');
    // 1025 MiB of blanks, one more than 1 GiB. The programme in front is valid, so the limit fails
    // a guide whose start had read well.
    const QByteArray bomb = gzipStream("<tv>" + prog("a", "20240301100000", "20240301110000"), spaces, 1025, "</tv>");
    QVERIFY(bomb.size() < 2 * 1024 * 1024);
    try {
        parseXmltvBytesJob(bomb, kFrom, kTo);
        QFAIL("the bomb parsed");
    } catch (const Error& e) {
        QCOMPARE(e.message(), QStringLiteral("The guide is larger than 1 GiB once decompressed, more than Velmora reads."));
    }
    // Compared with the peak before the fixture was built, so the 64 MiB also cover making it.
    if (before >= 0)
        QVERIFY2(peakRssMiB() - before < 64, qPrintable(QString::number(peakRssMiB() - before)));
}

void TestXmltv::hostileStructures_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");
    const QString entities = QStringLiteral("The guide declares its own XML entities, which Velmora does not read.");
    const QString tooLarge = QStringLiteral("The guide has a tag, comment or declaration too large to read.");

    // Ten levels: l0 is ha and each later one names its predecessor ten times, so l9 would unfold
    // to 10^9 copies. The expected sentence names the declarations, not the size.
    QByteArray laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE tv [\n<!ENTITY l0 \"ha\">\n";
    for (int i = 1; i < 10; ++i)
        laughs += "<!ENTITY l" + QByteArray::number(i) + " \"" + QByteArray("&l" + QByteArray::number(i - 1) + ";").repeated(10) + "\">\n";
    laughs += "]>\n<tv><programme channel=\"a\" start=\"20240301100000\" stop=\"20240301110000\"><title>&l9;</title></programme></tv>";
    QTest::newRow("billion laughs") << laughs << entities;
    QTest::newRow("billion laughs, gzip") << gzip(laughs) << entities;
    // 50,000 references to 50,000 characters would make 2.5 thousand million from about 200 KB,
    // without nesting.
    QTest::newRow("quadratic blow-up")
        << QByteArray("<!DOCTYPE tv [<!ENTITY a \"" + QByteArray(50000, 'a') + "\">]><tv><channel id=\""
                      + QByteArray("&a;").repeated(50000) + "\"/></tv>")
        << entities;
    QTest::newRow("parameter entity") << QByteArray("<!DOCTYPE tv [<!ENTITY % p \"<!ENTITY x 'y'>\"> %p;]><tv>&x;</tv>")
                                      << entities;
    // Each of these would make the tokenizer hold hundreds of MiB; it gives up at its budget instead.
    QTest::newRow("endless comment") << gzipStream("<tv><!--", QByteArray(1 << 20, 'a'), 512, "--></tv>") << tooLarge;
    // 512 MiB is below the 1 GiB cap on the guide, so here and in the rows around it the limit on
    // a single tag or comment has to act.
    QTest::newRow("endless processing instruction")
        << gzipStream("<tv><?pi ", QByteArray(1 << 20, 'a'), 512, "?></tv>") << tooLarge;
    QTest::newRow("endless attribute")
        << gzipStream("<tv><channel id=\"", QByteArray(1 << 20, 'a'), 512, "\"/></tv>") << tooLarge;
    // 65,536 times 256 is nearly 17 million open tags in 48 MiB; here it is the depth that grows,
    // not one token.
    QTest::newRow("deep nesting") << gzipStream("<tv>", QByteArray("<a>").repeated(1 << 16), 256, "</tv>") << tooLarge;
    // Titles are cut like descriptions and over-long names dropped as they stream in: these read, in bounded
    // memory (an empty error).
    QTest::newRow("endless title")
        << gzipStream("<tv><programme channel=\"a\" start=\"20240301100000\" stop=\"20240301110000\"><title>",
                      QByteArray(1 << 20, 'a'), 512, "</title></programme></tv>")
        << QString();
    QTest::newRow("endless channel name")
        << gzipStream("<tv><channel id=\"a\"><display-name>", QByteArray(1 << 20, 'a'), 512, "</display-name></channel></tv>")
        << QString();
}

void TestXmltv::hostileStructures()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    // Read before parsing but after the _data slot built the rows, so 160 MiB is the allowance for
    // parsing beyond any earlier peak.
    const qint64 before = peakRssMiB();
    QCOMPARE(parseError(bytes), error);
    if (before >= 0)
        QVERIFY2(peakRssMiB() - before < 160, qPrintable(QString::number(peakRssMiB() - before)));
}

void TestXmltv::externalDtdStillParses_data()
{
    // A DTD file on disk that would, if it were read, define an entity and a default attribute.
    const QString dtdPath = m_dir.filePath(QStringLiteral("xmltv.dtd"));
    QFile dtd(dtdPath);
    QVERIFY(dtd.open(QIODevice::WriteOnly));
    dtd.write("<!ENTITY inject \"INJECTED\">\n<!ATTLIST programme channel CDATA \"injected\">\n");
    // Closing writes the buffered text out, so the file is complete should a parser open it.
    dtd.close();
    const QByteArray url = QUrl::fromLocalFile(dtdPath).toEncoded();

    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("title");
    const QByteArray programme = prog("a", "20240301100000", "20240301110000", "<title>Show</title>");
    QTest::newRow("SYSTEM xmltv.dtd") << "<?xml version=\"1.0\"?>\n<!DOCTYPE tv SYSTEM \"xmltv.dtd\">\n<tv>" + programme + "</tv>"
                                      << "Show";
    QTest::newRow("PUBLIC") << "<!DOCTYPE tv PUBLIC \"-//XMLTV//DTD XMLTV//EN\" \"http://example.com/xmltv.dtd\"><tv>"
            + programme + "</tv>"
                            << "Show";
    // If the DTD were read, the title would gain its text and the programme without a channel
    // would be filed under injected. Neither may happen: the unknown entity vanishes from the
    // title and the second programme is dropped.
    QTest::newRow("local DTD file, its entity used")
        << "<!DOCTYPE tv SYSTEM \"" + url + "\"><tv>"
            + prog("a", "20240301100000", "20240301110000", "<title>Show&inject;</title>")
            + "<programme start=\"20240301100000\" stop=\"20240301110000\"><title>No channel</title></programme></tv>"
        << "Show";
    // Only entity declarations are refused; element and attribute declarations in the subset pass.
    QTest::newRow("internal subset without entities")
        << "<!DOCTYPE tv [<!ELEMENT tv ANY><!ATTLIST tv date CDATA #IMPLIED>]><tv>" + programme + "</tv>"
        << "Show";
}

void TestXmltv::externalDtdStillParses()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, title);
    // Run first for its message: a failure shows the sentence here instead of an exception from
    // the parse below.
    QCOMPARE(parseError(bytes), QString());
    const XmltvData d = parseXmltvBytes(bytes, kFrom, kTo);
    QCOMPARE(programmeTitles(d, QStringLiteral("a")), title);
    QVERIFY(!d.programmes.contains(QStringLiteral("injected")));
}

void TestXmltv::externalEntitiesNeverRead_data()
{
    const QString secretPath = m_dir.filePath(QStringLiteral("secret.txt"));
    QFile secret(secretPath);
    QVERIFY(secret.open(QIODevice::WriteOnly));
    // A marker that would show up in an error if the file's text were carried into it.
    secret.write("TOPSECRET");
    secret.close();
    const QByteArray url = QUrl::fromLocalFile(secretPath).toEncoded();
    const QByteArray path = secretPath.toUtf8();

    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("general entity, file URL")
        << "<!DOCTYPE tv [<!ENTITY s SYSTEM \"" + url + "\">]><tv>"
            + prog("a", "20240301100000", "20240301110000", "<title>&s;</title>") + "</tv>";
    QTest::newRow("general entity, plain path")
        << "<!DOCTYPE tv [<!ENTITY s SYSTEM \"" + path + "\">]><tv><channel id=\"a\"><display-name>&s;</display-name></channel></tv>";
    // The programme's text never uses the entity; declaring it and calling it in the DOCTYPE is
    // enough to be refused.
    QTest::newRow("parameter entity")
        << "<!DOCTYPE tv [<!ENTITY % s SYSTEM \"" + url + "\"> %s;]><tv>"
            + prog("a", "20240301100000", "20240301110000", "<title>t</title>") + "</tv>";
}

void TestXmltv::externalEntitiesNeverRead()
{
    QFETCH(QByteArray, bytes);
    const QString error = parseError(bytes);
    QCOMPARE(error, QStringLiteral("The guide declares its own XML entities, which Velmora does not read."));
    QVERIFY(!error.contains(QStringLiteral("TOPSECRET")));
}

void TestXmltv::slicesReadAsOnePiece_data()
{
    // Whether the guide can be read in slices, and whatever the answer, it reads (or fails) the same as in one
    // piece.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("sliced");
    const QByteArray guide = slicedGuide();
    // The first programme in the second half, so that inserted text lands between programmes and
    // away from head and tail.
    const qsizetype middle = guide.indexOf("<programme", guide.size() / 2);
    // 60 start tags that look like places to cut but are never closed, so they are good XML only
    // inside a comment, instruction or CDATA.
    const QByteArray tags = QByteArray("<programme start=\"20240301100000\" channel=\"x\">\n").repeated(60);

    QTest::newRow("cut at any programme") << guide << true;
    QTest::newRow("tags inside a comment")
        << QByteArray(guide).insert(middle, "<!-- " + tags + " -->\n") << false;
    QTest::newRow("tags inside a processing instruction")
        << QByteArray(guide).insert(middle, "<?note " + tags + " ?>\n") << false;
    QTest::newRow("tags inside CDATA")
        << QByteArray(guide).insert(middle, prog("a", "20240301100000", "20240301110000",
                                                 "<title>t</title><desc><![CDATA[" + tags + "]]></desc>"))
        << false;
    QTest::newRow("tag in an attribute value (not XML)")
        << QByteArray(guide).insert(middle, "<channel id=\"" + tags + "\"/>\n") << false;
    // These programmes stand inside another, so a slice starting at one would lose its parent; the
    // guide has to be read whole.
    QTest::newRow("programmes inside a programme")
        << QByteArray(guide).insert(middle, "<programme start=\"20240301100000\" stop=\"20240301110000\" channel=\"n\">"
                                                + prog("n", "20240301110000", "20240301120000").repeated(60)
                                                + "</programme>\n")
        << false;
    QTest::newRow("programmes under another element")
        << QByteArray(guide).insert(middle, "<group>" + prog("g", "20240301110000", "20240301120000").repeated(60)
                                                + "</group>\n")
        << false;
    QTest::newRow("mismatched tag late") << QByteArray(guide).insert(guide.size() - 20, "<title>x</desc>") << false;
    QTest::newRow("unclosed root") << guide.left(guide.lastIndexOf("</tv>")) << false;
    QTest::newRow("text after the root") << guide + "<programme/>" << false;
    QTest::newRow("bad UTF-8 late")
        << QByteArray(guide).insert(guide.lastIndexOf("</title>"), "\xFF\xE2\x82") << false;
    // Not sliced, although malformedUtf8 shows that the declared encoding has no effect on how a
    // guide is read.
    QTest::newRow("other encoding declared")
        << QByteArray(guide).replace("encoding=\"utf-8\"", "encoding=\"ISO-8859-1\"") << false;
    QTest::newRow("DOCTYPE with declarations")
        << QByteArray(guide).replace("SYSTEM \"xmltv.dtd\"", "[<!ELEMENT tv ANY>]") << false;
    QTest::newRow("other root")
        << QByteArray(guide).replace("<tv source", "<guide source").replace("</tv>", "</guide>") << false;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("empty root") << QByteArray("<tv/>") << false;
    QTest::newRow("head only") << guide.left(guide.indexOf("<channel")) << false;
    // Even a single programme yields more than one slice at the smallest slice size.
    QTest::newRow("one programme behind the head") << doc(prog("a", "20240301100000", "20240301110000")) << true;

    // Caps that no slice reaches alone but all of them together do: the reading in one piece names them.
    QByteArray names = "<tv>\n";
    // 500,001 different names, with a programme in front of every 5000th: cuts fall at programmes,
    // and names of a channel without programmes are not kept.
    for (int i = 0; i <= 500'000; ++i) {
        if (i % 5000 == 0)
            names += prog("a", "20240301100000", "20240301110000");
        names += "<channel id=\"a\"><display-name>n" + QByteArray::number(i) + "</display-name></channel>\n";
    }
    QTest::newRow("names cap over all slices") << names + "</tv>" << false;
    // 70 bytes each, about 175 MB in all, so it is the number of programmes that fails and not the
    // 1 GiB cap.
    const QByteArray one = "<programme start=\"20240301100000\" stop=\"20240301110000\" channel=\"a\"/>\n";
    QTest::newRow("programmes cap over all slices") << "<tv>\n" + one.repeated(2'500'001) + "</tv>" << false;
}

void TestXmltv::slicesReadAsOnePiece()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, sliced);
    const Outcome whole = readOnePiece(bytes);
    // Separates the two cap rows from the guides of a few KiB; those two must fail with a cap
    // sentence, or comparing the two readings would not touch the caps.
    const bool large = bytes.size() > 1024 * 1024;
    if (large)
        QVERIFY2(whole.error.contains(QStringLiteral("more than Velmora reads")), qPrintable(whole.error));
    // Slices as small as the guide allows, and a few larger ones: every cut lands somewhere else.
    const QList<qsizetype> minSlices = large ? QList<qsizetype>{64 * 1024} : QList<qsizetype>{1, 150, 1000};
    for (const qsizetype minSlice : minSlices) {
        int slices = 0;
        const Outcome got = readSliced(bytes, minSlice, &slices);
        // A sentence about bad XML names a line, so a failure late in the guide has to be counted
        // from its start however it was cut.
        QCOMPARE(got.error, whole.error);
        QVERIFY(got.data == whole.data);
        // Checked at the smallest size alone, since a larger one may leave a small guide in one
        // slice.
        if (minSlice == minSlices.front())
            QCOMPARE(slices > 1, sliced);
    }
}

QTEST_GUILESS_MAIN(TestXmltv)
#include "tst_xmltv.moc"
