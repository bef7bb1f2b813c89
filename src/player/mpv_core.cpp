#include "player/mpv_core.h"

#include "platform/heap_trim.h"

#include <QCoreApplication>
#include <QThreadPool>
#include <algorithm>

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
        takeEvent(*event);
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

bool MpvCore::takeEvent(const mpv_event& event)
{
    if (event.event_id == MPV_EVENT_PROPERTY_CHANGE && event.reply_userdata == kVideoOutputObservation) {
        videoOutputChanged(static_cast<const mpv_event_property*>(event.data)->format != MPV_FORMAT_NONE);
        return true;
    }
    if (event.event_id != MPV_EVENT_GET_PROPERTY_REPLY || event.reply_userdata < kVideoOutputQuestion)
        return false;
    const quint64 question = event.reply_userdata;
    // Without an output the property is unavailable.
    const bool alive = event.error >= 0 && static_cast<const mpv_event_property*>(event.data)->format != MPV_FORMAT_NONE;
    if (question < m_askFrom) {
        // Asked before the video was turned on again: the answer says nothing of now, so ask again.
        std::vector<std::function<void()>> waiting;
        for (auto it = m_whenOff.begin(); it != m_whenOff.end();) {
            if (it->first == question) {
                waiting.push_back(std::move(it->second));
                it = m_whenOff.erase(it);
            } else {
                ++it;
            }
        }
        for (auto& then : waiting)
            whenVideoOff(std::move(then));
        return true;
    }
    m_answered = std::max(m_answered, question);
    m_videoOutput = alive;
    if (!alive)
        confirmOff();
    return true;
}

void MpvCore::videoOutputChanged(bool alive)
{
    m_videoOutput = alive;
    if (alive)
        m_offConfirmed = false;
    else if (m_answered >= m_askFrom)
        confirmOff();  // the output went after the core had answered a question asked since video was off
}

void MpvCore::videoRequested()
{
    m_offConfirmed = false;
    m_askFrom = m_nextQuestion;
}

void MpvCore::confirmOff()
{
    m_offConfirmed = true;
    std::vector<std::function<void()>> due;
    for (auto it = m_whenOff.begin(); it != m_whenOff.end();) {
        if (it->first <= m_answered) {
            due.push_back(std::move(it->second));
            it = m_whenOff.erase(it);
        } else {
            ++it;
        }
    }
    for (const auto& then : due)
        then();
}

void MpvCore::whenVideoOff(std::function<void()> then)
{
    // Queued behind every request sent so far: the answer tells what the core did with them.
    const quint64 question = m_nextQuestion++;
    m_whenOff.emplace_back(question, std::move(then));
    if (mpvApi().get_property_async(m_handle, question, "current-vo", MPV_FORMAT_NODE) < 0) {
        // Not even queued: the observed state is all there is.
        m_answered = std::max(m_answered, question);
        if (!m_videoOutput)
            confirmOff();
    }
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
