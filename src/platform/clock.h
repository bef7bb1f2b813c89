#pragma once

#include <QDateTime>
#include <QObject>
#include <QTimer>
#include <memory>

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

}  // namespace velmora
