#pragma once

#include "models/media_item.h"
#include "services/metadata/recommendations.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringView>
#include <optional>

namespace velmora {

// One card of the deck: a film or series and the short reason shown with it (English, never translated).
struct DeckCard {
    MediaItem item;
    QString reason;

    friend bool operator==(const DeckCard&, const DeckCard&) = default;
};

inline constexpr int kDeckSize = 12;

// The deck of the day: the recommendation's free items first (its caption as reason), then the best-rated
// free films and series, one of each in turn; at most twelve cards, no title twice (copies of one title in
// several sources are one title). An item is free when it is not a favourite, not skipped lately and not
// watched lately, from any copy of its title. Pure: the same inputs give the same deck.
QList<DeckCard> buildDeck(const Catalog& catalog, const QSet<QString>& favorites, const QList<MediaItem>& recents,
                          const std::optional<Recommendation>& recommendation, int seed,
                          const QSet<QString>& skipped);

// The reason of a best-rated card: "Highly rated" from 7 up, else "Something different".
QString deckReason(double rating);

// A hash of the text's characters that is the same in every run and every process (FNV-1a over UTF-16
// units): the deck must not depend on a per-process hash seed.
quint32 stableTextHash(QStringView text);

// The order of equally rated titles, lower first: (hash of the key XOR the seed spread over 32 bits) AND
// 0xFFFF. The same all day, another order the next.
int deckTieValue(QStringView key, int seed);

}  // namespace velmora
