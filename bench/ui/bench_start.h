#pragma once

#include "ui/frame/startup.h"

#include <QCoroTask>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <cstdio>

namespace velmora::bench {

// The first visible item of that object name in the tree under root (depth first), or null.
inline QQuickItem* findVisible(QQuickItem* root, const QString& name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name && root->isVisible())
        return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = findVisible(child, name))
            return found;
    return nullptr;
}

// Starts the program as the app does and returns its window at 1280×720; null (and a line on stderr) when
// the start-up failed.
inline QQuickWindow* startWindow(Startup& startup)
{
    QCoro::waitFor(startup.start());
    if (!startup.app() || !startup.engine() || startup.engine()->rootObjects().isEmpty()) {
        std::fprintf(stderr, "start-up failed\n");
        return nullptr;
    }
    auto* window = qobject_cast<QQuickWindow*>(startup.engine()->rootObjects().first());
    if (window)
        window->resize(1280, 720);
    return window;
}

}  // namespace velmora::bench
