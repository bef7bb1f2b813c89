#pragma once

// Where the model builders' jobs ran, for tests that check a build left the GUI thread.

#include "platform/model_builder.h"

#include <QCoreApplication>
#include <QList>
#include <QMutex>
#include <QThread>
#include <algorithm>
#include <utility>

namespace velmora::test {

// Where the jobs of the builders ran, by owner.
class JobThreads {
public:
    JobThreads()
    {
        ModelBuilder::setJobHook([this](const QObject* owner) {
            QMutexLocker lock(&m_lock);
            m_seen.append({owner, QThread::currentThread()});
        });
    }
    ~JobThreads() { ModelBuilder::setJobHook({}); }

    // The threads the owner's jobs ran on, in order.
    QList<QThread*> of(const QObject* owner) const
    {
        QMutexLocker lock(&m_lock);
        QList<QThread*> out;
        for (const auto& [o, thread] : m_seen)
            if (o == owner)
                out << thread;
        return out;
    }

private:
    mutable QMutex m_lock;
    QList<std::pair<const QObject*, QThread*>> m_seen;
};

inline bool onlyWorkers(const QList<QThread*>& threads)
{
    if (threads.isEmpty())
        return false;
    for (QThread* t : threads)
        if (t == QCoreApplication::instance()->thread())
            return false;
    return true;
}

// Jobs ran, and every one on a worker (onWorkers) or every one on the GUI thread: no build at all is neither.
inline bool ranOnly(const QList<QThread*>& threads, bool onWorkers)
{
    if (threads.isEmpty())
        return false;
    return onWorkers ? onlyWorkers(threads)
                     : std::all_of(threads.begin(), threads.end(),
                                   [](QThread* t) { return t == QCoreApplication::instance()->thread(); });
}

}  // namespace velmora::test
