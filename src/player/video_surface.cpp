#include "player/video_surface.h"

#include "player/mpv_api.h"
#include "player/mpv_engine.h"
#include "player/render_park.h"

#include <mpv/render_gl.h>

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QQuickOpenGLUtils>
#include <QQuickWindow>

Q_LOGGING_CATEGORY(lcVideo, "velmora.video")

namespace velmora {

namespace {

void* procAddress(void*, const char* name)
{
    QOpenGLContext* context = QOpenGLContext::currentContext();
    return context ? reinterpret_cast<void*>(context->getProcAddress(name)) : nullptr;
}

// The renderer's link back to its item for repaints. libmpv calls the update callback on its own threads;
// the callback only queues a repaint of the item on the item's thread, where the weak pointer is checked.
struct RepaintTarget {
    QPointer<QQuickItem> item;
};

void onUpdate(void* data)
{
    const QPointer<QQuickItem> item = static_cast<RepaintTarget*>(data)->item;
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            app,
            [item] {
                if (item)
                    item->update();
            },
            Qt::QueuedConnection);
}

class MpvRenderer final : public QQuickFramebufferObject::Renderer {
public:
    ~MpvRenderer() override { release(); }

    void synchronize(QQuickFramebufferObject* item) override
    {
        // The item's thread waits here, so reading the item is safe.
        m_target->item = item;
        m_window = item->window();
        std::shared_ptr<MpvCore> core = static_cast<VideoSurface*>(item)->renderCore();
        if (core != m_core) {
            release();
            m_core = std::move(core);
            m_warned = false;
        }
        m_failed = false;
    }

    QOpenGLFramebufferObject* createFramebufferObject(const QSize& size) override
    {
        ensureContext();
        QOpenGLFramebufferObjectFormat format;
        format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
        return new QOpenGLFramebufferObject(size, format);
    }

    void render() override
    {
        ensureContext();
        QOpenGLFramebufferObject* fbo = framebufferObject();
        if (!m_context) {
            QOpenGLFunctions* gl = QOpenGLContext::currentContext()->functions();
            gl->glClearColor(0, 0, 0, 1);
            gl->glClear(GL_COLOR_BUFFER_BIT);
            return;
        }
        mpv_opengl_fbo target{int(fbo->handle()), fbo->width(), fbo->height(), 0};
        int flipY = 0;
        mpv_render_param params[] = {
            {MPV_RENDER_PARAM_OPENGL_FBO, &target},
            {MPV_RENDER_PARAM_FLIP_Y, &flipY},
            {MPV_RENDER_PARAM_INVALID, nullptr},
        };
        mpvApi().render_context_render(m_context, params);
        QQuickOpenGLUtils::resetOpenGLState();
    }

private:
    void ensureContext()
    {
        if (m_context || !m_core || m_failed)
            return;
        // The context another output of this window left behind: the picture goes on without a break.
        if ((m_context = render_park::take(m_core.get()))) {
            mpvApi().render_context_set_update_callback(m_context, &onUpdate, m_target.get());
            m_core->reportRenderContext(true);
            return;
        }
        mpv_opengl_init_params gl{&procAddress, nullptr};
        mpv_render_param params[] = {
            {MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(MPV_RENDER_API_TYPE_OPENGL)},
            {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &gl},
            {MPV_RENDER_PARAM_INVALID, nullptr},
        };
        const int status = mpvApi().render_context_create(&m_context, m_core->handle(), params);
        if (status < 0) {
            // One render context per core: another output (of another window) may still hold it. Tried
            // again with the next frame the item asks for, at the latest when that context is freed.
            m_context = nullptr;
            m_failed = true;
            if (!std::exchange(m_warned, true))
                qCWarning(lcVideo) << "The video output could not attach to the player:" << mpvApi().error_string(status);
            return;
        }
        mpvApi().render_context_set_update_callback(m_context, &onUpdate, m_target.get());
        m_core->reportRenderContext(true);
    }

    // Lets go of the core: its render context is parked (this thread has the GL context current) for the
    // next output or for freeing once the video is off, and the reference to the core goes back to the
    // item's thread: destroying a core is no task for the render thread.
    void release()
    {
        if (m_context)
            render_park::park(m_core, std::exchange(m_context, nullptr), m_window);
        render_park::dropCore(std::exchange(m_core, nullptr));
    }

    std::shared_ptr<MpvCore> m_core;
    QQuickWindow* m_window = nullptr;  // set while the item's thread waits; used only to park
    mpv_render_context* m_context = nullptr;
    bool m_failed = false;
    bool m_warned = false;
    std::unique_ptr<RepaintTarget> m_target = std::make_unique<RepaintTarget>();
};

}  // namespace

VideoSurface::VideoSurface(QQuickItem* parent) : QQuickFramebufferObject(parent) {}

VideoSurface::~VideoSurface() = default;

void VideoSurface::setEngine(Engine* engine)
{
    if (m_engine == engine)
        return;
    disconnect(m_disposed);
    disconnect(m_freed);
    m_engine = engine;
    if (engine)
        m_disposed = connect(engine, &Engine::disposedChanged, this, &QQuickItem::update);
    if (auto* mpv = qobject_cast<MpvEngine*>(engine))
        m_freed = connect(mpv, &MpvEngine::renderContextFreed, this, &QQuickItem::update);
    Q_EMIT engineChanged();
    update();
}

std::shared_ptr<MpvCore> VideoSurface::renderCore() const
{
    const auto* mpv = qobject_cast<const MpvEngine*>(m_engine.data());
    return mpv ? mpv->renderCore() : nullptr;
}

QQuickFramebufferObject::Renderer* VideoSurface::createRenderer() const { return new MpvRenderer; }

}  // namespace velmora
