#pragma once

#include <QCoroFuture>
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace velmora {

// Builds what a view shows from the catalogue away from the GUI thread. A build is a job (a callable without
// arguments that owns its inputs: the shown catalogue and copies of whatever else it reads) and an apply step
// that swaps the result into the model whole on the owner's thread. Work of at least workerThreshold() items
// runs on a worker thread; smaller work costs less than the hand-over and runs at once. A newer build of the
// same builder supersedes an older one: the older job is skipped if it has not started yet, and its result
// is dropped if it has.
class ModelBuilder {
public:
    explicit ModelBuilder(QObject* owner) : m_owner(owner) {}
    ~ModelBuilder() { m_latest->fetch_add(1); }
    ModelBuilder(const ModelBuilder&) = delete;
    ModelBuilder& operator=(const ModelBuilder&) = delete;

    // The number of items (channels, titles, entries) from which a build goes to a worker.
    static qsizetype workerThreshold();
    // Sets it (tests force the worker with small catalogues); a value below 1 restores the default.
    static void setWorkerThreshold(qsizetype items);
    // Called on the thread a job runs on, with that job's builder owner, just before the job (a test hook).
    using JobHook = std::function<void(const QObject* owner)>;
    static void setJobHook(JobHook hook);
    // Builds started on worker threads whose results have not been applied or dropped yet, across builders
    // (the UI benchmark waits for the content through it).
    static int pendingBuilds();

    // A build is on its way to this builder's owner.
    bool busy() const { return m_busy; }

    // Runs `job` for work of `items` items and hands its result to `apply` unless a newer build started first.
    template <typename Job, typename Apply>
    void build(qsizetype items, Job job, Apply apply)
    {
        using T = std::invoke_result_t<Job&>;
        const quint64 generation = m_latest->fetch_add(1) + 1;
        if (items < workerThreshold()) {
            m_busy = false;
            runHook(m_owner);
            apply(job());
            return;
        }
        m_busy = true;
        pendingChanged(+1);
        // The future is made outside the co_await: GCC 12 destroys temporaries of a co_await expression twice.
        QFuture<std::optional<T>> future =
            QtConcurrent::run([job = std::move(job), latest = m_latest, generation, owner = m_owner]() mutable {
                std::optional<T> out;
                if (latest->load() != generation)
                    return out;  // superseded before it started
                runHook(owner);
                out.emplace(job());
                return out;
            });
        deliver(std::move(future), generation, std::move(apply));
    }

    // Runs `job` for `owner` on a worker and gives its result, for work whose caller awaits it itself: no
    // apply step and no newer build that supersedes it. Counted among the pending builds until it is done.
    template <typename Job>
    static QFuture<std::invoke_result_t<Job&>> runAway(const QObject* owner, Job job)
    {
        pendingChanged(+1);
        return QtConcurrent::run([job = std::move(job), owner]() mutable {
            struct Done {
                ~Done() { pendingChanged(-1); }
            } done;
            runHook(owner);
            return job();
        });
    }

private:
    template <typename T, typename Apply>
    QCoro::Task<> deliver(QFuture<std::optional<T>> future, quint64 generation, Apply apply)
    {
        QPointer<QObject> owner(m_owner);
        const std::shared_ptr<std::atomic<quint64>> latest = m_latest;
        std::optional<T> result = co_await future;
        pendingChanged(-1);
        // The owner is gone (and this builder with it), or a newer build took over: the result is dropped.
        if (!owner || latest->load() != generation || !result)
            co_return;
        m_busy = false;
        apply(std::move(*result));
    }

    static void runHook(const QObject* owner);
    static void pendingChanged(int delta);

    QObject* m_owner;
    // Shared with the jobs in flight, which outlive the builder when its owner goes first.
    std::shared_ptr<std::atomic<quint64>> m_latest = std::make_shared<std::atomic<quint64>>(0);
    bool m_busy = false;
};

}  // namespace velmora
