/*
 * Keeps one process-wide TV flag, false until setTv changes it; init leaves it alone.
 */
#include "platform/device_info.h"

namespace velmora {

namespace {
bool g_isTv = false;
}

bool DeviceInfo::isTv() { return g_isTv; }
void DeviceInfo::setTv(bool tv) { g_isTv = tv; }

QCoro::Task<> DeviceInfo::init()
{
    co_return;
}

}  // namespace velmora
