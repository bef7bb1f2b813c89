#pragma once

#include <cstddef>

namespace velmora {

// Gives the whole memory pages inside [begin, end) back to the system, keeping the allocation: a later read
// there sees zeros (or, where the system offers no such call, the old bytes). For a large input that its
// owner no longer reads, released as a reader moves past it, so the input and what is made from it are not
// held at once. Returns the end of the released stretch (a page boundary), or begin when none was released.
const char* releasePages(const char* begin, const char* end);

}  // namespace velmora
