#pragma once

#include "ui/frame/qml_singletons.h"
#include "ui/kit/focus_mark.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>


namespace velmora {

// Keeps the focus on a control the user can see (QML singleton FocusKeeper). A layer (dialog, sheet, banner)
// notes where the focus was when it opens and hands it back when it closes; a control that went away in the
// meantime (its list was rebuilt, it was removed, hidden or disabled) is found again by what it is (object
// name and label) or, failing that, the nearest control to where it was. While a window is watched, a focus
// lost because its control went away returns the same way.
class FocusKeeper : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static FocusKeeper* instance();
    static FocusKeeper* create(QQmlEngine*, QJSEngine*) { return cppOwnedSingleton(instance()); }

    using Mark = FocusMark;
    // The control of `scope` that the mark leads to: the marked one, or the same one rebuilt, or the nearest;
    // none when the scope holds no control.
    static QQuickItem* findAgain(const Mark& mark, QQuickItem* scope)
    {
        return mark.findIn(scope, FocusMark::Match::Nearest);
    }

    // The layer opens over the focused control: it notes that control, and is drawn above the layers of
    // its level opened before it.
    Q_INVOKABLE void remember(QQuickItem* layer);
    // The layer closed: the focus goes back to the noted control, found again if it went away, unless
    // another layer has taken the focus meanwhile (that one inherits the note). True when it placed it.
    Q_INVOKABLE bool restore(QQuickItem* layer);
    // Puts away every open layer but `keep` (dismissed: a question answers "no"), newest first: what the
    // user chose in `keep` leads elsewhere and must not stay covered by them.
    Q_INVOKABLE void dismissOthers(QQuickItem* keep);
    // Watches the window: a focus lost because its control went away goes to that control found again.
    Q_INVOKABLE void watch(QQuickWindow* window);

private:
    FocusKeeper() = default;  // one instance, made by instance()
    // The open layer drawn on top that is still shown, or the window's content.
    QQuickItem* topScope(QQuickWindow* window) const;
    void focusChanged(QQuickWindow* window);
    void checkLost(QQuickWindow* window);

    struct Opened {
        QPointer<QQuickItem> layer;
        Mark mark;
    };
    QList<Opened> m_layers;  // in the order they opened
    QHash<QQuickWindow*, Mark> m_last;  // the last sound focus of each watched window
    // A focused control that is hidden or disabled keeps the focus in Qt Quick: its change is watched.
    QHash<QQuickWindow*, QList<QMetaObject::Connection>> m_itemWatch;
    QList<QPointer<QQuickWindow>> m_watched;
};

}  // namespace velmora
