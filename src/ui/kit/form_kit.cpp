#include "ui/kit/form_kit.h"

#include "ui/kit/directional_focus.h"
#include "ui/kit/focus_mark.h"
#include "ui/kit/remote_keys.h"

#include <QKeyEvent>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <algorithm>
#include <cmath>
#include <memory>

namespace velmora {

namespace {

bool isInside(QQuickItem* item, QQuickItem* scope)
{
    for (QQuickItem* i = item; i; i = i->parentItem())
        if (i == scope)
            return true;
    return false;
}

// Watches the window's key presses for Tab and Backtab while the focus is inside its scope.
class FocusTrap : public QObject {
public:
    FocusTrap(QQuickItem* scope, QQuickWindow* window) : QObject(scope), m_scope(scope), m_window(window)
    {
        setObjectName(QStringLiteral("focusTrap"));
        window->installEventFilter(this);
    }
    ~FocusTrap() override
    {
        if (m_window)
            m_window->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || watched != m_window || !m_scope)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const bool back = key->key() == Qt::Key_Backtab
                          || (key->key() == Qt::Key_Tab && key->modifiers().testFlag(Qt::ShiftModifier));
        if (!back && key->key() != Qt::Key_Tab)
            return false;
        QQuickItem* from = m_window->activeFocusItem();
        if (!isInside(from, m_scope))
            return false;
        if (QQuickItem* next = FormKit::nextInside(m_scope, from, !back))
            next->forceActiveFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        return true;
    }

private:
    QPointer<QQuickItem> m_scope;
    QPointer<QQuickWindow> m_window;
};

// Scroll limits of a flickable along one axis: from origin - leading margin to the far end of the content.
struct Axis {
    const char* pos;
    const char* size;
    const char* contentSize;
    const char* origin;
    const char* lead;
    const char* trail;
};
constexpr Axis kVertical{"contentY", "height", "contentHeight", "originY", "topMargin", "bottomMargin"};
constexpr Axis kHorizontal{"contentX", "width", "contentWidth", "originX", "leftMargin", "rightMargin"};

bool focusable(QQuickItem* item)
{
    return item->isVisible() && item->isEnabled() && item->activeFocusOnTab() && item->width() > 0
           && item->height() > 0;
}

// Whether any control other than `item` (and what it contains) lies before or after it along the axis.
void neighbours(QQuickItem* root, QQuickItem* item, const QRectF& at, bool vertical, bool& before, bool& after)
{
    if (!root->isVisible() || root == item)
        return;
    if (focusable(root)) {
        const QRectF r = root->mapRectToItem(item, QRectF(0, 0, root->width(), root->height())).translated(at.topLeft());
        if (vertical ? r.bottom() <= at.top() + 1 : r.right() <= at.left() + 1)
            before = true;
        if (vertical ? r.top() >= at.bottom() - 1 : r.left() >= at.right() - 1)
            after = true;
    }
    const auto children = root->childItems();
    for (QQuickItem* child : children)
        neighbours(child, item, at, vertical, before, after);
}

void revealIn(QQuickItem* flick, QQuickItem* item, const Axis& axis, bool vertical)
{
    const qreal view = flick->property(axis.size).toReal();
    const qreal content = flick->property(axis.contentSize).toReal();
    const qreal origin = flick->property(axis.origin).toReal();
    const qreal lead = flick->property(axis.lead).toReal();
    const qreal trail = flick->property(axis.trail).toReal();
    const qreal pos = flick->property(axis.pos).toReal();
    auto* contentItem = flick->property("contentItem").value<QQuickItem*>();
    if (!contentItem || view <= 0 || content + lead + trail <= view + 0.5)
        return;
    // The whole row of an item view when it fits (a shelf with its title), else the item itself.
    QQuickItem* shown = item;
    if (flick->inherits("QQuickItemView")) {
        QQuickItem* row = item;
        while (row->parentItem() && row->parentItem() != contentItem)
            row = row->parentItem();
        if (row->parentItem() == contentItem && (vertical ? row->height() : row->width()) <= view - 48)
            shown = row;
    }
    const QRectF r = shown->mapRectToItem(contentItem, QRectF(0, 0, shown->width(), shown->height()));
    const qreal start = origin - lead;
    const qreal end = origin + content + trail - view;
    const qreal margin = 24;
    qreal target = FormKit::reveal(pos - start, view, content + lead + trail, (vertical ? r.top() : r.left()) - start,
                                   vertical ? r.height() : r.width(), margin)
                   + start;
    // Item views make their rows as they scroll: only a plain column knows all of its controls.
    if (!flick->inherits("QQuickItemView")) {
        bool before = false;
        bool after = false;
        neighbours(contentItem, shown, r, vertical, before, after);
        if (!before)
            target = start;
        else if (!after)
            target = end;
    }
    target = std::clamp(target, start, std::max(start, end));
    if (std::abs(target - pos) > 0.5)
        flick->setProperty(axis.pos, target);
}

}  // namespace

bool FormKit::inside(QQuickItem* item, QQuickItem* ancestor) { return FocusMark::within(item, ancestor); }

void FormKit::revealItem(QQuickItem* item)
{
    if (!item)
        return;
    for (QQuickItem* p = item->parentItem(); p; p = p->parentItem()) {
        if (!p->inherits("QQuickFlickable"))
            continue;
        revealIn(p, item, kVertical, true);
        revealIn(p, item, kHorizontal, false);
    }
}

void FormKit::claimFocus(QQuickItem* item)
{
    if (!item)
        return;
    if (item->isVisible()) {
        item->forceActiveFocus(Qt::OtherFocusReason);
        return;
    }
    // Inside a hidden focus scope (a closed popup), the control becomes the scope's focused child: it has the
    // focus the moment the scope takes it as it opens. A scope that is shown may hold the user's keys now.
    QQuickItem* scope = item->parentItem();
    while (scope && !(scope->flags() & QQuickItem::ItemIsFocusScope))
        scope = scope->parentItem();
    if (scope && !scope->isVisible() && scope->parentItem())
        item->setFocus(true);
    auto once = std::make_shared<QMetaObject::Connection>();
    *once = connect(item, &QQuickItem::visibleChanged, item, [item, once] {
        if (!item->isVisible())
            return;
        disconnect(*once);
        // A popup or page that opens places the focus as it opens: decide once it has.
        QMetaObject::invokeMethod(
            item,
            [item] {
                QQuickWindow* window = item->window();
                if (!item->isVisible() || !window)
                    return;
                QQuickItem* focused = window->activeFocusItem();
                // The page or popup that holds the control took the focus as it opened: the control takes
                // it over. A shown control elsewhere keeps it.
                if (!focused || !focused->isVisible() || focused == window->contentItem()
                    || FocusMark::within(item, focused))
                    item->forceActiveFocus(Qt::OtherFocusReason);
            },
            Qt::QueuedConnection);
    });
}

FormKit* FormKit::instance()
{
    static FormKit* kit = new FormKit;
    return kit;
}

bool FormKit::moveWithin(QQuickItem* scope, QQuickItem* from, int qtKey)
{
    DirectionalFocus::Direction direction;
    switch (RemoteKeys::logical(qtKey)) {
    case RemoteKeys::Up: direction = DirectionalFocus::Up; break;
    case RemoteKeys::Down: direction = DirectionalFocus::Down; break;
    case RemoteKeys::Left: direction = DirectionalFocus::Left; break;
    case RemoteKeys::Right: direction = DirectionalFocus::Right; break;
    default: return false;
    }
    // The arrow is used inside the scope even when nothing lies that way: it never leaves the dialog.
    DirectionalFocus::moveWithin(scope, from, direction);
    return true;
}

QQuickItem* FormKit::nextInside(QQuickItem* scope, QQuickItem* from, bool forward)
{
    QQuickItem* item = from;
    // The chain is a ring over the whole window: at most one round.
    for (int n = 0; item && n < 10'000; ++n) {
        item = item->nextItemInFocusChain(forward);
        if (!item || item == from)
            return nullptr;
        if (isInside(item, scope) && item != scope)
            return item;
    }
    return nullptr;
}

void FormKit::holdFocusIn(QQuickItem* scope, bool on)
{
    if (!scope)
        return;
    const auto children = scope->findChildren<QObject*>(QStringLiteral("focusTrap"), Qt::FindDirectChildrenOnly);
    for (QObject* child : children)
        delete dynamic_cast<FocusTrap*>(child);
    if (on && scope->window())
        new FocusTrap(scope, scope->window());
}

qreal FormKit::reveal(qreal contentY, qreal viewHeight, qreal contentHeight, qreal top, qreal height, qreal margin)
{
    qreal y = contentY;
    if (top - margin < y)
        y = top - margin;
    else if (top + height + margin > y + viewHeight)
        y = std::min(top - margin, top + height + margin - viewHeight);
    return std::clamp(y, 0.0, std::max(0.0, contentHeight - viewHeight));
}

}  // namespace velmora
