#pragma once

#include "models/media_item.h"
#include "player/engine.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <optional>

namespace velmora {

// A running engine handed from one view to another without being reopened (full-screen player to mini
// player and back, watch page to full screen). Whoever holds the record owns the engine. The video output is
// whichever surface the holder binds to the engine: a surface lets go of the engine's core when it goes.
struct MiniSession {
    QPointer<Engine> player;
    MediaItem item;
    // The channels to step through (live only); when present it contains `item`.
    std::optional<QList<MediaItem>> queue;
    std::optional<QList<MediaItem>> episodes;
    QString title;
    bool catchUp = false;  // a recording: its position is never saved
};

}  // namespace velmora
