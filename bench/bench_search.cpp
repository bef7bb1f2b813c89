/*
 * Measures search as a user meets it: one index build over a loaded catalogue, then a search for
 * each growing prefix of each query. loadCatalog takes its own arguments off the list first, and
 * whatever remains is used as the queries. Times are kept per query and also pooled over all
 * keystrokes, and the whole report is printed as one JSON line at the end.
 */
#include "bench.h"

#include "platform/errors.h"
#include "services/library/search_index.h"

#include <QSet>

namespace velmora::bench {

// Builds the search index of a catalogue, then types each query one character at a time, timing the search
// of every keystroke as the search screen runs it (with favourites and recently played keys).
int searchCommand(const QStringList& arguments)
{
    QStringList args = arguments;
    LoadedCatalog loaded;
    try {
        loaded = loadCatalog(args);
    } catch (const Error& e) {
        return fail(e.message());
    }
    QStringList queries = args;
    if (queries.isEmpty())
        queries = {QStringLiteral("news"), QStringLiteral("sport hd"), QStringLiteral("harbor"),
                   QStringLiteral("the dark"), QStringLiteral("metro sports"), QStringLiteral("ma"),
                   QString::fromUtf8("télé"), QStringLiteral("star voyage 19"), QStringLiteral("cinema latino")};
    const Catalog& catalog = *loaded.catalog;

    std::vector<double> buildSamples;
    SearchIndex index;
    // The assignment is timed too, so from the second round on a sample includes replacing the
    // previous index.
    for (int round = 0; round < 5; ++round)
        buildSamples.push_back(timeMs([&] { index = SearchIndex::of(catalog); }));

    // A profile's favourites and recently played items, spread over the catalogue.
    QSet<QString> favorites, recents;
    const QList<MediaItem> all = catalog.all();
    // The step must be at least 1: below 300 items the division gives 0 and the loop would never
    // advance. With 1000 items the step is 3, which marks 334 favourites.
    for (qsizetype i = 0; i < all.size(); i += std::max<qsizetype>(1, all.size() / 300))
        favorites.insert(all[i].key());
    for (qsizetype i = 7; i < all.size(); i += std::max<qsizetype>(1, all.size() / 20))
        recents.insert(all[i].key());

    std::vector<double> keystrokes;
    Json perQuery = Json::array();
    for (const QString& query : queries) {
        std::vector<double> samples;
        qsizetype results = 0;
        for (int round = 0; round < 3; ++round) {
            // "news" is searched as n, ne, new and news, which makes 12 samples over the three
            // rounds.
            for (qsizetype len = 1; len <= query.size(); ++len) {
                const QString typed = query.left(len);
                // Declared outside the timed call, so freeing the result list is not part of the
                // sample.
                QList<MediaItem> found;
                samples.push_back(timeMs([&] { found = index.search(typed, favorites, {}, recents); }));
                // Only the complete query sets the reported count; results of the shorter prefixes
                // are timed and dropped.
                if (len == query.size())
                    results = found.size();
            }
        }
        keystrokes.insert(keystrokes.end(), samples.begin(), samples.end());
        Json q = Json::object();
        q["query"] = toJson(query);
        q["results"] = results;
        q["ms"] = summary(samples);
        perQuery.push_back(std::move(q));
    }

    Json line = Json::object();
    line["command"] = "search";
    line["source"] = toJson(loaded.source);
    line["items"] = index.length();
    line["loadMs"] = std::round(loaded.loadMs * 1000) / 1000;
    line["indexBuildMs"] = summary(buildSamples);
    line["keystrokes"] = keystrokes.size();
    line["keystrokeMs"] = summary(keystrokes);
    line["queries"] = std::move(perQuery);
    printLine(line);
    return 0;
}

}  // namespace velmora::bench
