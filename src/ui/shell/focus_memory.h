#pragma once

#include "ui/kit/focus_mark.h"

#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace velmora {

// What had the focus when a page opened over a screen or page, and giving it back when that page closes
// (QML type FocusMemory, one per page stack). The item is remembered by identity as well, so that a view
// rebuilt while it was covered (a shelf row made anew when the recently played list changed) gets the focus
// on the same item again: the chain of object names, item keys and titles from the screen down to it.
class FocusMemory : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int depth READ depth NOTIFY depthChanged)

public:
    explicit FocusMemory(QObject* parent = nullptr);

    int depth() const { return int(m_marks.size()); }

    // A page opens: remembers the focused item (none is remembered as such).
    Q_INVOKABLE void remember(QQuickItem* focused);
    // The page opened last closed: gives the focus back inside `scope` (the screen or page now on top) to
    // what was remembered for it, waiting a few frames for a rebuilt view; when it is gone, to the scope's
    // first item unless an item already holds the focus.
    Q_INVOKABLE void restore(QQuickItem* scope);
    // The page stack was emptied at once: forgets everything.
    Q_INVOKABLE void clear();

Q_SIGNALS:
    void depthChanged();
    // A restore() ended: the focus went back to the remembered item (found) or elsewhere.
    void restored(bool found);

private:
    using Mark = FocusMark;

    QList<Mark> m_marks;
    int m_generation = 0;
};

}  // namespace velmora
