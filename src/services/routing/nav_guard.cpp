/*
 * Remembers when the last navigation was allowed; a refused press leaves that time alone, so
 * steady pressing cannot extend the block.
 */
#include "services/routing/nav_guard.h"

#include "platform/clock.h"

#include <optional>

namespace velmora {

namespace {
std::optional<qint64> g_lastAllowedMs;
}

bool NavGuard::allow()
{
    const qint64 now = Clock::current().nowMs();
    if (g_lastAllowedMs && now >= *g_lastAllowedMs && now - *g_lastAllowedMs < windowMs)
        return false;
    g_lastAllowedMs = now;
    return true;
}

}  // namespace velmora
