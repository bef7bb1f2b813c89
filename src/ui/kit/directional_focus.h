#pragma once

#include "ui/frame/qml_singletons.h"

#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <QRectF>

class QQuickItem;

namespace velmora {

// Moves the focus with the arrow keys to the nearest focusable item in that direction, as a remote needs
// (QML singleton DirectionalFocus). The root of the views hands it every arrow key no view handled.
class DirectionalFocus : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    enum Direction { Up, Down, Left, Right };
    Q_ENUM(Direction)

    static DirectionalFocus* instance();
    static DirectionalFocus* create(QQmlEngine*, QJSEngine*) { return cppOwnedSingleton(instance()); }

    // The index of the candidate the focus moves to from `from`, or -1. Candidates whose centre lies beyond
    // the near edge of `from` in the direction are eligible. One that overlaps `from`'s band across the
    // direction wins over one that does not, unless (up and down) the other lies wholly nearer; otherwise
    // the nearest wins, the gap along the direction weighing more than the gap across it (edge to edge), and
    // between equally near ones sideways the one aligned with `from`'s top, up and down the one nearest its
    // centre. Gaps along the direction within a few pixels of the smallest one count as that one.
    static int pick(const QRectF& from, const QList<QRectF>& candidates, Direction direction);

    // Moves the focus from the item in the direction; false when nothing lies there. Candidates are the
    // visible, enabled items of the same window that take focus by keyboard (activeFocusOnTab), measured by
    // the frame they name in a `focusFrame` property (an ancestor), else by themselves. From a scope that
    // takes no focus by keyboard itself, the focus enters the scope at its first item.
    Q_INVOKABLE bool move(QQuickItem* from, int direction);
    // Gives the focus to the first item inside `scope` in reading order (top row first, then leftmost)
    // among those on screen; false when there is none.
    Q_INVOKABLE static bool focusFirst(QQuickItem* scope);
    static QQuickItem* firstIn(QQuickItem* scope);
    // The items inside `scope` that the arrow keys can reach: visible, enabled, taking focus by keyboard and
    // not cut away by a clipping view.
    static QList<QQuickItem*> reachableIn(QQuickItem* scope);
    // The item is not cut away by a clipping view it sits in (a tile scrolled out of its row).
    static bool isShown(QQuickItem* item);
    // The same among the items inside `scope` only.
    static bool moveWithin(QQuickItem* scope, QQuickItem* from, Direction direction);
    // The arrow keys move the focus from the item; other keys are left alone. True when the key was used.
    Q_INVOKABLE bool handleKey(QQuickItem* from, int qtKey);

private:
    DirectionalFocus() = default;  // one instance, made by instance()
};

}  // namespace velmora
