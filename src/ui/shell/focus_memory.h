#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QRectF>
#include <QString>

class QQuickItem;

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

    // The identity of an item in its window: one part per item of the chain from the window's root down to it
    // that carries an object name, a media item or a title.
    static QString identity(QQuickItem* item);

Q_SIGNALS:
    void depthChanged();
    // A restore() ended: the focus went back to the remembered item (found) or elsewhere.
    void restored(bool found);

private:
    // A view the item sat in, and its place there: a view that was rebuilt is scrolled to that place so that
    // it makes the item again.
    struct ViewPlace {
        QString view;
        int index = -1;
    };
    struct Mark {
        QPointer<QQuickItem> item;
        QString identity;
        QRectF rect;
        QList<ViewPlace> views;
    };

    Mark markOf(QQuickItem* focused) const;
    // One attempt: the item found and focused, or none.
    QQuickItem* find(const Mark& mark, QQuickItem* scope, bool scroll) const;

    QList<Mark> m_marks;
    int m_generation = 0;
};

}  // namespace velmora
