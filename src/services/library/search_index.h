#pragma once

#include "models/media_item.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <memory>
#include <optional>

namespace velmora {

// The one normalisation for matching names: full Unicode lower case, accented Latin letters folded to their
// ASCII letter, every other ASCII character than a digit or a letter a separator, a run of separators one
// space, no space at either end. Other characters above U+007F stay. "Ça va? Très bien!" -> "ca va tres bien".
QString normalizeSearch(QStringView text);
// The same, appended to `out`; for loops over whole catalogues that keep one buffer.
void appendNormalizedSearch(QStringView text, QString& out);

// Full Unicode lower case, as JavaScript-style lower-casing gives it (U+0130 becomes "i" and a combining dot,
// a capital sigma at the end of a word becomes a final sigma). The sorts by lower-cased name use it.
QString lowerText(QStringView text);
void appendLowerText(QStringView text, QString& out);

// A decimal number as providers write ratings: optional white space, an optional sign, digits with an
// optional fraction (".5" and "5." included) and an optional exponent. Only finite values read: "NaN",
// "Infinity" and numbers too large for a double are no number, so ratings always sort well.
std::optional<double> parseDecimal(QStringView text);

// Optimal string alignment distance over UTF-16 code units (Levenshtein with a swap of two neighbours as one
// edit); against an empty text the distance is the other's length.
int editDistance(QStringView a, QStringView b);
// A search token with one typing error still matches a word: the whole word, or its beginning when the word
// is longer than the token.
bool withinOneEdit(QStringView word, QStringView token);

// The score of an indexed name (normalised) and its category (normalised, possibly empty) for a normalised
// query; 0 when some word of the query matches neither. Favourite and recent bonuses are not included.
double searchScore(QStringView name, QStringView category, QStringView query);

enum class SearchSort { best, az, rating };

struct SearchFilters {
    QList<MediaKind> kinds;           // the kinds to search; empty: every kind
    std::optional<QString> category;  // a category name, compared with the items' after normalising both
    std::optional<double> minRating;  // the provider's rating, unscaled
    SearchSort sort = SearchSort::best;
};

// The search index over a shown catalogue: per item its normalised name and words, its normalised category
// name and its rating, computed once, so that a search on every keystroke only compares texts. Immutable once
// built and cheap to copy (the data is shared).
class SearchIndex {
public:
    static constexpr int maxResults = 400;

    SearchIndex();  // an index of nothing
    static SearchIndex of(const Catalog& catalog);

    // Entries: live channels, then films, then series, each in catalogue order.
    qsizetype length() const;
    // The very same index (copies share their data).
    bool isSharedWith(const SearchIndex& other) const { return d == other.d; }
    const MediaItem& item(qsizetype entry) const;
    QStringView name(qsizetype entry) const;
    QStringList words(qsizetype entry) const;
    QStringView category(qsizetype entry) const;
    double rating(qsizetype entry) const;

    // The names of a kind's categories in catalogue order (the search screen's category choices).
    QStringList categoryNames(MediaKind kind) const;

    // At most maxResults items, best first; nothing when the normalised query has fewer than 2 characters.
    QList<MediaItem> search(QStringView query, const QSet<QString>& favorites, const SearchFilters& filters,
                            const QSet<QString>& recents) const;

private:
    struct Data;
    std::shared_ptr<const Data> d;
};

}  // namespace velmora
