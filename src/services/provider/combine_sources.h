#pragma once

#include "models/media_item.h"

#include <QList>
#include <utility>

namespace velmora {

// Joins the active catalogue with the catalogues of the combined sources, each tagged with its source name.
// Items of an extra source get `src` = tag (so their keys differ from the active source's), categories get
// ids "tag:id" and, when the name is taken already, the name "Name (tag)". No extras: the active catalogue.
CatalogPtr combineSources(const CatalogPtr& active, const QList<std::pair<QString, CatalogPtr>>& extras);

// The catalogue of the source named `source`, every item tagged with it (`src`), so that an item's key names
// its source whether the source is the active one or combined with it: personal data kept by key then never
// lands on another source's item whose id happens to match. Items already tagged with that name stay as
// they are; the records are replaced one by one, so a large catalogue is not held twice.
Catalog ownedBy(Catalog catalog, const QString& source);

}  // namespace velmora
