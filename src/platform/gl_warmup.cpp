#include "platform/gl_warmup.h"

#include <QtGlobal>
#include <thread>

#if VELMORA_GLX_WARMUP
#include <GL/glx.h>
#include <X11/Xlib.h>
#endif

namespace velmora {

struct GlWarmup::Worker {
    std::thread thread;
#if VELMORA_GLX_WARMUP
    Display* display = nullptr;  // written by the thread, read after it joined
#endif
};

GlWarmup::GlWarmup(bool onX11)
{
#if VELMORA_GLX_WARMUP
    if (!onX11)
        return;
    m_worker = std::make_unique<Worker>();
    m_worker->thread = std::thread([worker = m_worker.get()] {
        // A connection of its own: the GUI thread's one is never touched here.
        Display* display = XOpenDisplay(nullptr);
        if (!display)
            return;
        // The first question about a screen's frame buffer configurations loads its vendor's driver.
        int count = 0;
        if (GLXFBConfig* configs = glXGetFBConfigs(display, DefaultScreen(display), &count))
            XFree(configs);
        worker->display = display;
    });
#else
    Q_UNUSED(onX11)
#endif
}

GlWarmup::~GlWarmup()
{
    if (!m_worker)
        return;
    m_worker->thread.join();
#if VELMORA_GLX_WARMUP
    if (m_worker->display)
        XCloseDisplay(m_worker->display);
#endif
}

}  // namespace velmora
