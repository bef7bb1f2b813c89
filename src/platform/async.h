#pragma once

#include "platform/errors.h"

#include <QCoroSignal>
#include <QCoroTask>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <memory>
#include <optional>

namespace velmora {

// A one-shot notification that a coroutine can await.
class AsyncSignal : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    void fire() { Q_EMIT fired(); }
Q_SIGNALS:
    void fired();
};

// What a task gave within its time limit: its value, or that it failed (with the error's text) or ran out
// of time. The task itself is not cancelled by the time limit; it goes on in the background.
template <typename T>
struct Bounded {
    std::optional<T> value;
    bool timedOut = false;
    std::optional<QString> error;
    bool ok() const { return value.has_value(); }
};

template <>
struct Bounded<void> {
    bool done = false;
    bool timedOut = false;
    std::optional<QString> error;
    bool ok() const { return done; }
};

namespace detail {

template <typename T>
struct Race {
    AsyncSignal signal;
    Bounded<T> result;
    bool finished = false;
};

template <typename T>
QCoro::Task<> runRace(std::shared_ptr<Race<T>> race, QCoro::Task<T> task)
{
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
            race->result.done = true;
        } else {
            T value = co_await std::move(task);
            race->result.value = std::move(value);
        }
    } catch (...) {
        race->result.error = currentExceptionText(std::current_exception());
    }
    race->finished = true;
    race->signal.fire();
}

}  // namespace detail

// Fire and forget: the task runs to its end on its own.
template <typename T>
void startDetached(QCoro::Task<T>&& task)
{
    [[maybe_unused]] auto owned = std::move(task);
}

// Waits for a task at most `limit`.
template <typename T>
QCoro::Task<Bounded<T>> waitAtMost(QCoro::Task<T> task, std::chrono::milliseconds limit)
{
    auto race = std::make_shared<detail::Race<T>>();
    detail::runRace<T>(race, std::move(task));
    if (!race->finished) {
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, &race->signal, &AsyncSignal::fire);
        timer.start(limit);
        auto fired = qCoro(&race->signal, &AsyncSignal::fired);
        co_await fired;
    }
    if (!race->finished) {
        Bounded<T> late;
        late.timedOut = true;
        late.error = QStringLiteral("TimeoutException after %1 ms: the operation did not finish in time")
                         .arg(limit.count());
        co_return late;
    }
    co_return race->result;
}

}  // namespace velmora
