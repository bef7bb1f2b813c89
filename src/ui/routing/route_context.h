#pragma once

#include "models/media_item.h"
#include "services/metadata/watch_logic.h"
#include "services/playback/play_choices.h"
#include "ui/player/player_screen_model.h"

#include <QList>
#include <QMetaType>
#include <chrono>
#include <functional>
#include <optional>

namespace velmora {

class AppState;
class Navigator;

// The arguments of the pages routing opens besides the player.
struct SeriesArgs {
    MediaItem item;
};
struct DetailArgs {
    MediaItem item;
};
struct WatchArgs {
    MediaItem item;
    std::optional<std::chrono::milliseconds> at;
    std::optional<PlayChoices> choices;
    std::optional<MediaItem> series;
    std::optional<QList<WatchEpisode>> episodes;
    std::optional<QList<MediaItem>> channels;
};

// What routing works with: the page stack, what a player page needs, and the host of brief messages at
// the bottom of the current screen (none: such messages are not shown).
struct RouteContext {
    Navigator* navigator = nullptr;
    AppState* app = nullptr;  // the film and series pages read and change it
    PlayerDeps player;
    std::function<void(const QString&)> showMessage;
};

}  // namespace velmora

Q_DECLARE_METATYPE(velmora::SeriesArgs)
Q_DECLARE_METATYPE(velmora::DetailArgs)
Q_DECLARE_METATYPE(velmora::WatchArgs)
