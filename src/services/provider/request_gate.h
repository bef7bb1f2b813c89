#pragma once

#include <coroutine>
#include <deque>
#include <memory>

namespace velmora {

// A limit on how many requests of one sort run at once: `co_await gate.enter()` waits until fewer than the
// limit hold a place and gives a place that frees itself when it goes out of scope; waiters go in arrival
// order. A place freed hands itself on to the next waiter on the next turn of the event loop, so a request
// finishing never runs another one inside its own stack. Waiters of a gate that is destroyed never resume.
class RequestGate {
    struct State {
        int limit = 1;
        int running = 0;
        int peak = 0;
        std::deque<std::coroutine_handle<>> waiting;
        void leave();
        void take();
    };

public:
    explicit RequestGate(int limit);
    ~RequestGate();
    RequestGate(const RequestGate&) = delete;
    RequestGate& operator=(const RequestGate&) = delete;

    class Place {
    public:
        Place() = default;
        explicit Place(std::shared_ptr<State> state) : m_state(std::move(state)) {}
        Place(Place&& other) noexcept = default;
        Place& operator=(Place&& other) noexcept;
        Place(const Place&) = delete;
        Place& operator=(const Place&) = delete;
        ~Place();

    private:
        std::shared_ptr<State> m_state;
    };

    struct Entry {
        std::shared_ptr<State> state;
        bool await_ready() const noexcept;
        void await_suspend(std::coroutine_handle<> handle) const { state->waiting.push_back(handle); }
        Place await_resume() const noexcept { return Place(state); }
    };

    Entry enter() { return Entry{m_state}; }

    int limit() const { return m_state->limit; }
    int running() const { return m_state->running; }
    int waiting() const { return int(m_state->waiting.size()); }
    // The most places held at once so far.
    int peak() const { return m_state->peak; }

private:
    std::shared_ptr<State> m_state;
};

}  // namespace velmora
