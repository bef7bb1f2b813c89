#pragma once

#include <QObject>
#include <functional>
#include <memory>

namespace velmora {

class Timer;

// Gives the heap's free pages back to the system. The C library's allocator keeps what the program frees for
// later use; after a large catalogue is replaced, the old one's hundreds of thousands of small blocks would
// stay resident although nothing uses them. A request waits until a burst of replacements is over (each one
// restarts the wait), then trims once on a worker thread: the walk over the heap never runs on the UI thread.
// Does nothing where the allocator offers no such call. Requests on the owner's thread only.
class HeapTrim : public QObject {
    Q_OBJECT
public:
    static constexpr int kDelayMs = 3000;

    // `trim` runs on a worker thread; the default is trimHeap.
    explicit HeapTrim(std::function<void()> trim = {}, int delayMs = kDelayMs, QObject* parent = nullptr);
    ~HeapTrim() override;

    // (Re)starts the wait; the trim follows `delayMs` after the last request.
    void request();
    // How many trims have been started.
    int runs() const { return m_runs; }

    // Returns the allocator's free memory to the system now. Blocking: worker threads only.
    static void trimHeap();

    // Keeps large blocks out of the allocator's arenas: each is mapped on its own and unmapped when freed.
    // The C library's allocator would otherwise raise that threshold each time a large block is freed,
    // after which the video buffers of every player opened later are carved out of arenas that never
    // shrink back (a hundred opens of the player left over 100 MB behind). Call first thing in main,
    // before any thread starts; a threshold set in the environment (MALLOC_MMAP_THRESHOLD_) is kept.
    static void keepLargeBlocksApart();
    static constexpr int kLargeBlockBytes = 256 * 1024;

private:
    void run();

    std::function<void()> m_trim;
    int m_delayMs;
    std::unique_ptr<Timer> m_timer;
    int m_runs = 0;
};

}  // namespace velmora
