/*
 * Drives timers from a time that tests move by hand. Each timer registers itself with its clock
 * when made, and advance() steps from one due time to the next, emitting timeouts synchronously.
 * Clock and timers hold plain pointers to each other, so whichever is destroyed first clears the
 * other's.
 */
#include "support/fake_clock.h"

#include <algorithm>

namespace velmora {

class FakeTimer final : public Timer {
public:
    explicit FakeTimer(FakeClock* clock) : m_clock(clock) { m_clock->m_timers.push_back(this); }
    ~FakeTimer() override
    {
        if (m_clock)
            std::erase(m_clock->m_timers, this);
    }
    void start(int intervalMs) override
    {
        m_interval = std::max(0, intervalMs);
        m_due = m_clock ? m_clock->nowMs() + m_interval : 0;
        m_active = true;
    }
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }
    void setSingleShot(bool singleShot) override { m_singleShot = singleShot; }

    FakeClock* m_clock;
    int m_interval = 0;
    qint64 m_due = 0;
    bool m_active = false;
    bool m_singleShot = false;
};

FakeClock::FakeClock(qint64 startMs) : m_now(startMs) {}

FakeClock::~FakeClock()
{
    for (FakeTimer* t : m_timers)
        t->m_clock = nullptr;
}

std::unique_ptr<Timer> FakeClock::create() { return std::make_unique<FakeTimer>(this); }

void FakeClock::advance(qint64 ms)
{
    const qint64 end = m_now + ms;
    for (;;) {
        // The earliest due timer fires next; a timer that re-arms while firing is considered again.
        FakeTimer* next = nullptr;
        // The strict comparison lets timers due at the same moment fire in the order they were
        // created.
        for (FakeTimer* t : m_timers)
            if (t->m_active && t->m_due <= end && (!next || t->m_due < next->m_due))
                next = t;
        if (!next)
            break;
        m_now = std::max(m_now, next->m_due);
        // The state is updated before the signal, so a slot can stop or restart its own timer. A
        // repeating timer of 30 ms fires at 30, 60 and 90 within advance(100); the minimum step of
        // 1 ms keeps an interval of 0 from looping forever.
        if (next->m_singleShot)
            next->m_active = false;
        else
            next->m_due = m_now + std::max(1, next->m_interval);
        Q_EMIT next->timeout();
    }
    m_now = end;
}

FakeClockScope::FakeClockScope(qint64 startMs) : m_clock(startMs)
{
    Clock::install(&m_clock);
    TimerSource::install(&m_clock);
}

FakeClockScope::~FakeClockScope()
{
    // Runs before m_clock is destroyed, so neither global keeps a pointer to it.
    Clock::install(nullptr);
    TimerSource::install(nullptr);
}

}  // namespace velmora
