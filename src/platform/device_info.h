#pragma once

#include <QCoroTask>

namespace velmora {

// What kind of device the program runs on. A desktop build has no TV probe, so the device is never a TV
// and the "auto" TV mode means off.
class DeviceInfo {
public:
    static bool isTv();
    // Probes the device; on this build it completes at once without probing.
    static QCoro::Task<> init();

    // For a platform probe (and tests): records the device's TV flag.
    static void setTv(bool tv);
};

}  // namespace velmora
