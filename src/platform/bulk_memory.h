#pragma once

#include <cstddef>

namespace velmora {

// Memory for the tens of megabytes a reader makes at once from a large list. Touching fresh memory costs the
// system one page fault per 4 KiB page, and on a large catalogue those faults cost more than the reading
// itself; backed by 2 MiB pages instead, the same memory costs a few dozen faults.

inline constexpr std::size_t kHugePageBytes = std::size_t(2) << 20;

// The whole 2 MiB pages inside [p, p + n), which the system is asked to back with huge pages where it can
// (nothing changes elsewhere, or where they are switched off). Empty (begin == end) when none fits.
struct HugeSpan {
    char* begin = nullptr;
    char* end = nullptr;
};
HugeSpan adviseHugePages(void* p, std::size_t n) noexcept;

// While a RecordArena lives on a thread, records that take their memory from RecordArena::allocate are
// carved from 2 MiB blocks of their own, so that a catalogue's hundreds of thousands of item records fault
// in a page of 2 MiB at a time. Without one, allocate is the ordinary heap. A block goes back to the system
// when its last record is freed, on whichever thread that happens; a record kept longer than the rest of its
// catalogue keeps its block. Arenas nest: the innermost one on a thread is used.
class RecordArena {
public:
    RecordArena() noexcept;
    ~RecordArena();
    RecordArena(const RecordArena&) = delete;
    RecordArena& operator=(const RecordArena&) = delete;

    // Memory for one record of the given alignment (at most that of std::max_align_t); `inArena` tells
    // where it came from, and the record keeps that for deallocate. Throws std::bad_alloc like operator new.
    static void* allocate(std::size_t bytes, std::size_t alignment, bool& inArena);
    static void deallocate(void* p, bool inArena) noexcept;

    // The bytes this arena has handed out.
    std::size_t carvedBytes() const noexcept { return m_carved; }
    // From now on new blocks are in small pages, faulted in as they are used: for the end of a reading,
    // where a fresh 2 MiB page would stay mostly empty.
    void taper() noexcept { m_tapered = true; }

    // The number of blocks alive in the process (for tests and benchmarks).
    static std::size_t liveBlocks() noexcept;

private:
    struct Block;
    void* carve(std::size_t bytes, std::size_t alignment) noexcept;
    void leaveBlock() noexcept;
    static void dropHold(Block* block) noexcept;

    RecordArena* m_outer;
    Block* m_block = nullptr;
    char* m_cur = nullptr;
    char* m_end = nullptr;
    std::size_t m_carved = 0;
    bool m_tapered = false;
};

}  // namespace velmora
