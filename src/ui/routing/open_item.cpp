/*
 * Chooses the page that shows or plays an item, builds it with its model and hands it to the
 * navigator. openItem and playMedia ask the navigation guard and pass on to variants that do not,
 * so a caller that has already asked uses those. Playback then splits on the settings: the
 * full-screen player takes PlayerArgs, the watch page WatchArgs.
 */
#include "ui/routing/open_item.h"

#include "l10n/l10n.h"
#include "player/playback_store.h"
#include "services/routing/nav_guard.h"
#include "state/settings_state.h"
#include "ui/detail/detail_screen_model.h"
#include "ui/detail/series_screen_model.h"
#include "ui/routing/navigator.h"
#include "ui/watch/watch_page.h"

namespace velmora {

namespace {

// The film or series page of an item: its model over the application state, the arguments as routing built them.
template <typename Model, typename Args>
Navigator::Page titlePage(const QString& screen, const RouteContext& context, const MediaItem& item)
{
    Navigator::Page page;
    page.screen = screen;
    page.args = QVariant::fromValue(Args{item});
    // The navigator takes the model over on push, and closes and deletes it if the screen names no
    // view, so a page must be handed over exactly once.
    auto* model = new Model(item, context);
    page.model = model;
    page.properties = {{QStringLiteral("details"), QVariant::fromValue(model)}};
    return page;
}

}  // namespace

Navigator::Page playerPage(const RouteContext& context, PlayerArgs args)
{
    Navigator::Page page;
    page.screen = QStringLiteral("PlayerScreen");
    PlayerDeps deps = context.player;
    // The catch-up sheet replaces the player with the archive playback it picked.
    deps.openCatchUp = [context](const MediaItem& channel, const Programme& programme) {
        openCatchUp(context, channel, programme, true);
    };
    auto* model = new PlayerScreenModel(std::move(args), std::move(deps));
    page.model = model;
    page.properties = {{QStringLiteral("player"), QVariant::fromValue(model)}};
    return page;
}

void openPlayer(const RouteContext& context, PlayerArgs args) { context.navigator->push(playerPage(context, std::move(args))); }

// The play functions dereference item.url() after this test, so a missing address and an empty one
// must both fail here.
bool isPlayable(const MediaItem& item) { return item.url() && !item.url()->isEmpty(); }

// TV mode wins: with the watch page on and isTv() true, the result is still the full-screen
// player.
bool useFullScreenPlayer(const SettingsState& settings) { return !settings.watchPage() || settings.isTv(); }

void openItem(const RouteContext& context, const MediaItem& item, const std::optional<QList<MediaItem>>& queue)
{
    if (!NavGuard::allow())
        return;
    openAllowedItem(context, item, queue);
}

void openAllowedItem(const RouteContext& context, const MediaItem& item, const std::optional<QList<MediaItem>>& queue)
{
    // The film and series pages read and change the application state; without one they cannot be built.
    if (item.kind() != MediaKind::live && !context.app)
        return;
    switch (item.kind()) {
    case MediaKind::series:
        context.navigator->push(titlePage<SeriesScreenModel, SeriesArgs>(QStringLiteral("SeriesScreen"), context, item));
        return;
    case MediaKind::movie:
        context.navigator->push(titlePage<DetailScreenModel, DetailArgs>(QStringLiteral("DetailScreen"), context, item));
        return;
    case MediaKind::live:
        break;
    }
    // Only channels get this far; a film or series page opens even when its item has no address.
    if (!isPlayable(item))
        return;
    // Stays unset, not empty, with fewer than two live entries: a queue of one channel and three
    // films gives no channels to zap through.
    std::optional<QList<MediaItem>> channels;
    if (queue) {
        QList<MediaItem> live;
        for (const MediaItem& m : *queue)
            if (m.kind() == MediaKind::live)
                live.append(m);
        if (live.size() >= 2)
            channels = std::move(live);
    }
    if (useFullScreenPlayer(*context.player.settings)) {
        PlayerArgs args;
        args.title = item.name();
        args.url = *item.url();
        args.item = item;
        args.queue = std::move(channels);
        context.navigator->push(playerPage(context, std::move(args)));
    } else {
        // The fields are item, at, choices, series, episodes, channels; a channel fills only the
        // first and the last.
        WatchArgs args{item, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::move(channels)};
        context.navigator->push(watchPage(context, std::move(args)));
    }
}

void playMedia(const RouteContext& context, const MediaItem& item, std::optional<std::chrono::milliseconds> at,
               std::optional<PlayChoices> choices, std::optional<QList<WatchEpisode>> episodes,
               std::optional<MediaItem> series)
{
    if (!NavGuard::allow())
        return;
    playAllowedMedia(context, item, at, std::move(choices), std::move(episodes), std::move(series));
}

bool playAllowedMedia(const RouteContext& context, const MediaItem& item, std::optional<std::chrono::milliseconds> at,
                      std::optional<PlayChoices> choices, std::optional<QList<WatchEpisode>> episodes,
                      std::optional<MediaItem> series)
{
    if (!isPlayable(item))
        return false;
    if (useFullScreenPlayer(*context.player.settings)) {
        PlayerArgs args;
        args.title = item.name();
        args.url = *item.url();
        args.item = item;
        args.at = at;
        // No episodes given leaves args.episodes unset, while an empty list given stays an empty
        // list.
        if (episodes) {
            QList<MediaItem> items;
            items.reserve(episodes->size());
            for (const WatchEpisode& e : *episodes)
                items.append(e.item);
            args.episodes = std::move(items);
        }
        args.choices = std::move(choices);
        context.navigator->push(playerPage(context, std::move(args)));
    } else {
        // WatchArgs has the series before the episodes, the reverse of this function's parameters.
        WatchArgs args{item, at, std::move(choices), std::move(series), std::move(episodes), std::nullopt};
        context.navigator->push(watchPage(context, std::move(args)));
    }
    return true;
}

bool playFullScreen(const RouteContext& context, const MediaItem& item, std::optional<std::chrono::milliseconds> at)
{
    // Neither the guard nor the settings are asked here, and the player gets no choices or
    // episodes, only the item and its position.
    if (!isPlayable(item))
        return false;
    PlayerArgs args;
    args.title = item.name();
    args.url = *item.url();
    args.item = item;
    args.at = at;
    context.navigator->push(playerPage(context, std::move(args)));
    return true;
}

MediaItem catchUpItem(const MediaItem& channel, const Programme& programme, const QString& archiveUrl)
{
    MediaItem::Fields f;
    // Channel "7" and a start of 1700000000000 ms give "catchup_7_1700000000000", so two
    // programmes of one channel with different starts get different ids.
    f.id = QStringLiteral("catchup_") + channel.id() + u'_' + QString::number(programme.start.toMSecsSinceEpoch());
    f.name = channel.name() + QStringLiteral(": ") + programme.title;
    // A film, not live, although it comes from a channel: the code here that gathers zapping lists
    // by kind leaves it out.
    f.kind = MediaKind::movie;
    f.url = archiveUrl;
    f.hdr = channel.hdr();
    f.src = channel.src();
    return MediaItem(std::move(f));
}

void openCatchUp(const RouteContext& context, const MediaItem& channel, const Programme& programme, bool replace)
{
    // Asked before the archive lookup, so a refused request shows no message either.
    if (!NavGuard::allow())
        return;
    // A context without a store is treated like a channel without catch-up.
    const std::optional<QString> archive =
        context.player.store ? context.player.store->catchUpUrl(channel, programme) : std::nullopt;
    if (!archive) {
        if (context.showMessage)
            context.showMessage(tr(QStringLiteral("This channel has no catch-up.")));
        return;
    }
    PlayerArgs args;
    args.title = programme.title;
    args.url = *archive;
    args.item = catchUpItem(channel, programme, *archive);
    args.catchUp = true;
    Navigator::Page page = playerPage(context, std::move(args));
    // Replacing takes the player off the stack, so going back from the archive leads to the page
    // below it. The navigator deletes the old model with deleteLater, which lets a callback still
    // running in that model return first.
    if (replace)
        context.navigator->replace(std::move(page));
    else
        context.navigator->push(std::move(page));
}

}  // namespace velmora
