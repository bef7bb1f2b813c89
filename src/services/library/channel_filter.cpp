/*
 * Narrows a channel list to what a filter asks for, sorts it, and counts channels per country.
 * Both passes walk the list once and take category facts from PerCategory, so channels with the
 * same kind and category id share one look-up of the category's name, country and language. In the
 * filter a channel is dropped at the first test it fails, and sorting runs last, on the kept
 * channels only.
 */
#include "services/library/channel_filter.h"

#include "platform/text.h"
#include "services/library/catalog_pass.h"
#include "services/library/search_index.h"
#include "services/library/shown_library.h"

#include <QHash>
#include <algorithm>
#include <vector>

namespace velmora {

namespace {

// The tokens are views into the given text, so that string must outlive them; applyChannelFilter
// holds it in a local for the whole pass. Repeated spaces yield no empty tokens, which would match
// everything.
QList<QStringView> tokensOf(QStringView normalized)
{
    QList<QStringView> tokens;
    for (QStringView t : normalized.tokenize(u' '))
        if (!t.isEmpty())
            tokens.append(t);
    return tokens;
}

// What a pass needs of a channel's category, worked out once per category.
struct CategoryFacts {
    QString name;
    const Country* country = nullptr;
    const Language* language = nullptr;
    // A null pointer cannot tell "not looked up yet" from "none found"; these flags do, so a
    // category without a country is searched only once.
    bool countryKnown = false;
    bool languageKnown = false;

    // The channel's country: its category's, else its own name's.
    const Country* countryOfChannel(const MediaItem& channel)
    {
        if (!countryKnown) {
            country = countryOf(name);
            countryKnown = true;
        }
        // The fallback depends on this channel's own name, so it is not stored in the shared
        // facts; storing it would give one channel's country to others in the category.
        return country ? country : countryOf(channel.name());
    }

    // The channel's language: its category's, else its own name's (as languageCodeOf tells it).
    const Language* languageOfChannel(const MediaItem& channel)
    {
        if (!languageKnown) {
            language = categoryLanguage(name);
            languageKnown = true;
        }
        return language ? language : itemLanguage(channel);
    }
};

}  // namespace

QString qualityFilterLabel(QualityFilter quality)
{
    switch (quality) {
    case QualityFilter::any: return QStringLiteral("Any quality");
    case QualityFilter::hd: return QStringLiteral("HD and up");
    case QualityFilter::fhd: return QStringLiteral("Full HD and up");
    case QualityFilter::uhd: return QStringLiteral("4K");
    }
    return {};
}

QString channelSortLabel(ChannelSort sort)
{
    switch (sort) {
    case ChannelSort::provider: return QStringLiteral("Provider order");
    case ChannelSort::name: return QStringLiteral("A to Z");
    case ChannelSort::quality: return QStringLiteral("Best quality first");
    }
    return {};
}

// The lowest channelQuality that passes: fhd gives 3, so a channel scoring 2 is dropped and one
// scoring 3 or 4 stays.
int minimumQuality(QualityFilter quality)
{
    switch (quality) {
    case QualityFilter::any: return 0;
    case QualityFilter::hd: return 2;
    case QualityFilter::fhd: return 3;
    case QualityFilter::uhd: return 4;
    }
    return 0;
}

int ChannelFilter::count() const
{
    // A criterion counts once however many values it holds: HD with two countries gives 2. The
    // sort order is not counted.
    return int(!trimView(text).isEmpty()) + int(quality != QualityFilter::any) + int(!countries.isEmpty())
        + int(!languages.isEmpty()) + int(favoritesOnly) + int(guideOnly);
}

size_t qHash(const ChannelFilter& f, size_t seed) noexcept
{
    return qHashMulti(seed, f.text, static_cast<int>(f.quality), qHash(f.countries), qHash(f.languages),
                      f.favoritesOnly, f.guideOnly, static_cast<int>(f.sort));
}

QList<MediaItem> applyChannelFilter(const QList<MediaItem>& channels, const ChannelFilter& filter,
                                    const CategoryNameFn& categoryName, const ItemTest& hasGuide,
                                    const ItemTest& isFavorite)
{
    if (!filter.active())
        return channels;
    const QString normalizedText = normalizeSearch(filter.text);
    const QList<QStringView> tokens = tokensOf(normalizedText);
    const int minQuality = minimumQuality(filter.quality);
    // Text search needs the category as well, because tokens are matched against its name too.
    // When this is false, categoryName is not called at all.
    const bool needCategory = !filter.countries.isEmpty() || !filter.languages.isEmpty() || !tokens.isEmpty();
    PerCategory<CategoryFacts> categories;
    QString joined, haystack;

    QList<MediaItem> kept;
    const qsizetype n = channels.size();
    for (qsizetype i = 0; i < n; ++i) {
        prefetchAhead(channels, i);
        const MediaItem& channel = channels[i];
        if (filter.favoritesOnly && !isFavorite(channel))
            continue;
        if (filter.guideOnly && !hasGuide(channel))
            continue;
        if (filter.quality != QualityFilter::any && channelQuality(channel.name()) < minQuality)
            continue;
        if (!needCategory) {
            kept.append(channel);
            continue;
        }
        CategoryFacts& category = categories.get(channel, [&] { return CategoryFacts{categoryName(channel)}; });
        if (!filter.countries.isEmpty()) {
            const Country* c = category.countryOfChannel(channel);
            if (!c || !filter.countries.contains(c->code))
                continue;
        }
        if (!filter.languages.isEmpty()) {
            const Language* l = category.languageOfChannel(channel);
            if (!l || !filter.languages.contains(l->code))
                continue;
        }
        if (!tokens.isEmpty()) {
            // Both buffers are appended to below, so they are emptied for each channel; otherwise
            // words of earlier channels would match.
            joined.resize(0);
            joined += channel.name();
            // The space keeps a token from matching across the join of the two names.
            joined += u' ';
            joined += category.name;
            haystack.resize(0);
            appendNormalizedSearch(joined, haystack);
            // Tokens match as substrings in any order, some in the channel's name and others in
            // the category's.
            const bool all = std::all_of(tokens.cbegin(), tokens.cend(),
                                         [&](QStringView t) { return haystack.contains(t); });
            if (!all)
                continue;
        }
        kept.append(channel);
    }

    switch (filter.sort) {
    case ChannelSort::provider:
        break;
    case ChannelSort::name: {
        // Names are normalized once per channel instead of at every comparison, and the index
        // leads back into kept. Equal names stay in provider order.
        std::vector<std::pair<QString, qsizetype>> keys;
        keys.reserve(size_t(kept.size()));
        for (qsizetype i = 0; i < kept.size(); ++i)
            keys.push_back({normalizeSearch(kept[i].name()), i});
        std::stable_sort(keys.begin(), keys.end(),
                         [](const auto& a, const auto& b) { return utf16Less(a.first, b.first); });
        QList<MediaItem> sorted;
        sorted.reserve(kept.size());
        for (const auto& k : keys)
            sorted.append(kept[k.second]);
        kept = std::move(sorted);
        break;
    }
    case ChannelSort::quality: {
        std::vector<std::pair<int, qsizetype>> keys;
        keys.reserve(size_t(kept.size()));
        for (qsizetype i = 0; i < kept.size(); ++i)
            keys.push_back({channelQuality(kept[i].name()), i});
        // Scores 2, 4, 4, 3 at indexes 0 to 3 give the order 1, 2, 3, 0: the equal 4s stay in
        // provider order.
        std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        QList<MediaItem> sorted;
        sorted.reserve(kept.size());
        for (const auto& k : keys)
            sorted.append(kept[k.second]);
        kept = std::move(sorted);
        break;
    }
    }
    return kept;
}

QList<CountryCount> countriesIn(const QList<MediaItem>& channels, const CategoryNameFn& categoryName)
{
    PerCategory<CategoryFacts> categories;
    // Maps a country to its index in counts. Grouping is by pointer, so it relies on a country
    // being the same object each time.
    QHash<const Country*, qsizetype> slot;
    QList<CountryCount> counts;
    const qsizetype n = channels.size();
    for (qsizetype i = 0; i < n; ++i) {
        prefetchAhead(channels, i);
        const MediaItem& channel = channels[i];
        CategoryFacts& category = categories.get(channel, [&] { return CategoryFacts{categoryName(channel)}; });
        const Country* c = category.countryOfChannel(channel);
        if (!c)
            continue;
        auto s = slot.constFind(c);
        if (s == slot.constEnd()) {
            // The size is read before the append, so it is the index the new entry will get, 0 for
            // the first country.
            s = slot.insert(c, counts.size());
            counts.append({c, 0});
        }
        ++counts[*s].count;
    }
    // Ties keep the order in which countries were first met: counts 5, 9, 5 become 9, then the two
    // 5s as they stood.
    std::stable_sort(counts.begin(), counts.end(),
                     [](const CountryCount& a, const CountryCount& b) { return a.count > b.count; });
    return counts;
}

}  // namespace velmora
