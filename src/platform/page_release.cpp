#include "platform/page_release.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace velmora {

const char* releasePages(const char* begin, const char* end)
{
#if defined(__linux__)
    static const std::uintptr_t page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const std::uintptr_t first = (std::uintptr_t(begin) + page - 1) & ~(page - 1);
    const std::uintptr_t last = std::uintptr_t(end) & ~(page - 1);
    if (last <= first)
        return begin;
    // Private anonymous memory: the pages are dropped now and read back as zeros, so no byte outside
    // [begin, end) changes and the allocator's own records (outside the range) stay as they are.
    if (madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED) != 0)
        return begin;
    return reinterpret_cast<const char*>(last);
#else
    (void)end;
    return begin;
#endif
}

}  // namespace velmora
