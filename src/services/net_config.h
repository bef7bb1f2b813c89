#pragma once

#include "models/media_item.h"

#include <QString>

namespace velmora {

// Process-wide network settings of the program's own requests.
struct NetConfig {
    // The "userAgent" setting; the settings state keeps it current, so a change applies to the next request.
    static QString userAgent;

    // The headers every request of our own adds: "User-Agent" only when a user agent is set.
    static Headers headers();
};

}  // namespace velmora
