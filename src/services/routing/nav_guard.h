#pragma once

#include <QtGlobal>

namespace velmora {

// Lets one of several quick navigations through, so that repeated key presses open one player or detail
// screen. Process-wide; read on the event loop only.
class NavGuard {
public:
    // True when a navigation may go ahead. A burst is measured from the first press that went through;
    // a clock that went back never blocks.
    static bool allow();

    static constexpr qint64 windowMs = 700;
};

}  // namespace velmora
