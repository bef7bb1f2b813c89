#pragma once

#include "platform/worker_priority.h"

#include <QCoroFuture>
#include <QCoroTask>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

namespace velmora {

// Inputs of this size and more are parsed on a worker thread; smaller ones cost less than the hand-over.
inline constexpr qint64 kParseAwayBytes = 204800;

bool parsesOnWorker(qint64 size);

namespace detail {
// A job's result or its failure, carried back from the worker as it is (the thread pool would wrap a
// failure in its own exception type).
template <typename T>
struct JobOutcome {
    std::optional<T> value;
    std::exception_ptr error;
};
}  // namespace detail

// Runs a parse job (a callable without arguments) on a worker thread when the input is at least
// kParseAwayBytes long, and at once on the calling thread otherwise. The job owns its input, and its result
// comes back whole; a job that throws makes the task throw the same exception.
template <typename Job>
QCoro::Task<std::invoke_result_t<Job&>> parseAway(qint64 size, Job job)
{
    using T = std::invoke_result_t<Job&>;
    if (!parsesOnWorker(size))
        co_return job();
    // The future is made outside the co_await: GCC 12 destroys temporaries of a co_await expression twice.
    QFuture<detail::JobOutcome<T>> future = QtConcurrent::run([job = std::move(job)]() mutable {
        lowerThisWorker();
        detail::JobOutcome<T> out;
        try {
            out.value.emplace(job());
        } catch (...) {
            out.error = std::current_exception();
        }
        return out;
    });
    detail::JobOutcome<T> outcome = co_await future;
    if (outcome.error)
        std::rethrow_exception(outcome.error);
    co_return std::move(*outcome.value);
}

}  // namespace velmora
