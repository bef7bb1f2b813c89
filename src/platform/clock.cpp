/*
 * Keeps the process-wide clock and timer source behind two pointers, which start at the system
 * versions and are swapped by install. A new clock affects the next read through current(), while
 * timers already created stay as they are.
 */
#include "platform/clock.h"

namespace velmora {

namespace {

class SystemClock final : public Clock {
public:
    qint64 nowMs() const override { return QDateTime::currentMSecsSinceEpoch(); }
};

class QtTimer final : public Timer {
public:
    QtTimer()
    {
        m_timer.setTimerType(Qt::CoarseTimer);
        connect(&m_timer, &QTimer::timeout, this, &Timer::timeout);
    }
    void start(int intervalMs) override { m_timer.start(intervalMs); }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }
    void setSingleShot(bool singleShot) override { m_timer.setSingleShot(singleShot); }

private:
    QTimer m_timer;
};

class SystemTimerSource final : public TimerSource {
public:
    std::unique_ptr<Timer> create() override { return std::make_unique<QtTimer>(); }
};

SystemClock g_systemClock;
SystemTimerSource g_systemTimers;
Clock* g_clock = &g_systemClock;
TimerSource* g_timers = &g_systemTimers;

}  // namespace

Clock& Clock::current() { return *g_clock; }
// The pointer is borrowed, so an installed clock must stay alive until another one, or null, is
// installed in its place.
void Clock::install(Clock* clock) { g_clock = clock ? clock : &g_systemClock; }
TimerSource& TimerSource::current() { return *g_timers; }
void TimerSource::install(TimerSource* source) { g_timers = source ? source : &g_systemTimers; }

}  // namespace velmora
