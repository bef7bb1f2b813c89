#pragma once

#include "ui/frame/qml_singletons.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QQmlEngine>
#include <QSizeF>
#include <QVariantList>

namespace velmora {

// The glass dock's tabs in order: Home, Live, Guide, Movies, Series, Anime when shown, Search, the companion
// tab when shown, Settings.
QList<int> glassDockTabs(bool animeVisible, bool lumbraVisible);

// How much a row `needed` wide is scaled to fit `available`: never up, never below zero.
double fitScale(double available, double needed);

// A point given relative to a box (-1 the left or top edge, +1 the right or bottom edge) in the box's pixels.
QPointF boxPoint(QPointF relative, QSizeF box);

// One vertical band of the mosaic backdrop: where it starts, how wide it is and its colour.
struct Band {
    double x = 0;
    double width = 0;
    QColor color;
};
// Eight bands of equal width edge to edge across `width`, alternating two greens, with no gap between them
// whatever the rounding.
QList<Band> mosaicBands(double width);

// The tables above for views (QML singleton ShellBars).
class ShellBars : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The layout index whose labels and icons the glass dock shows whatever layout it is given.
    Q_PROPERTY(int glassLayout READ glassLayout CONSTANT)
public:
    static ShellBars* instance();
    static ShellBars* create(QQmlEngine*, QJSEngine*) { return cppOwnedSingleton(instance()); }

    int glassLayout() const;
    Q_INVOKABLE static QVariantList dockTabs(bool animeVisible, bool lumbraVisible);
    Q_INVOKABLE static double fitScale(double available, double needed) { return velmora::fitScale(available, needed); }
    Q_INVOKABLE static QPointF point(double rx, double ry, double width, double height)
    {
        return boxPoint(QPointF(rx, ry), QSizeF(width, height));
    }
    // Each band as {x, width, color}.
    Q_INVOKABLE static QVariantList bands(double width);

private:
    ShellBars() = default;  // one instance, made by instance()
};

}  // namespace velmora
