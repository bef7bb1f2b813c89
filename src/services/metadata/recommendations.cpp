/*
 * Ranks catalogue titles by how much they share with what the user played, saved or started, and
 * picks the entries of a continue-watching row. recommend turns its three lists into weighted
 * seeds, sums the weights per category and per title word, then scores the catalogue items that
 * are not seeds themselves. categoryKey and titleWords serve the seeds, the candidates and the
 * caption alike, so the same keys are compared throughout. Nothing is kept between calls except
 * the constant stop-word set.
 */
#include "services/metadata/recommendations.h"

#include "services/library/search_index.h"

#include <algorithm>

namespace velmora {

namespace {

bool isStopWord(QStringView word)
{
    // The match is exact, so entries must be in the form normalizeSearch gives. Words under four
    // characters need no entry, as titleWords drops them first.
    static const QSet<QString> stop{
        QStringLiteral("part"),   QStringLiteral("season"), QStringLiteral("episode"), QStringLiteral("movie"),
        QStringLiteral("film"),   QStringLiteral("series"), QStringLiteral("show"),    QStringLiteral("from"),
        QStringLiteral("that"),   QStringLiteral("this"),   QStringLiteral("with"),    QStringLiteral("into")};
    return stop.contains(word.toString());
}

bool isWholeNumber(QStringView word)
{
    // all_of is true for an empty range, so an empty word would otherwise count as a number.
    if (word.isEmpty())
        return false;
    return std::all_of(word.begin(), word.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// "movie:<cat>" or "series:<cat>"; empty for an item without a category.
QString categoryKey(const MediaItem& item)
{
    if (item.cat().isEmpty())
        return {};
    // The kind is part of the key so that a film category and a series category of the same name
    // do not share weight.
    return mediaKindName(item.kind()) + u':' + item.cat();
}

double ratingValue(const MediaItem& item)
{
    if (!item.rating())
        return 0;
    // A missing or unreadable rating counts as 0: the item loses the rating bonus but stays in the
    // running.
    return parseDecimal(*item.rating()).value_or(0);
}

bool shareWord(const QSet<QString>& a, const QSet<QString>& b)
{
    const QSet<QString>& small = a.size() <= b.size() ? a : b;
    const QSet<QString>& large = a.size() <= b.size() ? b : a;
    for (const QString& w : small) {
        if (large.contains(w))
            return true;
    }
    return false;
}

}  // namespace

QCoro::Task<> NoopWatchNext::publish(QList<ContinueEntry>)
{
    // The co_return makes this a coroutine, whose task completes with nothing done.
    co_return;
}

QSet<QString> titleWords(const QString& title)
{
    QSet<QString> words;
    const QString normal = normalizeSearch(title);
    for (const QStringView part : QStringView(normal).split(u' ')) {
        // Of the words the, matrix, part and 1999 only matrix stays: the first is too short, the
        // third a stop word, the last a number.
        if (part.size() < 4 || isStopWord(part) || isWholeNumber(part))
            continue;
        words.insert(part.toString());
    }
    return words;
}

bool hasRecommendationSeeds(const QStringList& favorites, const QStringList& positionKeys,
                            const QList<MediaItem>& recents)
{
    return !favorites.isEmpty() || !positionKeys.isEmpty()
        || std::any_of(recents.cbegin(), recents.cend(),
                       [](const MediaItem& item) { return item.kind() != MediaKind::live; });
}

std::optional<Recommendation> recommend(const Catalog& catalog, const QStringList& favorites,
                                        const QStringList& positionKeys, const QList<MediaItem>& recents)
{
    // Nothing to go on: answered before the catalogue is looked through.
    if (!hasRecommendationSeeds(favorites, positionKeys, recents))
        return std::nullopt;
    // Seeds given only as keys get their name and category from here. On a duplicate key the later
    // item replaces the earlier one.
    QHash<QString, MediaItem> index;
    index.reserve(catalog.movies.size() + catalog.series.size());
    for (const MediaItem& m : catalog.movies)
        index.insert(m.key(), m);
    for (const MediaItem& s : catalog.series)
        index.insert(s.key(), s);

    // Seeds in the order they were first found, so that sums add up the same way every time.
    QStringList seedOrder;
    QHash<QString, std::pair<MediaItem, double>> seeds;
    // Weights of one title add up: the newest played title that is also a favourite and has a
    // position gets 3 + 2 + 1 = 6.
    const auto addSeed = [&](const MediaItem& item, double weight) {
        auto it = seeds.find(item.key());
        if (it == seeds.end()) {
            seedOrder.append(item.key());
            seeds.insert(item.key(), {item, weight});
        } else {
            it->second += weight;
        }
    };
    int n = 0;
    for (const MediaItem& played : recents) {
        if (played.kind() == MediaKind::live)
            continue;
        // The newest title weighs 3, the eleventh 3 - 0.15 * 10 = 1.5, and from the fifteenth on
        // the floor of 1 holds. A played title missing from the catalogue still counts, with its
        // own data.
        addSeed(index.value(played.key(), played), std::clamp(3.0 - 0.15 * n, 1.0, 3.0));
        ++n;
    }
    for (const QString& key : favorites) {
        if (const auto it = index.constFind(key); it != index.cend())
            addSeed(*it, 2);
    }
    for (const QString& key : positionKeys) {
        if (const auto it = index.constFind(key); it != index.cend())
            addSeed(*it, 1);
    }
    // Reached when nothing but live channels was played and no favourite or position key is in the
    // catalogue.
    if (seeds.isEmpty())
        return std::nullopt;

    QHash<QString, double> categoryWeight;
    QHash<QString, double> wordWeight;
    for (const QString& key : seedOrder) {
        const auto& [item, weight] = seeds[key];
        if (const QString cat = categoryKey(item); !cat.isEmpty())
            categoryWeight[cat] += weight;
        for (const QString& w : titleWords(item.name()))
            wordWeight[w] += weight;
    }
    double categoryMax = 0;
    for (const double w : std::as_const(categoryWeight))
        categoryMax = std::max(categoryMax, w);

    struct Scored {
        MediaItem item;
        double score;
    };
    QList<Scored> scored;
    qint64 p = 0;
    const auto consider = [&](const MediaItem& item) {
        // Counted before any item is skipped, so it is the item's place in the whole catalogue.
        ++p;
        if (seeds.contains(item.key()))
            return;
        double categoryScore = 0;
        if (categoryMax > 0) {
            // Scaled to the strongest category: a weight of 3 against a maximum of 6 gives 4 * 3 /
            // 6 = 2.
            if (const QString cat = categoryKey(item); !cat.isEmpty())
                categoryScore = 4 * categoryWeight.value(cat, 0) / categoryMax;
        }
        double wordSum = 0;
        for (const QString& w : titleWords(item.name()))
            wordSum += wordWeight.value(w, 0);
        // Seeds weigh at least 1, so a match scores from 4 to 6: a word sum of 1 gives 4, a sum of
        // 5 is cut to 3 and gives 6.
        const double wordScore = wordSum > 0 ? 3 + std::min(wordSum, 3.0) : 0;
        const double base = categoryScore + wordScore;
        // Tested before the rating is added, so a good rating alone does not bring in an unrelated
        // title.
        if (base <= 0)
            return;
        // A rating of 8 adds 1.2. The tiny deduction for the place only settles near ties, in
        // favour of the earlier item.
        scored.append({item, base + ratingValue(item) / 10 * 1.5 - double(p) * 0.0000001});
    };
    for (const MediaItem& m : catalog.movies)
        consider(m);
    for (const MediaItem& s : catalog.series)
        consider(s);
    if (scored.isEmpty())
        return std::nullopt;

    std::stable_sort(scored.begin(), scored.end(), [](const Scored& a, const Scored& b) { return a.score > b.score; });
    Recommendation out;
    for (qsizetype i = 0; i < scored.size() && i < Recommendation::maxItems; ++i)
        out.items.append(scored[i].item);

    // The caption names the played title the row looks most like.
    const MediaItem& top = out.items.first();
    const QString topCategory = categoryKey(top);
    const QSet<QString> topWords = titleWords(top.name());
    std::optional<MediaItem> anchor;
    std::optional<MediaItem> firstPlayed;
    for (const MediaItem& played : recents) {
        if (played.kind() == MediaKind::live)
            continue;
        if (!firstPlayed)
            firstPlayed = played;
        // Taken from the catalogue as for the seeds, so that the category compared is the one that
        // was scored.
        const MediaItem seen = index.value(played.key(), played);
        const QString cat = categoryKey(seen);
        if ((!cat.isEmpty() && cat == topCategory) || shareWord(titleWords(seen.name()), topWords)) {
            anchor = seen;
            break;
        }
    }
    // Without a match the newest played title is named; without any played title the general
    // caption is used.
    if (!anchor)
        anchor = firstPlayed;
    out.caption = anchor ? QStringLiteral("Because you watched ") + anchor->name() : QStringLiteral("Picked for you");
    return out;
}

QList<ContinueEntry> continueEntries(const QList<MediaItem>& recents, const QHash<QString, qint64>& positions,
                                     const QHash<QString, qint64>& durations, const QSet<QString>& watched)
{
    constexpr qsizetype kMax = 10;
    QList<ContinueEntry> out;
    for (const MediaItem& item : recents) {
        // The limit counts kept entries, so skipped items do not use up places.
        if (out.size() >= kMax)
            break;
        if (item.kind() == MediaKind::live || !item.url() || item.url()->isEmpty() || watched.contains(item.key()))
            continue;
        const auto position = positions.constFind(item.key());
        const auto duration = durations.constFind(item.key());
        if (position == positions.cend() || duration == durations.cend())
            continue;
        // Keeps the ranges ContinueEntry promises: 0 is not started, and a position equal to the
        // duration is finished.
        if (*duration <= 0 || *position <= 0 || *position >= *duration)
            continue;
        out.append({item, *position, *duration});
    }
    return out;
}

}  // namespace velmora
