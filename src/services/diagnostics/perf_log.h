#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <concepts>
#include <type_traits>
#include <utility>

namespace velmora {

// The timing log of start-up and library loading: named marks (milliseconds since `start`, the first
// record wins), named facts (texts, the last record wins, kept at their first position) and timed
// operations, recorded as facts. The About page shows `report`. Process-wide; the stopwatch reads
// Clock::current() so tests can move time.
class PerfLog {
public:
    // Clears marks and facts and restarts the stopwatch. The first thing the program does.
    static void start();

    // The milliseconds recorded for the name; records the stopwatch first when the name has none yet.
    static int mark(const QString& name);

    // Records the value under the name, replacing an earlier value in place.
    static void fact(const QString& name, const QString& value);

    // Awaits the operation and records "<elapsed> ms" under the name, also when it fails (the failure
    // is then passed on). Tasks start eagerly, so the stopwatch starts only once the task has run up to
    // its first suspension: pass a callable instead when the operation may do its work synchronously.
    template <typename T>
    static QCoro::Task<T> time(QString name, QCoro::Task<T> operation);

    // Starts the stopwatch, then calls `startOperation` (which returns the task) and awaits it.
    template <typename F>
        requires std::invocable<F&>
    static std::invoke_result_t<F&> time(QString name, F startOperation);

    // Marks ascending by time (equal times in recording order): "<name>: <ms> ms after start";
    // then the facts in their order: "<name>: <value>".
    static QStringList report();

private:
    template <typename>
    struct TaskValue;
    template <typename T>
    struct TaskValue<QCoro::Task<T>> {
        using type = T;
    };

    static qint64 nowMs();
    static void recordSince(const QString& name, qint64 startedMs);
};

template <typename T>
QCoro::Task<T> PerfLog::time(QString name, QCoro::Task<T> operation)
{
    return time(std::move(name), [operation = std::move(operation)]() mutable { return std::move(operation); });
}

template <typename F>
    requires std::invocable<F&>
std::invoke_result_t<F&> PerfLog::time(QString name, F startOperation)
{
    // A coroutine itself, so the callable and its captures live until the operation has finished.
    // No co_await is allowed inside a handler, so the failure is recorded there and rethrown.
    using T = typename TaskValue<std::invoke_result_t<F&>>::type;
    const qint64 started = nowMs();
    try {
        if constexpr (std::is_void_v<T>) {
            co_await startOperation();
            recordSince(name, started);
            co_return;
        } else {
            T result = co_await startOperation();
            recordSince(name, started);
            co_return result;
        }
    } catch (...) {
        recordSince(name, started);
        throw;
    }
}

}  // namespace velmora
