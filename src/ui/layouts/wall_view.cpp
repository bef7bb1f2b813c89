/*
 * Shows the catalogue's items of one kind as a wall of tiles, with a zoom level and a selected
 * tile. rebuild() filters the items into the model whenever the data or the kind changes. The
 * selection is stored as a key and looked up among the current items by effective(), so it
 * survives a rebuild and falls back to the first tile when its item is gone. The zoom and tap
 * rules are free functions without state, which the model calls with its own values.
 */
#include "ui/layouts/wall_view.h"

#include "l10n/l10n.h"
#include "services/library/vod_filter.h"
#include "state/app_state.h"
#include "state/settings_state.h"
#include "ui/browse/browse_model.h"

#include <QVariantMap>
#include <array>

namespace velmora {

namespace wall {

namespace {

// A zoom level's tile width before the live and poster size factors, and the gap between tiles.
struct Level {
    double base;
    double gap;
};
// Read by zoom number, so the order must follow the numbering of the levels.
constexpr std::array<Level, 3> kLevels{{{190, 12}, {140, 12}, {96, 6}}};

// A number outside the range becomes normal, not the nearest end, which keeps the table lookups
// within bounds.
int clampZoom(int zoom) { return zoom < closeUp || zoom > zoomedOut ? normal : zoom; }

}  // namespace

int nextZoom(int zoom) { return (clampZoom(zoom) + 1) % 3; }

// Holding switches between zoomed out and normal. From close up it goes to zoomed out, and a
// second hold ends at normal, not back at close up.
int heldZoom(int zoom) { return clampZoom(zoom) == zoomedOut ? normal : zoomedOut; }

QString zoomName(int zoom)
{
    switch (clampZoom(zoom)) {
    case closeUp: return QStringLiteral("close up");
    case zoomedOut: return QStringLiteral("zoomed out");
    default: return QStringLiteral("normal");
    }
}

QString zoomIcon(int zoom)
{
    switch (clampZoom(zoom)) {
    case closeUp: return QStringLiteral("zoom_in");
    case zoomedOut: return QStringLiteral("zoom_out_map");
    default: return QStringLiteral("zoom_in_map");
    }
}

double tileWidth(int zoom, bool live, double posterSize)
{
    // A live tile is half as wide again: base 190 at poster size 1.0 gives 285. The gap takes
    // neither factor.
    return kLevels[clampZoom(zoom)].base * (live ? 1.5 : 1.0) * posterSize;
}

double tileGap(int zoom) { return kLevels[clampZoom(zoom)].gap; }

QString metaLine(const MediaItem& item)
{
    QStringList parts;
    if (const std::optional<int> year = yearOf(item))
        parts << QString::number(*year);
    if (const double rating = ratingOf(item); rating > 0)
        parts << QStringLiteral("★ ") + QString::number(rating, 'f', 1);
    if (item.kind() == MediaKind::live)
        parts << QStringLiteral("Live");
    return parts.join(QStringLiteral("  ·  "));
}

QString emptyText(int total, int shown)
{
    if (shown > 0)
        return {};
    // The total is counted before filtering, which tells an empty catalogue from filters that hide
    // everything.
    return total == 0 ? velmora::tr(QStringLiteral("Nothing here yet."))
                      : velmora::tr(QStringLiteral("No titles match the filters."));
}

TapAction tapAction(bool tv, const QString& selectedKey, const QString& tileKey)
{
    // On a TV, focus has already selected the tile, so a press opens it. Elsewhere the first tap
    // selects and a tap on the selected tile opens.
    if (tv || selectedKey == tileKey)
        return TapAction::open;
    return TapAction::select;
}

}  // namespace wall

WallModel::WallModel(QObject* parent) : QObject(parent), m_data(ShellData::active()), m_items(new MediaListModel(this)) {}

void WallModel::componentComplete()
{
    m_complete = true;
    if (m_data)
        connect(m_data, &ShellData::changed, this, &WallModel::rebuild);
    rebuild();
}

QVariantList WallModel::kinds() const
{
    const auto pill = [](MediaKind kind, const char* label) {
        return QVariantMap{{QStringLiteral("kind"), mediaKindName(kind)}, {QStringLiteral("label"), QString::fromLatin1(label)}};
    };
    return {pill(MediaKind::movie, "Movies"), pill(MediaKind::series, "Series"), pill(MediaKind::live, "Live")};
}

double WallModel::tileWidth() const
{
    return wall::tileWidth(m_zoom, m_kind == MediaKind::live, m_data ? m_data->settings().posterSize() : 1.0);
}

QString WallModel::pageKey() const { return vodPageKey(m_kind); }

QString WallModel::noun() const { return vodNoun(m_kind); }

void WallModel::rebuild()
{
    const CatalogPtr shown = m_data ? m_data->shown() : emptyCatalog();
    const QList<MediaItem>& all = itemsOf(*shown, m_kind);
    m_total = int(all.size());
    updateItems(*m_items, m_data ? pageFiltered(m_data->app(), m_kind, all) : all);
    Q_EMIT rebuilt();
    // Sent although the stored key is unchanged, because the new items can make it resolve to
    // another tile.
    Q_EMIT selectionChanged();
}

std::optional<MediaItem> WallModel::effective() const
{
    const QList<MediaItem>& items = m_items->items();
    if (items.isEmpty())
        return std::nullopt;
    if (m_selectedKey)
        for (const MediaItem& item : items)
            if (item.key() == *m_selectedKey)
                return item;
    return items.first();
}

// Follows the same rule as effective(), first tile as the fallback included. The two must stay in
// step, or the marked tile and the described item would differ.
int WallModel::selectedRow() const
{
    const QList<MediaItem>& items = m_items->items();
    if (items.isEmpty())
        return -1;
    if (m_selectedKey)
        for (qsizetype i = 0; i < items.size(); ++i)
            if (items[i].key() == *m_selectedKey)
                return int(i);
    return 0;
}

QVariant WallModel::selected() const
{
    const std::optional<MediaItem> item = effective();
    return QVariant::fromValue(item ? MediaItemRef(*item) : MediaItemRef());
}

QString WallModel::metaLine() const
{
    const std::optional<MediaItem> item = effective();
    return item ? wall::metaLine(*item) : QString();
}

bool WallModel::selectedFavorite() const
{
    const std::optional<MediaItem> item = effective();
    return item && m_data && m_data->isFavorite(*item);
}

void WallModel::select(const std::optional<MediaItem>& item)
{
    const std::optional<QString> key = item ? std::optional(item->key()) : std::nullopt;
    // Compared with the stored key, not the effective item, so picking the first tile while it is
    // only the fallback still stores it.
    if (key == m_selectedKey)
        return;
    m_selectedKey = key;
    Q_EMIT selectionChanged();
    Q_EMIT rebuilt();  // the favourite mark follows the selection
}

// An unknown name means movies. The selection is dropped even when the kind stays the same. Before
// the component is complete only the kind is kept, and componentComplete() does the first build.
void WallModel::chooseKind(const QString& kind)
{
    const MediaKind k = mediaKindFromName(kind).value_or(MediaKind::movie);
    m_selectedKey.reset();
    if (k != m_kind) {
        m_kind = k;
        Q_EMIT kindChanged();
    }
    if (m_complete)
        rebuild();
}

void WallModel::setZoom(int zoom)
{
    if (zoom == m_zoom)
        return;
    m_zoom = zoom;
    Q_EMIT zoomChanged();
    Q_EMIT rebuilt();
}

void WallModel::cycleZoom() { setZoom(wall::nextZoom(m_zoom)); }

void WallModel::hold() { setZoom(wall::heldZoom(m_zoom)); }

void WallModel::focusTile(int row, bool tv)
{
    const QList<MediaItem>& items = m_items->items();
    // Focus moves the selection only on a TV; elsewhere tapTile() does it.
    if (!tv || row < 0 || row >= items.size())
        return;
    select(items[row]);
}

bool WallModel::tapTile(int row, bool tv)
{
    const QList<MediaItem>& items = m_items->items();
    if (row < 0 || row >= items.size())
        return false;
    // The effective item is used, so the first tile counts as selected before any choice and opens
    // on a single tap. A result of true leaves the opening to the caller.
    const std::optional<MediaItem> current = effective();
    const QString selectedKey = current ? current->key() : QString();
    if (wall::tapAction(tv, selectedKey, items[row].key()) == wall::TapAction::open)
        return true;
    select(items[row]);
    return false;
}

void WallModel::toggleSelectedFavorite()
{
    if (const std::optional<MediaItem> item = effective(); item && m_data)
        m_data->toggleFavorite(*item);
}

}  // namespace velmora
