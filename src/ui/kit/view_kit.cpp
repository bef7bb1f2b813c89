#include "ui/kit/view_kit.h"

#include <QVariantMap>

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

QColor ViewKit::ringColor(const LayoutPalette& palette, bool tv, bool focused)
{
    if (!focused)
        return QColor(Qt::transparent);
    return tv ? palette.ring() : palette.accent();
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
