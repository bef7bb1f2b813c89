/*
 * Holds what the subcommands share: timing, statistics, line output, the dump format and catalogue
 * loading. A typical command calls loadCatalog, which strips the arguments it uses, collects
 * samples with timeMs, reduces them with summary and prints through printLine. Loading problems
 * are thrown as Error, which the command catches and turns into an exit code with fail.
 */
#include "bench.h"

#include "platform/errors.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace velmora::bench {

double peakRssMB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n')) {
        // The kernel writes the value in kB after the label: "VmHWM: 123456 kB" gives 123456 /
        // 1024, about 120.6 MB. It is a high-water mark, so memory freed before the call still
        // counts.
        if (line.startsWith("VmHWM:"))
            return double(line.mid(6).trimmed().split(' ').front().toLongLong()) / 1024.0;
    }
    return -1;
}

bool takeDumpFlag(QStringList& args)
{
    // Removes every occurrence at any position, so the flag may stand before or after the file
    // name.
    return args.removeAll(QStringLiteral("--dump")) > 0;
}

void dumpCatalog(const Catalog& catalog)
{
    const auto categories = [](const char* list, const QList<Category>& cats) {
        for (const Category& c : cats) {
            Json category = Json::object();
            category["id"] = toJson(c.id);
            category["name"] = toJson(c.name);
            Json line = Json::object();
            line["list"] = list;
            line["category"] = std::move(category);
            printLine(line);
        }
    };
    const auto items = [](const char* list, const QList<MediaItem>& items) {
        for (const MediaItem& item : items) {
            Json line = Json::object();
            line["list"] = list;
            line["item"] = item.toJson();
            printLine(line);
        }
    };
    categories("liveCategories", catalog.liveCategories);
    categories("movieCategories", catalog.movieCategories);
    categories("seriesCategories", catalog.seriesCategories);
    items("live", catalog.live);
    items("movies", catalog.movies);
    items("series", catalog.series);
    Json line = Json::object();
    // Printed even without a guide address, as null, so a complete dump ends with this line.
    line["epgUrl"] = catalog.epgUrl ? toJson(*catalog.epgUrl) : Json(nullptr);
    printLine(line);
}

// An exception from fn passes through and no time is returned; loadCatalog relies on this to let
// its errors reach the command.
double timeMs(const std::function<void()>& fn)
{
    QElapsedTimer t;
    t.start();
    fn();
    return double(t.nsecsElapsed()) / 1e6;
}

// Takes its own copy because it sorts; callers can still read their samples in the order they were
// measured. No samples give an empty object.
Json summary(std::vector<double> samples)
{
    Json j = Json::object();
    if (samples.empty())
        return j;
    std::sort(samples.begin(), samples.end());
    auto at = [&](double q) {
        // Nearest rank.
        const size_t rank = size_t(std::ceil(q * double(samples.size())));
        return samples[std::min(samples.size() - 1, rank == 0 ? 0 : rank - 1)];
    };
    auto round = [](double v) { return std::round(v * 1000) / 1000; };
    j["min"] = round(samples.front());
    j["p50"] = round(at(0.5));
    j["p95"] = round(at(0.95));
    j["max"] = round(samples.back());
    return j;
}

void printLine(const Json& line)
{
    std::printf("%s\n", toJsonBytes(line).constData());
    // Flushed per line, so a reader on a pipe gets each result at once.
    std::fflush(stdout);
}

int fail(const QString& message)
{
    std::fprintf(stderr, "velmora-bench: %s\n", qPrintable(message));
    return 1;
}

namespace {

CatalogPtr catalogFromFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
    const auto json = parseJson(file.readAll());
    if (!json || !json->is_array())
        throw Error(QStringLiteral("%1 is not a JSON array of media items").arg(path));
    auto catalog = std::make_shared<Catalog>();
    // These three arrays are indexed by the numeric value of MediaKind, so their order of live,
    // movies, series must match that enumeration.
    QSet<QString> seen[3];
    QList<Category>* categories[3] = {&catalog->liveCategories, &catalog->movieCategories,
                                      &catalog->seriesCategories};
    QList<MediaItem>* lists[3] = {&catalog->live, &catalog->movies, &catalog->series};
    for (const Json& entry : *json) {
        MediaItem item = MediaItem::fromJson(entry);
        const int k = static_cast<int>(item.kind());
        // A category is added when its first item appears, so categories follow file order. Items
        // with an empty `cat` are kept but create no category.
        if (!item.cat().isEmpty() && !seen[k].contains(item.cat())) {
            seen[k].insert(item.cat());
            categories[k]->append({item.cat(), item.cat()});
        }
        // The move comes last because the category code above still reads the item.
        lists[k]->append(std::move(item));
    }
    return catalog;
}

}  // namespace

LoadedCatalog loadCatalog(QStringList& args)
{
    LoadedCatalog out;
    if (args.isEmpty())
        throw Error(QStringLiteral("Give a catalogue: FILE or --synthetic N"));
    if (args.first() == u"--synthetic") {
        bool ok = false;
        // A missing value leaves `ok` false and is rejected like text; 0 is accepted and asks for
        // an empty catalogue.
        const int n = args.size() > 1 ? args[1].toInt(&ok) : 0;
        if (!ok || n < 0)
            throw Error(QStringLiteral("--synthetic needs a number of items"));
        args.remove(0, 2);
        out.source = QStringLiteral("synthetic");
        out.loadMs = timeMs([&] { out.catalog = syntheticCatalog(n); });
        return out;
    }
    out.source = args.takeFirst();
    // The time covers reading the file, parsing the JSON and building the lists.
    out.loadMs = timeMs([&] { out.catalog = catalogFromFile(out.source); });
    return out;
}

}  // namespace velmora::bench
