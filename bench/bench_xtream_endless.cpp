// velmora-bench xtream-endless [--lists 3|6] [--gzip]
// Loads the six Xtream lists at once from a loopback server whose answers go on for ever, as a hostile panel
// might: all six, or only the three large ones (the others answer []), plainly or as a gzip stream that never
// ends (about 1,000 times smaller than what it unpacks to, a bomb). The lists share one byte budget, so the load
// fails once they hold that much together; the figure to watch is the peak memory of the process, which must
// stay near the budget.
//
// velmora-bench playlist-endless [--gzip]
// Downloads one playlist that never ends, as the program does, up to the cap on a download.
#include "bench.h"

#include "platform/errors.h"
#include "services/provider/http_client.h"
#include "services/provider/net_config.h"
#include "services/provider/xtream_client.h"
#include "support/endless_server.h"

#include <QElapsedTimer>
#include <QEventLoop>

#include <zlib.h>

#include <cstdio>
#include <functional>

namespace {

using velmora::test::EndlessServer;

// Deflates `text` as one piece that ends on a byte boundary and refers to nothing before it: such pieces
// follow one another without end as one valid stream.
QByteArray deflatedPiece(const QByteArray& text)
{
    z_stream z{};
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
    QByteArray out(int(deflateBound(&z, uLong(text.size())) + 64), Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.constData()));
    z.avail_in = uInt(text.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    deflate(&z, Z_FULL_FLUSH);
    out.truncate(qsizetype(z.total_out));
    deflateEnd(&z);
    return out;
}

// A server whose answers start with `start` and then repeat blanks for ever, as they are or gzip-compressed.
std::unique_ptr<EndlessServer> endlessServer(const QByteArray& start, bool gzip, QByteArrayList marks = {},
                                             QByteArray finite = {})
{
    QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n";
    QByteArray piece(64 * 1024, ' ');
    if (gzip) {
        // The gzip header of a member whose unpacked size nobody states, then the raw deflate stream.
        head += "Content-Encoding: gzip\r\n\r\n" + QByteArray("\x1f\x8b\x08\x00\x00\x00\x00\x00\x02\xff", 10)
            + deflatedPiece(start);
        piece = deflatedPiece(QByteArray(1024 * 1024, ' '));
    } else {
        head += "\r\n" + start;
    }
    return std::make_unique<EndlessServer>(head, piece, std::move(marks), std::move(finite));
}

// Runs `load` to its end in an event loop; its failure, "(none)" when it succeeded.
QString runLoad(const std::function<QCoro::Task<>()>& load)
{
    QString failure = QStringLiteral("(none)");
    bool done = false;
    QEventLoop loop;
    // The closure outlives the coroutine, which reads its captures after it first waits.
    const auto run = [&]() -> QCoro::Task<> {
        try {
            co_await load();
        } catch (const std::exception& e) {
            failure = velmora::errorText(e);
        }
        done = true;
        loop.quit();
    };
    auto running = run();
    if (!done)
        loop.exec();
    return failure;
}

}  // namespace

int velmora::benchXtreamEndless(const QStringList& args)
{
    const int lists = args.contains(QStringLiteral("--lists")) ? args.value(args.indexOf(QStringLiteral("--lists")) + 1).toInt() : 6;
    const bool gzip = args.contains(QStringLiteral("--gzip"));
    if (lists != 3 && lists != 6)
        return bench::fail(QStringLiteral("--lists takes 3 or 6"));
    // Three: the two lists of streams and the series; the categories answer an empty list.
    const QByteArrayList marks = lists == 3 ? QByteArrayList{"action=get_live_streams", "action=get_vod_streams", "action=get_series "}
                                            : QByteArrayList{};
    const auto server = endlessServer("[", gzip, marks,
                                      "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 2\r\n"
                                      "Connection: close\r\n\r\n[]");
    QString base = server->url().toString();
    while (base.endsWith(u'/'))
        base.chop(1);
    XtreamClient client(base, QStringLiteral("bench"), QStringLiteral("bench"));
    QElapsedTimer clock;
    clock.start();
    const QString failure = runLoad([&]() -> QCoro::Task<> { co_await client.fetchRaw(); });
    Json line = Json::object();
    line["bench"] = "xtream-endless";
    line["endlessLists"] = lists;
    line["gzip"] = gzip;
    line["budgetMB"] = XtreamClient::kListsByteBudget >> 20;
    line["failure"] = failure.toStdString();
    line["ms"] = clock.elapsed();
    line["sentMB"] = server->bytesSent() >> 20;
    line["peakRssMB"] = bench::peakRssMB();
    bench::printLine(line);
    return failure == u"(none)" ? 1 : 0;
}

int velmora::benchPlaylistEndless(const QStringList& args)
{
    const bool gzip = args.contains(QStringLiteral("--gzip"));
    const auto server = endlessServer("#EXTM3U\n", gzip);
    QElapsedTimer clock;
    clock.start();
    qint64 bytes = 0;
    // As the program fetches a playlist: one download, up to the cap.
    const QString failure = runLoad([&]() -> QCoro::Task<> {
        const HttpResponse response = co_await appHttp().get(server->url(QStringLiteral("/get.php")), NetConfig::headers(),
                                                             std::chrono::minutes(5), HttpClient::kMaxBodyBytes,
                                                             std::chrono::minutes(5));
        bytes = response.body.size();
    });
    Json line = Json::object();
    line["bench"] = "playlist-endless";
    line["gzip"] = gzip;
    line["capMB"] = HttpClient::kMaxBodyBytes >> 20;
    line["failure"] = failure.toStdString();
    line["ms"] = clock.elapsed();
    line["sentMB"] = server->bytesSent() >> 20;
    line["peakRssMB"] = bench::peakRssMB();
    bench::printLine(line);
    return failure == u"(none)" ? 1 : 0;
}
