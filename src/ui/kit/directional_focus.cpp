#include "ui/kit/directional_focus.h"

#include "ui/kit/remote_keys.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <cmath>
#include <limits>

namespace velmora {

namespace {

bool eligible(const QRectF& from, const QRectF& c, DirectionalFocus::Direction d)
{
    if (c == from)
        return false;
    switch (d) {
    case DirectionalFocus::Up: return c.center().y() <= from.top();
    case DirectionalFocus::Down: return c.center().y() >= from.bottom();
    case DirectionalFocus::Left: return c.center().x() <= from.left();
    case DirectionalFocus::Right: return c.center().x() >= from.right();
    }
    return false;
}

bool vertical(DirectionalFocus::Direction d)
{
    return d == DirectionalFocus::Up || d == DirectionalFocus::Down;
}

// Overlap of the candidate with the band that `from` sweeps in the direction.
bool inBand(const QRectF& from, const QRectF& c, DirectionalFocus::Direction d)
{
    if (vertical(d))
        return std::min(from.right(), c.right()) > std::max(from.left(), c.left());
    return std::min(from.bottom(), c.bottom()) > std::max(from.top(), c.top());
}

double distanceToRect(const QPointF& p, const QRectF& r)
{
    const double dx = std::max({r.left() - p.x(), 0.0, p.x() - r.right()});
    const double dy = std::max({r.top() - p.y(), 0.0, p.y() - r.bottom()});
    return std::hypot(dx, dy);
}

void collect(QQuickItem* item, QQuickItem* from, QList<QQuickItem*>& out)
{
    if (!item->isVisible() || !item->isEnabled())
        return;
    if (item != from && item->activeFocusOnTab() && item->width() > 0 && item->height() > 0)
        out.append(item);
    const auto children = item->childItems();
    for (QQuickItem* child : children)
        collect(child, from, out);
}

QRectF sceneRect(QQuickItem* item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

}  // namespace

DirectionalFocus* DirectionalFocus::instance()
{
    static DirectionalFocus* focus = new DirectionalFocus;
    return focus;
}

int DirectionalFocus::pick(const QRectF& from, const QList<QRectF>& candidates, Direction d)
{
    const QPointF centre = from.center();
    int best = -1;
    bool bestInBand = false;
    double bestDistance = std::numeric_limits<double>::infinity();
    double bestCross = std::numeric_limits<double>::infinity();
    for (int i = 0; i < candidates.size(); ++i) {
        const QRectF& c = candidates[i];
        if (!eligible(from, c, d))
            continue;
        const bool band = inBand(from, c, d);
        double distance;
        double cross;
        if (band) {
            // Along the direction, centre to centre; ties go to the one best lined up.
            distance = vertical(d) ? std::abs(c.center().y() - centre.y()) : std::abs(c.center().x() - centre.x());
            cross = vertical(d) ? std::abs(c.center().x() - centre.x()) : std::abs(c.center().y() - centre.y());
        } else {
            distance = distanceToRect(centre, c);
            cross = 0;
        }
        const bool better = best < 0 || (band && !bestInBand) ||
                            (band == bestInBand &&
                             (distance < bestDistance || (distance == bestDistance && cross < bestCross)));
        if (better) {
            best = i;
            bestInBand = band;
            bestDistance = distance;
            bestCross = cross;
        }
    }
    return best;
}

bool DirectionalFocus::move(QQuickItem* from, int direction)
{
    if (!from || !from->window() || direction < Up || direction > Right)
        return false;
    return moveWithin(from->window()->contentItem(), from, Direction(direction));
}

bool DirectionalFocus::moveWithin(QQuickItem* scope, QQuickItem* from, Direction direction)
{
    if (!scope || !from)
        return false;
    QList<QQuickItem*> items;
    collect(scope, from, items);
    QList<QRectF> rects;
    rects.reserve(items.size());
    for (QQuickItem* item : std::as_const(items))
        rects.append(sceneRect(item));
    const int i = pick(sceneRect(from), rects, direction);
    if (i < 0)
        return false;
    items[i]->forceActiveFocus(Qt::OtherFocusReason);
    return true;
}

bool DirectionalFocus::handleKey(QQuickItem* from, int qtKey)
{
    switch (RemoteKeys::logical(qtKey)) {
    case RemoteKeys::Up: return move(from, Up);
    case RemoteKeys::Down: return move(from, Down);
    case RemoteKeys::Left: return move(from, Left);
    case RemoteKeys::Right: return move(from, Right);
    default: return false;
    }
}

}  // namespace velmora
