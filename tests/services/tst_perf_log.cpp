#include "platform/clock.h"
#include "support/fake_clock.h"
#include "platform/errors.h"
#include "services/diagnostics/perf_log.h"
#include "support/test_support.h"

#include <QCoroTimer>
#include <QtTest>
#include <chrono>

using namespace velmora;
using namespace std::chrono_literals;

class TestPerfLog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void marksKeepFirstTimeAndSortStably();
    void factsKeepFirstPosition();
    void timeRecordsSuccessAndFailure();
    void timeOfCallableCoversSynchronousWork();
};

void TestPerfLog::marksKeepFirstTimeAndSortStably()
{
    FakeClockScope clock;
    PerfLog::start();
    clock->advance(40);
    QCOMPARE(PerfLog::mark("settings ready"), 40);
    QCOMPARE(PerfLog::mark("state ready"), 40);  // same time: recording order is kept
    clock->advance(25);
    QCOMPARE(PerfLog::mark("settings ready"), 40);  // the first record wins
    QCOMPARE(PerfLog::mark("first frame"), 65);
    clock->set(clock->nowMs() - 60);  // a mark at an earlier time sorts before the others
    QCOMPARE(PerfLog::mark("early"), 5);
    QCOMPARE(PerfLog::report(), QStringList({"early: 5 ms after start",
                                             "settings ready: 40 ms after start",
                                             "state ready: 40 ms after start",
                                             "first frame: 65 ms after start"}));
    PerfLog::start();
    QCOMPARE(PerfLog::report(), QStringList());
    QCOMPARE(PerfLog::mark("first frame"), 0);
}

void TestPerfLog::factsKeepFirstPosition()
{
    FakeClockScope clock;
    PerfLog::start();
    PerfLog::fact("library download", "12.5 MB");
    PerfLog::fact("library from", "provider");
    PerfLog::fact("library download", "3.0 MB");
    PerfLog::mark("library on screen");
    QCOMPARE(PerfLog::report(), QStringList({"library on screen: 0 ms after start",
                                             "library download: 3.0 MB",
                                             "library from: provider"}));
}

namespace {

// Suspends once on the event loop, then lets the given time pass on the fake clock.
QCoro::Task<int> slowValue(FakeClock& clock, qint64 ms, int value)
{
    co_await QCoro::sleepFor(1ms);
    clock.advance(ms);
    co_return value;
}

QCoro::Task<> slowFailure(FakeClock& clock, qint64 ms)
{
    co_await QCoro::sleepFor(1ms);
    clock.advance(ms);
    throw Error("The server did not answer.");
}

template <typename T>
QCoro::Task<QString> failureOf(QCoro::Task<T> task)
{
    try {
        co_await std::move(task);
        co_return QStringLiteral("no failure");
    } catch (const Error& e) {
        co_return e.message();
    }
}

}  // namespace

void TestPerfLog::timeRecordsSuccessAndFailure()
{
    FakeClockScope clock;
    PerfLog::start();
    QCOMPARE(test::await(PerfLog::time("fetch library", slowValue(*clock, 250, 7))), 7);
    QCOMPARE(test::await(failureOf(PerfLog::time("sign in", slowFailure(*clock, 40)))),
             QString("The server did not answer."));
    test::await(PerfLog::time("parse library", [&]() -> QCoro::Task<> {
        co_await QCoro::sleepFor(1ms);
        clock->advance(3);
    }));
    QCOMPARE(PerfLog::report(), QStringList({"fetch library: 250 ms", "sign in: 40 ms", "parse library: 3 ms"}));
}

void TestPerfLog::timeOfCallableCoversSynchronousWork()
{
    // A task runs eagerly up to its first suspension; an operation that finishes synchronously (a small
    // parse on the event loop) is only measured when the stopwatch starts before it is called.
    FakeClockScope clock;
    PerfLog::start();
    auto parse = [&]() -> QCoro::Task<int> {
        clock->advance(90);
        co_return 3;
    };
    QCOMPARE(test::await(PerfLog::time("parse saved library", parse)), 3);
    QCOMPARE(PerfLog::report(), QStringList({"parse saved library: 90 ms"}));

    // A callable that throws before handing back a task is recorded and passed on too.
    auto unreadable = [&]() -> QCoro::Task<int> {
        clock->advance(5);
        throw Error("The cache is unreadable.");
    };
    QCOMPARE(test::await(failureOf(PerfLog::time("read saved library", unreadable))),
             QString("The cache is unreadable."));
    QCOMPARE(PerfLog::report().last(), QString("read saved library: 5 ms"));
}

QTEST_GUILESS_MAIN(TestPerfLog)
#include "tst_perf_log.moc"
