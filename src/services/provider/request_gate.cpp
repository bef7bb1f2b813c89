#include "services/provider/request_gate.h"

#include <QTimer>
#include <algorithm>

namespace velmora {

void RequestGate::State::take()
{
    ++running;
    peak = std::max(peak, running);
}

void RequestGate::State::leave()
{
    --running;
    if (waiting.empty())
        return;
    // The place goes to the first waiter now, so that no newcomer takes it before that waiter runs.
    const std::coroutine_handle<> next = waiting.front();
    waiting.pop_front();
    take();
    QTimer::singleShot(0, [next] { next.resume(); });
}

RequestGate::RequestGate(int limit) : m_state(std::make_shared<State>())
{
    m_state->limit = std::max(1, limit);
}

RequestGate::~RequestGate()
{
    // Waiters keep the state alive through nothing but this gate: they are dropped, never resumed.
    m_state->waiting.clear();
}

bool RequestGate::Entry::await_ready() const noexcept
{
    if (state->running >= state->limit || !state->waiting.empty())
        return false;
    state->take();
    return true;
}

RequestGate::Place& RequestGate::Place::operator=(Place&& other) noexcept
{
    if (this != &other) {
        if (m_state)
            m_state->leave();
        m_state = std::move(other.m_state);
    }
    return *this;
}

RequestGate::Place::~Place()
{
    if (m_state)
        m_state->leave();
}

}  // namespace velmora
