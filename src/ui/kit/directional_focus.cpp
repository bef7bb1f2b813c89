#include "ui/kit/directional_focus.h"

#include "ui/kit/remote_keys.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <algorithm>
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

// Distance along the direction from `from`'s edge to the candidate's near edge (0 when they overlap) ...
double nearGap(const QRectF& from, const QRectF& c, DirectionalFocus::Direction d)
{
    switch (d) {
    case DirectionalFocus::Up: return std::max(0.0, from.top() - c.bottom());
    case DirectionalFocus::Down: return std::max(0.0, c.top() - from.bottom());
    case DirectionalFocus::Left: return std::max(0.0, from.left() - c.right());
    case DirectionalFocus::Right: return std::max(0.0, c.left() - from.right());
    }
    return 0;
}

// ... and to its far edge.
double farGap(const QRectF& from, const QRectF& c, DirectionalFocus::Direction d)
{
    switch (d) {
    case DirectionalFocus::Up: return std::max(1.0, from.top() - c.top());
    case DirectionalFocus::Down: return std::max(1.0, c.bottom() - from.bottom());
    case DirectionalFocus::Left: return std::max(1.0, from.left() - c.left());
    case DirectionalFocus::Right: return std::max(1.0, c.right() - from.right());
    }
    return 1;
}

// The candidate lies wholly beyond `from`'s edge in the direction.
bool whollyBeyond(const QRectF& from, const QRectF& c, DirectionalFocus::Direction d)
{
    switch (d) {
    case DirectionalFocus::Up: return c.bottom() <= from.top();
    case DirectionalFocus::Down: return c.top() >= from.bottom();
    case DirectionalFocus::Left: return c.right() <= from.left();
    case DirectionalFocus::Right: return c.left() >= from.right();
    }
    return false;
}

// A candidate in `from`'s band beats one off the band, unless the one off the band lies wholly nearer: a
// button far up the same column must not win over a row of chips just above.
bool bandBeats(const QRectF& from, const QRectF& a, const QRectF& b, DirectionalFocus::Direction d)
{
    const bool aIn = inBand(from, a, d);
    if (!aIn || inBand(from, b, d))
        return false;
    if (!whollyBeyond(from, b, d) || !vertical(d))
        return true;
    return nearGap(from, a, d) < farGap(from, b, d);
}

// The gap across the direction between `from` and the candidate: 0 when they overlap. Edges, not centres: a
// large item (a picture, a wide field) is as near to every item beside it, and a row of short items off to
// one side is as near as its nearest end.
double acrossGap(const QRectF& from, const QRectF& c, DirectionalFocus::Direction d)
{
    if (vertical(d))
        return std::max({0.0, c.left() - from.right(), from.left() - c.right()});
    return std::max({0.0, c.top() - from.bottom(), from.top() - c.bottom()});
}

// Gaps along the direction that differ by no more than this count as one: the ring around one control, or a
// box drawn a little smaller than the one beside it, must not decide between two controls the user sees level.
constexpr double kLevelGap = 4;

// Nearness of a candidate: the gap along the direction weighs much more than the gap across it. `nearest` is
// the smallest gap along the direction among the candidates; one within kLevelGap of it counts as that near.
double weighted(const QRectF& from, const QRectF& c, DirectionalFocus::Direction d, double nearest)
{
    double along = nearGap(from, c, d);
    if (along - nearest <= kLevelGap)
        along = nearest;
    const double across = acrossGap(from, c, d);
    return 13 * along * along + across * across;
}

// Between equally near candidates: sideways, the one that starts where `from` starts (a column beside a tall
// item is entered at its top); up and down, the one whose centre is nearest (a strip below a wide picture is
// entered under its middle).
double alignment(const QRectF& from, const QRectF& c, DirectionalFocus::Direction d)
{
    return vertical(d) ? std::abs(c.center().x() - from.center().x()) : std::abs(c.top() - from.top());
}

// Whether candidate a is a better move from `from` than candidate b.
bool better(const QRectF& from, const QRectF& a, const QRectF& b, DirectionalFocus::Direction d, double nearest)
{
    if (bandBeats(from, a, b, d))
        return true;
    if (bandBeats(from, b, a, d))
        return false;
    const double wa = weighted(from, a, d, nearest);
    const double wb = weighted(from, b, d, nearest);
    if (std::abs(wa - wb) > 0.5)
        return wa < wb;
    return alignment(from, a, d) < alignment(from, b, d);
}

// Views, positioners and layouts place their children when the window next polishes: a key can arrive
// before that (just after a resize or a model change), and the geometry read below must be current.
bool placesChildren(const QQuickItem* item)
{
    return item->inherits("QQuickItemView") || item->inherits("QQuickBasePositioner") || item->inherits("QQuickLayout");
}

// A list or grid builds the delegates of its cache area ahead, over several frames, and places them only
// when they are done: until then they sit at a provisional place (over another row). Its header, footer
// and highlight are its own; a delegate counts once the view finds it where it stands.
class ViewPlacement {
public:
    explicit ViewPlacement(QQuickItem* view) : m_view(view)
    {
        for (const char* own : {"headerItem", "footerItem", "highlightItem"})
            if (auto* item = view->property(own).value<QQuickItem*>())
                m_own.append(item);
    }

    bool placed(QQuickItem* child) const
    {
        if (m_own.contains(child))
            return true;
        int index = -1;
        QMetaObject::invokeMethod(m_view, "indexAt", Q_RETURN_ARG(int, index),
                                  Q_ARG(qreal, child->x() + child->width() / 2), Q_ARG(qreal, child->y() + child->height() / 2));
        QQuickItem* found = nullptr;
        if (index >= 0)
            QMetaObject::invokeMethod(m_view, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, found), Q_ARG(int, index));
        return found == child;
    }

private:
    QQuickItem* m_view;
    QList<QQuickItem*> m_own;
};

void collect(QQuickItem* item, QQuickItem* from, QList<QQuickItem*>& out)
{
    if (!item->isVisible() || !item->isEnabled())
        return;
    if (placesChildren(item))
        item->ensurePolished();
    // A scope that holds `from` is no place to move to: it lies all around, so it would be the nearest
    // in every direction.
    if (item != from && !item->isAncestorOf(from) && item->activeFocusOnTab() && item->width() > 0
        && item->height() > 0)
        out.append(item);
    const bool view = item->inherits("QQuickItemView");
    QQuickItem* content = view ? item->property("contentItem").value<QQuickItem*>() : nullptr;
    const auto children = item->childItems();
    for (QQuickItem* child : children) {
        if (child == content) {
            if (!child->isVisible() || !child->isEnabled())
                continue;
            const ViewPlacement placement(item);
            const auto delegates = child->childItems();
            for (QQuickItem* delegate : delegates)
                if (placement.placed(delegate))
                    collect(delegate, from, out);
            continue;
        }
        collect(child, from, out);
    }
}

QRectF sceneRect(QQuickItem* item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

// Where the user sees the control: a control that takes the focus inside a larger frame it draws (the text
// line of a field, inside the field's box) names that frame in its `focusFrame` property. Moves are measured
// between frames: the thin line would lie far from a neighbour that is level with the box.
QRectF frameRect(QQuickItem* item)
{
    auto* frame = item->property("focusFrame").value<QQuickItem*>();
    return sceneRect(frame && frame->isAncestorOf(item) ? frame : item);
}

// The clipping view that cuts the item away wholly (a tile scrolled out of its row), or null when some of
// it is shown.
QQuickItem* hiddenBy(QQuickItem* item)
{
    QRectF r = sceneRect(item);
    for (QQuickItem* p = item->parentItem(); p; p = p->parentItem()) {
        if (p->clip())
            r = r.intersected(sceneRect(p));
        if (r.isEmpty())
            return p;
    }
    return nullptr;
}

// An item scrolled out of its view is a move only from inside that view (the next tile of a row, the next
// cell of the guide, which the view then scrolls to); from outside, a view is entered at what it shows.
bool reachableFrom(QQuickItem* item, QQuickItem* from)
{
    QQuickItem* clipper = hiddenBy(item);
    return !clipper || clipper->isAncestorOf(from);
}

// A view that scrolls the way of the move (a page taller than the window, a row wider than it).
bool scrollsAlong(const QQuickItem* view, DirectionalFocus::Direction d)
{
    if (!view->inherits("QQuickFlickable"))
        return false;
    return vertical(d) ? view->property("contentHeight").toReal() > view->height() + 0.5
                       : view->property("contentWidth").toReal() > view->width() + 0.5;
}

// A scrolling view is left only at its end: what it holds that way comes first, wherever that lies now (below
// the fold, or on its way in while the view still scrolls to the focused item). Measured across the view's
// edge instead, a button beside the view is nearer than the view's next item one time and farther the next,
// depending on how far the view has scrolled when the key comes.
void keepInsideScrollingView(QQuickItem* scope, QQuickItem* from, const QRectF& fromRect,
                             QList<QQuickItem*>& items, QList<QRectF>& rects, DirectionalFocus::Direction d)
{
    for (QQuickItem* view = from->parentItem(); view && view != scope; view = view->parentItem()) {
        if (!scrollsAlong(view, d))
            continue;
        QList<QQuickItem*> insideItems;
        QList<QRectF> insideRects;
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (view->isAncestorOf(items[i]) && eligible(fromRect, rects[i], d)) {
                insideItems.append(items[i]);
                insideRects.append(rects[i]);
            }
        }
        if (!insideItems.isEmpty()) {
            items = std::move(insideItems);
            rects = std::move(insideRects);
            return;
        }
    }
}

}  // namespace

DirectionalFocus* DirectionalFocus::instance()
{
    static DirectionalFocus* focus = new DirectionalFocus;
    return focus;
}

int DirectionalFocus::pick(const QRectF& from, const QList<QRectF>& candidates, Direction d)
{
    double nearest = std::numeric_limits<double>::max();
    for (const QRectF& c : candidates)
        if (eligible(from, c, d))
            nearest = std::min(nearest, nearGap(from, c, d));
    int best = -1;
    for (int i = 0; i < candidates.size(); ++i) {
        if (!eligible(from, candidates[i], d))
            continue;
        if (best < 0 || better(from, candidates[i], candidates[best], d, nearest))
            best = i;
    }
    return best;
}

bool DirectionalFocus::move(QQuickItem* from, int direction)
{
    if (!from || !from->window() || direction < Up || direction > Right)
        return false;
    // The focus rests on a scope (a page that just arrived): an arrow enters it at its first item instead
    // of jumping past everything the scope covers.
    if (!from->activeFocusOnTab() && focusFirst(from))
        return true;
    return moveWithin(from->window()->contentItem(), from, Direction(direction));
}

QList<QQuickItem*> DirectionalFocus::reachableIn(QQuickItem* scope)
{
    QList<QQuickItem*> items;
    if (!scope || !scope->isVisible())
        return items;
    collect(scope, scope, items);
    items.removeIf([](QQuickItem* item) { return hiddenBy(item); });
    return items;
}

bool DirectionalFocus::isShown(QQuickItem* item) { return item && !hiddenBy(item); }

QQuickItem* DirectionalFocus::firstIn(QQuickItem* scope)
{
    if (!scope || !scope->isVisible())
        return nullptr;
    QList<QQuickItem*> items;
    collect(scope, scope, items);
    const QRectF area = sceneRect(scope);
    QQuickItem* best = nullptr;
    QRectF bestRect;
    for (QQuickItem* item : std::as_const(items)) {
        const QRectF r = frameRect(item);
        if (!r.intersects(area) || hiddenBy(item))
            continue;
        // Reading order: the top row first, then the leftmost. Items side by side count as one row when they
        // overlap by half the smaller one's height: a field's text line sits lower than the tall chip beside
        // it, and is still the first of that row.
        const double overlap = std::min(r.bottom(), bestRect.bottom()) - std::max(r.top(), bestRect.top());
        const bool sameRow = best && overlap >= std::min(r.height(), bestRect.height()) / 2;
        const bool above = !best || (!sameRow && r.top() < bestRect.top());
        if (above || (sameRow && r.left() < bestRect.left())) {
            best = item;
            bestRect = r;
        }
    }
    return best;
}

bool DirectionalFocus::focusFirst(QQuickItem* scope)
{
    QQuickItem* item = firstIn(scope);
    if (!item)
        return false;
    item->forceActiveFocus(Qt::OtherFocusReason);
    return true;
}

bool DirectionalFocus::moveWithin(QQuickItem* scope, QQuickItem* from, Direction direction)
{
    if (!scope || !from)
        return false;
    QList<QQuickItem*> items;
    collect(scope, from, items);
    items.removeIf([from](QQuickItem* item) { return !reachableFrom(item, from); });
    QList<QRectF> rects;
    rects.reserve(items.size());
    for (QQuickItem* item : std::as_const(items))
        rects.append(frameRect(item));
    const QRectF fromRect = frameRect(from);
    keepInsideScrollingView(scope, from, fromRect, items, rects, direction);
    const int i = pick(fromRect, rects, direction);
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
