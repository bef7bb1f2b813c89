#include "player/mpv_core.h"

#include "platform/heap_trim.h"

#include <QCoreApplication>
#include <QThreadPool>

namespace velmora {

namespace {

// The wakeup callback of an orphaned core: a weak link, so a wakeup racing the core's end does nothing.
struct WakeupLink {
    std::weak_ptr<MpvCore> core;
};

}  // namespace

std::shared_ptr<MpvCore> MpvCore::create(mpv_handle* handle)
{
    std::shared_ptr<MpvCore> core(new MpvCore(handle));
    mpvApi().observe_property(handle, kVideoOutputObservation, "current-vo", MPV_FORMAT_NODE);
    return core;
}

MpvCore::~MpvCore()
{
    mpv_handle* handle = m_handle;
    mpvApi().set_wakeup_callback(handle, nullptr, nullptr);  // no callback runs once this returns
    // Destroying a handle waits for the core to stop; that wait belongs on a worker, not the UI thread.
    // The core's threads leave tens of megabytes freed in the allocator's arenas (its demuxer cache above
    // all), which the allocator would keep: given back once the core is gone, a closed player costs nothing.
    const auto destroy = [handle] {
        mpvApi().terminate_destroy(handle);
        HeapTrim::trimHeap();
        --s_alive;
    };
    if (QThreadPool* pool = QThreadPool::globalInstance())
        pool->start(destroy);
    else
        destroy();
}

void MpvCore::setRenderListener(std::function<void(bool)> listener) { m_listener = std::move(listener); }

void MpvCore::orphan()
{
    m_listener = nullptr;
    auto link = std::make_shared<WakeupLink>(WakeupLink{weak_from_this()});
    m_wakeupToken = link;
    mpvApi().set_wakeup_callback(m_handle, &MpvCore::onWakeup, link.get());
    // Events may already wait (the wakeup fires only for new ones).
    onWakeup(link.get());
}

void MpvCore::onWakeup(void* data)
{
    std::shared_ptr<MpvCore> core = static_cast<WakeupLink*>(data)->core.lock();
    if (!core || core->m_drainQueued.exchange(true))
        return;
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            app,
            [weak = std::weak_ptr<MpvCore>(core)] {
                if (const auto self = weak.lock())
                    self->drainOrphaned();
            },
            Qt::QueuedConnection);
    else
        core->m_drainQueued = false;
}

void MpvCore::drainOrphaned()
{
    m_drainQueued = false;
    for (int i = 0; i < 500; ++i) {
        const mpv_event* event = mpvApi().wait_event(m_handle, 0);
        if (event->event_id == MPV_EVENT_NONE)
            return;
        if (event->event_id == MPV_EVENT_PROPERTY_CHANGE && event->reply_userdata == kVideoOutputObservation) {
            const auto* p = static_cast<const mpv_event_property*>(event->data);
            videoOutputChanged(p->format != MPV_FORMAT_NONE);
        }
    }
    if (!m_drainQueued.exchange(true))
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [weak = weak_from_this()] {
                if (const auto self = weak.lock())
                    self->drainOrphaned();
            },
            Qt::QueuedConnection);
}

void MpvCore::videoOutputChanged(bool alive)
{
    m_videoOutput = alive;
    if (alive)
        return;
    for (const auto& then : std::exchange(m_whenOff, {}))
        then();
}

void MpvCore::whenVideoOff(std::function<void()> then)
{
    if (!m_videoOutput) {
        then();
        return;
    }
    m_whenOff.push_back(std::move(then));
}

void MpvCore::reportRenderContext(bool present)
{
    m_contextHeld = present;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    // The engine hears the state as it is when the report arrives: a context let go of and taken over by
    // another output in the same frame never turns the video off.
    QMetaObject::invokeMethod(
        app,
        [self = shared_from_this()] {
            if (self->m_listener)
                self->m_listener(self->m_contextHeld);
        },
        Qt::QueuedConnection);
}

}  // namespace velmora
