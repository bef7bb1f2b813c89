#pragma once

// Checks where the focus is, as a keyboard or remote user needs it: exactly one visible control of the top
// layer holds the active focus, drawn, inside the window. The top layer is the open dialog, sheet, popup or
// banner drawn above all others, else the screen itself. Helpers press a key, click an item or wait for a
// dialog to close or a model to rebuild, and then audit; a failure names the focused item and the layer.

#include "support/view_waits.h"

#include <QCoreApplication>
#include <QKeySequence>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>
#include <QTest>
#include <algorithm>
#include <functional>

namespace velmora::test {

struct FocusAuditOptions {
    // A focus scope that takes keys itself (a player page, a full-screen view) may hold the focus; by default
    // the focus must be on a control the arrows and Tab reach.
    bool allowContainer = false;
    // Object names of further items that count as layers while visible, beside the built-in ones.
    QStringList extraLayers;
};

// Items that are a layer of their own while they are shown: besides the dialogs and sheets that hold the
// focus inside them and Qt Quick popups, these banners and floating windows.
inline const QStringList& knownLayerNames()
{
    static const QStringList names{QStringLiteral("reminderBanner")};
    return names;
}

// A short name for an item: its object name, class and text (or label).
inline QString describeItem(const QQuickItem* item)
{
    if (!item)
        return QStringLiteral("(none)");
    QString out = QString::fromLatin1(item->metaObject()->className());
    if (!item->objectName().isEmpty())
        out = u'"' + item->objectName() + QStringLiteral("\" ") + out;
    for (const char* prop : {"text", "label", "title"}) {
        const QVariant v = item->property(prop);
        if (v.isValid() && v.canConvert<QString>() && !v.toString().isEmpty()) {
            out += QStringLiteral(" %1=\"%2\"").arg(QLatin1String(prop), v.toString().left(40));
            break;
        }
    }
    return out;
}

// The item and the names of its nearest named ancestors, for failure messages.
inline QString describeWithPath(const QQuickItem* item)
{
    QStringList names;
    for (const QQuickItem* p = item ? item->parentItem() : nullptr; p && names.size() < 4; p = p->parentItem())
        if (!p->objectName().isEmpty())
            names << p->objectName();
    return names.isEmpty() ? describeItem(item)
                           : describeItem(item) + QStringLiteral(" in ") + names.join(QStringLiteral(" < "));
}

inline bool isInsideItem(const QQuickItem* item, const QQuickItem* scope)
{
    for (const QQuickItem* i = item; i; i = i->parentItem())
        if (i == scope)
            return true;
    return false;
}

// Whether the item is an open layer: a dialog or sheet holding the focus inside it (it keeps a focus trap
// while open), a popup's item in the window's overlay, or a named banner.
inline bool isOpenLayer(const QQuickItem* item, const FocusAuditOptions& options = {})
{
    if (!item->isVisible())
        return false;
    if (!item->findChildren<QObject*>(QStringLiteral("focusTrap"), Qt::FindDirectChildrenOnly).isEmpty())
        return true;
    if (item->parentItem() && item->parentItem()->inherits("QQuickOverlay"))
        return true;
    return !item->objectName().isEmpty()
           && (knownLayerNames().contains(item->objectName()) || options.extraLayers.contains(item->objectName()));
}

// The item's children in the order they are drawn: by z, ties in the order of the list.
inline QList<QQuickItem*> childrenInPaintOrder(const QQuickItem* item)
{
    QList<QQuickItem*> children = item->childItems();
    std::stable_sort(children.begin(), children.end(),
                     [](const QQuickItem* a, const QQuickItem* b) { return a->z() < b->z(); });
    return children;
}

// The open layers of the window, from the bottom one to the top one as they are drawn.
inline QList<QQuickItem*> openLayers(QQuickWindow* window, const FocusAuditOptions& options = {})
{
    QList<QQuickItem*> out;
    const std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
        if (!item->isVisible())
            return;
        // A layer inside a layer (a dialog a sheet opened) is drawn with it, above it.
        if (isOpenLayer(item, options))
            out << item;
        for (QQuickItem* child : childrenInPaintOrder(item))
            walk(child);
    };
    if (window)
        walk(window->contentItem());
    return out;
}

// The layer the focus belongs in: the top open layer, else the window's content (the screen).
inline QQuickItem* topLayer(QQuickWindow* window, const FocusAuditOptions& options = {})
{
    const QList<QQuickItem*> layers = openLayers(window, options);
    return layers.isEmpty() ? (window ? window->contentItem() : nullptr) : layers.last();
}

// Empty when the focus is sound; else what is wrong, naming the focused item and the top layer.
inline QString auditFocus(QQuickWindow* window, const FocusAuditOptions& options = {})
{
    if (!window)
        return QStringLiteral("no window");
    QQuickItem* layer = topLayer(window, options);
    QQuickItem* focused = window->activeFocusItem();
    const QString where = QStringLiteral(" (top layer: %1)").arg(describeWithPath(layer));
    if (!focused || focused == window->contentItem())
        return QStringLiteral("no item holds the focus") + where;
    if (!isInsideItem(focused, layer))
        return QStringLiteral("the focus is on %1, outside the top layer").arg(describeWithPath(focused)) + where;
    if (!focused->isVisible())
        return QStringLiteral("the focus is on %1, which is hidden").arg(describeWithPath(focused)) + where;
    if (!focused->isEnabled())
        return QStringLiteral("the focus is on %1, which is disabled").arg(describeWithPath(focused)) + where;
    for (const QQuickItem* i = focused; i; i = i->parentItem())
        if (i->opacity() <= 0.0)
            return QStringLiteral("the focus is on %1, drawn fully transparent by %2")
                       .arg(describeWithPath(focused), describeItem(i))
                   + where;
    if (!options.allowContainer && !focused->activeFocusOnTab())
        return QStringLiteral("the focus is on %1, which is no control (arrows and Tab do not reach it)")
                   .arg(describeWithPath(focused))
               + where;
    const QRectF r = focused->mapRectToScene(QRectF(0, 0, focused->width(), focused->height()));
    if (r.isEmpty())
        return QStringLiteral("the focus is on %1, which has no size").arg(describeWithPath(focused)) + where;
    // Wholly inside the window along each axis it fits in; one larger than the window covers it.
    const auto outside = [](qreal a, qreal b, qreal size) {
        return b - a <= size ? a < -1 || b > size + 1 : a > 1 || b < size - 1;
    };
    if (outside(r.left(), r.right(), window->width()) || outside(r.top(), r.bottom(), window->height()))
        return QStringLiteral("the focus is on %1 at (%2,%3 %4x%5), not inside the %6x%7 window")
                   .arg(describeWithPath(focused))
                   .arg(r.x())
                   .arg(r.y())
                   .arg(r.width())
                   .arg(r.height())
                   .arg(window->width())
                   .arg(window->height())
               + where;
    // Scrolled out of a clipping view.
    const QPointF centre = r.intersected(QRectF(0, 0, window->width(), window->height())).center();
    for (const QQuickItem* i = focused->parentItem(); i; i = i->parentItem()) {
        if (!i->clip())
            continue;
        const QRectF c = i->mapRectToScene(QRectF(0, 0, i->width(), i->height()));
        if (!c.contains(centre))
            return QStringLiteral("the focus is on %1, scrolled out of view in %2")
                       .arg(describeWithPath(focused), describeItem(i))
                   + where;
    }
    return {};
}

// Lets the view act on what just happened (queued calls made, a frame drawn), then waits until the focus is
// sound and still so after one more frame: a focus that settles late passes, one that stays lost fails.
// Empty when sound; else the last failure.
inline QString settleAndAudit(QQuickWindow* window, const FocusAuditOptions& options = {}, int timeoutMs = 10'000)
{
    (void)waitForFrame(window, timeoutMs);
    QString why;
    for (int round = 0; round < 3; ++round) {
        const bool sound = QTest::qWaitFor([&] { return (why = auditFocus(window, options)).isEmpty(); }, timeoutMs);
        if (!sound)
            return why;
        (void)waitForFrame(window, timeoutMs);
        why = auditFocus(window, options);
        if (why.isEmpty())
            return {};
    }
    return why;
}

// Presses a key on the window, then audits.
inline QString keyAndAudit(QQuickWindow* window, Qt::Key key, const FocusAuditOptions& options = {})
{
    QTest::keyClick(window, key);
    const QString why = settleAndAudit(window, options);
    return why.isEmpty() ? why : QStringLiteral("after key %1: ").arg(QKeySequence(key).toString()) + why;
}

// Clicks the middle of the item with the mouse, then audits; with `focusHere` the focus must also have moved
// onto the item or into it (a click moves the focus to what it selects).
inline QString clickAndAudit(QQuickItem* item, bool focusHere = true, const FocusAuditOptions& options = {})
{
    if (!item || !item->window())
        return QStringLiteral("nothing to click");
    QQuickWindow* window = item->window();
    const QString name = describeWithPath(item);
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    const QString why = settleAndAudit(window, options);
    if (!why.isEmpty())
        return QStringLiteral("after a click on %1: ").arg(name) + why;
    if (focusHere && !isInsideItem(window->activeFocusItem(), item))
        return QStringLiteral("a click on %1 left the focus on %2").arg(name, describeWithPath(window->activeFocusItem()));
    return {};
}

// Waits for an outcome (a dialog closed, a model rebuilt, a page shown), then audits.
inline QString auditAfter(QQuickWindow* window, const std::function<bool()>& outcome,
                          const FocusAuditOptions& options = {}, int timeoutMs = 10'000)
{
    if (!QTest::qWaitFor(outcome, timeoutMs))
        return QStringLiteral("the awaited outcome did not come");
    return settleAndAudit(window, options);
}

}  // namespace velmora::test

// Fails the test function with the audit's message when the focus is not sound.
#define VERIFY_FOCUS(failure)                                                                                      \
    do {                                                                                                           \
        const QString velmoraFocusFailure = (failure);                                                             \
        QVERIFY2(velmoraFocusFailure.isEmpty(), qPrintable(velmoraFocusFailure));                                  \
    } while (false)
