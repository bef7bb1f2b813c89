/*
 * Masks out group and other permissions during the object's lifetime, so a file requested as 0666
 * is created as 0600, then restores the previous mask.
 */
#include "platform/private_file_mask.h"

#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace velmora {

#ifdef Q_OS_UNIX
PrivateFileMask::PrivateFileMask() : m_previous(::umask(077)) {}
PrivateFileMask::~PrivateFileMask() { ::umask(mode_t(m_previous)); }
#else
PrivateFileMask::PrivateFileMask() = default;
PrivateFileMask::~PrivateFileMask() = default;
#endif

}  // namespace velmora
