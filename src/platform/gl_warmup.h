#pragma once

#include <memory>

namespace velmora {

// Loads the system's OpenGL driver on a worker while the program starts. Qt Quick loads it on the GUI thread
// as it makes the first window (to choose its render loop), where a large driver (a software one above all)
// holds the first frame back by a tenth of a second or more; loaded beside the start, Qt finds it in place.
// Only on X11 (the caller tells whether the program runs there), through a display connection of the worker's own, kept until the warm-up is dropped so that
// the driver stays loaded until Qt has taken it too. Nothing of the outcome matters: a failure only leaves
// the work to Qt.
class GlWarmup {
public:
    explicit GlWarmup(bool onX11);
    ~GlWarmup();  // waits for the worker
    GlWarmup(const GlWarmup&) = delete;
    GlWarmup& operator=(const GlWarmup&) = delete;

private:
    struct Worker;
    std::unique_ptr<Worker> m_worker;
};

}  // namespace velmora
