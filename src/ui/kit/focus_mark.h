#pragma once

#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QRectF>
#include <QString>

namespace velmora {

// Where the focus was, written down so that it can be found again after the control went away: its list was
// rebuilt while a dialog, a sheet or a page lay over it, or it was removed, hidden or disabled. Dialogs and
// sheets (FocusKeeper) and the page stack (FocusMemory) share it.
struct FocusMark {
    // A view the control sat in, and its place there: a view rebuilt from its start is scrolled back to that
    // place so that it makes the control again.
    struct ViewPlace {
        QString view;
        int index = -1;
    };

    QPointer<QQuickItem> item;
    // The chain of object names, media keys and titles from the window's root down to the control.
    QString identity;
    QString name;
    QString label;
    QRectF rect;  // in the scene
    // Its place inside its parent: a parent that moved meanwhile (a sheet that grew upwards from the bottom
    // edge, a list scrolled) carries the place along, where the scene rectangle stays behind.
    QPointer<QQuickItem> frame;
    QRectF rectInFrame;
    // The scopes it lay in: a focus that falls back to one of them lost its control.
    QList<QPointer<QQuickItem>> ancestors;
    QList<ViewPlace> views;  // outermost first

    static FocusMark of(QQuickItem* item);
    // Where the control was, in the scene as it is now.
    QRectF where() const;
    static QString identityOf(QQuickItem* item);
    bool isEmpty() const { return !item && identity.isEmpty() && name.isEmpty(); }

    // How far a search may stray from the marked control.
    enum class Match {
        Same,     // the control itself, or one made anew with the same identity
        Similar,  // or one of the same name (a row of the same place whose label changed)
        Nearest,  // or, failing those, the control nearest to where it was
    };
    // The control of `scope` that the mark leads to, or null.
    QQuickItem* findIn(QQuickItem* scope, Match match) const;
    // Scrolls the views inside `scope` that held the control back to its place.
    void scrollBack(QQuickItem* scope) const;

    // Whether the focus may rest on the item: a control that is shown and enabled.
    static bool sound(const QQuickItem* item);
    // Whether the item is `scope` or lies inside it.
    static bool within(const QQuickItem* item, const QQuickItem* scope)
    {
        return item && scope && (item == scope || scope->isAncestorOf(item));
    }
};

}  // namespace velmora
