#pragma once

#include "ui/frame/qml_singletons.h"

#include <QObject>
#include <QQmlEngine>

class QQuickItem;

namespace velmora {

// Helpers of the forms and dialogs (QML singleton FormKit): focus that stays inside an open dialog, and
// scrolling a form so that the focused field is in view.
class FormKit : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // How long a bottom message stays.
    Q_PROPERTY(int toastMs READ toastMs CONSTANT)

public:
    static FormKit* instance();
    static FormKit* create(QQmlEngine*, QJSEngine*) { return cppOwnedSingleton(instance()); }

    static constexpr int toastMs() { return 4000; }

    // Moves the focus with an arrow key to the nearest focusable item in that direction among the items
    // inside `scope` only (a dialog must not lose the focus to what lies behind it). True when the key
    // was an arrow: it is used up even when nothing lies in that direction.
    Q_INVOKABLE bool moveWithin(QQuickItem* scope, QQuickItem* from, int qtKey);

    // While on, Tab and Backtab move the focus only among the items inside `scope` (an open dialog): the
    // window's focus chain would otherwise lead out of it. The hold ends by itself when the scope goes.
    Q_INVOKABLE void holdFocusIn(QQuickItem* scope, bool on);
    // The next (or previous) item of the window's focus chain that lies inside `scope`, from `from`.
    static QQuickItem* nextInside(QQuickItem* scope, QQuickItem* from, bool forward);

    // The scroll position that shows the band [top, top + height] of a view's content inside a view of
    // `viewHeight` with `margin` to spare, moving as little as possible; never beyond the content.
    Q_INVOKABLE static qreal reveal(qreal contentY, qreal viewHeight, qreal contentHeight, qreal top, qreal height,
                                    qreal margin);

    // Scrolls every scrolling view around `item` (nested ones too) so that the item is in view with a
    // little room around it. In a plain scrolling column, the focus on its first or last control also shows
    // the text above or below it, since nothing else would ever scroll there.
    Q_INVOKABLE static void revealItem(QQuickItem* item);
    // Whether `item` is `ancestor` or lies inside it (what a view asks before it scrolls to the focus).
    Q_INVOKABLE static bool inside(QQuickItem* item, QQuickItem* ancestor);

    // The focus for a control that asks for it as it is made (autofocus). A shown control takes it at once;
    // one made inside a hidden page or a closed popup takes it when it is first shown, and then only if the
    // focus is not on a shown control elsewhere: the user's keys stay where they are.
    Q_INVOKABLE static void claimFocus(QQuickItem* item);

private:
    FormKit() = default;  // one instance, made by instance()
};

}  // namespace velmora
