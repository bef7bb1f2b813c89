#include "ui/shell/focus_memory.h"

#include "ui/kit/directional_focus.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <functional>
#include <memory>

namespace velmora {

namespace {

// Frames a rebuilt view gets to make the remembered item again, 25 ms apart.
constexpr int kTries = 40;

// An item the arrow keys could have moved to holds the focus.
bool restingOnControl(QQuickItem* focused)
{
    return focused && focused->isVisible() && focused->activeFocusOnTab();
}

}  // namespace

FocusMemory::FocusMemory(QObject* parent) : QObject(parent) {}

void FocusMemory::remember(QQuickItem* focused)
{
    // Only a control is given back; a page or the shell holding the focus itself leaves nothing to find,
    // and the page's first control takes the focus then.
    m_marks.append(FocusMark::of(restingOnControl(focused) ? focused : nullptr));
    ++m_generation;  // a restore still trying stops: the focus it was after is covered again
    Q_EMIT depthChanged();
}

void FocusMemory::clear()
{
    m_marks.clear();
    ++m_generation;
    Q_EMIT depthChanged();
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
        if (QQuickItem* found = mark.findIn(scopeRef, FocusMark::Match::Same)) {
            found->forceActiveFocus(Qt::OtherFocusReason);
            Q_EMIT restored(true);
            return;
        }
        // Not made (yet): views rebuilt from their start show the control's place again.
        if (left == kTries || left % 4 == 0)
            mark.scrollBack(scopeRef);
        *seen = focused;
        if (left <= 0) {
            if (!restingOnControl(focused) || !FocusMark::within(focused, scopeRef))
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
