/*
 * Measures the path from a loaded catalogue to what the screens show. Made-up edits, pins and dead
 * marks are spread over the channels, then buildView runs under several flag sets, and the view
 * left by the last of them feeds the index, filter and list measurements. That makes the order of
 * the steps matter: changing the last view changes the input of everything after it. All results
 * are gathered in one JSON line, printed at the end.
 */
#include "bench.h"

#include "platform/errors.h"
#include "services/library/channel_filter.h"
#include "services/library/countries.h"
#include "services/library/languages.h"
#include "services/library/search_index.h"
#include "services/library/shown_library.h"
#include "services/library/vod_filter.h"

#include <QHash>
#include <QSet>

namespace velmora::bench {

namespace {

// Runs fn `rounds` times: the first run (cold caches) and a summary of all runs.
Json measure(int rounds, const std::function<void()>& fn)
{
    // `rounds` must be at least 1, since front() is read below. summary sorts a copy, so front()
    // is still the first run.
    std::vector<double> samples;
    for (int i = 0; i < rounds; ++i)
        samples.push_back(timeMs(fn));
    Json j = summary(samples);
    j["first"] = std::round(samples.front() * 1000) / 1000;
    return j;
}

}  // namespace

// Times the derivation of the shown catalogue (merge, A-Z, edits, hidden and blocked items) and what the
// screens compute from it: the search index, the channel and film filters, languages and countries.
int viewCommand(const QStringList& arguments)
{
    QStringList args = arguments;
    LoadedCatalog loaded;
    try {
        loaded = loadCatalog(args);
    } catch (const Error& e) {
        return fail(e.message());
    }
    const CatalogPtr combined = loaded.catalog;
    const Catalog& c = *combined;

    // A user's edits (renames, hidden channels, pins) and dead-stream marks, spread over the channels.
    ChannelEdits edits;
    QSet<QString> dead;
    QStringList pins;
    for (qsizetype i = 0; i < c.live.size(); ++i) {
        const MediaItem& ch = c.live[i];
        // Renaming wins where both tests match: channel 97 is renamed, channel 89 is hidden, and
        // channel 0, a multiple of both, is renamed. Dead marks and pins are chosen independently,
        // so an edited channel can carry them as well.
        if (i % 97 == 0)
            edits.setEdit(ch.key(), ChannelEdit(ch.name(), ch.name() + QStringLiteral(" (mine)")));
        else if (i % 89 == 0)
            edits.setEdit(ch.key(), ChannelEdit(ch.name(), std::nullopt, true));
        if (i % 53 == 0)
            dead.insert(ch.key());
        // Pins are rare and capped at 20; 12000 channels give three, at 0, 5003 and 10006.
        if (i % 5003 == 0 && pins.size() < 20)
            pins << ch.key();
    }
    edits.setPins(pins);

    const int rounds = 5;
    Json line = Json::object();
    line["command"] = "view";
    line["source"] = toJson(loaded.source);
    line["items"] = c.itemCount();
    line["live"] = c.live.size();
    line["movies"] = c.movies.size();
    line["series"] = c.series.size();
    line["loadMs"] = std::round(loaded.loadMs * 1000) / 1000;

    ChannelAlternates alternates;
    CatalogPtr shown;
    // Times one flag set over all rounds and leaves its last result in `shown` and `alternates`,
    // which the code after the builds reads.
    auto build = [&](const ViewFlags& flags, const ChannelEdits& e, const QSet<QString>& hidden) {
        std::vector<double> samples, releases;
        for (int i = 0; i < rounds; ++i) {
            // Emptied before each build, so no round starts with the groups of an earlier one.
            alternates.clear();
            // Moving the old view out leaves `shown` null, so the timed assignment has nothing to
            // free. In the first round of a flag set this is the view of the set before it, and
            // null at the very start.
            CatalogPtr previous = std::move(shown);
            samples.push_back(timeMs([&] { shown = buildView(combined, alternates, e, dead, hidden, flags); }));
            // The application releases the view it replaces right after; timed on its own.
            releases.push_back(timeMs([&] { previous.reset(); }));
        }
        Json j = summary(samples);
        j["first"] = std::round(samples.front() * 1000) / 1000;
        j["releasePreviousP50"] = summary(releases)["p50"];
        return j;
    };
    Json views = Json::object();
    views["unchanged"] = build({}, {}, {});
    views["az"] = build({.sortAz = true}, {}, {});
    views["merge"] = build({.merge = true}, {}, {});
    views["edits"] = build({}, edits, {});
    views["kids"] = build({.kids = true}, {}, {});
    views["mergeAzEdits"] = build({.merge = true, .sortAz = true}, edits, {});
    // Everything at once: adult categories and dead channels hidden as well.
    views["all"] = build({.hideAdult = true, .merge = true, .sortAz = true}, edits, dead);
    line["buildViewMs"] = std::move(views);
    // Both counts describe the last build only.
    line["shownLive"] = shown->live.size();
    line["mergedGroups"] = alternates.size();

    SearchIndex index;
    line["searchIndexMs"] = measure(rounds, [&] { index = SearchIndex::of(*shown); });

    // The category readers of the application state.
    QHash<QString, QString> liveNames, vodNames;
    for (const Category& cat : shown->liveCategories)
        liveNames.insert(cat.id, cat.name);
    // The "movie:" prefix must match the one in vodName below; if they differed, each lookup would
    // return an empty name.
    for (const Category& cat : shown->movieCategories)
        vodNames.insert(QStringLiteral("movie:") + cat.id, cat.name);
    // These functions capture the maps by reference, so the maps must outlive them. A category
    // missing from the map gives an empty name.
    const CategoryNameFn liveName = [&](const MediaItem& m) { return liveNames.value(m.cat()); };
    const CategoryNameFn vodName = [&](const MediaItem& m) { return vodNames.value(QStringLiteral("movie:") + m.cat()); };
    QSet<QString> favorites;
    for (qsizetype i = 0; i < shown->live.size(); i += 50)
        favorites.insert(shown->live[i].key());
    const ItemTest isFavorite = [&](const MediaItem& m) { return favorites.contains(m.key()); };
    // True for a channel that has a guide id, whether or not programmes exist for it.
    const ItemTest hasGuide = [](const MediaItem& m) { return m.epg().has_value(); };
    // A simple rule on the id replaces playback records: an item counts as started when its id
    // ends in 7.
    const ItemTest isStarted = [](const MediaItem& m) { return m.id().endsWith(u'7'); };

    Json channels = Json::object();
    // Runs one filter and stores its timings under `name`; a repeated name would overwrite the
    // earlier entry. `kept` comes from the last round, and freeing the filtered list is part of
    // the time.
    auto channelRun = [&](const char* name, const ChannelFilter& f) {
        qsizetype kept = 0;
        Json j = measure(rounds, [&] { kept = applyChannelFilter(shown->live, f, liveName, hasGuide, isFavorite).size(); });
        j["kept"] = kept;
        channels[name] = std::move(j);
    };
    // Each run starts from a default filter and changes one setting, so its time can be attributed
    // to that setting.
    channelRun("text", ChannelFilter{}.copyWith([](auto& f) { f.text = QStringLiteral("sport"); }));
    channelRun("qualityHd", ChannelFilter{}.copyWith([](auto& f) { f.quality = QualityFilter::hd; }));
    channelRun("countries", ChannelFilter{}.copyWith([](auto& f) { f.countries = {QStringLiteral("US"), QStringLiteral("FR")}; }));
    channelRun("languages", ChannelFilter{}.copyWith([](auto& f) { f.languages = {QStringLiteral("en"), QStringLiteral("fr")}; }));
    channelRun("sortName", ChannelFilter{}.copyWith([](auto& f) { f.sort = ChannelSort::name; }));
    channelRun("sortQuality", ChannelFilter{}.copyWith([](auto& f) { f.sort = ChannelSort::quality; }));
    // Moves the object that channelRun writes into, so further runs belong above this line.
    line["channelFilterMs"] = std::move(channels);

    Json vod = Json::object();
    auto vodRun = [&](const char* name, const VodFilter& f) {
        qsizetype kept = 0;
        Json j = measure(rounds, [&] { kept = applyVodFilter(shown->movies, f, vodName, isFavorite, isStarted).size(); });
        j["kept"] = kept;
        vod[name] = std::move(j);
    };
    vodRun("text", VodFilter{}.copyWith([](auto& f) { f.text = QStringLiteral("the storm"); }));
    // Unlike the other film runs, this one combines an era, a minimum rating and a sort.
    vodRun("eraRating", VodFilter{}.copyWith([](auto& f) {
        f.era = Era::y2010;
        f.minRating = 7;
        f.sort = VodSort::rating;
    }));
    vodRun("languages", VodFilter{}.copyWith([](auto& f) { f.languages = {QStringLiteral("fr"), QStringLiteral("es")}; }));
    vodRun("newest", VodFilter{}.copyWith([](auto& f) { f.sort = VodSort::newest; }));
    vodRun("sortName", VodFilter{}.copyWith([](auto& f) { f.sort = VodSort::name; }));
    line["vodFilterMs"] = std::move(vod);

    Json lists = Json::object();
    // The results of these calls are discarded, so a sample covers both computing and freeing
    // them.
    lists["languagesInMovies"] = measure(rounds, [&] { languagesIn(shown->movies, vodName); });
    lists["languagesInLive"] = measure(rounds, [&] { languagesIn(shown->live, liveName); });
    lists["countriesIn"] = measure(rounds, [&] { countriesIn(shown->live, liveName); });
    lists["groupByCountry"] = measure(rounds, [&] { groupByCountry(*shown); });
    // One sample covers all three kinds together, not one kind each.
    lists["animeOf"] = measure(rounds, [&] {
        animeOf(*shown, MediaKind::live);
        animeOf(*shown, MediaKind::movie);
        animeOf(*shown, MediaKind::series);
    });
    line["listsMs"] = std::move(lists);
    printLine(line);
    return 0;
}

}  // namespace velmora::bench
