#include "ui/kit/focus_keeper.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <algorithm>

namespace velmora {

FocusKeeper* FocusKeeper::instance()
{
    static FocusKeeper* keeper = new FocusKeeper;
    return keeper;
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
    m_layers.append({layer, FocusMark::within(focused, layer) ? Mark{} : FocusMark::of(focused)});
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
    if (FocusMark::sound(focused) && !FocusMark::within(focused, layer)) {
        // Another layer took the focus meanwhile (a dialog opened from this one's answer): it returns to
        // where this one came from, not into this closed one.
        for (Opened& o : m_layers)
            if (o.layer && FocusMark::within(focused, o.layer) && FocusMark::within(o.mark.item, layer))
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
    // After the code that moved it had its turn: it may place the focus itself, and a page that does so
    // when its rows change (Qt.callLater, queued in the same turn as this) has the first word. Hence two
    // turns of the event loop.
    const auto checkLater = [this, guard] {
        QMetaObject::invokeMethod(
            this,
            [this, guard] {
                QMetaObject::invokeMethod(
                    this, [this, guard] { if (guard) checkLost(guard); }, Qt::QueuedConnection);
            },
            Qt::QueuedConnection);
    };
    if (FocusMark::sound(focused)) {
        m_last.insert(window, FocusMark::of(focused));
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
    if (FocusMark::sound(focused) || last == m_last.cend())
        return;
    const Mark mark = *last;
    // Its control is still there: the focus was moved on purpose (to a page that takes keys itself). A
    // control taken out of the scene (a removed row awaiting deletion) is not.
    if (FocusMark::sound(mark.item) && mark.item->window() == window)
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
    QQuickItem* scope = focused && focused != window->contentItem() && FocusMark::within(focused, top) ? focused : top;
    QQuickItem* target = findAgain(mark, scope);
    if (!target && scope != top)
        target = findAgain(mark, top);
    if (target)
        target->forceActiveFocus(Qt::OtherFocusReason);
}

}  // namespace velmora
