#pragma once

namespace velmora {

// How much lower than the rest of the program catalogue work runs (added to the nice value on Linux).
inline constexpr int kWorkerNice = 5;

// Lowers the calling worker thread below the program's other threads, once per thread, so that on a busy
// machine the GUI and render threads get a core first and catalogue work takes what is left. Called at the
// start of the jobs that build from the catalogue. Nothing happens on the main thread: waiting on a future
// may run a job that has not started yet on the waiting thread itself.
void lowerThisWorker();

// The calling thread's nice value (0 where there is none): for tests and benchmarks.
int threadNice();

}  // namespace velmora
