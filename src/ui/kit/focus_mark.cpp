#include "ui/kit/focus_mark.h"

#include "ui/kit/directional_focus.h"
#include "ui/kit/media_refs.h"

#include <QQuickWindow>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <limits>
#include <utility>

namespace velmora {

namespace {

QRectF sceneRect(const QQuickItem* item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

QString labelOf(const QQuickItem* item)
{
    for (const char* name : {"label", "text", "title"}) {
        const QVariant v = item->property(name);
        if (v.isValid() && v.canConvert<QString>() && !v.toString().isEmpty())
            return v.toString();
    }
    return {};
}

// One link of an identity: the item's object name, the key of the media item it shows, its title.
QString part(const QQuickItem* item)
{
    QString out = item->objectName();
    const QVariant media = item->property("item");
    if (media.isValid())
        if (const std::optional<MediaItem> record = MediaItemRef::from(media))
            out += u'#' + record->key();
    const QVariant title = item->property("title");
    if (title.metaType().id() == QMetaType::QString && !title.toString().isEmpty())
        out += u'@' + title.toString();
    return out;
}

// The item view whose delegates `item` is one of, or null.
QQuickItem* viewOf(const QQuickItem* item)
{
    QQuickItem* content = item->parentItem();
    QQuickItem* view = content ? content->parentItem() : nullptr;
    if (!view || !view->inherits("QQuickItemView")
        || view->property("contentItem").value<QQuickItem*>() != content)
        return nullptr;
    return view;
}

// How far `b` lies from `a`: one that overlaps it comes first, the smallest of those (a row now lying where a
// small button was, rather than a larger area around both); then the rest by their middles.
std::pair<double, double> distanceFrom(const QRectF& a, const QRectF& b)
{
    if (a.intersects(b))
        return {0, b.width() * b.height()};
    const QPointF d = b.center() - a.center();
    return {1, d.x() * d.x() + d.y() * d.y()};
}

int indexIn(QQuickItem* view, const QQuickItem* delegate)
{
    int index = -1;
    QMetaObject::invokeMethod(view, "indexAt", Q_RETURN_ARG(int, index),
                              Q_ARG(qreal, delegate->x() + delegate->width() / 2),
                              Q_ARG(qreal, delegate->y() + delegate->height() / 2));
    return index;
}

}  // namespace

bool FocusMark::sound(const QQuickItem* item)
{
    return item && item->isVisible() && item->isEnabled() && item->activeFocusOnTab() && item->width() > 0
           && item->height() > 0;
}

QString FocusMark::identityOf(QQuickItem* item)
{
    QStringList parts;
    for (QQuickItem* at = item; at && at->parentItem(); at = at->parentItem()) {
        const QString p = part(at);
        if (!p.isEmpty())
            parts.prepend(p);
    }
    return parts.join(u'/');
}

FocusMark FocusMark::of(QQuickItem* item)
{
    FocusMark mark;
    if (!item || !item->window() || item == item->window()->contentItem())
        return mark;
    mark.item = item;
    mark.identity = identityOf(item);
    mark.name = item->objectName();
    mark.label = labelOf(item);
    mark.rect = sceneRect(item);
    mark.frame = item->parentItem();
    if (mark.frame)
        mark.rectInFrame = item->mapRectToItem(mark.frame, QRectF(0, 0, item->width(), item->height()));
    for (QQuickItem* p = item->parentItem(); p; p = p->parentItem())
        mark.ancestors << p;
    // Outermost view first: scrolling it makes the inner view that holds the control.
    for (QQuickItem* at = item; at; at = at->parentItem())
        if (QQuickItem* view = viewOf(at))
            mark.views.prepend(ViewPlace{identityOf(view), indexIn(view, at)});
    return mark;
}

QRectF FocusMark::where() const
{
    return frame && frame->window() ? frame->mapRectToScene(rectInFrame) : rect;
}

QQuickItem* FocusMark::findIn(QQuickItem* scope, Match match) const
{
    if (!scope)
        return nullptr;
    // Still there: it takes the focus back even when it is a scope that takes keys itself (a page).
    // A control scrolled out of its view meanwhile still counts: its view brings it back with the focus.
    if (item && within(item, scope) && item->isVisible() && item->isEnabled())
        return item;
    // The same control made anew first, then (Similar) one of the same name, then (Nearest) any; between
    // equals the one nearest to where the control was: one lying on that place first, so that a row now
    // lying where a small button was wins over a button elsewhere whose middle happens to be nearer.
    const auto rankOf = [this, match](QQuickItem* candidate) {
        const bool sameLabel = labelOf(candidate) == label;
        if (!identity.isEmpty() && identityOf(candidate) == identity)
            return sameLabel ? 0 : 1;
        if (match == Match::Same)
            return -1;
        if (!name.isEmpty() && candidate->objectName() == name)
            return sameLabel ? 2 : 3;
        return match == Match::Nearest ? 4 : -1;
    };
    QQuickItem* best = nullptr;
    int bestRank = std::numeric_limits<int>::max();
    std::pair<double, double> bestDistance{std::numeric_limits<double>::max(), 0};
    const QRectF was = where();
    const QList<QQuickItem*> candidates = DirectionalFocus::reachableIn(scope);
    for (QQuickItem* candidate : candidates) {
        const int rank = rankOf(candidate);
        if (rank < 0)
            continue;
        const std::pair<double, double> distance = distanceFrom(was, sceneRect(candidate));
        if (rank < bestRank || (rank == bestRank && distance < bestDistance)) {
            best = candidate;
            bestRank = rank;
            bestDistance = distance;
        }
    }
    return best;
}

void FocusMark::scrollBack(QQuickItem* scope) const
{
    if (!scope || views.isEmpty())
        return;
    std::function<void(QQuickItem*)> visit = [&](QQuickItem* at) {
        if (at->inherits("QQuickItemView")) {
            const QString id = identityOf(at);
            for (const ViewPlace& place : views)
                if (place.view == id && place.index >= 0) {
                    QMetaObject::invokeMethod(at, "positionViewAtIndex", Q_ARG(int, place.index),
                                              Q_ARG(int, 2 /* Contain */));
                    break;
                }
        }
        const auto children = at->childItems();
        for (QQuickItem* child : children)
            if (child->isVisible())
                visit(child);
    };
    visit(scope);
}

}  // namespace velmora
