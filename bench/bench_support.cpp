#include "bench.h"

#include "platform/errors.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace velmora::bench {

double timeMs(const std::function<void()>& fn)
{
    QElapsedTimer t;
    t.start();
    fn();
    return double(t.nsecsElapsed()) / 1e6;
}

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
    QSet<QString> seen[3];
    QList<Category>* categories[3] = {&catalog->liveCategories, &catalog->movieCategories,
                                      &catalog->seriesCategories};
    QList<MediaItem>* lists[3] = {&catalog->live, &catalog->movies, &catalog->series};
    for (const Json& entry : *json) {
        MediaItem item = MediaItem::fromJson(entry);
        const int k = static_cast<int>(item.kind());
        if (!item.cat().isEmpty() && !seen[k].contains(item.cat())) {
            seen[k].insert(item.cat());
            categories[k]->append({item.cat(), item.cat()});
        }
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
        const int n = args.size() > 1 ? args[1].toInt(&ok) : 0;
        if (!ok || n < 0)
            throw Error(QStringLiteral("--synthetic needs a number of items"));
        args.remove(0, 2);
        out.source = QStringLiteral("synthetic");
        out.loadMs = timeMs([&] { out.catalog = syntheticCatalog(n); });
        return out;
    }
    out.source = args.takeFirst();
    out.loadMs = timeMs([&] { out.catalog = catalogFromFile(out.source); });
    return out;
}

}  // namespace velmora::bench
