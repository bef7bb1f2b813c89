/*
 * Puts heap trims off with a single-shot timer, then runs each one on the thread pool when the
 * timer fires.
 */
#include "platform/heap_trim.h"

#include "platform/clock.h"

#include <QtConcurrent/QtConcurrentRun>
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace velmora {

HeapTrim::HeapTrim(std::function<void()> trim, int delayMs, QObject* parent)
    : QObject(parent), m_trim(trim ? std::move(trim) : std::function<void()>(&HeapTrim::trimHeap)), m_delayMs(delayMs)
{
    m_timer = makeTimer(this, true, [this] { run(); });
}

HeapTrim::~HeapTrim() = default;

void HeapTrim::request()
{
    // Starting a running timer begins its wait again: with a delay of 3000 ms, requests at 0 and
    // 2000 ms lead to one trim at 5000 ms.
    m_timer->start(m_delayMs);
}

void HeapTrim::run()
{
    ++m_runs;
    // The task owns copies of what it uses: it may outlive this object.
    (void)QtConcurrent::run([trim = m_trim] { trim(); });
}

void HeapTrim::keepLargeBlocksApart()
{
#if defined(__GLIBC__)
    if (!std::getenv("MALLOC_MMAP_THRESHOLD_"))
        mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
#endif
}

void HeapTrim::trimHeap()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace velmora
