/*
 * Works out what the bento board shows and where its tiles lie, and offers both to QML. The
 * functions in the bento namespace compute from their arguments alone, apart from translation;
 * BentoModel feeds them from ShellData and keeps the resulting Board. A change of the shell data
 * or of the wide flag leads to rebuild, which replaces the board, updates the two list models and
 * then emits changed, on which the views read the getters again.
 */
#include "ui/layouts/bento_view.h"

#include "l10n/l10n.h"
#include "state/app_state.h"
#include "ui/browse/browse_model.h"

#include <algorithm>

namespace velmora {

namespace bento {

Board board(const Catalog& shown, const QList<MediaItem>& recents, const QList<MediaItem>& favorites, bool wide)
{
    Board b;
    if (!recents.isEmpty()) {
        b.continueItem = recents.first();
        b.fromRecents = true;
    } else if (!shown.movies.isEmpty()) {
        // fromRecents stays false here, which tells this fallback from an item that was really
        // watched.
        b.continueItem = shown.movies.first();
    }

    const auto recentChannel = std::find_if(recents.cbegin(), recents.cend(),
                                            [](const MediaItem& item) { return item.kind() == MediaKind::live; });
    if (recentChannel != recents.cend())
        b.channel = *recentChannel;
    else if (!shown.live.isEmpty())
        b.channel = shown.live.first();
    // A recent channel may be absent from the shown live list; the number then stays 0. With
    // duplicate keys the first match counts.
    if (b.channel)
        for (qsizetype i = 0; i < shown.live.size(); ++i)
            if (shown.live[i].key() == b.channel->key()) {
                b.channelNumber = int(i + 1);
                break;
            }

    b.movies = int(shown.movies.size());
    b.series = int(shown.series.size());
    b.live = int(shown.live.size());
    b.favorites = favorites;
    b.strip = shown.live.mid(0, wide ? 4 : 3);
    return b;
}

QString continueLine(const MediaItem& item, std::optional<std::chrono::milliseconds> resume)
{
    // A saved position takes precedence over the kind. Integer division drops the seconds: 125,000
    // ms gives 2 min, and anything under a minute gives 0.
    if (resume)
        return QStringLiteral("Resume at ") + QString::number(resume->count() / 60'000) + QStringLiteral(" min");
    switch (item.kind()) {
    case MediaKind::series: return velmora::tr(QStringLiteral("Series"));
    case MediaKind::live: return velmora::tr(QStringLiteral("Live"));
    default: return velmora::tr(QStringLiteral("Movie"));
    }
}

QString favoriteNames(const QList<MediaItem>& favorites)
{
    if (favorites.isEmpty())
        return velmora::tr(QStringLiteral("Nothing saved yet"));
    QStringList names;
    for (const MediaItem& item : favorites.mid(0, 2))
        names << item.name();
    return names.join(QStringLiteral(", "));
}

QString nextLine(const QString& time, const QString& title)
{
    return trf(QStringLiteral("Next {time}  {title}"), {{QStringLiteral("time"), time}, {QStringLiteral("title"), title}});
}

Geometry geometry(bool wide, double width, double height)
{
    constexpr double edge = 2;
    constexpr double gap = 2;
    Geometry g;
    g.tiles.resize(tileCount);
    const double w = std::max(0.0, width - 2 * edge);
    if (wide) {
        const double h = std::max(0.0, height - 2 * edge);
        // For a page 1308 by 1006, the upper part is 700 high and the strip 300, and the columns
        // are 600, 400 and 300 wide. Each last share is taken as the remainder, so that the parts
        // add up to the space available.
        const double upper = std::max(0.0, h - gap) * 0.7;
        const double lower = std::max(0.0, h - gap) - upper;
        const double columns = std::max(0.0, w - 2 * gap);
        const double c0 = columns * 6 / 13;
        const double c1 = columns * 4 / 13;
        const double c2 = columns - c0 - c1;
        const double top = std::max(0.0, upper - gap) * 3 / 5;
        const double bottom = std::max(0.0, upper - gap) - top;
        const double x1 = edge + c0 + gap;
        const double x2 = x1 + c1 + gap;
        g.tiles[continueTile] = QRectF(edge, edge, c0, upper);
        g.tiles[liveTile] = QRectF(x1, edge, c1, top);
        g.tiles[searchTile] = QRectF(x1, edge + top + gap, c1, bottom);
        g.tiles[libraryTile] = QRectF(x2, edge, c2, top);
        g.tiles[myListTile] = QRectF(x2, edge + top + gap, c2, bottom);
        g.tiles[guideTile] = QRectF(edge, edge + upper + gap, w, lower);
        g.height = std::max(0.0, height);
        return g;
    }
    // The narrow board ignores the page height: y runs down the column, and the fixed tile heights
    // with their gaps and edges add up to 814. Search is placed last but keeps its own index in
    // tiles.
    double y = edge;
    const auto place = [&](Tile tile, double h) {
        g.tiles[tile] = QRectF(edge, y, w, h);
        y += h + gap;
    };
    place(continueTile, 230);
    place(liveTile, 160);
    const double half = std::max(0.0, w - gap) / 2;
    g.tiles[libraryTile] = QRectF(edge, y, half, 190);
    g.tiles[myListTile] = QRectF(edge + half + gap, y, w - gap - half, 190);
    y += 190 + gap;
    place(guideTile, 150);
    place(searchTile, 72);
    // The last step added a gap below the final tile; the edge takes its place.
    g.height = y - gap + edge;
    return g;
}

}  // namespace bento

QVariantList BentoModel::tileRects(bool wide, double width, double height)
{
    QVariantList out;
    for (const QRectF& r : bento::geometry(wide, width, height).tiles)
        out << r;
    return out;
}

BentoModel::BentoModel(QObject* parent)
    : QObject(parent), m_data(ShellData::active()), m_strip(new MediaListModel(this)), m_live(new MediaListModel(this))
{
}

void BentoModel::componentComplete()
{
    // Until QML has set the initial properties, setWide only stores its value, so the first
    // rebuild already uses the right strip length.
    m_complete = true;
    if (m_data)
        connect(m_data, &ShellData::changed, this, &BentoModel::rebuild);
    rebuild();
}

void BentoModel::setWide(bool wide)
{
    if (wide == m_wide)
        return;
    m_wide = wide;
    Q_EMIT wideChanged();
    if (m_complete)
        rebuild();
}

void BentoModel::rebuild()
{
    const CatalogPtr shown = m_data ? m_data->shown() : emptyCatalog();
    // The board is replaced before the models are updated and before changed is emitted, so
    // handlers never read the previous board.
    m_board = m_data ? bento::board(*shown, m_data->recents(), m_data->favoriteItems(), m_wide)
                     : bento::board(*shown, {}, {}, m_wide);
    // The same model objects are refilled because their properties are CONSTANT: QML would not
    // notice a replaced pointer.
    updateItems(*m_strip, m_board.strip);
    updateItems(*m_live, shown->live);
    Q_EMIT changed();
}

QVariant BentoModel::continueItem() const
{
    // Without an item the variant still holds a MediaItemRef, a default one, so views get the same
    // type either way.
    return QVariant::fromValue(m_board.continueItem ? MediaItemRef(*m_board.continueItem) : MediaItemRef());
}

QString BentoModel::continueLine() const
{
    if (!m_board.continueItem)
        return {};
    // The position is looked up at each read and not kept in the board; bindings read it again
    // when changed is emitted.
    const std::optional<std::chrono::milliseconds> resume =
        m_data ? m_data->app().resumeFor(*m_board.continueItem) : std::nullopt;
    return bento::continueLine(*m_board.continueItem, resume);
}

QVariant BentoModel::channel() const
{
    return QVariant::fromValue(m_board.channel ? MediaItemRef(*m_board.channel) : MediaItemRef());
}

}  // namespace velmora
