/*
 * Starts an engine coroutine and drops its task, so a std::exception from it ends here unseen.
 */
#include "player/detached.h"

namespace velmora {

void detach(QPointer<Engine> engine, std::function<QCoro::Task<>(Engine&)> op)
{
    // Passed as parameters, both values live in the coroutine frame; captures would die with the
    // lambda.
    [](QPointer<Engine> e, std::function<QCoro::Task<>(Engine&)> f) -> QCoro::Task<> {
        try {
            if (e)
                co_await f(*e);
        } catch (const std::exception&) {
        }
    }(std::move(engine), std::move(op));
}

}  // namespace velmora
