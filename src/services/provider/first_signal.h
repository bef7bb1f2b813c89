#pragma once

#include "platform/clock.h"

#include <QObject>
#include <QTimer>

#include <chrono>
#include <coroutine>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace velmora {

// Waits for the first of some signals, or for a time limit (zero: none); answers the index of the signal that
// came, or -1 when the time ran out. The coroutine resumes from the event loop, never inside the sender's
// signal, so it may drop the sender at once. The limit runs on a real timer, or on one of `timers` when given.
class FirstSignal {
public:
    explicit FirstSignal(std::chrono::milliseconds limit, TimerSource* timers = nullptr)
        : m_limit(limit), m_timers(timers), m_state(std::make_shared<State>())
    {
    }

    template <typename Sender, typename Signal>
    FirstSignal& on(Sender* sender, Signal signal)
    {
        const int index = int(m_arms.size());
        m_arms.push_back([sender, signal, index](QObject* context, const std::shared_ptr<State>& state) {
            QObject::connect(sender, signal, context, [state, index] { fire(state, index); });
        });
        return *this;
    }

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle)
    {
        m_state->handle = handle;
        m_state->context = new QObject;
        for (const auto& arm : m_arms)
            arm(m_state->context, m_state);
        if (m_limit.count() > 0 && m_timers) {
            Timer* timer = m_timers->create().release();
            timer->setParent(m_state->context);
            timer->setSingleShot(true);
            QObject::connect(timer, &Timer::timeout, m_state->context, [state = m_state] { fire(state, -1); });
            timer->start(int(m_limit.count()));
        } else if (m_limit.count() > 0) {
            auto* timer = new QTimer(m_state->context);
            timer->setSingleShot(true);
            QObject::connect(timer, &QTimer::timeout, m_state->context, [state = m_state] { fire(state, -1); });
            timer->start(m_limit);
        }
    }
    int await_resume() const noexcept { return m_state->result; }

private:
    struct State {
        std::coroutine_handle<> handle;
        QObject* context = nullptr;
        int result = -1;
        bool done = false;
    };

    static void fire(const std::shared_ptr<State>& state, int index)
    {
        if (state->done)
            return;
        state->done = true;
        state->result = index;
        std::exchange(state->context, nullptr)->deleteLater();
        QTimer::singleShot(0, [handle = state->handle] { handle.resume(); });
    }

    std::chrono::milliseconds m_limit;
    TimerSource* m_timers;
    std::shared_ptr<State> m_state;
    std::vector<std::function<void(QObject*, const std::shared_ptr<State>&)>> m_arms;
};

}  // namespace velmora
