#include "ui/shell/focus_memory.h"

#include "ui/kit/directional_focus.h"
#include "ui/routing/media_refs.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <functional>
#include <limits>
#include <memory>

namespace velmora {

namespace {

// Frames a rebuilt view gets to make the remembered item again, 25 ms apart.
constexpr int kTries = 40;

QString part(QQuickItem* item)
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

QRectF sceneRect(QQuickItem* item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); }

// The item view whose delegates `item` is one of, or null.
QQuickItem* viewOf(QQuickItem* item)
{
    QQuickItem* content = item->parentItem();
    QQuickItem* view = content ? content->parentItem() : nullptr;
    if (!view || !view->inherits("QQuickItemView") || view->property("contentItem").value<QQuickItem*>() != content)
        return nullptr;
    return view;
}

int indexIn(QQuickItem* view, QQuickItem* delegate)
{
    int index = -1;
    QMetaObject::invokeMethod(view, "indexAt", Q_RETURN_ARG(int, index),
                              Q_ARG(qreal, delegate->x() + delegate->width() / 2),
                              Q_ARG(qreal, delegate->y() + delegate->height() / 2));
    return index;
}

bool within(QQuickItem* item, QQuickItem* scope) { return item == scope || (scope && scope->isAncestorOf(item)); }

// An item the arrow keys could have moved to holds the focus.
bool restingOnControl(QQuickItem* focused)
{
    return focused && focused->isVisible() && focused->activeFocusOnTab();
}

}  // namespace

FocusMemory::FocusMemory(QObject* parent) : QObject(parent) {}

QString FocusMemory::identity(QQuickItem* item)
{
    QStringList parts;
    for (QQuickItem* at = item; at && at->parentItem(); at = at->parentItem()) {
        const QString p = part(at);
        if (!p.isEmpty())
            parts.prepend(p);
    }
    return parts.join(u'/');
}

FocusMemory::Mark FocusMemory::markOf(QQuickItem* focused) const
{
    Mark mark;
    if (!focused || !focused->window() || focused == focused->window()->contentItem())
        return mark;
    mark.item = focused;
    mark.identity = identity(focused);
    mark.rect = sceneRect(focused);
    // Outermost view first: scrolling it makes the inner view that holds the item.
    for (QQuickItem* at = focused; at; at = at->parentItem())
        if (QQuickItem* view = viewOf(at))
            mark.views.prepend(ViewPlace{identity(view), indexIn(view, at)});
    return mark;
}

void FocusMemory::remember(QQuickItem* focused)
{
    m_marks.append(markOf(focused));
    ++m_generation;  // a restore still trying stops: the focus it was after is covered again
    Q_EMIT depthChanged();
}

void FocusMemory::clear()
{
    m_marks.clear();
    ++m_generation;
    Q_EMIT depthChanged();
}

QQuickItem* FocusMemory::find(const Mark& mark, QQuickItem* scope, bool scroll) const
{
    if (mark.item && within(mark.item, scope) && mark.item->isVisible() && mark.item->isEnabled()
        && mark.item->activeFocusOnTab() && DirectionalFocus::isShown(mark.item))
        return mark.item;
    if (mark.identity.isEmpty())
        return nullptr;
    // The same identity more than once (two unnamed buttons side by side): the one nearest the old place.
    QQuickItem* best = nullptr;
    double bestDistance = std::numeric_limits<double>::max();
    const QList<QQuickItem*> candidates = DirectionalFocus::reachableIn(scope);
    for (QQuickItem* candidate : candidates) {
        if (identity(candidate) != mark.identity)
            continue;
        const QPointF d = sceneRect(candidate).center() - mark.rect.center();
        const double distance = d.x() * d.x() + d.y() * d.y();
        if (distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    if (best || !scroll)
        return best;
    // Not made (yet): views rebuilt from their start show the item's place again.
    std::function<void(QQuickItem*)> visit = [&](QQuickItem* at) {
        if (at->inherits("QQuickItemView")) {
            const QString id = identity(at);
            for (const ViewPlace& place : mark.views)
                if (place.view == id && place.index >= 0) {
                    QMetaObject::invokeMethod(at, "positionViewAtIndex", Q_ARG(int, place.index), Q_ARG(int, 2 /* Contain */));
                    break;
                }
        }
        const auto children = at->childItems();
        for (QQuickItem* child : children)
            if (child->isVisible())
                visit(child);
    };
    visit(scope);
    return nullptr;
}

void FocusMemory::restore(QQuickItem* scope)
{
    if (m_marks.isEmpty()) {
        Q_EMIT restored(false);
        return;
    }
    const Mark mark = m_marks.takeLast();
    Q_EMIT depthChanged();
    const int generation = ++m_generation;
    QPointer<QQuickItem> scopeRef(scope);
    // The focus as the last attempt left it: one moved in between was the user's, and it stays.
    auto seen = std::make_shared<QPointer<QQuickItem>>();
    auto attempt = std::make_shared<std::function<void(int)>>();
    std::weak_ptr<std::function<void(int)>> self = attempt;
    *attempt = [this, self, mark, scopeRef, generation, seen](int left) {
        if (generation != m_generation || !scopeRef || !scopeRef->window())
            return;
        QQuickItem* focused = scopeRef->window()->activeFocusItem();
        if (left < kTries && focused != seen->data() && restingOnControl(focused)) {
            Q_EMIT restored(false);
            return;
        }
        if (QQuickItem* found = find(mark, scopeRef, left == kTries || left % 4 == 0)) {
            found->forceActiveFocus(Qt::OtherFocusReason);
            Q_EMIT restored(true);
            return;
        }
        *seen = focused;
        if (left <= 0) {
            if (!restingOnControl(focused) || !within(focused, scopeRef))
                DirectionalFocus::focusFirst(scopeRef);
            Q_EMIT restored(false);
            return;
        }
        if (auto again = self.lock())
            QTimer::singleShot(25, this, [again, left] { (*again)(left - 1); });
    };
    (*attempt)(kTries);
}

}  // namespace velmora
