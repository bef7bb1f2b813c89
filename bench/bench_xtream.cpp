// velmora-bench xtream [--dump] DIR BASE USER PASS (--dump: one JSON line per category and item instead)
// Parses the six raw lists of DIR (get_live_categories.json … get_series.json, see tools/gen-xtream.py) from
// bytes in memory three times and prints one JSON line with the counts and the best time.

#include "bench.h"
#include "services/provider/xtream_client.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <limits>

using namespace velmora;

int velmora::benchXtream(const QStringList& arguments)
{
    QStringList args = arguments;
    if (!args.isEmpty() && args.first() == u"xtream")
        args.removeFirst();
    const bool dump = bench::takeDumpFlag(args);
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: velmora-bench xtream [--dump] DIR BASE USER PASS\n");
        return 2;
    }
    const QString dir = args[0];
    QList<QByteArray> lists;
    qint64 bytes = 0;
    for (const std::string_view action : XtreamClient::kListActions) {
        QFile file(dir + u'/' + QString::fromLatin1(action.data(), qsizetype(action.size())) + QStringLiteral(".json"));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(file.fileName()));
            return 1;
        }
        lists.append(file.readAll());
        bytes += lists.last().size();
    }

    if (dump) {
        try {
            bench::dumpCatalog(XtreamClient::parseCatalog(XtreamClient::trimBase(args[1]), args[2], args[3], lists));
        } catch (const std::exception& e) {
            return bench::fail(QString::fromUtf8(e.what()));
        }
        return 0;
    }

    double best = std::numeric_limits<double>::max();
    Catalog catalog;
    try {
        for (int run = 0; run < 3; ++run) {
            catalog = Catalog();  // freeing the previous result is not part of the parse
            QElapsedTimer timer;
            timer.start();
            catalog = XtreamClient::parseCatalog(XtreamClient::trimBase(args[1]), args[2], args[3], lists);
            best = std::min(best, double(timer.nsecsElapsed()) / 1e6);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "parse failed: %s\n", e.what());
        return 1;
    }
    std::printf("{\"bench\":\"xtream\",\"bytes\":%lld,\"liveCategories\":%lld,\"live\":%lld,\"movieCategories\":%lld,"
                "\"movies\":%lld,\"seriesCategories\":%lld,\"series\":%lld,\"parseMs\":%.1f}\n",
                qlonglong(bytes), qlonglong(catalog.liveCategories.size()), qlonglong(catalog.live.size()),
                qlonglong(catalog.movieCategories.size()), qlonglong(catalog.movies.size()),
                qlonglong(catalog.seriesCategories.size()), qlonglong(catalog.series.size()), best);
    return 0;
}
