#pragma once

#include "ui/frame/startup.h"

#include <QCoroTask>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

#include <cstdio>

namespace velmora::bench {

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
