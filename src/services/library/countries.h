#pragma once

#include "models/media_item.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace velmora {

// A country as providers name it in category and channel names. Constant: the table below is the whole set.
struct Country {
    QString code;  // two upper-case letters
    QString name;  // English
    double longitude = 0;
    double latitude = 0;
    QStringList aliases;  // lower-case, as providers write them ("uk", "gbr", "england", ...)
};

// The 53 countries, in their fixed order (the order breaks ties wherever countries are listed).
const QList<Country>& countryTable();

// The country that a category or channel name names, or nullptr: a two- or three-letter code counts only in
// brackets or before a separator at the start ("FR: Sport", "[US] News", "USA - News"); a longer name counts
// as the whole first part ("Germany | Kids") or as the first words followed by a space ("Deutschland HD").
const Country* countryOf(QStringView text);

// A category name without its country part ("US: News" -> "News"); "General" when nothing is left.
QString categoryLabel(QStringView categoryName);

struct CountryGroup {
    const Country* country = nullptr;
    QList<MediaItem> channels;
};

// The live channels by country, largest group first (equal sizes in the order their countries first occur).
// A channel takes its category's country, else the country of its own name; channels with none are left out.
QList<CountryGroup> groupByCountry(const Catalog& catalog);

}  // namespace velmora
