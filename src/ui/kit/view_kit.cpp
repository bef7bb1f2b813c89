#include "ui/kit/view_kit.h"

#include <QVariantMap>
#include <algorithm>

namespace velmora {

namespace {

QColor withAlpha(QColor c, double a)
{
    c.setAlphaF(float(a));
    return c;
}

}  // namespace

ViewKit* ViewKit::instance()
{
    static ViewKit* kit = new ViewKit;
    return kit;
}

void ViewKit::setPointedTip(QQuickItem* item)
{
    if (m_pointedTip == item)
        return;
    if (m_pointedTip)
        disconnect(m_pointedTip, nullptr, this, nullptr);
    m_pointedTip = item;
    // A control destroyed under the pointer leaves no tip behind.
    if (item)
        connect(item, &QObject::destroyed, this, [this] { setPointedTip(nullptr); });
    Q_EMIT pointedTipChanged();
}

QColor ViewKit::ringColor(const LayoutPalette& palette, bool tv, bool focused)
{
    if (!focused)
        return QColor(Qt::transparent);
    return tv ? palette.ring() : palette.accent();
}

namespace {

// The contrast at which a ring is told apart from what it lies against.
constexpr double kReadable = 3.0;

// A translucent colour as seen over an opaque one.
QColor over(const QColor& c, const QColor& under)
{
    const double a = c.alphaF();
    return QColor::fromRgbF(float(c.redF() * a + under.redF() * (1 - a)), float(c.greenF() * a + under.greenF() * (1 - a)),
                            float(c.blueF() * a + under.blueF() * (1 - a)));
}

// What a ring surrounds: the fill, or the background where no fill is drawn.
QColor faceOf(const QColor& fill, const QColor& bg)
{
    return fill.isValid() && fill.alpha() > 0 ? fill : bg;
}

}  // namespace

double ViewKit::contrast(const QColor& a, const QColor& b, const QColor& under)
{
    const double la = LayoutPalette::luminance(over(a, under).rgb());
    const double lb = LayoutPalette::luminance(over(b, under).rgb());
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ViewKit::ringAround(const LayoutPalette& palette, bool tv, bool focused, const QColor& fill)
{
    const QColor ring = ringColor(palette, tv, focused);
    if (!focused)
        return ring;
    // A fill that is not drawn leaves the background inside the ring as well as around it.
    const QColor bg = palette.bg();
    const QColor face = faceOf(fill, bg);
    const auto standsOut = [&](const QColor& c) {
        return contrast(c, face, bg) >= kReadable && contrast(c, bg, bg) >= kReadable;
    };
    // One colour that stands out against both: the usual ring if it does, else the one of the text colour,
    // white and black that stands out most against the background.
    if (standsOut(ring))
        return ring;
    const QColor others[] = {palette.text(), QColor(Qt::white), QColor(Qt::black)};
    QColor best;
    for (const QColor& c : others)
        if (standsOut(c) && (!best.isValid() || contrast(c, bg, bg) > contrast(best, bg, bg)))
            best = c;
    if (best.isValid())
        return best;
    // None does (a light accent fill on a dark background): the ring's band stands out against the
    // background, and its inner edge (ringEdge) against the fill. Of the colours that stand out against the
    // background, the one furthest from the fill, so that the band is not taken for a part of the face.
    for (const QColor& c : {ring, others[0], others[1], others[2]})
        if (contrast(c, bg, bg) >= kReadable && (!best.isValid() || contrast(c, face, bg) > contrast(best, face, bg)))
            best = c;
    return best.isValid() ? best : ring;
}

QColor ViewKit::ringEdge(const LayoutPalette& palette, const QColor& band, const QColor& fill)
{
    const QColor bg = palette.bg();
    if (band.alpha() == 0)
        return band;
    const QColor face = faceOf(fill, bg);
    if (contrast(band, face, bg) >= kReadable)
        return band;
    // Of the background, the text colour, white and black, one that stands out against the fill; the one
    // furthest from the band, so that the edge reads as a line of its own.
    QColor best;
    for (const QColor& c : {bg, palette.text(), QColor(Qt::white), QColor(Qt::black)})
        if (contrast(c, face, bg) >= kReadable && (!best.isValid() || contrast(c, band, bg) > contrast(best, band, bg)))
            best = c;
    return best.isValid() ? best : band;
}

QColor ViewKit::ringBeside(const LayoutPalette& palette, bool tv, bool focused, const QColor& mark)
{
    const QColor ring = ringColor(palette, tv, focused);
    const QColor bg = palette.bg();
    if (!focused || contrast(ring, mark, bg) >= kReadable)
        return ring;
    QColor best = palette.text();
    for (const QColor& c : {QColor(Qt::white), QColor(Qt::black)})
        if (contrast(c, bg, bg) > contrast(best, bg, bg))
            best = c;
    return best;
}

qreal ViewKit::surfaceClipRadius(qreal radius)
{
    return qMax<qreal>(0, radius - 2);
}

QColor ViewKit::surfaceGlow(const LayoutPalette& palette, bool tv, bool focused)
{
    return tv && focused ? withAlpha(palette.accent(), 0.35) : QColor(Qt::transparent);
}

qreal ViewKit::cardRingWidth(bool tv)
{
    return tv ? 4 : 3;
}

qreal ViewKit::cardScale(bool tv, bool focused)
{
    if (!focused)
        return 1.0;
    return tv ? 1.12 : 1.06;
}

QColor ViewKit::cardGlow(const LayoutPalette& palette, bool tv, bool focused)
{
    return tv && focused ? withAlpha(palette.accent(), 0.55) : QColor(Qt::transparent);
}

QColor ViewKit::chipFill(const LayoutPalette& palette, bool selected)
{
    return selected ? palette.accent() : palette.wash();
}

QColor ViewKit::chipLabel(const LayoutPalette& palette, bool selected)
{
    return selected ? palette.onAccent() : palette.text();
}

int ViewKit::chipWeight(bool selected)
{
    return selected ? 700 : 500;
}

const QList<ViewKit::SoftKey>& ViewKit::softKeys()
{
    static const QList<SoftKey> keys{
        {QStringLiteral("GUIDE"), 2},  {QStringLiteral("CHANNELS"), 1}, {QStringLiteral("MOVIES"), 3},
        {QStringLiteral("SERIES"), 4}, {QStringLiteral("SEARCH"), 5},   {QStringLiteral("SETTINGS"), 6},
    };
    return keys;
}

QVariantList ViewKit::softKeyList() const
{
    QVariantList list;
    for (const SoftKey& key : softKeys())
        list.append(QVariantMap{{QStringLiteral("label"), key.label}, {QStringLiteral("tab"), key.tab}});
    return list;
}

}  // namespace velmora
