#pragma once

#include "platform/app_paths.h"

#include <QCoroTask>
#include <QTemporaryDir>
#include <QTest>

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

// Runs a task to completion on a nested event loop (tests only).
template <typename T>
auto await(QCoro::Task<T>&& task)
{
    return QCoro::waitFor(std::move(task));
}

}  // namespace velmora::test
