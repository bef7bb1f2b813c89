#pragma once

#include "models/media_item.h"
#include "support/media_server.h"

#include <memory>

namespace velmora::test {

// Five live channels of one category, each playing its own clip from the loopback media server: more than
// the mosaic's four tiles, so that one channel is left for the tray.
inline CatalogPtr mosaicCatalog(const MediaServer& server)
{
    auto catalog = std::make_shared<Catalog>();
    catalog->liveCategories = {{"1", "News"}};
    for (int i = 1; i <= 5; ++i) {
        MediaItem::Fields f;
        f.id = QString::number(i);
        f.name = QStringLiteral("Channel %1").arg(i);
        f.kind = MediaKind::live;
        f.cat = "1";
        f.url = server.url("ch" + f.id + ".mp4");
        catalog->live << MediaItem(f);
    }
    return catalog;
}

}  // namespace velmora::test
