/*
 * Measures the two planners behind the tonight and matchday homes on generated channels and
 * guides, so no input file is needed. makeFixture derives the channels, guide, favourites and
 * recents from the channel index alone, around a fixed date, which keeps runs with the same
 * channel count comparable. Each command builds the fixture once before any timing, runs its
 * planner for 20 rounds with callbacks that read the fixture, and hands the samples to report,
 * whose JSON line it prints.
 */
#include "bench.h"

#include "services/curation/matchday.h"
#include "services/curation/tonight.h"

#include <QHash>

namespace velmora::bench {

namespace {

// A source of n live channels in 40 categories (two of them sport) with 24 hours of guide around `now`:
// programmes of 30 to 90 minutes, general titles from a pool, matches with pairings on the sport channels and
// some of them simulcast on general ones.
struct CurationFixture {
    QList<MediaItem> live;
    QHash<QString, QString> categoryNames;             // category id -> name
    // Keys are lower-cased on insertion in makeFixture and again on lookup in programmesOf. The
    // channels keep mixed-case ids such as Ch12.tv, so dropping either conversion would leave them
    // without a guide.
    QHash<QString, QList<Programme>> guideById;        // lower-case guide id -> programmes
    QList<MediaItem> favorites;
    QList<MediaItem> recents;
    QDateTime now;
    qsizetype programmes = 0;
};

CurationFixture makeFixture(int n)
{
    CurationFixture f;
    // A fixed instant instead of the clock gives the same guide on later runs. 13:07 is local
    // time, so the wall-clock hour is the same in whatever time zone the benchmark runs.
    f.now = QDateTime(QDate(2026, 6, 10), QTime(13, 7), Qt::LocalTime).toUTC();  // guides hold UTC instants
    for (int c = 0; c < 40; ++c)
        f.categoryNames.insert(QString::number(c), c == 3   ? QStringLiteral("UK | Sports")
                                                   : c == 17 ? QStringLiteral("Football")
                                                             : QStringLiteral("General %1").arg(c));
    static const char* const general[] = {"Morning News", "Weather", "Cooking at Home", "Nature Hour", "Late Film",
                                          "Quiz Time", "Travel Diaries", "Transport Today", "Generally Speaking",
                                          "Crime Files", "Music Charts", "Kids Club", "Documentary", "Talk Show"};
    static const char* const leagues[] = {"Premier League", "NBA", "ATP Tour", "Formula 1", "UFC", "NFL", "MLB",
                                          "NHL", "Rugby"};
    const QDateTime from = f.now.addSecs(-12 * 3600), to = f.now.addSecs(12 * 3600);
    for (int i = 0; i < n; ++i) {
        const int cat = i % 40;
        const bool sport = cat == 3 || cat == 17;
        MediaItem::Fields fields;
        fields.id = QString::number(100000 + i);
        fields.name = QStringLiteral("Channel %1%2").arg(i).arg(i % 5 == 0 ? QStringLiteral(" HD") : QString());
        fields.kind = MediaKind::live;
        fields.cat = QString::number(cat);
        fields.epg = QStringLiteral("Ch%1.tv").arg(i);
        const MediaItem item(fields);
        f.live << item;
        // Sparse marks: 20000 channels give 21 favourites here and 14 recents below, the latter
        // starting at channel 7.
        if (i % 997 == 0)
            f.favorites << item;
        if (i % 1499 == 7)
            f.recents << item;

        QList<Programme> list;
        // Starts are staggered by 0 to 50 minutes over six neighbouring channels, so their
        // programmes do not all change at once.
        QDateTime t = from.addSecs((i % 6) * 600);
        for (int k = 0; t < to; ++k) {
            // Lengths rotate through 30, 60 and 90 minutes, so three programmes fill three hours
            // and channel 0 gets 24. The loop tests only the start, so the last programme may run
            // past `to`.
            const int minutes = 30 + 30 * ((i + k) % 3);
            QString title;
            // Channel 3 with k = 1 gets "NBA: Team 10 v Team 14". Sport channels 360 apart, such
            // as 3 and 363, get the same matches at the same times, because 360 is a multiple of
            // every cycle used here.
            if (sport || (k % 8 == 0 && i % 50 == 0))
                title = QStringLiteral("%1: Team %2 v Team %3")
                            .arg(QString::fromLatin1(leagues[(i / 40 + k) % 9]))
                            .arg((k * 7 + i) % 60)
                            .arg((k * 11 + i) % 60);
            else
                title = QString::fromLatin1(general[(i + k) % 14]);
            list << Programme{title, t, t.addSecs(minutes * 60), QStringLiteral("Episode %1.").arg(k)};
            t = t.addSecs(minutes * 60);
        }
        f.programmes += list.size();
        f.guideById.insert(fields.epg->toLower(), list);
    }
    return f;
}

// The application state's lookups: by guide id (lower case) and by category id.
QList<Programme> programmesOf(const CurationFixture& f, const MediaItem& item)
{
    // A channel without a guide id, or with an unknown one, yields an empty list.
    return f.guideById.value(item.epg().value_or(QString()).toLower());
}

// Reads the count only when --channels comes first and has a value, and then removes both
// arguments. Text that is not a number converts to 0 and, like a negative count, falls back to
// 20000.
int channelCount(QStringList& args)
{
    if (args.size() >= 2 && args.first() == u"--channels") {
        const int n = args.at(1).toInt();
        args.remove(0, 2);
        return n > 0 ? n : 20000;
    }
    return 20000;
}

// `results` is the size of the last planner run, not a total over the rounds.
Json report(const char* what, const CurationFixture& f, std::vector<double> samples, qsizetype results)
{
    Json line = Json::object();
    line["bench"] = what;
    line["channels"] = f.live.size();
    line["programmes"] = f.programmes;
    line["results"] = results;
    line["ms"] = summary(std::move(samples));
    return line;
}

}  // namespace

// The tonight planner over a whole source, as the tonight home calls it once a minute.
int tonightCommand(const QStringList& arguments)
{
    QStringList args = arguments;
    const CurationFixture f = makeFixture(channelCount(args));
    std::vector<double> samples;
    qsizetype results = 0;
    for (int round = 0; round < 20; ++round) {
        for (TonightDay day : kTonightDays) {
            // One sample per day and round. `results` is overwritten each time, so the reported
            // count belongs to the last day of kTonightDays.
            samples.push_back(timeMs([&] {
                results = buildTonight(
                              day, f.now, f.live, f.favorites, f.recents,
                              [&f](const MediaItem& ch) { return programmesOf(f, ch); },
                              [](const MediaItem&) { return std::optional<std::chrono::milliseconds>(); },
                              [](const MediaItem&, const Programme&) { return true; })
                              .size();
            }));
        }
    }
    printLine(report("tonight", f, std::move(samples), results));
    return 0;
}

// The matchday events over a whole source, as the matchday home computes them on every build.
int matchdayCommand(const QStringList& arguments)
{
    QStringList args = arguments;
    const CurationFixture f = makeFixture(channelCount(args));
    // The key set is built before the timed rounds, so the favourite test inside them costs only a
    // key and a hash lookup.
    const QSet<QString> favoriteKeys = [&f] {
        QSet<QString> keys;
        for (const MediaItem& i : f.favorites)
            keys.insert(i.key());
        return keys;
    }();
    std::vector<double> samples;
    qsizetype results = 0;
    for (int round = 0; round < 20; ++round) {
        // The callbacks and matchdayUntil run inside the timed part, so their cost counts towards
        // the sample.
        samples.push_back(timeMs([&] {
            results = buildMatchday([&f](const MediaItem& ch) { return f.categoryNames.value(ch.cat()); }, f.live,
                                    [&favoriteKeys](const MediaItem& ch) { return favoriteKeys.contains(ch.key()); },
                                    f.now, [&f](const MediaItem& ch) { return programmesOf(f, ch); },
                                    matchdayUntil(f.now))
                          .size();
        }));
    }
    printLine(report("matchday", f, std::move(samples), results));
    return 0;
}

}  // namespace velmora::bench
