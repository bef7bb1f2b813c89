#pragma once

#include "platform/clock.h"
#include "support/fake_clock.h"
#include "services/routing/nav_guard.h"

#include <QDateTime>

namespace velmora::test {

// Moves the clock the navigation guard reads past its window, so that the next navigation goes through without
// the test waiting the window out. A test's FakeClock is set forward (its timers fire at its next advance);
// otherwise a clock running ahead of the system one by each window passed so far is installed.
inline void passNavigationGuard()
{
    if (auto* fake = dynamic_cast<FakeClock*>(&Clock::current())) {
        fake->set(fake->nowMs() + NavGuard::windowMs);
        return;
    }
    class AheadClock final : public Clock {
    public:
        qint64 nowMs() const override { return QDateTime::currentMSecsSinceEpoch() + aheadMs; }
        qint64 aheadMs = 0;
    };
    static AheadClock ahead;
    ahead.aheadMs += NavGuard::windowMs;
    if (&Clock::current() != &ahead)
        Clock::install(&ahead);
}

}  // namespace velmora::test
