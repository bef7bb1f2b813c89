#pragma once

#include "platform/json.h"

#include <QList>
#include <QString>

namespace velmora {

// One public playlist of free channels that the user can tick.
struct FreeList {
    QString id;
    QString name;
    QString description;
    QString url;
    bool large = false;

    friend bool operator==(const FreeList&, const FreeList&) = default;
};

// The public playlist site; the countries index lies on the same site.
QString freePlaylistBase();
QString freeCountriesIndexUrl();

const QList<FreeList>& freeCategories();
const QList<FreeList>& freeLanguages();
const QList<FreeList>& fallbackCountries();

// Country lists from the decoded countries index, sorted by name (UTF-16 code units).
QList<FreeList> freeCountriesFrom(const Json& index);

QString freeSourceName(const QList<FreeList>& ticked);

}  // namespace velmora
