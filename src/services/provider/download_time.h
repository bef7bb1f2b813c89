#pragma once

namespace velmora {

class Clock;
class TimerSource;

// Where the HTTP client's no-progress, head and whole-request limits read their time: the monotonic clock and
// real timers, unless a test installs a clock it moves by hand (a test clock is both). Nulls restore them.
void installDownloadTime(const Clock* clock, TimerSource* timers);
// The timers installed, or null for real ones (other downloads with limits of their own read them too).
TimerSource* downloadTimers();

}  // namespace velmora
