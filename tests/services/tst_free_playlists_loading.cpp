/*
 * Loads playlists and the country index over HTTP from a loopback server and checks the merged
 * channels, the failure messages, the pacing of the requests and the fallback countries. A test
 * first sets the server's answers, then awaits the loading task, and may afterwards look at the
 * requests that came in. The user agent is state shared by the whole program, so tests that depend
 * on it set it before loading and `cleanup` resets it.
 */
#include "services/provider/free_playlists.h"
#include "services/provider/m3u_parser.h"
#include "services/provider/net_config.h"
#include "support/loopback_server.h"
#include "support/test_support.h"

#include <QElapsedTimer>
#include <QtTest>

using namespace velmora;
using test::LoopbackResponse;
using test::LoopbackServer;

namespace {

// Numbers the channels from 1: tag "B" with 2 channels gives "B 1" and "B 2". All are in the group
// "News", so merged playlists have a category in common. The stream addresses use the reserved
// .invalid domain, which does not resolve.
QByteArray playlist(const QString& tag, int channels)
{
    QByteArray out = "#EXTM3U\n";
    for (int i = 1; i <= channels; ++i) {
        out += "#EXTINF:-1 tvg-id=\"" + tag.toUtf8() + QByteArray::number(i) + "\" group-title=\"News\"," + tag.toUtf8()
            + " " + QByteArray::number(i) + "\n";
        out += "http://streams.invalid/" + tag.toUtf8() + "/" + QByteArray::number(i) + ".ts\n";
    }
    return out;
}

// Turns the exception a task ends with into its text for comparison. A task that succeeds gives
// "(no failure)", so the comparison then fails with a readable reason.
QString failureOf(QCoro::Task<Catalog> task)
{
    try {
        test::await(std::move(task));
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return QStringLiteral("(no failure)");
}

QStringList idsOf(const QList<MediaItem>& items)
{
    QStringList ids;
    for (const MediaItem& i : items)
        ids << i.id();
    return ids;
}

}  // namespace

class TestFreePlaylistsLoading : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this after each test function and each data row, even a failed one, so a user
    // agent set in one test can't leak into the next.
    void cleanup() { NetConfig::setUserAgent(QString()); }
    void itemsKeepTheirAddressPosition();
    void noPlaylistLoads_data();
    void noPlaylistLoads();
    void sevenAddressesLoadAsSixThenOne();
    void countries_data();
    void countries();
};

void TestFreePlaylistsLoading::itemsKeepTheirAddressPosition()
{
    NetConfig::setUserAgent(QStringLiteral("VelmoraTest/1"));
    LoopbackServer server;
    server.serve("/missing.m3u", LoopbackResponse::text("gone", 404));
    server.serve("/empty.m3u", LoopbackResponse::text("#EXTM3U\n"));
    server.serve("/b.m3u", LoopbackResponse::text(playlist("B", 2)));
    server.serve("/c.m3u", LoopbackResponse::text(playlist("C", 1)));

    // The place in this list becomes the first part of a channel's id. With the 404 at 0 and the
    // empty playlist at 2, B's two channels start with "1-" and C's one with "3-".
    const QStringList urls = {server.url("/missing.m3u").toString(), server.url("/b.m3u").toString(),
                              server.url("/empty.m3u").toString(), server.url("/c.m3u").toString()};
    const Catalog merged = test::await(loadMergedPlaylists(urls));

    // A playlist that failed (or had nothing) does not move the keys of the ones after it.
    QStringList lists;
    for (const QString& id : idsOf(merged.live))
        lists << id.section(u'-', 0, 0);
    QCOMPARE(lists, QStringList({"1", "1", "3"}));
    QCOMPARE(merged.live[2].name(), QStringLiteral("C 1"));
    // B and C both bring a "News" group, and the merge makes one category of them.
    QCOMPARE(merged.liveCategories.size(), 1);
    // The playlists are fetched with the program's headers.
    for (const auto& request : server.requests())
        QCOMPARE(request.header("User-Agent"), QByteArray("VelmoraTest/1"));
}

void TestFreePlaylistsLoading::noPlaylistLoads_data()
{
    QTest::addColumn<QList<int>>("statuses");  // 0: a playlist without channels; -1: nobody listening
    QTest::addColumn<QString>("message");
    // The message counts the addresses tried, but gives the reason once although both failed.
    QTest::newRow("two 404") << QList<int>{404, 404}
                             << "None of the 2 playlists could be loaded. Playlist returned 404";
    // A playlist that arrives without channels counts as failed too, with a reason of its own.
    QTest::newRow("no channels") << QList<int>{0, 0}
                                 << "None of the 2 playlists could be loaded. Playlist returned no channels";
    QTest::newRow("refused") << QList<int>{-1}
                             << "None of the 1 playlists could be loaded. The server didn't answer. Check the address, "
                                "port and your connection.";
}

void TestFreePlaylistsLoading::noPlaylistLoads()
{
    QFETCH(QList<int>, statuses);
    QFETCH(QString, message);
    LoopbackServer server;
    QStringList urls;
    for (int i = 0; i < statuses.size(); ++i) {
        const QString path = QStringLiteral("/p%1.m3u").arg(i);
        // A server is started just to obtain a port and is destroyed at the end of this branch.
        // That gives an address that was free a moment ago, where a made-up port might belong to
        // another process.
        if (statuses[i] == -1) {
            auto closed = std::make_unique<LoopbackServer>();
            urls << closed->url(path).toString();
            continue;  // the server is gone before the download starts
        }
        server.serve(path, statuses[i] == 0 ? LoopbackResponse::text("#EXTM3U\n# nothing here\n")
                                            : LoopbackResponse::text("no", statuses[i]));
        urls << server.url(path).toString();
    }
    QCOMPARE(failureOf(loadMergedPlaylists(urls)), message);
}

void TestFreePlaylistsLoading::sevenAddressesLoadAsSixThenOne()
{
    LoopbackServer server;
    QElapsedTimer clock;
    clock.start();
    QHash<QString, qint64> arrivedAt;
    QStringList urls;
    for (int i = 1; i <= 7; ++i) {
        // The handler below captures `path` and `i` by copy, since it runs during the load, after
        // this loop has ended.
        const QString path = QStringLiteral("/p%1.m3u").arg(i);
        // 10 pieces, 30 ms apart: every body of the first group takes at least 270 ms to arrive.
        server.route(path, [&, path, i](const test::LoopbackRequest&) {
            // Noted when the request comes in, not when the answer is complete, so the times show
            // when the loader asked.
            arrivedAt.insert(path, clock.elapsed());
            QByteArray body = playlist(QStringLiteral("P%1").arg(i), 1);
            // Blanks fill the body up to 200 bytes; at 20 bytes a piece that makes the 10 pieces,
            // with nine pauses of 30 ms between them.
            body = body.leftJustified(200, ' ');
            return LoopbackResponse::trickle(body, 20, 30, "audio/x-mpegurl");
        });
        urls << server.url(path).toString();
    }
    const Catalog merged = test::await(loadMergedPlaylists(urls));
    QCOMPARE(merged.live.size(), 7);
    // Counting from 0, the seventh address has position 6, and its channel comes last in the
    // merge.
    QVERIFY(merged.live.last().id().startsWith(QStringLiteral("6-")));

    qint64 lastOfFirstGroup = 0;
    for (int i = 1; i <= 6; ++i)
        lastOfFirstGroup = std::max(lastOfFirstGroup, arrivedAt.value(QStringLiteral("/p%1.m3u").arg(i), -1));
    // A seventh address that was never asked for gives -1, which makes the difference negative and
    // fails the check.
    const qint64 seventh = arrivedAt.value(QStringLiteral("/p7.m3u"), -1);
    // Asked all at once, the seventh would follow within moments. 250 is a little under the 270 ms
    // a body takes, to allow for timer slack.
    QVERIFY2(seventh - lastOfFirstGroup >= 250,
             qPrintable(QStringLiteral("7th asked %1 ms after the 6th").arg(seventh - lastOfFirstGroup)));
}

void TestFreePlaylistsLoading::countries_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("ids");  // empty: the built-in countries

    // Only two-letter codes stay, in lower case; "..", "USA", "a/" and the number 7 are dropped
    // without spoiling the rest. Peru comes first although the index has it second and its code
    // sorts later, so the order is by name.
    QTest::newRow("index") << 200
                           << QByteArray(R"([{"name":"United Kingdom","code":"GB"},{"name":"Peru","code":"pe"},)"
                                         R"({"name":"Up","code":".."},{"name":"Long","code":"USA"},)"
                                         R"({"name":"Slash","code":"a/"},{"name":"Num","code":7}])")
                           << QStringList{"country-pe", "country-gb"};
    QTest::newRow("object") << 200 << QByteArray(R"({"name":"Peru","code":"PE"})") << QStringList();
    QTest::newRow("empty array") << 200 << QByteArray("[]") << QStringList();
    QTest::newRow("only bad codes") << 200 << QByteArray(R"([{"name":"X","code":"x-y"}])") << QStringList();
    // The body is the kind that would be accepted; the status alone leads to the fallback.
    QTest::newRow("not found") << 404 << QByteArray(R"([{"name":"Peru","code":"PE"}])") << QStringList();
    QTest::newRow("not json") << 200 << QByteArray("<html>") << QStringList();
}

void TestFreePlaylistsLoading::countries()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QStringList, ids);
    // A known value, so that the last check can tell whether this header was sent.
    NetConfig::setUserAgent(QStringLiteral("VelmoraTest/1"));
    LoopbackServer server;
    server.serve("/api/countries.json", LoopbackResponse::json(body, status));

    const QList<FreeList> lists = test::await(loadFreeCountries(nullptr, server.url("/api/countries.json").toString()));
    QStringList got;
    for (const FreeList& l : lists)
        got << l.id;
    // Whole entries are compared here, not just ids, so the fallback has to be the built-in list
    // unchanged.
    if (ids.isEmpty()) {
        QCOMPARE(lists, fallbackCountries());
    } else {
        QCOMPARE(got, ids);
        // The last entry is country-gb, whose playlist is named "uk": id and address differ for
        // this country.
        QCOMPARE(lists.last().url, freePlaylistBase() + "/countries/uk.m3u");
    }
    // The index is asked for without the program's own headers.
    QCOMPARE(server.requests().size(), 1);
    QVERIFY(server.requests().first().header("User-Agent") != "VelmoraTest/1");
}

QTEST_GUILESS_MAIN(TestFreePlaylistsLoading)
#include "tst_free_playlists_loading.moc"
