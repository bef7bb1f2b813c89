#pragma once

#include "models/media_item.h"
#include "services/library/countries.h"
#include "services/library/languages.h"

#include <QList>
#include <QSet>
#include <QString>
#include <utility>

namespace velmora {

enum class QualityFilter { any, hd, fhd, uhd };
enum class ChannelSort { provider, name, quality };

// Display labels (English keys, translated by the views).
QString qualityFilterLabel(QualityFilter quality);
QString channelSortLabel(ChannelSort sort);
// The lowest channelQuality a quality choice keeps (0 for any).
int minimumQuality(QualityFilter quality);

// The filter of the channel lists. A value: the application state swaps the whole filter; copyWith builds a
// changed one: filter.copyWith([](ChannelFilter& f) { f.quality = QualityFilter::hd; }).
struct ChannelFilter {
    QString text;                 // words that must all occur in the channel's name or category
    QualityFilter quality = QualityFilter::any;
    QSet<QString> countries;      // country codes; a channel must belong to one of them
    QSet<QString> languages;      // language codes; a channel must be in one of them
    bool favoritesOnly = false;
    bool guideOnly = false;       // only channels with guide data
    ChannelSort sort = ChannelSort::provider;

    template <typename Fn>
    ChannelFilter copyWith(Fn&& change) const
    {
        ChannelFilter copy = *this;
        std::forward<Fn>(change)(copy);
        return copy;
    }

    // The number of narrowing criteria set (0 to 6); the order is no criterion.
    int count() const;
    // Anything to do: a criterion, or an order other than the provider's.
    bool active() const { return count() > 0 || sort != ChannelSort::provider; }

    friend bool operator==(const ChannelFilter&, const ChannelFilter&) = default;
};

size_t qHash(const ChannelFilter& filter, size_t seed = 0) noexcept;

// The channels that pass the filter, in its order. An inactive filter gives the given list itself (it then
// shares its data with the argument: QList::isSharedWith). The category-name reader is asked once per category
// id.
QList<MediaItem> applyChannelFilter(const QList<MediaItem>& channels, const ChannelFilter& filter,
                                    const CategoryNameFn& categoryName, const ItemTest& hasGuide,
                                    const ItemTest& isFavorite);

struct CountryCount {
    const Country* country = nullptr;
    int count = 0;
};

// The countries of a list of channels (from the category name, else the channel's name) with their channel
// counts, most first; equal counts in the order the countries first occur. The reader is asked once per
// category id.
QList<CountryCount> countriesIn(const QList<MediaItem>& channels, const CategoryNameFn& categoryName);

}  // namespace velmora
