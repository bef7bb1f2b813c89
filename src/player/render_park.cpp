#include "player/render_park.h"

#include "player/mpv_api.h"
#include "player/mpv_core.h"

#include <mpv/render_gl.h>

#include <QCoreApplication>
#include <QOpenGLContext>
#include <QPointer>
#include <QQuickWindow>
#include <QRunnable>
#include <mutex>
#include <vector>

namespace velmora::render_park {

namespace {

struct Slot {
    std::shared_ptr<MpvCore> core;
    mpv_render_context* context = nullptr;
    QOpenGLContext* gl = nullptr;  // compared, never used: the context the render context was made in
};

std::mutex& lock()
{
    static std::mutex m;
    return m;
}

std::vector<Slot>& parked()
{
    static std::vector<Slot> s;
    return s;
}

void scheduleFree(const QPointer<QQuickWindow>& window);

// Application's thread: frees the parked contexts of `core` in `window` once the core confirmed that it has
// no video output.
void freeWhenVideoOff(const std::shared_ptr<MpvCore>& core, const QPointer<QQuickWindow>& window)
{
    core->whenVideoOff([window] { scheduleFree(window); });
}

void freeSlot(Slot& slot)
{
    mpvApi().render_context_free(slot.context);
    slot.core->reportRenderContext(false);
    dropCore(std::move(slot.core));
}

// Render thread, OpenGL context current, not inside the scene graph's synchronisation: frees the parked
// contexts made in this OpenGL context whose core confirmed it has no video output; any other waits for its
// own confirmation (a core whose output is still being made has not reported it yet).
void freeIdle(const QPointer<QQuickWindow>& window)
{
    QOpenGLContext* current = QOpenGLContext::currentContext();
    if (!current)
        return;
    std::vector<Slot> gone;
    std::vector<std::shared_ptr<MpvCore>> busy;
    {
        std::lock_guard guard(lock());
        auto& all = parked();
        for (auto it = all.begin(); it != all.end();) {
            if (it->gl != current) {
                ++it;
            } else if (!it->core->videoOffConfirmed()) {
                busy.push_back(it->core);
                ++it;
            } else {
                gone.push_back(std::move(*it));
                it = all.erase(it);
            }
        }
    }
    for (Slot& slot : gone)
        freeSlot(slot);
    if (QCoreApplication* app = QCoreApplication::instance())
        for (std::shared_ptr<MpvCore>& core : busy)
            QMetaObject::invokeMethod(app, [core = std::move(core), window] { freeWhenVideoOff(core, window); },
                                      Qt::QueuedConnection);
}

// A window that goes away takes its OpenGL context with it: whatever is parked there is freed while that
// context is still current, whether its video is off or not.
class InvalidationHook : public QObject {
    Q_OBJECT
public:
    static InvalidationHook* instance()
    {
        static auto* hook = new InvalidationHook;
        return hook;
    }

public Q_SLOTS:
    void onInvalidated()
    {
        QOpenGLContext* current = QOpenGLContext::currentContext();
        std::vector<Slot> gone;
        {
            std::lock_guard guard(lock());
            auto& all = parked();
            for (auto it = all.begin(); it != all.end();) {
                if (current && it->gl == current) {
                    gone.push_back(std::move(*it));
                    it = all.erase(it);
                } else {
                    ++it;
                }
            }
        }
        for (Slot& slot : gone)
            freeSlot(slot);
    }
};

void scheduleFree(const QPointer<QQuickWindow>& window)
{
    if (!window)
        return;
    // After the swap the window's thread no longer waits for the render thread.
    window->scheduleRenderJob(QRunnable::create([window] { freeIdle(window); }), QQuickWindow::AfterSwapStage);
    window->update();
}

}  // namespace

void park(std::shared_ptr<MpvCore> core, mpv_render_context* context, QQuickWindow* window)
{
    if (!core || !context)
        return;
    mpvApi().render_context_set_update_callback(context, nullptr, nullptr);
    {
        std::lock_guard guard(lock());
        parked().push_back({core, context, QOpenGLContext::currentContext()});
    }
    if (window)
        QObject::connect(window, &QQuickWindow::sceneGraphInvalidated, InvalidationHook::instance(),
                         &InvalidationHook::onInvalidated, Qt::ConnectionType(Qt::DirectConnection | Qt::UniqueConnection));
    // The engine turns its video off; the context goes once the output is gone.
    core->reportRenderContext(false);
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            app, [core = std::move(core), target = QPointer<QQuickWindow>(window)] { freeWhenVideoOff(core, target); },
            Qt::QueuedConnection);
}

mpv_render_context* take(const MpvCore* core)
{
    std::lock_guard guard(lock());
    auto& all = parked();
    for (auto it = all.begin(); it != all.end(); ++it) {
        if (it->core.get() != core)
            continue;
        if (it->gl != QOpenGLContext::currentContext())
            return nullptr;
        mpv_render_context* context = it->context;
        // The taker holds its own reference to the core: this one may go on any thread.
        all.erase(it);
        return context;
    }
    return nullptr;
}

bool holds(const MpvCore* core)
{
    std::lock_guard guard(lock());
    for (const Slot& slot : parked())
        if (slot.core.get() == core)
            return true;
    return false;
}

int count()
{
    std::lock_guard guard(lock());
    return int(parked().size());
}

void dropCore(std::shared_ptr<MpvCore> core)
{
    if (!core)
        return;
    // Destroying a core is no task for a render thread: the last reference goes on the application's.
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, [core = std::move(core)] {}, Qt::QueuedConnection);
}

}  // namespace velmora::render_park

#include "render_park.moc"
