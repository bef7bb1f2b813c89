#pragma once

#include "support/outcome_wait.h"

#include <QAnimationDriver>
#include <QCoreApplication>
#include <QDeadlineTimer>

#include <functional>

namespace velmora::test {

// The clock of every Qt animation (QVariantAnimation and the views' own) for the scope of a test: time moves only
// when the test moves it, so an animation is known to be running, or over, at the moment the test looks.
class SteppedAnimationDriver final : public QAnimationDriver {
public:
    SteppedAnimationDriver() { install(); }
    ~SteppedAnimationDriver() override { uninstall(); }

    qint64 elapsed() const override { return m_ms; }

    // Time passes without a tick: the next animation that starts brings the running ones up to date.
    void move(qint64 ms) { m_ms += ms; }
    // Time passes and the running animations step to it.
    void tick(qint64 ms)
    {
        m_ms += ms;
        advance();
    }
    // Ticks a frame at a time, handling events between, until `done` holds (false if it never did).
    bool tickUntil(const std::function<bool()>& done, qint64 frameMs = 16)
    {
        const QDeadlineTimer deadline(kOutcomeWaitMs);
        while (!done()) {
            if (deadline.hasExpired())
                return false;
            tick(frameMs);
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        return true;
    }

private:
    qint64 m_ms = 0;
};

}  // namespace velmora::test
