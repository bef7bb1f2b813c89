#pragma once

#include <QTimer>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace velmora::test {

// Ends the process when the application's thread has not answered for `limit`: a hang then ends at once
// with a message, instead of with the test runner's timeout and no trace. The thread answers by running a
// timer every 200 ms; a slow machine only slows the beats, a hang stops them.
class Watchdog {
public:
    explicit Watchdog(std::chrono::seconds limit) : m_limit(limit)
    {
        m_beat.setInterval(200);
        QObject::connect(&m_beat, &QTimer::timeout, [this] { ++m_beats; });
        m_beat.start();
        m_thread = std::thread([this] { watch(); });
    }
    ~Watchdog()
    {
        {
            std::lock_guard guard(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    void watch()
    {
        std::unique_lock guard(m_mutex);
        long seen = m_beats;
        auto last = std::chrono::steady_clock::now();
        while (!m_wake.wait_for(guard, std::chrono::seconds(1), [this] { return m_stop; })) {
            const auto now = std::chrono::steady_clock::now();
            if (m_beats != seen) {
                seen = m_beats;
                last = now;
            } else if (now - last > m_limit) {
                std::fprintf(stderr, "FAIL: the application's thread has not answered for %lld s: hung\n",
                             static_cast<long long>(m_limit.count()));
                std::fflush(stderr);
                std::_Exit(3);
            }
        }
    }

    std::chrono::seconds m_limit;
    QTimer m_beat;
    std::atomic<long> m_beats{0};
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    std::thread m_thread;
};

}  // namespace velmora::test
