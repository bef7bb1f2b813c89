#pragma once

#include <QDateTime>
#include <QObject>
#include <QTimer>
#include <memory>
#include <vector>

namespace velmora {

// The wall clock. Rules that depend on time (PIN lock-out, navigation guard, reminders) read it through
// Clock::current() so tests can move time instead of waiting.
class Clock {
public:
    virtual ~Clock() = default;
    virtual qint64 nowMs() const = 0;  // milliseconds since the epoch
    QDateTime now() const { return QDateTime::fromMSecsSinceEpoch(nowMs()); }

    static Clock& current();
    static void install(Clock* clock);  // nullptr restores the system clock
};

// A timer made by the current TimerSource: a QTimer in the program, a manual one in tests.
class Timer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void start(int intervalMs) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    virtual void setSingleShot(bool singleShot) = 0;
Q_SIGNALS:
    void timeout();
};

class TimerSource {
public:
    virtual ~TimerSource() = default;
    virtual std::unique_ptr<Timer> create() = 0;

    static TimerSource& current();
    static void install(TimerSource* source);  // nullptr restores real timers
};

// A timer from the current source whose timeouts call `fired` on `context` (a slot or a callable).
template <typename Context, typename Fired>
std::unique_ptr<Timer> makeTimer(const Context* context, bool singleShot, Fired fired)
{
    std::unique_ptr<Timer> timer = TimerSource::current().create();
    timer->setSingleShot(singleShot);
    QObject::connect(timer.get(), &Timer::timeout, context, std::move(fired));
    return timer;
}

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
