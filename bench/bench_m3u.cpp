#include "bench.h"

#include "platform/json.h"
#include "services/provider/m3u_parser.h"

#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <sys/resource.h>

namespace velmora::bench {

namespace {

// The file's bytes as the program holds a playlist's: written by the program itself (inflated from the saved
// copy, or appended as they arrive from the network). Bytes straight from a file read are not: on some
// virtual machines the first pass over memory that only the system wrote costs as much as the reading.
std::optional<QByteArray> readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray read = file.readAll();
    return QByteArray(read.constData(), read.size());
}

struct Usage {
    long faults = 0;
    double systemMs = 0;
};

Usage usage()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return {u.ru_minflt + u.ru_majflt, double(u.ru_stime.tv_sec) * 1e3 + double(u.ru_stime.tv_usec) / 1e3};
}

}  // namespace

// velmora-bench m3u [--dump] [--keep-input] FILE: with --dump, one JSON line per category and item
// (dumpCatalog); else parses the playlist (already read into memory) three times and prints one JSON line
// with the counts of the result, the best parse time in milliseconds and the time of each round. The first
// round runs on a fresh heap (its cost includes faulting in the memory of the result), later ones reuse the
// memory of the result freed before them. Each round reads the file anew and hands its bytes over to the
// reader, which gives them back to the system as it goes, as the program does with its saved library; with
// --keep-input the bytes are read once and kept, as when they are still needed after the parse.
// peakRssMB is the peak of the process after the first round; firstFaults and firstSystemMs are the page faults
// and the time spent in the system during the first round, most of which is faulting in fresh memory.
int runM3u(const QStringList& arguments)
{
    QStringList args = arguments;
    const bool dump = takeDumpFlag(args);
    const bool keepInput = args.removeAll(QStringLiteral("--keep-input")) > 0;
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: velmora-bench m3u [--dump] [--keep-input] FILE\n");
        return 2;
    }
    std::optional<QByteArray> bytes = readFile(args[0]);
    if (!bytes) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(args[0]));
        return 1;
    }
    const qsizetype size = bytes->size();
    if (dump) {
        try {
            dumpCatalog(parseM3u(*bytes));
        } catch (const std::exception& e) {
            return fail(QString::fromUtf8(e.what()));
        }
        return 0;
    }

    double best = std::numeric_limits<double>::infinity();
    double firstPeak = 0;
    Usage firstUsage;
    Json rounds = Json::array();
    Catalog catalog;
    for (int round = 0; round < 3; ++round) {
        catalog = Catalog();  // the previous result is freed outside the timed part
        if (!keepInput && round > 0) {
            bytes = readFile(args[0]);
            if (!bytes || bytes->size() != size)
                return fail(QStringLiteral("the file changed between rounds"));
        }
        const Usage before = usage();
        QElapsedTimer timer;
        timer.start();
        try {
            catalog = keepInput ? parseM3u(*bytes) : parseOwnedM3u(std::move(*bytes));
        } catch (const std::exception& e) {
            return fail(QString::fromUtf8(e.what()));
        }
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        if (!keepInput)
            bytes.reset();
        best = std::min(best, ms);
        rounds.push_back(std::round(ms * 100) / 100);
        if (round == 0) {
            firstPeak = peakRssMB();
            const Usage after = usage();
            firstUsage = {after.faults - before.faults, after.systemMs - before.systemMs};
        }
    }

    Json out = Json::object();
    out["bytes"] = size;
    out["live"] = catalog.live.size();
    out["movies"] = catalog.movies.size();
    out["liveCategories"] = catalog.liveCategories.size();
    out["movieCategories"] = catalog.movieCategories.size();
    out["epgUrl"] = catalog.epgUrl ? toJson(*catalog.epgUrl) : Json(nullptr);
    out["parseMs"] = std::round(best * 100) / 100;
    out["roundsMs"] = std::move(rounds);
    out["peakRssMB"] = std::round(firstPeak * 10) / 10;
    out["firstFaults"] = firstUsage.faults;
    out["firstSystemMs"] = std::round(firstUsage.systemMs * 10) / 10;
    std::printf("%s\n", toJsonBytes(out).constData());
    return 0;
}

}  // namespace velmora::bench
