/*
 * Turns degrees into positions on a flat map and works out what is shown or chosen there. Points
 * go from degrees to map units in mapPoint, then to pixels through the scale and offsets of
 * MapTransform::of. landDots runs its grid through insidePolygon against the outline and caches
 * the hits. countLabelPlaces offers candidate rectangles by preference, and placeLabels settles
 * the conflicts between markers.
 */
#include "services/curation/globe_map.h"

#include <algorithm>
#include <cmath>

namespace velmora {

const QList<GeoPolygon>& landOutline()
{
    // No edge crosses the 180° meridian; insidePolygon needs this because it compares longitudes
    // as plain numbers.
    static const QList<GeoPolygon> outline{
        // North and Central America
        {{-168, 66}, {-140, 70}, {-120, 72}, {-95, 72}, {-80, 68}, {-62, 60}, {-55, 50}, {-67, 44},
         {-76, 36}, {-81, 25}, {-97, 26}, {-105, 20}, {-92, 15}, {-83, 9}, {-78, 9}, {-86, 14},
         {-105, 22}, {-117, 32}, {-124, 40}, {-125, 49}, {-135, 58}, {-150, 60}, {-165, 60}},
        // Greenland
        {{-55, 60}, {-45, 60}, {-20, 70}, {-20, 82}, {-50, 83}, {-70, 78}, {-60, 68}},
        // South America
        {{-78, 9}, {-62, 10}, {-50, 0}, {-35, -6}, {-39, -15}, {-48, -26}, {-58, -38}, {-66, -46},
         {-70, -54}, {-74, -50}, {-72, -30}, {-70, -18}, {-81, -6}, {-80, 2}},
        // Europe
        {{-10, 36}, {-9, 43}, {-2, 48}, {-5, 52}, {5, 60}, {10, 64}, {20, 70}, {30, 70}, {40, 66},
         {40, 56}, {30, 46}, {28, 41}, {22, 37}, {12, 38}, {8, 44}, {0, 38}},
        // Great Britain
        {{-6, 50}, {2, 51}, {0, 58}, {-6, 58}},
        // Africa
        {{-17, 21}, {-6, 35}, {10, 37}, {32, 31}, {35, 28}, {43, 12}, {51, 12}, {40, -3}, {40, -15},
         {35, -25}, {20, -35}, {14, -22}, {12, -5}, {9, 4}, {-8, 4}, {-17, 14}},
        // Asia
        {{30, 46}, {40, 66}, {60, 70}, {100, 77}, {140, 72}, {170, 68}, {180, 66}, {160, 58}, {142, 50},
         {130, 42}, {122, 30}, {110, 20}, {105, 10}, {100, 2}, {98, 16}, {88, 22}, {80, 10}, {72, 20},
         {58, 24}, {50, 30}, {36, 34}, {30, 36}, {28, 41}},
        // Japan
        {{130, 32}, {140, 36}, {142, 44}, {138, 38}},
        // Australia
        {{114, -22}, {130, -12}, {142, -11}, {153, -26}, {147, -38}, {135, -35}, {115, -34}},
    };
    return outline;
}

QPointF mapPoint(double longitude, double latitude)
{
    // Latitude is subtracted from 90 because y grows southwards: 0° east, 0° north lands at (100,
    // 50).
    return {(longitude + 180) / 360 * kMapWidth, (90 - latitude) / 180 * kMapHeight};
}

bool insidePolygon(const GeoPolygon& polygon, double longitude, double latitude)
{
    bool inside = false;
    const qsizetype n = polygon.size();
    // j trails i and starts at the last vertex, so the closing edge is tested too. An empty
    // polygon contains nothing.
    for (qsizetype i = 0, j = n - 1; i < n; j = i++) {
        const GeoPoint& a = polygon[i];
        const GeoPoint& b = polygon[j];
        // The strict comparison on both ends makes a line crossing the outline at a vertex flip
        // the state once, not twice. It also drops horizontal edges, whose equal latitudes would
        // make the divisor below zero.
        if ((a.lat > latitude) != (b.lat > latitude)) {
            const double xc = (b.lon - a.lon) * (latitude - a.lat) / (b.lat - a.lat) + a.lon;
            if (longitude < xc)
                inside = !inside;
        }
    }
    return inside;
}

const QList<QPointF>& landDots()
{
    static const QList<QPointF> dots = [] {
        QList<QPointF> out;
        const QList<GeoPolygon>& outline = landOutline();
        // Accumulated, not multiplied: the grid's last row and column depend on the rounding of the sums.
        for (double y = 0.85; y < kMapHeight; y += 1.7) {
            for (double x = 0.85; x < kMapWidth; x += 1.7) {
                const double lon = x / kMapWidth * 360 - 180;
                const double lat = 90 - y / kMapHeight * 180;
                for (const GeoPolygon& polygon : outline) {
                    if (insidePolygon(polygon, lon, lat)) {
                        out.append(QPointF(x, y));
                        // Outlines overlap, as Europe and Asia do at 38° east, 58° north; stopping
                        // at the first hit keeps one dot per grid point.
                        break;
                    }
                }
            }
        }
        return out;
    }();
    return dots;
}

MapTransform MapTransform::of(QSizeF box)
{
    MapTransform t;
    // The smaller ratio fits the whole map: a 400 × 300 box gives min(2, 3) = 2, so ox is 0 and oy
    // is 50.
    t.scale = std::min(box.width() / kMapWidth, box.height() / kMapHeight);
    t.ox = (box.width() - kMapWidth * t.scale) / 2;
    t.oy = (box.height() - kMapHeight * t.scale) / 2;
    return t;
}

int mapStep(const QList<QPointF>& points, int current, QPointF direction)
{
    if (current < 0 || current >= points.size())
        return -1;
    const QPointF from = points[current];
    int best = -1;
    double bestScore = 0;
    for (int i = 0; i < points.size(); ++i) {
        if (i == current)
            continue;
        const QPointF d = points[i] - from;
        const double dist = std::hypot(d.x(), d.y());
        if (dist == 0)
            continue;
        // The direction is not normalised here, so a longer vector would let through points beyond
        // 60°.
        const double cos = (d.x() * direction.x() + d.y() * direction.y()) / dist;
        if (cos < 0.5)
            continue;
        // Straying from the direction costs up to half the distance again: 7 units away at 60°
        // scores 10.5 and loses to 10 units straight ahead.
        const double score = dist * (2 - cos);
        if (best < 0 || score < bestScore) {
            best = i;
            bestScore = score;
        }
    }
    return best;
}

int mapTap(const QList<QPointF>& markers, QPointF tap)
{
    int best = -1;
    // Starting at the reach lets one comparison serve as both the limit and the search for the
    // nearest.
    double bestDistance = kTapReach;
    for (int i = 0; i < markers.size(); ++i) {
        const QPointF d = markers[i] - tap;
        const double distance = std::hypot(d.x(), d.y());
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

double markerRadius(int count, bool selected, double s)
{
    if (selected)
        return 4.2 * s;
    // Negative counts are treated as 0 to keep the square root defined. A count of 49 gives 1.6 +
    // 7 / 14 = 2.1 times s.
    return (1.6 + std::min(1.6, std::sqrt(double(std::max(count, 0))) / 14)) * s;
}

QList<QRectF> countLabelPlaces(QPointF centre, double r, QSizeF label)
{
    const double w = label.width();
    const double h = label.height();
    // Above and below clear the marker and the row of the side places, so all four can be used at once.
    const double off = std::max(1.2 * r, h / 2);
    return {QRectF(centre.x() + 1.6 * r, centre.y() - h / 2, w, h),
            QRectF(centre.x() - 1.6 * r - w, centre.y() - h / 2, w, h),
            QRectF(centre.x() - w / 2, centre.y() - off - h, w, h),
            QRectF(centre.x() - w / 2, centre.y() + off, w, h)};
}

QList<QRectF> placeLabels(const QList<QList<QRectF>>& places, const QRectF& bounds, const QList<QRectF>& taken)
{
    QList<QRectF> out;
    out.reserve(places.size());
    QList<QRectF> used = taken;
    for (const QList<QRectF>& candidates : places) {
        QRectF chosen;
        for (const QRectF& place : candidates) {
            if (!bounds.contains(place))
                continue;
            if (std::none_of(used.cbegin(), used.cend(), [&place](const QRectF& u) { return u.intersects(place); })) {
                chosen = place;
                break;
            }
        }
        // A label without a place blocks nobody, but its null rectangle is still appended so that
        // results keep the indices of `places`.
        if (!chosen.isNull())
            used << chosen;
        out << chosen;
    }
    return out;
}

}  // namespace velmora
