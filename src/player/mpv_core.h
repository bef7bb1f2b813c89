#pragma once

#include "player/mpv_api.h"

#include <QPointer>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

class QQuickWindow;

namespace velmora {

// One libmpv core, shared by its engine, by the video output that renders it and by a render context
// parked for it (render_park.h). The core is destroyed only when all have let go, so a render context is
// always freed before its handle is destroyed.
//
// The core alone knows when its video output is gone: only then may a render context of it be freed
// without waiting for the core (freeing it under a live output makes the freeing thread wait for the core
// to tear the video down). The observed "current-vo" lags behind the core: an output still being made
// after video was turned on is not reported yet. So "no output" counts only once the core answered a
// question asked after the video was turned off, and nothing turned it on since. Everything it reports
// runs on the application's thread.
class MpvCore : public std::enable_shared_from_this<MpvCore> {
public:
    // The observation id of "current-vo": the engine hands its changes on with videoOutputChanged.
    static constexpr quint64 kVideoOutputObservation = quint64(1) << 40;
    // Replies at or above this id answer the core's own questions about its video output.
    static constexpr quint64 kVideoOutputQuestion = quint64(1) << 41;

    // Observes whether a video output exists; events are drained by the engine until it lets go.
    static std::shared_ptr<MpvCore> create(mpv_handle* handle);
    ~MpvCore();
    MpvCore(const MpvCore&) = delete;
    MpvCore& operator=(const MpvCore&) = delete;

    mpv_handle* handle() const { return m_handle; }
    // Any thread: cores made and not yet destroyed (their handles' destruction finished), in this process.
    static int alive() { return s_alive; }

    // Application's thread: what the engine hears of the render context. `present` false means an output
    // let go of it (parked or freed): the engine turns its video off, which lets a parked context be freed.
    void setRenderListener(std::function<void(bool present)> listener);
    // Application's thread: the engine let go; the core drains its own events from now on, to learn when
    // the video output is gone.
    void orphan();

    // Application's thread: takes an event that is the core's own ("current-vo" changes, the answers to its
    // questions); false for any other event.
    bool takeEvent(const mpv_event& event);
    // Application's thread: the engine asks for a video track: an output may be made from now on.
    void videoRequested();
    // Any thread: whether the core answered that no video output exists, with none asked for since.
    bool videoOffConfirmed() const { return m_offConfirmed; }
    // Application's thread: runs `then` once the core confirmed that no video output exists. The question
    // is queued behind every request sent before (turning the video off among them).
    void whenVideoOff(std::function<void()> then);

    // Render thread: an output made or took over a render context of this core (`present`), or let go of
    // it. The engine hears it on the application's thread.
    void reportRenderContext(bool present);

private:
    explicit MpvCore(mpv_handle* handle) : m_handle(handle) { ++s_alive; }
    static void onWakeup(void* self);
    void drainOrphaned();
    void videoOutputChanged(bool alive);
    void confirmOff();

    static inline std::atomic<int> s_alive{0};

    mpv_handle* m_handle;
    std::atomic<bool> m_videoOutput{false};  // as last observed
    std::atomic<bool> m_offConfirmed{false};
    quint64 m_nextQuestion = kVideoOutputQuestion;
    quint64 m_askFrom = kVideoOutputQuestion;  // answers to earlier questions predate the last video request
    quint64 m_answered = 0;                      // the last question answered
    std::atomic<bool> m_contextHeld{false};  // an output holds a render context of this core
    std::atomic<bool> m_drainQueued{false};
    std::shared_ptr<void> m_wakeupToken;  // set while the core drains its own events
    std::function<void(bool)> m_listener;           // application's thread only
    std::vector<std::pair<quint64, std::function<void()>>> m_whenOff;  // by question; application's thread only
};

}  // namespace velmora
