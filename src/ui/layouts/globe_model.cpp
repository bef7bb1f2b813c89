/*
 * Groups the live channels by country, lists those of one country under category chips, and draws
 * the countries as markers on a dotted world map. In the model, each choice of country or chip
 * ends in rebuild(), which derives the shown country, chips and channel list afresh and emits
 * changed(). The canvas reads the model's groups and shown code when it paints, and repaints on
 * changed() only if one of them differs from what it last drew. Drawing and hit testing both use
 * MapTransform and mapPoint(), so a tap lands on the marker the user sees.
 */
#include "ui/layouts/globe_model.h"

#include "l10n/l10n.h"
#include "platform/clock.h"
#include "services/curation/globe_map.h"
#include "state/app_state.h"
#include "ui/kit/remote_keys.h"
#include "ui/shell/shell_data.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace velmora {

GlobeModel::GlobeModel(QObject* parent) : QObject(parent), m_channels(new MediaListModel(this)) {}

void GlobeModel::componentComplete()
{
    m_data = ShellData::active();
    if (m_data)
        connect(m_data, &ShellData::changed, this, &GlobeModel::rebuild);
    rebuild();
}

// Channels whose category has no entry fall under the translated "General". The same function
// feeds the chips and the channel filter, so both sort a channel under the same label.
QString GlobeModel::labelOf(const MediaItem& channel) const
{
    const auto it = m_labels.constFind(channel.cat());
    return it != m_labels.constEnd() ? *it : velmora::tr(QStringLiteral("General"));
}

int GlobeModel::indexOf(const QString& code) const
{
    for (int i = 0; i < m_groups.size(); ++i)
        if (m_groups[i].country->code == code)
            return i;
    return -1;
}

// Safe order matters here: groups and labels are renewed first, then the shown country, then the
// chips and the list built from them.
void GlobeModel::rebuild()
{
    ++m_revision;
    // Without ShellData an empty catalogue stands in, so the rest runs the same way and needs no
    // null checks.
    const CatalogPtr shown = m_data ? m_data->app().shown() : emptyCatalog();
    // The groups are kept while the live list is the same list with the same length.
    if (shown->live.constData() != m_groupsFrom || shown->live.size() != m_groupsLength) {
        m_groupsFrom = shown->live.constData();
        m_groupsLength = shown->live.size();
        m_groups = groupByCountry(*shown);
        // The canvas compares this number to notice new groups, so it must rise with each
        // regrouping and stay put otherwise.
        ++m_groupsGeneration;
    }
    m_labels.clear();
    for (const Category& category : shown->liveCategories)
        m_labels.insert(category.id, categoryLabel(category.name));

    QList<MediaItem> list;
    if (hasMap()) {
        // The start country is worked out anew until the user picks one; a picked country that left the
        // catalogue yields to it and comes back with the country.
        m_shown = indexOf(m_selected) >= 0 ? m_selected
                                           : startCountry(m_data ? m_data->app().recents() : QList<MediaItem>(), m_groups);
        // The index is used directly, so m_shown has to be set by now and be the code of one of
        // the groups.
        const QList<MediaItem>& channels = m_groups[indexOf(m_shown)].channels;
        const auto label = [this](const MediaItem& c) { return labelOf(c); };
        m_chips = globeChips(channels, label);
        // The raw choice stays in m_chipIndex, and only the value in use is fitted to the number
        // of chips at hand.
        m_chipInUse = chipInUse(m_chipIndex, int(m_chips.size()));
        list = channelsForChip(channels, m_chips, m_chipInUse, label);
    } else {
        m_shown.clear();
        m_chips.clear();
        m_chipInUse = 0;
    }
    // Also runs with an empty list, which clears the channels of a country shown earlier.
    m_channels->setItems(list);
    Q_EMIT changed();
}

QString GlobeModel::shownName() const
{
    const int i = indexOf(m_shown);
    return i >= 0 ? m_groups[i].country->name : QString();
}

int GlobeModel::shownCount() const
{
    const int i = indexOf(m_shown);
    return i >= 0 ? int(m_groups[i].channels.size()) : 0;
}

QString GlobeModel::countText() const { return channelCountText(shownCount()); }

// "All" takes position 0, so m_chips[i] appears at position i + 1. Its count is that of the whole
// country, whichever chip is in use.
QVariantList GlobeModel::chips() const
{
    if (!hasMap())
        return {};
    QVariantList out;
    out << QVariantMap{{QStringLiteral("label"), velmora::tr(QStringLiteral("All"))},
                       {QStringLiteral("count"), shownCount()}};
    for (const GlobeChip& chip : m_chips)
        out << QVariantMap{{QStringLiteral("label"), chip.label}, {QStringLiteral("count"), chip.count}};
    return out;
}

void GlobeModel::select(const QString& code)
{
    // Compares with the user's pick, not with the country shown. Choosing a country that is only
    // shown as the start country therefore still fixes it as the pick.
    if (code == m_selected)
        return;
    m_selected = code;
    // Chips belong to one country, so a new country starts again at position 0, "All".
    m_chipIndex = 0;
    rebuild();
}

void GlobeModel::chooseChip(int index)
{
    m_chipIndex = index;
    rebuild();
}

// Select hands control to the list; an arrow looks for a country in that direction from the shown
// one. Without a target the key is reported as Ignored, so the caller can act on it.
int GlobeModel::mapKey(int qtKey)
{
    QPointF direction;
    switch (RemoteKeys::logical(qtKey)) {
    case RemoteKeys::Select: return ToList;
    case RemoteKeys::Left: direction = {-1, 0}; break;
    case RemoteKeys::Right: direction = {1, 0}; break;
    // Y grows downwards on the map, so Up is negative.
    case RemoteKeys::Up: direction = {0, -1}; break;
    case RemoteKeys::Down: direction = {0, 1}; break;
    default: return Ignored;
    }
    // Built in the order of m_groups, so the index from mapStep() can be used on m_groups
    // directly.
    QList<QPointF> points;
    points.reserve(m_groups.size());
    for (const CountryGroup& g : m_groups)
        points << mapPoint(g.country->longitude, g.country->latitude);
    const int next = mapStep(points, indexOf(m_shown), direction);
    if (next < 0)
        return Ignored;
    select(m_groups[next].country->code);
    return Selected;
}

// The width and height must be those of the canvas, or the markers worked out here would not match
// the painted ones. A miss returns false and changes nothing.
bool GlobeModel::tap(qreal x, qreal y, qreal w, qreal h)
{
    const MapTransform t = MapTransform::of(QSizeF(w, h));
    QList<QPointF> markers;
    markers.reserve(m_groups.size());
    for (const CountryGroup& g : m_groups)
        markers << t.toScreen(mapPoint(g.country->longitude, g.country->latitude));
    const int hit = mapTap(markers, QPointF(x, y));
    if (hit < 0)
        return false;
    select(m_groups[hit].country->code);
    return true;
}

// Prefers the programme on air, then the category label. A channel of an unknown category reads
// "Live" here, not the "General" that labelOf() would give. A row outside the list gives an empty
// text.
QString GlobeModel::subtitleAt(int row) const
{
    const QList<MediaItem>& items = m_channels->items();
    if (row < 0 || row >= items.size())
        return {};
    const MediaItem& channel = items[row];
    if (m_data) {
        if (const auto now = onAirAt(m_data->app().programmesFor(channel), Clock::current().now()))
            return QStringLiteral("now: ") + now->title;
    }
    return m_labels.contains(channel.cat()) ? labelOf(channel) : velmora::tr(QStringLiteral("Live"));
}

// ---------------------------------------------------------------------------------------------------- map

GlobeMapCanvas::GlobeMapCanvas(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void GlobeMapCanvas::setModel(GlobeModel* model)
{
    if (model == m_model)
        return;
    // Without this, changes in the replaced model would go on calling modelChanged().
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    if (m_model)
        connect(m_model, &GlobeModel::changed, this, &GlobeMapCanvas::modelChanged);
    Q_EMIT inputsChanged();
    update();
}

void GlobeMapCanvas::setPalette(const LayoutPalette& palette)
{
    if (palette == m_palette)
        return;
    m_palette = palette;
    Q_EMIT inputsChanged();
    update();
}

void GlobeMapCanvas::setNarrow(bool narrow)
{
    if (narrow == m_narrow)
        return;
    m_narrow = narrow;
    Q_EMIT inputsChanged();
    update();
}

void GlobeMapCanvas::modelChanged()
{
    // Choosing a chip also emits changed() but alters neither value, so the map, with all its
    // dots, is not painted again for it.
    if (m_model && m_model->shownCode() == m_paintedCode && m_model->groupsGeneration() == m_paintedGroups)
        return;
    update();
}

namespace {

QColor withAlpha(QColor c, double alpha)
{
    c.setAlphaF(float(alpha));
    return c;
}

}  // namespace

// Paints from back to front: grid, land dots, markers, labels. Later layers cover earlier ones, so
// labels stay readable over markers.
void GlobeMapCanvas::paint(QPainter* painter)
{
    const MapTransform t = MapTransform::of(size());
    const double s = t.scale;
    painter->setRenderHint(QPainter::Antialiasing);

    QPen grid(withAlpha(m_palette.line(), 0.5), 0.6);
    painter->setPen(grid);
    for (int lon = -150; lon <= 150; lon += 30) {
        // One map unit is 1.8 degrees, counted from the west edge: longitude −150 lies at 16.7 and
        // longitude 0 at 100. Latitudes below count down from the north pole, which puts the
        // equator at 50.
        const double x = (lon + 180) / 1.8;
        painter->drawLine(t.toScreen({x, 0}), t.toScreen({x, kMapHeight}));
    }
    for (int lat = -60; lat <= 60; lat += 30) {
        const double y = (90 - lat) / 1.8;
        painter->drawLine(t.toScreen({0, y}), t.toScreen({kMapWidth, y}));
    }

    const QList<QPointF>& dots = landDots();
    QList<QPointF> screenDots;
    screenDots.reserve(dots.size());
    for (const QPointF& d : dots)
        screenDots << t.toScreen(d);
    // The round cap makes each point a disc as wide as the pen, and the width grows with the map
    // scale.
    QPen dotPen(withAlpha(m_palette.accent2(), 0.75), 1.05 * s, Qt::SolidLine, Qt::RoundCap);
    painter->setPen(dotPen);
    painter->drawPoints(screenDots.constData(), int(screenDots.size()));

    // Reset before the early return, so that a paint without a model does not leave the record of
    // an earlier one for modelChanged() to compare with.
    m_paintedCode.clear();
    m_paintedGroups = -1;
    if (!m_model)
        return;
    m_paintedCode = m_model->shownCode();
    m_paintedGroups = m_model->groupsGeneration();
    const QList<CountryGroup>& groups = m_model->groups();
    painter->setPen(Qt::NoPen);
    for (const CountryGroup& g : groups) {
        const QPointF c = t.toScreen(mapPoint(g.country->longitude, g.country->latitude));
        const bool selected = g.country->code == m_paintedCode;
        const double r = markerRadius(int(g.channels.size()), selected, s);
        // Three discs laid over each other: for r = 10 a faint halo of 17, the solid marker of 10
        // and a centre of 3.8 in the background colour. The halo factor 1.7 must match the reach
        // in labels().
        if (selected) {
            painter->setBrush(withAlpha(m_palette.accent(), 0.25));
            painter->drawEllipse(c, 1.7 * r, 1.7 * r);
            painter->setBrush(m_palette.accent());
            painter->drawEllipse(c, r, r);
            painter->setBrush(m_palette.bg());
            painter->drawEllipse(c, 0.38 * r, 0.38 * r);
        } else {
            painter->setBrush(withAlpha(m_palette.text(), 0.85));
            painter->drawEllipse(c, r, r);
        }
    }
    for (const Label& label : labels()) {
        painter->setFont(label.font);
        painter->setPen(label.selected ? QColor(Qt::white) : withAlpha(m_palette.text(), 0.85));
        // drawText() takes a point on the baseline, so the ascent is added to the top of the
        // label's rectangle.
        painter->drawText(label.rect.topLeft() + QPointF(0, QFontMetricsF(label.font).ascent()), label.text);
    }
}

// Works in two passes. The first reserves the area of every marker and places the chosen country's
// name; the second fits the other counts into what is left. The chosen name comes first in the
// result.
QList<GlobeMapCanvas::Label> GlobeMapCanvas::labels() const
{
    if (!m_model)
        return {};
    const MapTransform t = MapTransform::of(size());
    const double s = t.scale;
    const QList<CountryGroup>& groups = m_model->groups();
    const QString shown = m_model->shownCode();
    const int labelled = labelledCountries(m_narrow);
    const auto fontOf = [s](bool selected) {
        QFont font;
        // A font needs a pixel size above zero, so a very small map, where the rounding gives 0,
        // still gets 1.
        font.setPixelSize(std::max(1, qRound((selected ? 6.0 : 4.4) * s)));
        font.setWeight(selected ? QFont::ExtraBold : QFont::DemiBold);
        return font;
    };

    // The markers and the chosen country's name come first; the counts take the places left around them.
    QList<QRectF> taken;
    QList<Label> out;
    for (const CountryGroup& g : groups) {
        const QPointF c = t.toScreen(mapPoint(g.country->longitude, g.country->latitude));
        const bool selected = g.country->code == shown;
        const int count = int(g.channels.size());
        const double r = markerRadius(count, selected, s);
        const double reach = selected ? 1.7 * r : r;  // the halo of the chosen marker
        taken << QRectF(c.x() - reach, c.y() - reach, 2 * reach, 2 * reach);
        if (!selected)
            continue;
        const QFont font = fontOf(true);
        const QFontMetricsF metrics(font);
        const QString text = g.country->name + u' ' + QString::number(count);
        const double width = metrics.horizontalAdvance(text);
        // Below and left of the marker; the name stays whole inside the box (a country near the west edge).
        const QPointF corner(std::max(c.x() - width - 1.4 * r, 2.0), c.y() + 0.9 * r);
        out << Label{text, QRectF(corner, QSizeF(width, metrics.height())), font, true};
        taken << out.last().rect;
    }

    QList<QList<QRectF>> places;
    QList<Label> counts;
    const QFont font = fontOf(false);
    const QFontMetricsF metrics(font);
    // Only the first groups get a count, so their order decides which. The chosen country still
    // uses up its turn: with a limit of ten and the choice among them, nine counts are tried.
    for (int i = 0; i < groups.size() && i < labelled; ++i) {
        const CountryGroup& g = groups[i];
        if (g.country->code == shown)
            continue;
        const int count = int(g.channels.size());
        const QPointF c = t.toScreen(mapPoint(g.country->longitude, g.country->latitude));
        const QString text = QString::number(count);
        const QSizeF box(metrics.horizontalAdvance(text), metrics.height());
        // places and counts grow together, so entry i of one belongs to entry i of the other; the
        // loop after placeLabels() depends on that.
        places << countLabelPlaces(c, markerRadius(count, false, s), box);
        counts << Label{text, {}, font, false};
    }
    const QList<QRectF> placed = placeLabels(places, QRectF(QPointF(0, 0), size()), taken);
    for (int i = 0; i < counts.size(); ++i) {
        // A null rectangle means no place was found for this count, and it is left out rather than
        // drawn over something else.
        if (placed[i].isNull())
            continue;
        counts[i].rect = placed[i];
        out << counts[i];
    }
    return out;
}

// Runs the same layout as paint(), so the rectangles are those of the labels for the present size
// and model.
QList<QRectF> GlobeMapCanvas::labelRects() const
{
    QList<QRectF> out;
    for (const Label& label : labels())
        out << label.rect;
    return out;
}

}  // namespace velmora
