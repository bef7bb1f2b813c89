/*
 * Checks small building blocks of the platform layer: text trimming, JSON that keeps member order,
 * the fake clock with its timers, the delayed heap trim, the allocator setting for large blocks
 * and the priority of worker threads. Time-dependent tests put a fake clock in place before they
 * create anything that waits, then move it by hand, so no real time has to pass for a timer. Work
 * that runs on another thread is polled for, since the fake clock does not drive it. The worker
 * test changes a threshold shared by the process and puts it back at its end.
 */
#include "platform/clock.h"
#include "support/fake_clock.h"
#include "platform/heap_trim.h"
#include "platform/json.h"
#include "platform/text.h"
#include "platform/model_builder.h"
#include "platform/worker_priority.h"

#include <QtConcurrent/QtConcurrentRun>

#include <QtTest>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

using namespace velmora;

class TestPlatformBasics : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void trim_data();
    void trim();
    void jsonTextForm_data();
    void jsonTextForm();
    void orderedJsonKeepsMemberOrder();
    void fakeClockFiresTimersInOrder();
    void heapTrimRunsOnceAfterABurst();
    void largeBlocksStayOutOfTheArenas();
    void workerThreadsRunBelowTheProgram();
};

void TestPlatformBasics::trim_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::newRow("plain") << "  a b  " << "a b";
    QTest::newRow("bom") << QString::fromUtf8("\xEF\xBB\xBF#EXTM3U\r\n") << "#EXTM3U";
    QTest::newRow("nbsp and ideographic") << QString::fromUtf8("\xC2\xA0x\xE3\x80\x80") << "x";
    QTest::newRow("line separators") << QString::fromUtf8("\xE2\x80\xA8y\xE2\x80\xA9") << "y";
    // Input and output are the same here, so a trim that also took invisible characters outside
    // white space would fail.
    QTest::newRow("zero width space is not white") << QString::fromUtf8("\xE2\x80\x8Bz") << QString::fromUtf8("\xE2\x80\x8Bz");
    QTest::newRow("only blanks") << " \t\n" << "";
}

void TestPlatformBasics::trim()
{
    QFETCH(QString, in);
    QFETCH(QString, out);
    QCOMPARE(trimText(in), out);
}

void TestPlatformBasics::jsonTextForm_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("text");
    QTest::newRow("string") << R"("7.0")" << "7.0";
    QTest::newRow("int") << "12" << "12";
    // A number loses a fraction of zero, while the JSON string "7.0" in the first row keeps its
    // text as written.
    QTest::newRow("whole double") << "7.0" << "7";
    QTest::newRow("fraction") << "7.25" << "7.25";
    QTest::newRow("null") << "null" << "null";
    QTest::newRow("bool") << "true" << "true";
}

void TestPlatformBasics::jsonTextForm()
{
    QFETCH(QString, json);
    QFETCH(QString, text);
    auto j = parseJson(json);
    QVERIFY(j);
    // The namespace is spelled out because the test function of the same name hides the free
    // function inside this class.
    QCOMPARE(velmora::jsonTextForm(*j), text);
}

void TestPlatformBasics::orderedJsonKeepsMemberOrder()
{
    auto j = parseJson(QString::fromUtf8(R"({"z":1,"a":2,"m":3})"));
    QVERIFY(j);
    (*j)["b"] = 4;
    // The new member goes to the end. Sorted by name the result would be a, b, m, z, so this also
    // shows that no sorting takes place.
    QCOMPARE(toJsonText(*j), QString::fromUtf8(R"({"z":1,"a":2,"m":3,"b":4})"));
    QVERIFY(!parseJson(QStringLiteral("{bad")));
}

void TestPlatformBasics::fakeClockFiresTimersInOrder()
{
    // The fake time starts at 1000 ms. The scope must exist before the timers, which come from the
    // current source.
    FakeClockScope clock(1000);
    QStringList fired;
    auto a = TimerSource::current().create();
    auto b = TimerSource::current().create();
    b->setSingleShot(true);
    QObject::connect(a.get(), &Timer::timeout, [&] { fired << QString("a@%1").arg(Clock::current().nowMs()); });
    QObject::connect(b.get(), &Timer::timeout, [&] { fired << QString("b@%1").arg(Clock::current().nowMs()); });
    a->start(100);
    b->start(150);
    clock->advance(250);
    // Timer a repeats every 100 ms and b fires once after 150 ms. Advancing from 1000 to 1250
    // passes 1100, 1150 and 1200; the next turn of a would be at 1300. Each handler sees the time
    // its timer was due, not the end of the advance.
    QCOMPARE(fired, QStringList({"a@1100", "b@1150", "a@1200"}));
    QCOMPARE(Clock::current().nowMs(), 1250);
    QVERIFY(!b->isActive());
    a->stop();
    clock->advance(1000);
    QCOMPARE(fired.size(), 3);
}

void TestPlatformBasics::heapTrimRunsOnceAfterABurst()
{
    FakeClockScope clock;
    // The counter and the thread pointer are shared with the trim function by ownership, not by
    // reference, because that function runs on another thread and must not depend on this test's
    // stack.
    auto trims = std::make_shared<std::atomic<int>>(0);
    auto thread = std::make_shared<std::atomic<QThread*>>(nullptr);
    HeapTrim trim([trims, thread] {
        thread->store(QThread::currentThread());
        ++*trims;
    }, 3000);

    // Three replacements a second apart: each one restarts the wait.
    for (int i = 0; i < 3; ++i) {
        // Requests come at 0, 1000 and 2000 ms. Each restarts the 3000 ms wait, so the only trim
        // is due at 5000, and the loop ends at 3000 with nothing run.
        trim.request();
        clock->advance(1000);
    }
    QCOMPARE(trim.runs(), 0);
    clock->advance(2000);
    QCOMPARE(trim.runs(), 1);
    // The run is counted on this thread as soon as the timer fires, but the trim itself happens on
    // another thread, so its own counter has to be polled.
    QTRY_COMPARE(trims->load(), 1);
    QVERIFY(thread->load() != QThread::currentThread());
    clock->advance(10000);
    QCOMPARE(trim.runs(), 1);

    // A later replacement trims again.
    trim.request();
    clock->advance(3000);
    QTRY_COMPARE(trims->load(), 2);
    QCOMPARE(trim.runs(), 2);
}

void TestPlatformBasics::largeBlocksStayOutOfTheArenas()
{
#if defined(__GLIBC__)
    if (qEnvironmentVariableIsSet("MALLOC_MMAP_THRESHOLD_"))
        QSKIP("the environment sets the allocator's threshold");
    HeapTrim::keepLargeBlocksApart();
    // Freeing a large mapped block is what raises the allocator's own threshold above the blocks after it.
    const auto allocate = [](size_t bytes) {
        // The volatile pointer and the write over the whole block keep the compiler from dropping
        // an allocation that is freed unused.
        void* volatile block = std::malloc(bytes);
        std::memset(block, 1, bytes);
        return static_cast<void*>(block);
    };
    // A block of 16 MiB is larger than each of those tried below. Without a fixed threshold,
    // freeing it would let the allocator serve them from its arenas instead of mapping them.
    std::free(allocate(size_t(16) << 20));
    for (const size_t bytes : {size_t(HeapTrim::kLargeBlockBytes) * 2, size_t(4) << 20}) {
        // hblks is the number of blocks the allocator has mapped on their own. It must rise by one
        // for the allocation and fall back at once on the free, which shows that the memory went
        // back to the system.
        const size_t mapped = mallinfo2().hblks;
        void* block = allocate(bytes);
        QCOMPARE(mallinfo2().hblks, mapped + 1);
        std::free(block);
        QCOMPARE(mallinfo2().hblks, mapped);
    }
#else
    QSKIP("only the GNU C library's allocator is tuned");
#endif
}

// A model build on a worker runs below the thread that started it; the main thread is never lowered, also when
// it runs a job itself.
void TestPlatformBasics::workerThreadsRunBelowTheProgram()
{
#if defined(Q_OS_LINUX)
    const int mainNice = threadNice();
    // 19 is the highest nice value Linux has, so a program that is itself started at 19 expects
    // its workers to stay there.
    const int expected = std::min(19, mainNice + kWorkerNice);
    QObject owner;
    // The threshold is static and outlives this test, so it is kept here and restored at the end.
    const qsizetype threshold = ModelBuilder::workerThreshold();
    ModelBuilder::setWorkerThreshold(1);
    QList<QFuture<int>> jobs;
    for (int i = 0; i < 8; ++i)
        jobs << ModelBuilder::runAway(&owner, [] { return threadNice(); });
    // Polled, not waited on: a wait on a future may run a job not yet started on this thread.
    QTRY_VERIFY(std::all_of(jobs.begin(), jobs.end(), [](const QFuture<int>& job) { return job.isFinished(); }));
    for (const QFuture<int>& job : jobs)
        QCOMPARE(job.result(), expected);
    // A build small enough to run at once runs on this thread, which stays as it was.
    int inline_ = -1;
    ModelBuilder builder(&owner);
    ModelBuilder::setWorkerThreshold(1000);
    builder.build(1, [] { return threadNice(); }, [&](int nice) { inline_ = nice; });
    // A size of 1 is below the threshold of 1000, so the build has already run and delivered its
    // result when build() returns; no wait is needed.
    QCOMPARE(inline_, mainNice);
    lowerThisWorker();
    // Called on the main thread, the lowering must change nothing.
    QCOMPARE(threadNice(), mainNice);
    ModelBuilder::setWorkerThreshold(threshold);
#else
    QSKIP("thread nice values are a Linux matter");
#endif
}

QTEST_GUILESS_MAIN(TestPlatformBasics)
#include "tst_platform_basics.moc"
