#include "platform/model_builder.h"

#include "platform/worker_priority.h"

#include <QMutex>

namespace velmora {

namespace {

// About what a model build over this many items costs on a slow machine before it is worth a worker: a few
// milliseconds.
constexpr qsizetype kDefaultWorkerThreshold = 20'000;

std::atomic<qsizetype> g_threshold{kDefaultWorkerThreshold};
std::atomic<int> g_pending{0};

QMutex g_hookLock;
ModelBuilder::JobHook g_hook;

}  // namespace

qsizetype ModelBuilder::workerThreshold() { return g_threshold.load(); }

void ModelBuilder::setWorkerThreshold(qsizetype items) { g_threshold = items < 1 ? kDefaultWorkerThreshold : items; }

void ModelBuilder::setJobHook(JobHook hook)
{
    QMutexLocker lock(&g_hookLock);
    g_hook = std::move(hook);
}

int ModelBuilder::pendingBuilds() { return g_pending.load(); }

void ModelBuilder::runHook(const QObject* owner)
{
    lowerThisWorker();
    JobHook hook;
    {
        QMutexLocker lock(&g_hookLock);
        hook = g_hook;
    }
    if (hook)
        hook(owner);
}

void ModelBuilder::pendingChanged(int delta) { g_pending += delta; }

}  // namespace velmora
