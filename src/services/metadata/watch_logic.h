#pragma once

#include "models/media_item.h"
#include "services/provider/xtream_details.h"

namespace velmora {

// One episode of a series paired with the item that plays it (its key is what the players compare).
struct WatchEpisode {
    Episode episode;
    MediaItem item;
};

}  // namespace velmora
