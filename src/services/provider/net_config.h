#pragma once

#include "models/media_item.h"

#include <QString>

namespace velmora {

// Process-wide network settings of the program's own requests. The settings state keeps the user agent
// equal to the "userAgent" setting; read and written on the event loop only.
class NetConfig {
public:
    static QString userAgent();
    static void setUserAgent(const QString& userAgent);

    // {"User-Agent": userAgent} when a user agent is set, else nothing: requests then carry none of ours.
    static Headers headers();
};

}  // namespace velmora
