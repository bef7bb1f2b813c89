#pragma once

#include "models/media_item.h"

namespace velmora {

// The built-in demo: three public sample live streams and three open films. A new catalogue on each call.
CatalogPtr demoCatalog();

}  // namespace velmora
