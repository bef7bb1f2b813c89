#include "services/curation/deck_builder.h"

#include "services/library/vod_filter.h"
#include "services/metadata/detail_logic.h"

#include <algorithm>

namespace velmora {

quint32 stableTextHash(QStringView text)
{
    quint32 h = 2166136261u;
    for (QChar c : text) {
        h ^= c.unicode();
        h *= 16777619u;
    }
    return h;
}

int deckTieValue(QStringView key, int seed)
{
    // The day of the month is spread over all bits first: XOR with a number below 32 alone would change only
    // the lowest five bits, and the order of the titles would hardly change from one day to the next.
    const quint32 spread = quint32(seed) * 2654435761u;
    return int((stableTextHash(key) ^ spread) & 0xFFFFu);
}

QString deckReason(double rating)
{
    return rating >= 7 ? QStringLiteral("Highly rated") : QStringLiteral("Something different");
}

QList<DeckCard> buildDeck(const Catalog& catalog, const QSet<QString>& favorites, const QList<MediaItem>& recents,
                          const std::optional<Recommendation>& recommendation, int seed,
                          const QSet<QString>& skipped)
{
    // A title watched lately is not offered again from another source's copy, and one title is one card.
    QSet<QString> recent;
    QSet<QString> recentTitles;
    for (const MediaItem& item : recents) {
        recent.insert(item.key());
        if (item.kind() != MediaKind::live)
            recentTitles.insert(titleIdentityOf(item));
    }
    const auto isFree = [&](const MediaItem& item) {
        const QString& key = item.key();
        return !favorites.contains(key) && !skipped.contains(key) && !recent.contains(key);
    };
    QSet<QString> titles;  // of the cards dealt and of the watched titles
    titles.unite(recentTitles);
    const auto titleFree = [&](const MediaItem& item) { return !titles.contains(titleIdentityOf(item)); };

    QList<DeckCard> deck;
    QSet<QString> inDeck;
    const auto add = [&](const MediaItem& item, const QString& reason) {
        if (deck.size() >= kDeckSize || !isFree(item) || inDeck.contains(item.key()) || !titleFree(item))
            return;
        deck.append(DeckCard{item, reason});
        inDeck.insert(item.key());
        titles.insert(titleIdentityOf(item));
    };

    if (recommendation) {
        for (const MediaItem& item : recommendation->items)
            if (item.kind() != MediaKind::live)
                add(item, recommendation->caption);
    }

    // The best twelve of a list; ratings are read as the film filter reads them ("75" is 7.5).
    const auto best = [&](const QList<MediaItem>& items) {
        struct Ranked {
            MediaItem item;
            double rating;
            int tie;
        };
        QList<Ranked> ranked;
        for (const MediaItem& item : items)
            if (isFree(item) && !inDeck.contains(item.key()))
                ranked.append(Ranked{item, ratingOf(item), deckTieValue(item.key(), seed)});
        std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
            if (a.rating != b.rating)
                return a.rating > b.rating;
            return a.tie < b.tie;
        });
        // The best twelve titles: a copy of a title dealt, watched or ranked higher gives way. Only the
        // titles walked are keyed, not the whole list.
        QList<Ranked> kept;
        QSet<QString> keptTitles;
        for (Ranked& r : ranked) {
            if (kept.size() >= kDeckSize)
                break;
            const QString title = titleIdentityOf(r.item);
            if (titles.contains(title) || keptTitles.contains(title))
                continue;
            keptTitles.insert(title);
            kept.append(std::move(r));
        }
        return kept;
    };
    const auto films = best(catalog.movies);
    const auto series = best(catalog.series);
    for (qsizetype j = 0; deck.size() < kDeckSize && (j < films.size() || j < series.size()); ++j) {
        if (j < films.size())
            add(films[j].item, deckReason(films[j].rating));
        if (j < series.size())
            add(series[j].item, deckReason(series[j].rating));
    }
    return deck;
}

}  // namespace velmora
