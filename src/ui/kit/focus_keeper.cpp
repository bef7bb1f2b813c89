#include "ui/kit/focus_keeper.h"

#include "ui/kit/directional_focus.h"

#include <QLineF>
#include <QQuickItem>
#include <QQuickWindow>
#include <algorithm>
#include <limits>

namespace velmora {

namespace {

bool inside(const QQuickItem* item, const QQuickItem* scope)
{
    for (const QQuickItem* i = item; i; i = i->parentItem())
        if (i == scope)
            return true;
    return false;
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

}  // namespace

FocusKeeper* FocusKeeper::instance()
{
    static FocusKeeper* keeper = new FocusKeeper;
    return keeper;
}

bool FocusKeeper::sound(const QQuickItem* item)
{
    return item && item->isVisible() && item->isEnabled() && item->activeFocusOnTab() && item->width() > 0
           && item->height() > 0;
}

FocusKeeper::Mark FocusKeeper::markOf(QQuickItem* item)
{
    Mark mark;
    if (!item)
        return mark;
    mark.item = item;
    mark.name = item->objectName();
    mark.label = labelOf(item);
    mark.rect = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    for (QQuickItem* p = item->parentItem(); p; p = p->parentItem())
        mark.ancestors << p;
    return mark;
}

QQuickItem* FocusKeeper::findAgain(const Mark& mark, QQuickItem* scope)
{
    const QList<QQuickItem*> stops = DirectionalFocus::reachableIn(scope);
    // Still there: it takes the focus back even when it is a scope that takes keys itself (a page).
    if (mark.item && mark.item->isVisible() && mark.item->isEnabled() && inside(mark.item, scope))
        return mark.item;
    // The same control rebuilt first (same name and label), then one of the same name (a row of the same
    // place whose label changed), then the nearest to where it was.
    QQuickItem* best = nullptr;
    int bestRank = std::numeric_limits<int>::max();
    qreal bestDistance = std::numeric_limits<qreal>::max();
    for (QQuickItem* item : stops) {
        const bool sameName = !mark.name.isEmpty() && item->objectName() == mark.name;
        const int rank = sameName ? (labelOf(item) == mark.label ? 0 : 1) : 2;
        const QRectF r = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        const qreal distance = QLineF(r.center(), mark.rect.center()).length();
        if (rank < bestRank || (rank == bestRank && distance < bestDistance)) {
            best = item;
            bestRank = rank;
            bestDistance = distance;
        }
    }
    return best;
}

QQuickItem* FocusKeeper::topScope(QQuickWindow* window) const
{
    for (auto it = m_layers.crbegin(); it != m_layers.crend(); ++it)
        if (it->layer && it->layer->isVisible() && it->layer->window() == window)
            return it->layer;
    return window ? window->contentItem() : nullptr;
}

void FocusKeeper::remember(QQuickItem* layer)
{
    if (!layer || !layer->window())
        return;
    m_layers.removeIf([layer](const Opened& o) { return !o.layer || o.layer == layer; });
    // Drawn above the layers of its level opened before it (a dialog opened from a sheet lies over it).
    if (QQuickItem* parent = layer->parentItem()) {
        const QList<QQuickItem*> siblings = parent->childItems();
        if (siblings.last() != layer)
            layer->stackAfter(siblings.last());
    }
    QQuickItem* focused = layer->window()->activeFocusItem();
    // Opened again while the focus is already inside it: it keeps the control it came from.
    m_layers.append({layer, inside(focused, layer) ? Mark{} : markOf(focused)});
}

bool FocusKeeper::restore(QQuickItem* layer)
{
    if (!layer)
        return false;
    Mark mark;
    for (const Opened& o : std::as_const(m_layers))
        if (o.layer == layer)
            mark = o.mark;
    m_layers.removeIf([layer](const Opened& o) { return !o.layer || o.layer == layer; });
    QQuickWindow* window = layer->window();
    if (!window)
        return false;
    QQuickItem* focused = window->activeFocusItem();
    if (sound(focused) && !inside(focused, layer)) {
        // Another layer took the focus meanwhile (a dialog opened from this one's answer): it returns to
        // where this one came from, not into this closed one.
        for (Opened& o : m_layers)
            if (o.layer && inside(focused, o.layer) && inside(o.mark.item, layer))
                o.mark = mark;
        return false;
    }
    QQuickItem* target = findAgain(mark, topScope(window));
    if (!target)
        return false;
    target->forceActiveFocus(Qt::OtherFocusReason);
    return true;
}

void FocusKeeper::dismissOthers(QQuickItem* keep)
{
    QList<QPointer<QQuickItem>> open;
    for (const Opened& o : std::as_const(m_layers))
        if (o.layer && o.layer != keep && o.layer->isVisible())
            open.prepend(o.layer);
    for (const QPointer<QQuickItem>& layer : std::as_const(open)) {
        if (!layer)
            continue;
        // A dialog answers its question on dismissal; a sheet just closes.
        if (layer->metaObject()->indexOfMethod("dismiss()") >= 0)
            QMetaObject::invokeMethod(layer, "dismiss");
        else if (layer->metaObject()->indexOfMethod("close()") >= 0)
            QMetaObject::invokeMethod(layer, "close");
    }
}

void FocusKeeper::watch(QQuickWindow* window)
{
    if (!window || m_watched.contains(window))
        return;
    m_watched.removeAll(nullptr);
    m_watched << window;
    connect(window, &QQuickWindow::activeFocusItemChanged, this, [this, window] { focusChanged(window); });
    connect(window, &QObject::destroyed, this, [this, window] { m_last.remove(window); });
    focusChanged(window);
}

void FocusKeeper::focusChanged(QQuickWindow* window)
{
    for (const QMetaObject::Connection& c : m_itemWatch.take(window))
        disconnect(c);
    QQuickItem* focused = window->activeFocusItem();
    QPointer<QQuickWindow> guard(window);
    // After the code that moved it had its turn: it may place the focus itself.
    const auto checkLater = [this, guard] {
        QMetaObject::invokeMethod(
            this, [this, guard] { if (guard) checkLost(guard); }, Qt::QueuedConnection);
    };
    if (sound(focused)) {
        m_last.insert(window, markOf(focused));
        m_itemWatch[window] = {connect(focused, &QQuickItem::visibleChanged, this, checkLater),
                               connect(focused, &QQuickItem::enabledChanged, this, checkLater)};
        return;
    }
    checkLater();
}

void FocusKeeper::checkLost(QQuickWindow* window)
{
    QQuickItem* focused = window->activeFocusItem();
    const auto last = m_last.constFind(window);
    if (sound(focused) || last == m_last.cend())
        return;
    const Mark mark = *last;
    // Its control is still there: the focus was moved on purpose (to a page that takes keys itself). A
    // control taken out of the scene (a removed row awaiting deletion) is not.
    if (sound(mark.item) && mark.item->window() == window)
        return;
    // A hidden or disabled control that still holds the focus lost it as much as a removed one.
    if (focused && focused == mark.item)
        focused = focused->parentItem();
    // The focus fell back to a scope the control lay in (or to nothing): the control went away. Anywhere
    // else it was moved on purpose.
    // So did one that went to an item put in the control's place (a view's new delegate for its row).
    const auto among = [&mark](const QQuickItem* item) {
        return item && std::any_of(mark.ancestors.cbegin(), mark.ancestors.cend(),
                                   [item](const QPointer<QQuickItem>& a) { return a == item; });
    };
    const bool fellBack = !focused || focused == window->contentItem() || among(focused)
                          || among(focused->parentItem());
    if (!fellBack)
        return;
    QQuickItem* top = topScope(window);
    QQuickItem* scope = focused && focused != window->contentItem() && inside(focused, top) ? focused : top;
    QQuickItem* target = findAgain(mark, scope);
    if (!target && scope != top)
        target = findAgain(mark, top);
    if (target)
        target->forceActiveFocus(Qt::OtherFocusReason);
}

}  // namespace velmora
