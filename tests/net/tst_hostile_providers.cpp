// A provider's server is outside input: answers that never end, that trickle, that unpack to nothing, that
// nest without end or carry absurd fields must fail cleanly, within bounded memory.
#include "platform/errors.h"
#include "support/fake_clock.h"
#include "services/provider/http_client.h"
#include "services/provider/m3u_parser.h"
#include "services/provider/xtream_client.h"
#include "support/endless_server.h"
#include "support/gzip_bytes.h"
#include "support/loopback_server.h"
#include "support/stepped_download.h"
#include "support/test_support.h"

#include <QtTest>

using namespace velmora;
using namespace velmora::test;
using namespace std::chrono_literals;

namespace {

QByteArray playlist(int entries)
{
    QByteArray out = "#EXTM3U\n";
    for (int i = 0; i < entries; ++i)
        out += "#EXTINF:-1 group-title=\"News\",Channel " + QByteArray::number(i) + "\nhttp://streams.invalid/"
            + QByteArray::number(i) + ".ts\n";
    return out;
}

}  // namespace

class TestHostileProviders : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void endlessBodyStopsAtTheCap();
    void brokenCompressionIsAFailedDownload_data();
    void brokenCompressionIsAFailedDownload();
    void compressedAnswersThatAreWhole_data();
    void compressedAnswersThatAreWhole();
    void compressionBombStopsAtTheCap();
    void wholeRequestLimit_data();
    void wholeRequestLimit();
    void deeplyNestedXtreamList_data();
    void deeplyNestedXtreamList();
    void absurdPlaylistLine();
};

void TestHostileProviders::endlessBodyStopsAtTheCap()
{
    // The server writes as fast as the network takes it; the client must stop taking at the cap instead of
    // letting the bytes pile up in memory before it notices.
    EndlessServer server;
    HttpClient client;
    constexpr qint64 cap = qint64(64) << 20;
    // A busy event loop (as the program's is while it lays out a view) takes the bytes slower than they come.
    QTimer busy;
    connect(&busy, &QTimer::timeout, this, [] { QThread::msleep(4); });
    busy.start(0);
    try {
        test::await(client.get(server.url("/list.m3u"), {}, 10s, cap));
        QFAIL("an endless body was taken as complete");
    } catch (const NetworkError& e) {
        QCOMPARE(e.kind(), NetworkError::Kind::tooLarge);
        QCOMPARE(e.message(), QStringLiteral("The answer is larger than 64 MB"));
    }
    busy.stop();
    // What the program read beyond the cap is the network layer's read-ahead: a few times the 4 MiB it is
    // asked for under load (Qt buffers on its network thread too), where an unbounded one took 166-500 MiB.
    // What the server sent beyond that waits in the kernel's socket buffers, whose size is the machine's.
    QTRY_VERIFY(server.bytesSent() > cap);
    const qint64 taken = server.bytesTakenByClient();
    QVERIFY2(taken >= 0 && taken < cap + (qint64(32) << 20),
             qPrintable(QString::number(taken >> 20) + " MiB taken, " + QString::number(server.bytesSent() >> 20)
                        + " MiB sent"));
}

void TestHostileProviders::brokenCompressionIsAFailedDownload_data()
{
    const qsizetype packed = gzipBytes(playlist(20000)).size();
    QTest::addColumn<QByteArray>("answer");
    QTest::newRow("damaged half-way") << damagedCompressedAnswer(playlist(20000), packed / 2);
    QTest::newRow("damaged in the first quarter") << damagedCompressedAnswer(playlist(20000), packed / 4);
    // Qt itself takes these as complete: the stream stops where the Content-Length says the body ends.
    QTest::newRow("cut half-way at its length") << cutCompressedAnswer(playlist(20000), packed / 2);
    QTest::newRow("cut before the trailer") << cutCompressedAnswer(playlist(20000), packed - 8);
    QTest::newRow("cut inside the trailer") << cutCompressedAnswer(playlist(20000), packed - 3);
    QTest::newRow("one byte") << cutCompressedAnswer(playlist(20000), 1);
}

void TestHostileProviders::brokenCompressionIsAFailedDownload()
{
    QFETCH(QByteArray, answer);
    LoopbackServer server;
    server.serve("/list.m3u", LoopbackResponse::raw(answer));
    HttpClient client;
    try {
        const HttpResponse response = test::await(client.get(server.url("/list.m3u"), {}, 10s));
        QFAIL(qPrintable("taken as complete: " + QString::number(response.body.size()) + " bytes"));
    } catch (const NetworkError&) {
    }
    // The same answer whole is read as it should be.
    server.serve("/whole.m3u", LoopbackResponse::raw(damagedCompressedAnswer(playlist(20000), 1 << 30)));
    const HttpResponse whole = test::await(client.get(server.url("/whole.m3u"), {}, 10s));
    QCOMPARE(whole.body, playlist(20000));
}

void TestHostileProviders::compressedAnswersThatAreWhole_data()
{
    const QByteArray body = playlist(5000);
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("gzip") << encodedAnswer("gzip", gzipBytes(body)) << body;
    QTest::newRow("x-gzip") << encodedAnswer("x-gzip", gzipBytes(body)) << body;
    QTest::newRow("two gzip members") << encodedAnswer("gzip", gzipBytes(body) + gzipBytes("tail\n")) << body + "tail\n";
    QTest::newRow("padding after the stream") << encodedAnswer("gzip", gzipBytes(body) + QByteArray(9, '\0')) << body;
    QTest::newRow("deflate with zlib header") << encodedAnswer("deflate", compressBytes(body, MAX_WBITS)) << body;
    QTest::newRow("raw deflate") << encodedAnswer("deflate", compressBytes(body, -MAX_WBITS)) << body;
    QTest::newRow("empty gzip body") << encodedAnswer("gzip", {}) << QByteArray();
    QTest::newRow("identity") << encodedAnswer("identity", body) << body;
}

void TestHostileProviders::compressedAnswersThatAreWhole()
{
    QFETCH(QByteArray, answer);
    QFETCH(QByteArray, body);
    LoopbackServer server;
    server.serve("/list.m3u", LoopbackResponse::raw(answer));
    HttpClient client;
    QCOMPARE(test::await(client.get(server.url("/list.m3u"), {}, 10s)).body, body);
}

void TestHostileProviders::compressionBombStopsAtTheCap()
{
    // 256 MB of zeros pack into a quarter of a megabyte: the cap counts what they unpack to.
    const QByteArray packed = gzipBytes(QByteArray(256 << 20, '\0'));
    QVERIFY(packed.size() < (1 << 20));
    LoopbackServer server;
    server.serve("/list.m3u", LoopbackResponse::raw(encodedAnswer("gzip", packed)));
    HttpClient client;
    try {
        test::await(client.get(server.url("/list.m3u"), {}, 10s, qint64(16) << 20));
        QFAIL("unpacked past the cap");
    } catch (const NetworkError& e) {
        QCOMPARE(e.kind(), NetworkError::Kind::tooLarge);
    }
}

void TestHostileProviders::wholeRequestLimit_data()
{
    QTest::addColumn<int>("chunkBytes");
    QTest::addColumn<bool>("completes");
    // Each piece comes 300 ms after the one before, inside the no-progress limit (400 ms); the whole limit is
    // 600 ms, and the body takes four pieces.
    // A byte at a time keeps the no-progress limit happy for ever; the whole limit ends it.
    QTest::newRow("trickle") << 1 << false;
    // A body that arrives fast earns the time it needs beyond the limit.
    QTest::newRow("fast and large") << (1 << 20) << true;
}

void TestHostileProviders::wholeRequestLimit()
{
    QFETCH(int, chunkBytes);
    QFETCH(bool, completes);
    constexpr int pieces = 4;
    LoopbackServer server;
    server.serve("/list.m3u", LoopbackResponse::stepped(QByteArray(chunkBytes * pieces, '#')));
    HttpClient client;
    FakeClock clock;
    SteppedDownload download(client, clock, server.url("/list.m3u"), 400ms, 600ms);
    QTRY_COMPARE(server.steppedAnswers(), 1);
    for (int piece = 1; piece <= pieces && !download.done(); ++piece) {
        server.sendNext(chunkBytes);
        QTRY_VERIFY(download.received() == qint64(chunkBytes) * piece || download.done());
        if (piece < pieces)
            clock.advance(300);
    }
    QTRY_VERIFY(download.done());
    if (completes) {
        QVERIFY2(!download.failure(), qPrintable(download.failure() ? download.failure()->message() : QString()));
        QCOMPARE(download.received(), qint64(chunkBytes) * pieces);
        return;
    }
    QVERIFY2(download.failure(), "a trickling answer kept the request pending past its limit");
    QCOMPARE(download.failure()->kind(), NetworkError::Kind::timeout);
    QVERIFY2(download.failure()->message().startsWith("TimeoutException after 0.6 s"),
             qPrintable(download.failure()->message()));
}

void TestHostileProviders::deeplyNestedXtreamList_data()
{
    QTest::addColumn<QByteArray>("element");
    QTest::addColumn<bool>("reads");
    const QByteArray deep = QByteArray("[").repeated(50000) + QByteArray("]").repeated(50000);
    QTest::newRow("in a kept member") << R"({"stream_id":1,"name":)" + deep + "}" << false;
    QTest::newRow("objects in a kept member") << R"({"stream_id":1,"name":)" + QByteArray("{\"a\":").repeated(50000)
            + "1" + QByteArray("}").repeated(50000) + "}" << false;
    // A member that is not kept is passed over without reading into it.
    QTest::newRow("in another member") << R"({"stream_id":1,"name":"A","extra":)" + deep + "}" << true;
}

void TestHostileProviders::deeplyNestedXtreamList()
{
    QFETCH(QByteArray, element);
    QFETCH(bool, reads);
    QList<QByteArray> lists(6, QByteArrayLiteral("[]"));
    lists[1] = "[" + element + "]";
    try {
        const Catalog c = XtreamClient::parseCatalog("http://tv.test", "u", "p", lists);
        QVERIFY2(reads, "a value nested 50,000 deep was read");
        QCOMPARE(c.live.size(), 1);
    } catch (const FormatError& e) {
        QVERIFY(!reads);
        QVERIFY2(e.message().contains("nested too deeply") || e.message().contains("not valid JSON"),
                 qPrintable(e.message()));
    }
    // Nesting of a real size still reads, written out as text.
    lists[1] = R"([{"stream_id":1,"name":[[["x"]]]}])";
    const Catalog c = XtreamClient::parseCatalog("http://tv.test", "u", "p", lists);
    QCOMPARE(c.live.size(), 1);
    QCOMPARE(c.live.front().name(), QStringLiteral(R"([[["x"]]])"));
}

void TestHostileProviders::absurdPlaylistLine()
{
    // One address of 2 MB: no playlist needs it, and it would be copied into every view of the library.
    const QByteArray body = "#EXTM3U\n#EXTINF:-1,A\nhttp://h.invalid/" + QByteArray(2 << 20, 'a') + "\n";
    try {
        parseM3u(body);
        QFAIL("a 2 MB line was read");
    } catch (const Error& e) {
        QCOMPARE(e.message(), QStringLiteral("The playlist has a line longer than 1 MB, which no playlist needs."));
    }
    // A long line of a real kind (a picture inlined as a data address) still reads.
    const QByteArray logo = "data:image/png;base64," + QByteArray(200000, 'Q');
    const QByteArray withLogo = "#EXTINF:-1 tvg-logo=\"" + logo + "\",A\nhttp://h.invalid/a.ts\n";
    const Catalog c = parseM3u(withLogo);
    QCOMPARE(c.live.size(), 1);
    QCOMPARE(c.live.front().poster(), std::optional<QString>(QString::fromLatin1(logo)));
}

QTEST_GUILESS_MAIN(TestHostileProviders)
#include "tst_hostile_providers.moc"
