#pragma once

// Waits on what a view does, never for a fixed time: a frame drawn, the calls it queued made, animations run
// out, the focus given, closed engines let go.

#include "outcome_wait.h"

#include <QCoreApplication>
#include <QEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QThreadPool>
#include <atomic>
#include <memory>

namespace velmora::test {

// Draws one frame from now and runs the calls queued until it was shown (Qt.callLater and the like).
inline bool waitForFrame(QQuickWindow* window, int timeoutMs = kOutcomeWaitMs)
{
    if (!window)
        return false;
    // The frame may be swapped on the render thread.
    auto swapped = std::make_shared<std::atomic<bool>>(false);
    const QMetaObject::Connection connection = QObject::connect(
        window, &QQuickWindow::frameSwapped, window, [swapped] { *swapped = true; }, Qt::DirectConnection);
    window->update();
    const bool drawn = QTest::qWaitFor([&] { return swapped->load(); }, timeoutMs);
    QObject::disconnect(connection);
    QCoreApplication::sendPostedEvents();
    return drawn;
}

// True while an animation of the view that ends (fades, focus rings, scrolling) is running.
inline bool animating(QQuickWindow* window)
{
    if (!window)
        return false;
    const QList<QObject*> objects = window->contentItem()->findChildren<QObject*>();
    for (QObject* o : objects) {
        // Animations that loop for ever (busy spinners) never settle and are left out. Behaviors report
        // through their animations.
        if (o->inherits("QQuickAbstractAnimation") && o->property("running").toBool()
            && o->property("loops").toInt() > 0)
            return true;
        if (o->inherits("QQuickTransition") && o->property("running").toBool())
            return true;
    }
    return false;
}

// A frame drawn and every animation that ends run out: what a screenshot or a look at the settled view needs.
inline bool waitUntilStill(QQuickWindow* window, int timeoutMs = kOutcomeWaitMs)
{
    return waitForFrame(window, timeoutMs) && QTest::qWaitFor([&] { return !animating(window); }, timeoutMs)
        && waitForFrame(window, timeoutMs);
}

// The window active, as a user's window is (live previews play only in the active application), the first
// frame drawn, its queued calls made, and an item of the view holding the focus.
inline bool waitForFirstFocus(QQuickWindow* window, int timeoutMs = kOutcomeWaitMs)
{
    if (!window)
        return false;
    window->requestActivate();
    return QTest::qWaitForWindowActive(window, timeoutMs) && waitForFrame(window, timeoutMs) && QTest::qWaitFor([&] {
               const QQuickItem* focused = window->activeFocusItem();
               return focused && focused != window->contentItem();
           }, timeoutMs);
}

// Closed players let go of their cores: their deferred deletions run, and the workers that stop the cores end.
inline bool waitForEnginesReleased(int timeoutMs = 30'000)
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return QThreadPool::globalInstance()->waitForDone(timeoutMs);
}

}  // namespace velmora::test
