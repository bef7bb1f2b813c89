#pragma once

#include "models/media_item.h"

#include <QList>
#include <utility>

namespace velmora {

// Joins the active catalogue with the catalogues of the combined sources, each tagged with its source name.
// Items of an extra source get `src` = tag (so their keys differ from the active source's), categories get
// ids "tag:id" and, when the name is taken already, the name "Name (tag)". No extras: the active catalogue.
CatalogPtr combineSources(const CatalogPtr& active, const QList<std::pair<QString, CatalogPtr>>& extras);

}  // namespace velmora
