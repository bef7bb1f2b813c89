/*
 * Checks, with fixed inputs and expected results, the messages built for a cast receiver and the
 * filtering of devices announced on the network. Most checks are table driven: Qt Test runs a slot
 * once for each row of the function with the same name plus _data, and the slot fetches the cells
 * by column name. The functions under test are called directly and judged by their return values
 * alone, so no receiver or network is involved. The slots share no state and can run in any order.
 */
#include "services/cast/cast_device.h"
#include "services/cast/cast_messages.h"

#include <QtTest>

using namespace velmora;

// What is said to a cast receiver and what a device's announcement may make the program do.
class TestCastMessages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void contentTypeByPathEnding_data();
    void contentTypeByPathEnding();
    void loadMessageMembersInOrder_data();
    void loadMessageMembersInOrder();
    void commands();
    void displayNames_data();
    void displayNames();
    void announcedAddresses_data();
    void announcedAddresses();
    void devicesAreCleanedAndCapped();
};

void TestCastMessages::contentTypeByPathEnding_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("type");
    // The type must come from the path, whatever its case: judged by the end of the whole address,
    // the token's a.ts would give video/mp2t.
    QTest::newRow("upper-case HLS with a query") << "http://p.example/live/CH.M3U8?token=a.ts" << "application/x-mpegURL";
    QTest::newRow("m3u") << "http://p.example/a/list.m3u" << "application/x-mpegURL";
    QTest::newRow("dash") << "https://p.example/x/manifest.mpd#t=1" << "application/dash+xml";
    QTest::newRow("matroska") << "http://p.example/movie/u/p/12.mkv" << "video/x-matroska";
    QTest::newRow("webm") << "http://p.example/v.webm" << "video/webm";
    QTest::newRow("transport stream") << "http://p.example/live/u/p/1.ts" << "video/mp2t";
    QTest::newRow("no extension") << "http://p.example/live/u/p/1" << "video/mp4";
    // The path here is /play, which has no ending, so the m3u8 in the query is ignored and the
    // video/mp4 fallback applies.
    QTest::newRow("extension only in the query") << "http://p.example/play?f=x.m3u8" << "video/mp4";
    QTest::newRow("not an address") << "some text.TS" << "video/mp2t";
}

void TestCastMessages::contentTypeByPathEnding()
{
    QFETCH(QString, url);
    QFETCH(QString, type);
    QCOMPARE(castContentType(url), type);
}

void TestCastMessages::loadMessageMembersInOrder_data()
{
    QTest::addColumn<bool>("live");
    // QFETCH needs the exact column type, so the rows stream a std::optional<QString> and not a
    // bare string.
    QTest::addColumn<std::optional<QString>>("poster");
    QTest::addColumn<QByteArray>("json");
    // Adjacent raw literals join without a gap, so the expected JSON is compact. Inside them the
    // backslash before a quote is a real character, the JSON escape.
    QTest::newRow("live, no poster")
        << true << std::optional<QString>()
        << QByteArray(R"({"type":"LOAD","requestId":2,"autoplay":true,"currentTime":0,"media":{"contentId":)"
                      R"("http://p.example/live/u/pw/1.m3u8","contentType":"application/x-mpegURL","streamType":"LIVE",)"
                      R"("metadata":{"metadataType":0,"title":"News \"24\""}}})");
    // A poster that is present but empty gives the same metadata as none: no images member at all.
    QTest::newRow("film, empty poster")
        << false << std::optional<QString>(QString())
        << QByteArray(R"({"type":"LOAD","requestId":2,"autoplay":true,"currentTime":0,"media":{"contentId":)"
                      R"("http://p.example/live/u/pw/1.m3u8","contentType":"application/x-mpegURL","streamType":"BUFFERED",)"
                      R"("metadata":{"metadataType":0,"title":"News \"24\""}}})");
    QTest::newRow("film with a poster")
        << false << std::optional<QString>("http://img.example/p.jpg")
        << QByteArray(R"({"type":"LOAD","requestId":2,"autoplay":true,"currentTime":0,"media":{"contentId":)"
                      R"("http://p.example/live/u/pw/1.m3u8","contentType":"application/x-mpegURL","streamType":"BUFFERED",)"
                      R"("metadata":{"metadataType":0,"title":"News \"24\"","images":[{"url":"http://img.example/p.jpg"}]}}})");
}

void TestCastMessages::loadMessageMembersInOrder()
{
    QFETCH(bool, live);
    QFETCH(std::optional<QString>, poster);
    QFETCH(QByteArray, json);
    // The comparison is byte for byte, so a change in member order, spacing or escaping fails even
    // if the JSON means the same.
    QCOMPARE(castLoadMessage(live, poster, 2, QStringLiteral("News \"24\""), "http://p.example/live/u/pw/1.m3u8"), json);
}

void TestCastMessages::commands()
{
    QCOMPARE(castLaunchMessage(1), QByteArray(R"({"type":"LAUNCH","appId":"CC1AD845","requestId":1})"));
    // The two numbers differ so that swapping the media session and the request id would show.
    QCOMPARE(castMediaCommand("PAUSE", 7, 3), QByteArray(R"({"type":"PAUSE","mediaSessionId":7,"requestId":3})"));
    QCOMPARE(castReceiverStop("s-1", 4), QByteArray(R"({"type":"STOP","sessionId":"s-1","requestId":4})"));
}

void TestCastMessages::displayNames_data()
{
    QTest::addColumn<QString>("md");
    QTest::addColumn<QString>("fn");
    QTest::addColumn<QString>("name");
    QTest::newRow("model and friendly name") << "Chromecast" << "Living Room" << "Chromecast - Living Room";
    QTest::newRow("friendly name only") << "" << "Bedroom TV" << "Bedroom TV";
    // With neither text entry set, the announced service name passed as the first argument is the
    // name shown.
    QTest::newRow("neither") << "" << "" << "Chromecast-abc123";
    // Control characters are dropped, not turned into spaces, so the two halves join as Kitchen.
    QTest::newRow("control characters removed") << "" << "Kit\nchen\x01" << "Kitchen";
}

void TestCastMessages::displayNames()
{
    QFETCH(QString, md);
    QFETCH(QString, fn);
    QFETCH(QString, name);
    // An empty cell leaves its key out of the hash, as when a device doesn't announce that entry.
    QHash<QString, QString> txt;
    if (!md.isEmpty())
        txt.insert("md", md);
    if (!fn.isEmpty())
        txt.insert("fn", fn);
    QCOMPARE(castDisplayName("Chromecast-abc123", txt), name);
}

void TestCastMessages::announcedAddresses_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("192.168") << "192.168.1.20" << 8009 << true;
    QTest::newRow("10/8") << "10.0.0.5" << 8009 << true;
    QTest::newRow("172.16/12") << "172.31.255.1" << 8009 << true;
    QTest::newRow("outside 172.16/12") << "172.32.0.1" << 8009 << false;
    QTest::newRow("link-local") << "169.254.3.4" << 8009 << true;
    QTest::newRow("IPv6 link-local") << "fe80::1" << 8009 << true;
    QTest::newRow("IPv6 unique-local") << "fd12:3456::1" << 8009 << true;
    QTest::newRow("IPv4-mapped private") << "::ffff:192.168.0.9" << 8009 << true;
    QTest::newRow("public") << "8.8.8.8" << 8009 << false;
    QTest::newRow("public IPv6") << "2001:db8::1" << 8009 << false;
    QTest::newRow("loopback") << "127.0.0.1" << 8009 << false;
    // Only literal addresses pass; a host name is refused even with a valid port.
    QTest::newRow("a name") << "tv.local" << 8009 << false;
    QTest::newRow("port zero") << "192.168.1.20" << 0 << false;
    // The column is an int so that this value arrives whole: cut to 16 bits, 70000 would become
    // 4464 and look valid.
    QTest::newRow("port too large") << "192.168.1.20" << 70000 << false;
}

void TestCastMessages::announcedAddresses()
{
    QFETCH(QString, host);
    QFETCH(int, port);
    QFETCH(bool, accepted);
    const std::optional<CastDevice> device = acceptCastDevice("Chromecast-1", {{"fn", "TV"}}, host, port);
    QCOMPARE(device.has_value(), accepted);
    if (device) {
        // An accepted port fits 16 bits, so this cast loses nothing.
        QCOMPARE(device->port, quint16(port));
        QCOMPARE(device->name, "TV");
    }
}

void TestCastMessages::devicesAreCleanedAndCapped()
{
    const std::optional<CastDevice> long_ = acceptCastDevice(QString(500, 'x'), {{"fn", QString(500, 'y')}}, "10.0.0.1", 8009);
    QVERIFY(long_);
    QCOMPARE(long_->id.size(), 128);
    QCOMPARE(long_->name.size(), 128);
    QList<CastDevice> many;
    // Ids run from 0 to 79 and then 0 to 19 again, so 80 distinct devices remain, still more than
    // the cap of 64.
    for (int i = 0; i < 100; ++i)
        many.append({QString::number(i % 80), "TV", "10.0.0.1", 8009});
    const QList<CastDevice> unique = uniqueCastDevices(many);
    QCOMPARE(unique.size(), 64);
    // The cap keeps devices from the front of the list, so the first one seen stays first.
    QCOMPARE(unique.first().id, "0");
}

QTEST_APPLESS_MAIN(TestCastMessages)
#include "tst_cast_messages.moc"
