#include "bench.h"

#include "platform/json.h"
#include "services/provider/m3u_parser.h"

#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace velmora::bench {

// velmora-bench m3u [--dump] FILE: with --dump, one JSON line per category and item (dumpCatalog); else parses the playlist (already read into memory) three times and prints one JSON line
// with the counts of the result, the best parse time in milliseconds and the time of each round. The first
// round runs on a fresh heap (its cost includes faulting in the memory of the result), later ones reuse the
// memory of the result freed before them.
int runM3u(const QStringList& arguments)
{
    QStringList args = arguments;
    const bool dump = takeDumpFlag(args);
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: velmora-bench m3u [--dump] FILE\n");
        return 2;
    }
    QFile file(args[0]);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(args[0]));
        return 1;
    }
    const QByteArray bytes = file.readAll();
    if (dump) {
        try {
            dumpCatalog(parseM3u(bytes));
        } catch (const std::exception& e) {
            return fail(QString::fromUtf8(e.what()));
        }
        return 0;
    }

    double best = std::numeric_limits<double>::infinity();
    Json rounds = Json::array();
    Catalog catalog;
    for (int round = 0; round < 3; ++round) {
        catalog = Catalog();  // the previous result is freed outside the timed part
        QElapsedTimer timer;
        timer.start();
        try {
            catalog = parseM3u(bytes);
        } catch (const std::exception& e) {
            return fail(QString::fromUtf8(e.what()));
        }
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        best = std::min(best, ms);
        rounds.push_back(std::round(ms * 100) / 100);
    }

    Json out = Json::object();
    out["bytes"] = bytes.size();
    out["live"] = catalog.live.size();
    out["movies"] = catalog.movies.size();
    out["liveCategories"] = catalog.liveCategories.size();
    out["movieCategories"] = catalog.movieCategories.size();
    out["epgUrl"] = catalog.epgUrl ? toJson(*catalog.epgUrl) : Json(nullptr);
    out["parseMs"] = std::round(best * 100) / 100;
    out["roundsMs"] = std::move(rounds);
    out["peakRssMB"] = std::round(peakRssMB() * 10) / 10;
    std::printf("%s\n", toJsonBytes(out).constData());
    return 0;
}

}  // namespace velmora::bench
