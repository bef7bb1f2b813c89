#pragma once

#include "platform/clock.h"

#include <vector>

namespace velmora {

// Test clock and timer source in one: time moves only when advance() is called, firing due timers in order.
class FakeClock final : public Clock, public TimerSource {
public:
    explicit FakeClock(qint64 startMs = 1'700'000'000'000);
    ~FakeClock() override;

    qint64 nowMs() const override { return m_now; }
    std::unique_ptr<Timer> create() override;

    void set(qint64 ms) { m_now = ms; }
    void advance(qint64 ms);


private:
    friend class FakeTimer;
    qint64 m_now;
    std::vector<class FakeTimer*> m_timers;
};

// Installs a FakeClock as clock and timer source for the scope of a test.
class FakeClockScope {
public:
    explicit FakeClockScope(qint64 startMs = 1'700'000'000'000);
    ~FakeClockScope();
    FakeClock& operator*() { return m_clock; }
    FakeClock* operator->() { return &m_clock; }

private:
    FakeClock m_clock;
};

}  // namespace velmora
