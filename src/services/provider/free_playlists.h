#pragma once

#include "models/media_item.h"
#include "platform/json.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

namespace velmora {

class HttpClient;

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

// The country lists of the downloaded countries index (`http` defaults to the shared client); never fails:
// any problem gives fallbackCountries().
QCoro::Task<QList<FreeList>> loadFreeCountries(HttpClient* http = nullptr, QString indexUrl = freeCountriesIndexUrl());

// Downloads the playlists (six at a time, in groups), parses them on the event loop and merges them. Item ids
// are prefixed with the position of their address among `urls`, so that a playlist that fails to load does
// not change the keys of the others. Fails only when no playlist gives any channel.
QCoro::Task<Catalog> loadMergedPlaylists(QStringList urls, HttpClient* http = nullptr);

}  // namespace velmora
