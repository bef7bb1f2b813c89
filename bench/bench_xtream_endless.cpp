// velmora-bench xtream-endless
// Loads the six Xtream lists at once from a loopback server whose every answer goes on for ever, as a hostile
// panel might. The lists share one byte budget, so the load fails once they hold that much together; the
// figure to watch is the peak memory of the process, which must stay near the budget.
#include "bench.h"

#include "platform/errors.h"
#include "services/provider/xtream_client.h"
#include "support/endless_server.h"

#include <QElapsedTimer>
#include <QEventLoop>

#include <cstdio>

int velmora::benchXtreamEndless(const QStringList&)
{
    test::EndlessServer server("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n\r\n[",
                               QByteArray(64 * 1024, ' '));
    QString base = server.url().toString();
    while (base.endsWith(u'/'))
        base.chop(1);
    XtreamClient client(base, QStringLiteral("bench"), QStringLiteral("bench"));
    QString failure = QStringLiteral("(none)");
    bool done = false;
    QEventLoop loop;
    QElapsedTimer clock;
    clock.start();
    // The closure outlives the coroutine, which reads its captures after it first waits.
    const auto load = [&]() -> QCoro::Task<> {
        try {
            co_await client.fetchRaw();
        } catch (const std::exception& e) {
            failure = errorText(e);
        }
        done = true;
        loop.quit();
    };
    auto loading = load();
    if (!done)
        loop.exec();
    Json line = Json::object();
    line["bench"] = "xtream-endless";
    line["lists"] = XtreamClient::kListActions.size();
    line["budgetMB"] = XtreamClient::kListsByteBudget >> 20;
    line["failure"] = failure.toStdString();
    line["ms"] = clock.elapsed();
    line["sentMB"] = server.bytesSent() >> 20;
    line["peakRssMB"] = bench::peakRssMB();
    bench::printLine(line);
    return failure == u"(none)" ? 1 : 0;
}
