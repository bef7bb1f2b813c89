#pragma once

#include "models/media_item.h"
#include "services/library/languages.h"

#include <QList>
#include <QSet>
#include <QString>
#include <optional>
#include <utility>

namespace velmora {

enum class Era { any, y2020, y2010, y2000, older };
enum class VodSort { provider, name, rating, newest };

// Display labels (English keys, translated by the views).
QString eraLabel(Era era);
QString vodSortLabel(VodSort sort);
// Whether a release year lies in the era (every year does for any).
bool eraContains(Era era, int year);

// The filter of the film, series and anime pages. A value: the application state swaps the whole filter;
// copyWith builds a changed one: filter.copyWith([](VodFilter& f) { f.era = Era::y2010; }).
struct VodFilter {
    QString text;             // words that must all occur in the title or its category
    double minRating = 0.0;   // on the 0 to 10 scale of VodMeta; 0 or less: no minimum
    Era era = Era::any;
    QSet<QString> languages;  // language codes
    bool favoritesOnly = false;
    bool unwatchedOnly = false;  // only titles not started
    VodSort sort = VodSort::provider;

    template <typename Fn>
    VodFilter copyWith(Fn&& change) const
    {
        VodFilter copy = *this;
        std::forward<Fn>(change)(copy);
        return copy;
    }

    // The number of narrowing criteria set (0 to 6); the order is no criterion.
    int count() const;
    bool active() const { return count() > 0 || sort != VodSort::provider; }

    friend bool operator==(const VodFilter&, const VodFilter&) = default;
};

size_t qHash(const VodFilter& filter, size_t seed = 0) noexcept;

// What the filters and the detail pages read from a title, computed once per item record and kept with it.
struct VodMeta {
    QString name;             // normalizeSearch of the title
    std::optional<int> year;  // the last year from 1930 to 2039 standing alone in the title
    double rating = 0;        // 0 to 10: a provider's 85 reads as 8.5; 0 when there is none
};

const VodMeta& metaOf(const MediaItem& item);
std::optional<int> yearOf(const MediaItem& item);
double ratingOf(const MediaItem& item);

// The titles that pass the filter, in its order. An inactive filter gives the given list itself (it then shares
// its data with the argument: QList::isSharedWith).
QList<MediaItem> applyVodFilter(const QList<MediaItem>& items, const VodFilter& filter,
                                const CategoryNameFn& categoryName, const ItemTest& isFavorite,
                                const ItemTest& isStarted);

// The anime of one kind: the categories whose name says anime (in their order), and the items in them or
// whose title carries "(Anime)" or "[Anime]".
struct AnimeList {
    QList<Category> categories;
    QList<MediaItem> items;
};
AnimeList animeOf(const Catalog& catalog, MediaKind kind);

bool isAnimeCategory(QStringView name);
bool isAnimeTitle(QStringView name);

}  // namespace velmora
