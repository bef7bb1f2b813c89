#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace velmora {

// The flat world map of the globe layout: a plane 200 units wide (180° west to 180° east) and 100 high
// (north pole to south pole), never distorted on screen.
inline constexpr double kMapWidth = 200;
inline constexpr double kMapHeight = 100;

struct GeoPoint {
    double lon = 0;
    double lat = 0;
};
using GeoPolygon = QList<GeoPoint>;

// The land outline: nine closed polygons (the last vertex joins the first), tested in this order.
const QList<GeoPolygon>& landOutline();

// A longitude and latitude (degrees, east and north positive) in map units.
QPointF mapPoint(double longitude, double latitude);

// Even-odd test of a point against a closed polygon.
bool insidePolygon(const GeoPolygon& polygon, double longitude, double latitude);

// The land dots in map units, row by row from the north, west to east in a row: the points of a grid with a
// pitch of 1.7 units that fall on land. Computed on first use and kept for the run.
const QList<QPointF>& landDots();

// Scale and offsets that centre the map in a box.
struct MapTransform {
    double scale = 0;
    double ox = 0;
    double oy = 0;

    static MapTransform of(QSizeF box);
    QPointF toScreen(QPointF map) const { return {ox + map.x() * scale, oy + map.y() * scale}; }
};

// The country an arrow key steps to: among the other points, those within 60° of the direction (cosine at
// least 0.5) and not at the same point, the one with the lowest distance × (2 − cosine); the earlier one on
// equal scores. -1 when none lies that way. `direction` is a unit vector in map units (up is north).
int mapStep(const QList<QPointF>& points, int current, QPointF direction);

// The marker nearest to a tap, strictly closer than 28 pixels (the earlier one on a tie); -1 when none.
// Both in screen pixels.
inline constexpr double kTapReach = 28;
int mapTap(const QList<QPointF>& markers, QPointF tap);

// A marker's radius at scale s: the selected one is large, the others grow with their channel count up to
// twice their base size (reached at 502 channels).
double markerRadius(int count, bool selected, double s);

// How many of the first countries carry a count label.
inline int labelledCountries(bool narrow) { return narrow ? 8 : 14; }

// The places a count label of size `label` may take around a marker at `centre` of radius `r`, best first:
// right of it (centred on it vertically), left of it, above it, below it.
QList<QRectF> countLabelPlaces(QPointF centre, double r, QSizeF label);

// Places labels so that none covers another: each label, in the order given (the most important first), takes
// the first of its places that lies inside `bounds` and meets neither a label placed before it nor one of the
// `taken` rectangles (markers, the chosen country's name). A label without such a place is left out: its
// rectangle comes back null. Close countries (Europe's) would otherwise print their counts over each other.
QList<QRectF> placeLabels(const QList<QList<QRectF>>& places, const QRectF& bounds, const QList<QRectF>& taken);

}  // namespace velmora
