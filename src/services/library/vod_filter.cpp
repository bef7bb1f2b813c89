/*
 * Narrows and orders lists of titles by a filter, and picks the anime out of a catalogue. What a
 * title's name and rating say is parsed once by computeMeta and kept in the item's memo slot;
 * metaOf, yearOf and ratingOf, the filter's tests and the sort keys read it from there.
 * applyVodFilter drops items test by test, works out category facts once per category, then sorts
 * what is left. animeOf takes a separate path, with a pattern for category names and a plain scan
 * for titles.
 */
#include "services/library/vod_filter.h"

#include "platform/text.h"
#include "services/library/catalog_pass.h"
#include "services/library/ecma_pattern.h"
#include "services/library/search_index.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <vector>

namespace velmora {

namespace {

inline bool isDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// The last four-digit year from 1930 to 2039 that is not part of a longer number: a run of exactly four
// ASCII digits.
std::optional<int> yearIn(QStringView name)
{
    // Each later match overwrites the earlier one, so "1917 (2019)" gives 2019, and "2012 (2009)"
    // gives 2009. Picture sizes such as 1080 and 2160 are four digits long too, but fall outside
    // the range.
    std::optional<int> year;
    const qsizetype n = name.size();
    for (qsizetype i = 0; i < n;) {
        if (!isDigit(name[i])) {
            ++i;
            continue;
        }
        const qsizetype start = i;
        while (i < n && isDigit(name[i]))
            ++i;
        // The whole run has been passed by now, so a five-digit number is skipped as one piece and
        // its last four digits are not tried as a year.
        if (i - start != 4)
            continue;
        int v = 0;
        for (qsizetype k = start; k < i; ++k)
            v = v * 10 + (name[k].unicode() - u'0');
        if (v >= 1930 && v <= 2039)
            year = v;
    }
    return year;
}

VodMeta computeMeta(const MediaItem& item)
{
    VodMeta m;
    m.name = normalizeSearch(item.name());
    m.year = yearIn(item.name());
    if (const auto& r = item.rating()) {
        // A rating that does not parse counts as 0, the same as none. Only values above 10 are
        // scaled: 85 becomes 8.5, while 10 stays 10.
        double v = parseDecimal(*r).value_or(0.0);
        if (v > 10)
            v /= 10;
        m.rating = v;
    }
    return m;
}

// The tokens are views into the given text, which must outlive them; applyVodFilter keeps its
// normalised text in a local for that reason.
QList<QStringView> tokensOf(QStringView normalized)
{
    QList<QStringView> tokens;
    for (QStringView t : normalized.tokenize(u' '))
        if (!t.isEmpty())
            tokens.append(t);
    return tokens;
}

// Compiled on first use and then shared. The word boundaries keep the short marks OVA and ONA from
// matching inside longer words such as "NOVA" or "BARCELONA".
const QRegularExpression& animeCategoryPattern()
{
    static const QRegularExpression re = compilePattern(QStringLiteral(
        "(ANIME|ANIMÉ|MANGA|DONGHUA|SHONEN|SHOUNEN|SHOUJO|SHOJO|SEINEN|ISEKAI|\\bOVA\\b|\\bONA\\b|TOONAMI|"
        "CRUNCHYROLL|FUNIMATION)"));
    return re;
}

// What one filtering needs of an item's category, worked out once per kind and category id.
struct CategoryFacts {
    QString name;
    QString normalized;
    const Language* language = nullptr;
    // Tells "not looked up yet" from "looked up, and the category names no language", since the
    // pointer is null in both cases.
    bool languageKnown = false;
};

}  // namespace

QString eraLabel(Era era)
{
    switch (era) {
    case Era::any: return QStringLiteral("Any year");
    case Era::y2020: return QStringLiteral("2020s");
    case Era::y2010: return QStringLiteral("2010s");
    case Era::y2000: return QStringLiteral("2000s");
    case Era::older: return QStringLiteral("1990s and older");
    }
    return {};
}

QString vodSortLabel(VodSort sort)
{
    switch (sort) {
    case VodSort::provider: return QStringLiteral("Provider order");
    case VodSort::name: return QStringLiteral("A to Z");
    case VodSort::rating: return QStringLiteral("Best rated first");
    case VodSort::newest: return QStringLiteral("Newest first");
    }
    return {};
}

// The middle eras include both end years, while y2020 has no upper limit and older no lower one.
bool eraContains(Era era, int year)
{
    switch (era) {
    case Era::any: return true;
    case Era::y2020: return year >= 2020;
    case Era::y2010: return year >= 2010 && year <= 2019;
    case Era::y2000: return year >= 2000 && year <= 2009;
    case Era::older: return year <= 1999;
    }
    return false;
}

// Text of blanks alone does not count, so such a filter stays inactive unless something else is
// set.
int VodFilter::count() const
{
    return int(!trimView(text).isEmpty()) + int(minRating > 0) + int(era != Era::any) + int(!languages.isEmpty())
        + int(favoritesOnly) + int(unwatchedOnly);
}

size_t qHash(const VodFilter& f, size_t seed) noexcept
{
    // Equal ratings hash alike, 0.0 and -0.0 included.
    const double rating = f.minRating == 0 ? 0.0 : f.minRating;
    // Must cover equality: filters that compare equal have to hash alike. The language set is
    // hashed by Qt's own function, which does not depend on the order of its elements.
    return qHashMulti(seed, f.text, rating, static_cast<int>(f.era), qHash(f.languages), f.favoritesOnly,
                      f.unwatchedOnly, static_cast<int>(f.sort));
}

const VodMeta& metaOf(const MediaItem& item)
{
    return item.memo<VodMeta>(MediaItem::MemoSlot::vodMeta, [&] { return computeMeta(item); });
}

std::optional<int> yearOf(const MediaItem& item)
{
    return metaOf(item).year;
}

double ratingOf(const MediaItem& item)
{
    return metaOf(item).rating;
}

QList<MediaItem> applyVodFilter(const QList<MediaItem>& items, const VodFilter& filter,
                                const CategoryNameFn& categoryName, const ItemTest& isFavorite,
                                const ItemTest& isStarted)
{
    if (!filter.active())
        return items;
    const QString normalizedText = normalizeSearch(filter.text);
    const QList<QStringView> tokens = tokensOf(normalizedText);
    // Category names are fetched and normalised only when a language or a search word asks for
    // them.
    const bool needCategory = !filter.languages.isEmpty() || !tokens.isEmpty();
    PerCategory<CategoryFacts> categories;

    QList<MediaItem> kept;
    const qsizetype n = items.size();
    for (qsizetype i = 0; i < n; ++i) {
        prefetchAhead(items, i);
        const MediaItem& item = items[i];
        if (filter.favoritesOnly && !isFavorite(item))
            continue;
        if (filter.unwatchedOnly && isStarted(item))
            continue;
        const VodMeta& meta = metaOf(item);
        // An unrated title has rating 0 and so fails any minimum above 0.
        if (filter.minRating > 0 && !(meta.rating >= filter.minRating))
            continue;
        // A title without a year passes only when the era is any.
        if (filter.era != Era::any && !(meta.year && eraContains(filter.era, *meta.year)))
            continue;
        if (needCategory) {
            // The facts are held by reference, so the language found below is there for the next
            // item of the same category. The name is normalised only when there are words to look
            // for.
            CategoryFacts& category = categories.get(item, [&] {
                const QString name = categoryName(item);
                return CategoryFacts{name, tokens.isEmpty() ? QString() : normalizeSearch(name)};
            });
            if (!filter.languages.isEmpty()) {
                // The category's language wins over the title's own (as languageCodeOf tells it).
                if (!category.languageKnown) {
                    category.language = categoryLanguage(category.name);
                    category.languageKnown = true;
                }
                const Language* language = category.language ? category.language : itemLanguage(item);
                if (!language || !filter.languages.contains(language->code))
                    continue;
            }
            if (!tokens.isEmpty()) {
                // Every token within the title, one space, the category: a token holds no space, so it occurs in
                // one of the two or not at all.
                const QString& title = meta.name;
                const QString& normalizedCategory = category.normalized;
                // For the text "matrix action", a title containing "matrix" in a category
                // containing "action" passes. Parts of words match as well.
                const bool all = std::all_of(tokens.cbegin(), tokens.cend(), [&](QStringView t) {
                    return title.contains(t) || normalizedCategory.contains(t);
                });
                if (!all)
                    continue;
            }
        }
        kept.append(item);
    }

    // Sorts pairs of key and position instead of the items, so each key is fetched once and the
    // items are copied once, at the end. The sort is stable: ratings 7, 8.5, 7 at positions 0, 1,
    // 2 give the order 1, 0, 2.
    auto reorder = [&](auto keyOf, auto before) {
        using Key = decltype(keyOf(kept.front()));
        std::vector<std::pair<Key, qsizetype>> keys;
        keys.reserve(size_t(kept.size()));
        for (qsizetype i = 0; i < kept.size(); ++i)
            keys.push_back({keyOf(kept[i]), i});
        std::stable_sort(keys.begin(), keys.end(),
                         [&](const auto& a, const auto& b) { return before(a.first, b.first); });
        QList<MediaItem> sorted;
        sorted.reserve(kept.size());
        for (const auto& k : keys)
            sorted.append(kept[k.second]);
        kept = std::move(sorted);
    };
    if (kept.size() < 2)
        return kept;
    switch (filter.sort) {
    case VodSort::provider:
        break;
    case VodSort::name:
        // The keys are views of the memoised names, so no text is copied for the sort.
        reorder([](const MediaItem& m) -> QStringView { return metaOf(m).name; },
                [](QStringView a, QStringView b) { return utf16Less(a, b); });
        break;
    case VodSort::rating:
        reorder([](const MediaItem& m) { return metaOf(m).rating; }, [](double a, double b) { return a > b; });
        break;
    case VodSort::newest:
        // Titles without a year count as year 0 and go last.
        reorder([](const MediaItem& m) { return metaOf(m).year.value_or(0); }, [](int a, int b) { return a > b; });
        break;
    }
    return kept;
}

bool isAnimeCategory(QStringView name)
{
    // The pattern is written in capitals, so the name is case-folded before matching.
    return animeCategoryPattern().match(ecmaCaseFold(name)).hasMatch();
}

bool isAnimeTitle(QStringView name)
{
    // [\[(]\s*anime\s*[\])], ignoring the case of ASCII letters.
    static constexpr char16_t word[] = u"anime";
    const qsizetype n = name.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (name[i] != u'[' && name[i] != u'(')
            continue;
        qsizetype j = i + 1;
        while (j < n && isEcmaSpace(name[j].unicode()))
            ++j;
        // Fewer than five characters remain, and a later bracket would leave even less room, so
        // the whole scan can end here.
        if (j + 5 > n)
            return false;
        bool same = true;
        for (int k = 0; k < 5 && same; ++k) {
            char16_t c = name[j + k].unicode();
            if (c >= u'A' && c <= u'Z')
                c += 32;
            same = c == word[k];
        }
        if (!same)
            continue;
        j += 5;
        while (j < n && isEcmaSpace(name[j].unicode()))
            ++j;
        // Either closing bracket will do, whichever opened. Anything else after the word, as in
        // "(Anime Movie)", sends the scan on to the next opening bracket.
        if (j < n && (name[j] == u']' || name[j] == u')'))
            return true;
    }
    return false;
}

AnimeList animeOf(const Catalog& catalog, MediaKind kind)
{
    const QList<Category>& categories = kind == MediaKind::live ? catalog.liveCategories
        : kind == MediaKind::movie                               ? catalog.movieCategories
                                                                 : catalog.seriesCategories;
    const QList<MediaItem>& items = kind == MediaKind::live ? catalog.live
        : kind == MediaKind::movie                          ? catalog.movies
                                                            : catalog.series;
    AnimeList out;
    TextSet ids;
    for (const Category& c : categories) {
        if (isAnimeCategory(c.name)) {
            out.categories.append(c);
            ids.insert(c.id);
        }
    }
    PerCategory<bool> inAnimeCategory;
    const qsizetype n = items.size();
    for (qsizetype i = 0; i < n; ++i) {
        prefetchAhead(items, i);
        const MediaItem& item = items[i];
        // The id lookup runs once per category, and not at all when no category qualified. An item
        // that matches by both category and title is still added once.
        const bool listed = !ids.isEmpty() && inAnimeCategory.get(item, [&] { return ids.contains(item.cat()); });
        if (listed || isAnimeTitle(item.name()))
            out.items.append(item);
    }
    return out;
}

}  // namespace velmora
