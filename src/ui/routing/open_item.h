#pragma once

#include "models/media_item.h"
#include "services/guide/xmltv.h"
#include "services/metadata/watch_logic.h"
#include "services/playback/play_choices.h"
#include "ui/player/player_screen_model.h"
#include "ui/routing/navigator.h"
#include "ui/routing/route_context.h"

#include <QList>
#include <QMetaType>
#include <chrono>
#include <functional>
#include <optional>

namespace velmora {

// The full-screen player's page: its model over what the route gives a player.
Navigator::Page playerPage(const RouteContext& context, PlayerArgs args);

// The full-screen player is chosen when "watchPage" is off or TV mode is on; the watch page otherwise.
bool useFullScreenPlayer(const SettingsState& settings);

// Opens an item picked from a list (the list given as `queue`): a series its series page, a film its
// detail page, a channel the player or the watch page, with the live channels of the list (two or more)
// as the channels to zap through. Asks the navigation guard first; a channel without a stream address is
// not opened.
void openItem(const RouteContext& context, const MediaItem& item, const std::optional<QList<MediaItem>>& queue = std::nullopt);
// The same, once the navigation guard has agreed.
void openAllowedItem(const RouteContext& context, const MediaItem& item,
                     const std::optional<QList<MediaItem>>& queue = std::nullopt);

// Plays a film or an episode in the player or on the watch page. The player gets the episodes' items; the
// watch page the pairs and the series.
void playMedia(const RouteContext& context, const MediaItem& item, std::optional<std::chrono::milliseconds> at,
               std::optional<PlayChoices> choices = std::nullopt,
               std::optional<QList<WatchEpisode>> episodes = std::nullopt,
               std::optional<MediaItem> series = std::nullopt);

// The same, once the navigation guard has agreed. False when nothing was opened (no stream address).
bool playAllowedMedia(const RouteContext& context, const MediaItem& item, std::optional<std::chrono::milliseconds> at,
                      std::optional<PlayChoices> choices = std::nullopt,
                      std::optional<QList<WatchEpisode>> episodes = std::nullopt,
                      std::optional<MediaItem> series = std::nullopt);
// Pushes the full-screen player for a film or episode whatever the watch-page setting, once the navigation
// guard has agreed. False when it has no stream address.
bool playFullScreen(const RouteContext& context, const MediaItem& item, std::optional<std::chrono::milliseconds> at);
// Pushes a full-screen player page with these arguments (the mini player expanding hands its engine on).
void openPlayer(const RouteContext& context, PlayerArgs args);

// Whether playMedia can open the item at all (it has a stream address).
bool isPlayable(const MediaItem& item);

// The film item that plays a past programme of a channel from the archive address: id "catchup_" + the
// channel's id + "_" + the programme's start in ms since the epoch, named "<channel>: <programme>", with
// the channel's headers.
MediaItem catchUpItem(const MediaItem& channel, const Programme& programme, const QString& archiveUrl);

// Plays a past programme from the provider's archive in the player, pushed or replacing the current page;
// a channel without catch-up gets the message "This channel has no catch-up." instead.
void openCatchUp(const RouteContext& context, const MediaItem& channel, const Programme& programme, bool replace = false);

}  // namespace velmora
