/*
 * Checks how a live channel's address is judged over HTTP and how a whole list is judged by a
 * limited pool of workers. The first tests send one item at a time through streamProblem against a
 * loopback server and compare the optional reason, where no value means no problem was found. The
 * later ones run checkStreams with a cancel callback, a report callback and a worker count, then
 * compare the reports with what the server counted. Each test builds its own server and list, and
 * the global user agent is reset by the test that sets it.
 */
#include "services/playback/stream_check.h"
#include "services/provider/net_config.h"
#include "support/loopback_server.h"
#include "support/run_task.h"
#include "support/stream_probe_server.h"

#include <QTcpServer>
#include <QtTest>

// QTest::addColumn and QFETCH carry their values through Qt's meta type system, so both types are
// declared here to serve as table columns. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(velmora::test::LoopbackResponse)
Q_DECLARE_METATYPE(std::optional<QString>)

using namespace velmora;
using test::LoopbackResponse;
using test::LoopbackServer;

namespace {

// Without a url the item has no address at all, which is a different case from a malformed one:
// the first is no problem, the second is "bad address".
MediaItem channel(const QString& id, std::optional<QString> url, std::optional<Headers> hdr = std::nullopt)
{
    MediaItem::Fields f;
    f.id = id;
    f.name = u"Channel " + id;
    f.kind = MediaKind::live;
    f.url = std::move(url);
    f.hdr = std::move(hdr);
    return MediaItem(std::move(f));
}

// Runs the coroutine to its end before returning, so the callers can look at the server's requests
// straight afterwards.
std::optional<QString> probe(const MediaItem& item)
{
    return test::runTask(streamProblem(item));
}

// A port on 127.0.0.1 where nothing listens.
quint16 closedPort()
{
    QTcpServer s;
    // Port 0 lets the system pick a free port. The number has to be read before close(), because a
    // server that no longer listens reports port 0.
    s.listen(QHostAddress::LocalHost, 0);
    const quint16 port = s.serverPort();
    s.close();
    return port;
}

// One call of the report callback, kept so that the order, the reasons and the running count can
// be compared after the run.
struct Reported {
    QString key;
    std::optional<QString> reason;
    int done = 0;
};

}  // namespace

class TestStreamCheck : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void verdicts_data();
    void verdicts();
    void unreachable();
    void notProbed_data();
    void notProbed();
    void probeHeaders();
    void poolSize_data();
    void poolSize();
    void poolReportsEveryItemOnce();
    void emptyListReportsNothing();
    void cancelWhileProbesAreOpen();
    void unsupportedEndsTheCheck();
};

void TestStreamCheck::verdicts_data()
{
    QTest::addColumn<LoopbackResponse>("answer");
    QTest::addColumn<QString>("reason");  // null: alive

    // As long as one transport stream packet and filled with the sync byte 0x47. It holds no
    // markup, so in the "html content type" row only the header can cause the refusal.
    const QByteArray ts(188, '\x47');
    QTest::newRow("transport stream") << LoopbackResponse::text(ts, 200, "video/mp2t") << QString();
    QTest::newRow("partial content") << LoopbackResponse::text(ts, 206, "video/mp2t") << QString();
    QTest::newRow("HLS playlist") << LoopbackResponse::text("#EXTM3U\n#EXT-X-VERSION:3\nseg1.ts\n", 200,
                                                            "application/vnd.apple.mpegurl")
                                  << QString();
    // A 429 speaks about the load on the server and not about the channel, so it gives no reason,
    // while the 403 in the next row becomes "HTTP 403".
    QTest::newRow("busy server") << LoopbackResponse::text("slow down", 429) << QString();
    QTest::newRow("forbidden") << LoopbackResponse::text("no", 403) << "HTTP 403";
    // The status is judged before the body: an error page is a status, not "not a stream".
    QTest::newRow("404 with an error page")
        << LoopbackResponse::text("<html><body>Not found</body></html>", 404, "text/html") << "HTTP 404";
    QTest::newRow("server error") << LoopbackResponse::text("", 500) << "HTTP 500";
    // Four white space bytes and the six of the tag make ten, which is within the 16 bytes looked
    // at. The tag has to be found regardless of case and of the neutral content type.
    QTest::newRow("html page in capitals after white space")
        << LoopbackResponse::text(" \r\n\t<HTML><BODY>portal</BODY></HTML>", 200, "application/octet-stream")
        << "not a stream";
    // The body outweighs a video content type here. The next row is the reverse: a sound body is
    // refused for its html content type.
    QTest::newRow("doctype") << LoopbackResponse::text("<!DOCTYPE html><html></html>", 200, "video/mp2t")
                             << "not a stream";
    QTest::newRow("html content type") << LoopbackResponse::text(ts, 200, "text/html; charset=utf-8")
                                       << "not a stream";
    QTest::newRow("empty body") << LoopbackResponse::text("", 200, "video/mp2t") << "no data";
    // Only the first 16 bytes are looked at.
    QTest::newRow("html tag after 16 bytes")
        << LoopbackResponse::text("                <html>", 200, "application/octet-stream") << QString();
}

void TestStreamCheck::verdicts()
{
    QFETCH(LoopbackResponse, answer);
    QFETCH(QString, reason);
    LoopbackServer server;
    server.serve("/live/1.ts", answer);
    // The same answers behind a redirect: the probe follows it and judges where it lands.
    server.serve("/go/1.ts", LoopbackResponse::redirect("/hop/1.ts", 302));
    // The first hop uses a relative location with 302, this one an absolute address with 301, so
    // both forms have to be followed in one chain.
    server.serve("/hop/1.ts", LoopbackResponse::redirect(server.base().toUtf8() + "/live/1.ts", 301));

    for (const QString& path : {QStringLiteral("/live/1.ts"), QStringLiteral("/go/1.ts")}) {
        const std::optional<QString> got = probe(channel("1", server.base() + path));
        QCOMPARE(got.value_or(QString()), reason);
        // A null and an empty QString compare equal, so the line above would accept an empty
        // reason for a live channel. This one tells the two apart.
        QCOMPARE(got.has_value(), !reason.isNull());
    }
    // The redirected round ran last, so this shows that it passed both hops and reached the real
    // address.
    QCOMPARE(server.requests().last().path, QStringLiteral("/live/1.ts"));
}

void TestStreamCheck::unreachable()
{
    // The port was released a moment ago, so the connection is refused at once and the test need
    // not wait for a timeout.
    const QString url = u"http://127.0.0.1:" + QString::number(closedPort()) + u"/live/1.ts";
    QCOMPARE(probe(channel("1", url)), std::optional<QString>(QStringLiteral("unreachable")));
    // A redirect to a place that refuses the connection is just as unreachable.
    LoopbackServer server;
    server.serve("/go.ts", LoopbackResponse::redirect(url.toUtf8()));
    QCOMPARE(probe(channel("2", server.base() + "/go.ts")), std::optional<QString>(QStringLiteral("unreachable")));
}

void TestStreamCheck::notProbed_data()
{
    QTest::addColumn<std::optional<QString>>("url");
    QTest::addColumn<QString>("reason");  // null: no problem
    QTest::newRow("no address") << std::optional<QString>() << QString();
    QTest::newRow("bare path") << std::optional<QString>("/live/1.ts") << "bad address";
    QTest::newRow("no host") << std::optional<QString>("http:///live/1.ts") << "bad address";
    // The bracket of the IPv6 host is never closed, so no valid host can be read from it.
    QTest::newRow("not an address") << std::optional<QString>("http://[::1/x") << "bad address";
    // Addresses an HTTP request cannot judge are left alone rather than marked dead.
    QTest::newRow("rtmp") << std::optional<QString>("rtmp://127.0.0.1:1935/live/one") << QString();
    QTest::newRow("udp multicast") << std::optional<QString>("udp://@239.1.1.1:1234") << QString();
}

// No server is started, so the verdict has to come from the address itself. Presence and text are
// compared separately because a null and an empty QString are equal.
void TestStreamCheck::notProbed()
{
    QFETCH(std::optional<QString>, url);
    QFETCH(QString, reason);
    const std::optional<QString> got = probe(channel("1", url));
    QCOMPARE(got.has_value(), !reason.isNull());
    QCOMPARE(got.value_or(QString()), reason);
}

void TestStreamCheck::probeHeaders()
{
    LoopbackServer server;
    server.serve("/live/1.ts", LoopbackResponse::text(QByteArray(188, '\x47'), 200, "video/mp2t"));
    NetConfig::setUserAgent("VelmoraProbe/1");
    // A failed QCOMPARE or QVERIFY returns from the test early. The guard resets the user agent on
    // that path too, so the setting does not leak into later tests.
    const auto restore = qScopeGuard([] { NetConfig::setUserAgent(QString()); });

    QVERIFY(!probe(channel("1", server.base() + "/live/1.ts")));
    const auto first = server.requests().last();
    // Both ends of a byte range are inclusive, so this asks for the first 2048 bytes and not for
    // an endless live stream.
    QCOMPARE(first.header("Range"), QByteArray("bytes=0-2047"));
    QCOMPARE(first.header("User-Agent"), QByteArray("VelmoraProbe/1"));

    // The channel's own headers come last and replace ours of the same name.
    const Headers own{{"user-agent", "ChannelAgent"}, {"Referer", "http://portal.test/"}};
    QVERIFY(!probe(channel("1", server.base() + "/live/1.ts", own)));
    const auto second = server.requests().last();
    // The channel spells the name "user-agent", so the replacement has to ignore case. Range,
    // which the channel does not set, must still go out as before.
    QCOMPARE(second.header("User-Agent"), QByteArray("ChannelAgent"));
    QCOMPARE(second.header("Referer"), QByteArray("http://portal.test/"));
    QCOMPARE(second.header("Range"), QByteArray("bytes=0-2047"));
}

// Every row has more items than the expected number of open probes, so the peak is set by the pool
// and not by a short list.
void TestStreamCheck::poolSize_data()
{
    QTest::addColumn<int>("wanted");
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("open");
    QTest::newRow("none wanted runs one") << 0 << 3 << 1;
    QTest::newRow("negative runs one") << -4 << 3 << 1;
    QTest::newRow("two") << 2 << 8 << 2;
    QTest::newRow("ten") << 10 << 25 << 10;
    // With 100 wanted and 40 items, a peak of 32 can come from neither number, only from the upper
    // limit. At the other end 0 and -4 are both raised to 1.
    QTest::newRow("hundred runs 32") << 100 << 40 << 32;
}

void TestStreamCheck::poolSize()
{
    QFETCH(int, wanted);
    QFETCH(int, items);
    QFETCH(int, open);
    test::StreamProbeServer server(300);
    QList<MediaItem> list;
    for (int i = 0; i < items; ++i)
        list.append(channel(QString::number(i), server.base() + u"/s/" + QString::number(i) + u".ts"));

    int reported = 0;
    test::runTask(checkStreams(list, [] { return false; },
                               [&](const MediaItem&, const std::optional<QString>& reason, int) {
                                   // A failed QVERIFY leaves only this lambda, not the test. The
                                   // item then goes uncounted, so the comparison of reported with
                                   // items fails as well.
                                   QVERIFY(!reason);
                                   ++reported;
                               },
                               wanted));
    QCOMPARE(reported, items);
    QCOMPARE(server.paths().size(), items);
    // An exact match checks both sides: never more probes at once than allowed, and the pool
    // really filled up to that number.
    QCOMPARE(server.maxInFlight(), open);
}

void TestStreamCheck::poolReportsEveryItemOnce()
{
    test::StreamProbeServer server(20);
    // The path decides the answer. Items 0, 3, 6 and 9 lie under /dead/ and get 404; the other
    // eight keep the default answer.
    server.setHandler([](const QString& path) {
        test::StreamProbeServer::Answer a;
        if (path.startsWith(u"/dead/"))
            a.status = 404;
        return a;
    });
    QList<MediaItem> list;
    for (int i = 0; i < 12; ++i)
        list.append(channel(QString::number(i), server.base() + (i % 3 == 0 ? u"/dead/" : u"/ok/")
                                                    + QString::number(i) + u".ts"));

    QList<Reported> seen;
    test::runTask(checkStreams(list, [] { return false; },
                               [&](const MediaItem& item, const std::optional<QString>& reason, int done) {
                                   seen.append({item.key(), reason, done});
                               },
                               4));
    QCOMPARE(seen.size(), 12);
    QSet<QString> keys;
    for (qsizetype i = 0; i < seen.size(); ++i) {
        // Reports may arrive in another order than the list, so the count is tied to the position
        // of the report and not to the item.
        QCOMPARE(seen[i].done, int(i + 1));  // the count of items done so far
        keys.insert(seen[i].key);
        // The id follows the first colon of the key. The reason is worked out again from it, so a
        // reason reported with the wrong item is noticed: id 9 gives 9 % 3 == 0 and must carry the
        // 404.
        const bool dead = seen[i].key.section(u':', 1).toInt() % 3 == 0;
        QCOMPARE(seen[i].reason, dead ? std::optional<QString>(QStringLiteral("HTTP 404")) : std::nullopt);
    }
    QCOMPARE(keys.size(), 12);
    // Items are taken in list order: the four workers start on the first four.
    const QStringList firstFour = server.paths().mid(0, 4);
    // Compared as a set, since the four requests are open together and may reach the server in any
    // order.
    QCOMPARE(QSet<QString>(firstFour.cbegin(), firstFour.cend()),
             QSet<QString>({"/dead/0.ts", "/ok/1.ts", "/ok/2.ts", "/dead/3.ts"}));
}

void TestStreamCheck::emptyListReportsNothing()
{
    int reported = 0;
    // Ten workers with nothing to take: the task must still finish, otherwise runTask would not
    // come back.
    test::runTask(checkStreams({}, [] { return false; },
                               [&](const MediaItem&, const std::optional<QString>&, int) { ++reported; }, 10));
    QCOMPARE(reported, 0);
}

void TestStreamCheck::cancelWhileProbesAreOpen()
{
    test::StreamProbeServer server(200);
    QList<MediaItem> list;
    for (int i = 0; i < 10; ++i)
        list.append(channel(QString::number(i), server.base() + u"/s/" + QString::number(i) + u".ts"));

    // Shared by both callbacks: the report sets it and the cancel callback reads it, so the stop
    // takes effect while the other probes are still open.
    bool cancelled = false;
    int reported = 0;
    test::runTask(checkStreams(list, [&] { return cancelled; },
                               [&](const MediaItem&, const std::optional<QString>&, int) {
                                   ++reported;
                                   cancelled = true;  // the user stops at the first result
                               },
                               3));
    // The other two open probes ran to their end unreported, and nothing new was taken.
    QCOMPARE(reported, 1);
    // Three paths are the first item of each of the three workers. An inFlight of 0 shows that the
    // task waited for the open probes before it ended.
    QCOMPARE(server.paths().size(), 3);
    QCOMPARE(server.inFlight(), 0);
}

void TestStreamCheck::unsupportedEndsTheCheck()
{
    int probed = 0;
    int reported = 0;
    const StreamProbe failing = [&probed](MediaItem) -> QCoro::Task<std::optional<QString>> {
        ++probed;
        throw ProbeUnsupportedError(QStringLiteral("Stream probes are not supported on this device"));
        // Never reached, but the co_return makes the lambda a coroutine. The exception is thus
        // kept in the task and comes out when it is awaited, not at the call.
        co_return std::nullopt;
    };
    QList<MediaItem> list;
    for (int i = 0; i < 10; ++i)
        list.append(channel(QString::number(i), QStringLiteral("http://127.0.0.1:9/") + QString::number(i)));
    // The error must leave checkStreams itself. It concerns the device and not a channel, so it
    // may not be passed to the report callback as a reason.
    const std::optional<QString> failure = test::failureOf(
        checkStreams(list, [] { return false; },
                     [&](const MediaItem&, const std::optional<QString>&, int) { ++reported; }, 2, failing));
    QCOMPARE(failure, std::optional<QString>(QStringLiteral("Stream probes are not supported on this device")));
    QCOMPARE(reported, 0);
    // Each of the two workers can have started one probe before the failure is noticed. Going on
    // through the list would give up to 10.
    QVERIFY(probed <= 2);  // the workers stop at the failure
}

// Gives the tests a QCoreApplication, which the network code needs, without a display. The moc
// file is included below because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestStreamCheck)
#include "tst_stream_check.moc"
