/*
 * Chooses what the children's home and the page of one tile show from the catalogue, the
 * favourites, the history and the clock. Both models wait for componentComplete(), then connect to
 * the shell data and rebuild in full at each of its changes; properties set earlier are only
 * stored. They select a tile's items with the same function and the same favourite keys, so a tile
 * offered on the home has items on its page while that state lasts.
 */
#include "ui/layouts/playground_home_model.h"

#include "l10n/l10n.h"
#include "platform/clock.h"
#include "state/profiles_state.h"
#include "state/settings_state.h"
#include "ui/shell/shell_data.h"

#include <QSet>

namespace velmora {

namespace {

// The number in the map is the enum value, the same one PlaygroundTileItems::setTile() accepts.
QVariantMap lookOf(PlayTile tile)
{
    const PlayTileLook& look = playTileLook(tile);
    return {{QStringLiteral("tile"), static_cast<int>(tile)},
            {QStringLiteral("label"), look.label},
            {QStringLiteral("icon"), look.icon},
            {QStringLiteral("colour"), QColor::fromRgba(look.colour)},
            {QStringLiteral("darkInk"), look.darkInk}};
}

QSet<QString> favoriteKeysOf(const ShellData& data)
{
    QSet<QString> keys;
    for (const MediaItem& item : data.favoriteItems())
        keys.insert(item.key());
    return keys;
}

}  // namespace

// ------------------------------------------------------------------ home

PlaygroundHomeModel::PlaygroundHomeModel(QObject* parent) : QObject(parent), m_picks(new MediaListModel(this)) {}

void PlaygroundHomeModel::componentComplete()
{
    // Has to be set before rebuild(), which returns at once without it.
    m_complete = true;
    m_data = ShellData::active();
    if (m_data)
        connect(m_data, &ShellData::changed, this, &PlaygroundHomeModel::rebuild);
    rebuild();
}

QObject* PlaygroundHomeModel::profiles() const { return m_profiles; }

void PlaygroundHomeModel::setProfiles(QObject* profiles)
{
    // An object of another type casts to null and is treated as no profiles state.
    auto* state = qobject_cast<ProfilesState*>(profiles);
    if (state == m_profiles)
        return;
    if (m_profiles)
        disconnect(m_profiles, nullptr, this, nullptr);
    m_profiles = state;
    if (m_profiles)
        connect(m_profiles, &ProfilesState::changed, this, &PlaygroundHomeModel::rebuild);
    Q_EMIT profilesChanged();
    if (m_complete)
        rebuild();
}

QString PlaygroundHomeModel::avatarLetter() const
{
    if (m_name.isEmpty())
        return {};
    // A letter outside the basic plane (an emoji) takes two code units.
    const qsizetype n = m_name.at(0).isHighSurrogate() && m_name.size() > 1 ? 2 : 1;
    return m_name.left(n).toUpper();
}

QString PlaygroundHomeModel::bedtimeText() const { return m_left ? bedtimeLabel(*m_left) : QString(); }

// Whole minutes, cut and not rounded: 125 min 59 s left reads "125 min".
QString PlaygroundHomeModel::bedtimeMinutes() const
{
    if (!m_left)
        return {};
    return QString::number(std::chrono::duration_cast<std::chrono::minutes>(*m_left).count()) + QStringLiteral(" min");
}

// Recomputes everything from the current state. The tiles have their own signal, sent midway when
// they differ; the remaining values are complete only when `rebuilt` goes out at the end.
void PlaygroundHomeModel::rebuild()
{
    if (!m_complete)
        return;
    m_name = !m_profiles || m_profiles->currentProfileId() == QLatin1String("main") ? QStringLiteral("there")
                                                                                      : m_profiles->currentName();
    // Reset before the test for data, so a build without it leaves no card, pill or good-night
    // panel from the previous one.
    m_keepWatching.reset();
    m_left.reset();
    m_past = false;
    m_hasKids = false;
    if (!m_data) {
        setTiles({});
        m_picks->updateItems({});
        Q_EMIT rebuilt();
        return;
    }
    // One reading of the clock serves both bedtime questions, so the two answers cannot fall on
    // different sides of a minute.
    const QDateTime now = Clock::current().now();
    const QString bedtime = m_data->settings().bedtime();
    m_past = pastBedtime(now, bedtime);
    m_left = untilBedtime(now, bedtime);

    const CatalogPtr shown = m_data->shown();
    const QSet<QString> favorites = favoriteKeysOf(*m_data);
    QVariantList tiles;
    // A tile is kept only if its selection finds something, and the order is that of playTiles.
    for (PlayTile tile : playTiles)
        if (!playgroundItems(tile, *shown, favorites).isEmpty())
            tiles.append(lookOf(tile));
    setTiles(std::move(tiles));

    const QList<MediaItem> kids = kidsItems(*shown);
    m_hasKids = !kids.isEmpty();
    // The history is matched by key against the children's items now shown, so a title watched
    // elsewhere or no longer in the catalogue does not reach the card.
    QSet<QString> kidsKeys;
    kidsKeys.reserve(kids.size());
    for (const MediaItem& item : kids)
        kidsKeys.insert(item.key());
    // Stops at the first match in the history's order; live channels are passed over, since the
    // card is for films and series.
    for (const MediaItem& item : m_data->recents()) {
        if (item.kind() != MediaKind::live && kidsKeys.contains(item.key())) {
            m_keepWatching = item;
            break;
        }
    }
    QList<MediaItem> picks;
    for (const MediaItem& item : kids) {
        // Tested before appending, so the list stops at pickCount. With ten films among the items
        // the first six are taken, and with four all four.
        if (picks.size() == pickCount)
            break;
        if (item.kind() != MediaKind::live)
            picks.append(item);
    }
    m_picks->updateItems(std::move(picks));
    Q_EMIT rebuilt();
}

QString PlaygroundHomeModel::emptyText() const
{
    if (!m_tiles.isEmpty())
        return {};
    // Children's items that no tile takes are only ever live channels (films and series always have one).
    if (m_hasKids)
        return velmora::tr(QStringLiteral(
            "This source has children's channels, but no name or category of theirs says cartoons, songs, learning or "
            "sleepy time, so no tile can show them. A grown-up can pick another source or layout in Settings."));
    return velmora::tr(QStringLiteral(
        "No children's categories were found in this source. A grown-up can pick another source or layout in Settings."));
}

// Each build makes new maps, so the lists are compared by content.
void PlaygroundHomeModel::setTiles(QVariantList tiles)
{
    if (tiles == m_tiles)
        return;
    m_tiles = std::move(tiles);
    Q_EMIT tilesChanged();
}

// ------------------------------------------------------------------ one tile's page

PlaygroundTileItems::PlaygroundTileItems(QObject* parent)
    : QObject(parent), m_items(new MediaListModel(this)), m_live(new MediaListModel(this))
{
}

void PlaygroundTileItems::componentComplete()
{
    m_complete = true;
    m_data = ShellData::active();
    if (m_data)
        connect(m_data, &ShellData::changed, this, &PlaygroundTileItems::rebuild);
    rebuild();
}

// A number outside the tiles is ignored and the current tile stays. The label and colours are
// announced first, then the items follow; before completion rebuild() does nothing, and
// componentComplete() makes up for it.
void PlaygroundTileItems::setTile(int tile)
{
    if (tile < 0 || tile >= int(playTiles.size()) || tile == this->tile())
        return;
    m_tile = static_cast<PlayTile>(tile);
    Q_EMIT tileChanged();
    rebuild();
}

// Without data both lists are emptied.
void PlaygroundTileItems::rebuild()
{
    if (!m_complete)
        return;
    QList<MediaItem> items;
    if (m_data)
        items = playgroundItems(m_tile, *m_data->shown(), favoriteKeysOf(*m_data));
    QList<MediaItem> live;
    // The live channels are picked out in the order of the page, and before `items` is moved into
    // its model below.
    for (const MediaItem& item : items)
        if (item.kind() == MediaKind::live)
            live.append(item);
    m_items->updateItems(std::move(items));
    m_live->updateItems(std::move(live));
}

}  // namespace velmora
