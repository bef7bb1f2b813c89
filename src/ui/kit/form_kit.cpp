#include "ui/kit/form_kit.h"

#include "ui/kit/directional_focus.h"
#include "ui/kit/remote_keys.h"

#include <QKeyEvent>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <algorithm>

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

}  // namespace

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
