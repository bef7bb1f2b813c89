#include "platform/worker_priority.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>

#if defined(Q_OS_LINUX)
#include <cerrno>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace velmora {

namespace {

#if defined(Q_OS_LINUX)
// On Linux the nice value belongs to each thread, not to the process.
id_t threadId() { return id_t(::syscall(SYS_gettid)); }
#endif

}  // namespace

void lowerThisWorker()
{
    thread_local bool lowered = false;
    if (lowered)
        return;
    const QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread())
        return;
    lowered = true;
#if defined(Q_OS_LINUX)
    // Relative to the program's own: a thread starts with the nice value of the thread that made it.
    ::setpriority(PRIO_PROCESS, threadId(), std::min(19, threadNice() + kWorkerNice));
#else
    QThread::currentThread()->setPriority(QThread::LowPriority);
#endif
}

int threadNice()
{
#if defined(Q_OS_LINUX)
    errno = 0;
    const int nice = ::getpriority(PRIO_PROCESS, threadId());
    return errno ? 0 : nice;
#else
    return 0;
#endif
}

}  // namespace velmora
