#pragma once

#include <QCoroTask>
#include <QString>
#include <exception>
#include <optional>

namespace velmora::test {

// Runs a task to completion on a nested event loop and rethrows its failure here. (QCoro::waitFor never
// returns when the task throws.)
template <typename T>
T runTask(QCoro::Task<T> task)
{
    std::exception_ptr failure;
    if constexpr (std::is_void_v<T>) {
        QCoro::waitFor([](QCoro::Task<T> t, std::exception_ptr& f) -> QCoro::Task<> {
            try {
                co_await std::move(t);
            } catch (...) {
                f = std::current_exception();
            }
        }(std::move(task), failure));
        if (failure)
            std::rethrow_exception(failure);
    } else {
        std::optional<T> result;
        QCoro::waitFor([](QCoro::Task<T> t, std::optional<T>& r, std::exception_ptr& f) -> QCoro::Task<> {
            try {
                r = co_await std::move(t);
            } catch (...) {
                f = std::current_exception();
            }
        }(std::move(task), result, failure));
        if (failure)
            std::rethrow_exception(failure);
        return std::move(*result);
    }
}

// The failure text of a task, none when it succeeded.
inline std::optional<QString> failureOf(QCoro::Task<> task)
{
    try {
        runTask(std::move(task));
        return std::nullopt;
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
}

}  // namespace velmora::test
