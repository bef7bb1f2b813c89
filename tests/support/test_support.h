#pragma once

#include "platform/app_paths.h"

#include <QCoroTask>
#include <QTemporaryDir>
#include <QTest>

#include <exception>
#include <optional>
#include <type_traits>

namespace velmora::test {

// Points the application folders at a fresh temporary directory for the lifetime of the object.
class ScopedAppRoot {
public:
    ScopedAppRoot() { AppPaths::setRoot(m_dir.path()); }
    ~ScopedAppRoot() { AppPaths::setRoot({}); }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

namespace detail {

template <typename T>
QCoro::Task<std::conditional_t<std::is_void_v<T>, bool, std::optional<T>>> catching(QCoro::Task<T> task,
                                                                                      std::exception_ptr& failure)
{
    try {
        if constexpr (std::is_void_v<T>) {
            co_await task;
            co_return true;
        } else {
            co_return std::optional<T>(co_await task);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    co_return {};
}

}  // namespace detail

// Runs a task to completion on a nested event loop (tests only) and rethrows its failure. QCoro::waitFor alone
// never returns when the task throws.
template <typename T>
T await(QCoro::Task<T>&& task)
{
    std::exception_ptr failure;
    auto result = QCoro::waitFor(detail::catching<T>(std::move(task), failure));
    if (failure)
        std::rethrow_exception(failure);
    if constexpr (!std::is_void_v<T>)
        return std::move(*result);
}

}  // namespace velmora::test
