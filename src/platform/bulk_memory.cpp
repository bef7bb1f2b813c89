#include "platform/bulk_memory.h"

#include "platform/page_release.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace velmora {

namespace {

constexpr std::size_t roundUp(std::size_t n, std::size_t to) { return (n + to - 1) / to * to; }

thread_local RecordArena* t_arena = nullptr;
std::atomic<std::size_t> g_liveBlocks{0};

}  // namespace

HugeSpan adviseHugePages(void* p, std::size_t n) noexcept
{
    const std::uintptr_t first = roundUp(std::uintptr_t(p), kHugePageBytes);
    const std::uintptr_t last = (std::uintptr_t(p) + n) / kHugePageBytes * kHugePageBytes;
    if (last <= first)
        return {};
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // Only advice: where huge pages are off or none is free, the pages come 4 KiB at a time as before.
    madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#endif
    return {reinterpret_cast<char*>(first), reinterpret_cast<char*>(last)};
}

struct RecordArena::Block {
    // The records carved from the block, plus one while an arena still carves from it.
    std::atomic<std::size_t> holds{1};
};

namespace {

// One block of kHugePageBytes, aligned to its size; with `huge`, for the system to back with one huge page,
// else in small pages, faulted in as they are used.
void* mapBlock(bool huge) noexcept
{
#if defined(__linux__)
    // Twice the size, then the unaligned ends are cut away.
    const std::size_t span = 2 * kHugePageBytes;
    void* raw = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        return nullptr;
    const std::uintptr_t begin = std::uintptr_t(raw);
    const std::uintptr_t aligned = roundUp(begin, kHugePageBytes);
    if (aligned > begin)
        munmap(raw, aligned - begin);
    if (const std::uintptr_t tail = begin + span - (aligned + kHugePageBytes); tail > 0)
        munmap(reinterpret_cast<void*>(aligned + kHugePageBytes), tail);
    void* block = reinterpret_cast<void*>(aligned);
    if (huge)
        adviseHugePages(block, kHugePageBytes);
#if defined(MADV_NOHUGEPAGE)
    else
        madvise(block, kHugePageBytes, MADV_NOHUGEPAGE);
#endif
    return block;
#else
    return nullptr;
#endif
}

void unmapBlock(void* block) noexcept
{
#if defined(__linux__)
    munmap(block, kHugePageBytes);
#else
    (void)block;
#endif
}

}  // namespace

RecordArena::RecordArena() noexcept : m_outer(t_arena)
{
    t_arena = this;
}

RecordArena::~RecordArena()
{
    leaveBlock();
    t_arena = m_outer;
}

void* RecordArena::allocate(std::size_t bytes, std::size_t alignment, bool& inArena)
{
    if (RecordArena* arena = t_arena) {
        if (void* p = arena->carve(bytes, alignment)) {
            inArena = true;
            return p;
        }
    }
    inArena = false;
    return ::operator new(bytes);
}

void RecordArena::dropHold(Block* block) noexcept
{
    if (block->holds.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        block->~Block();
        unmapBlock(block);
        g_liveBlocks.fetch_sub(1, std::memory_order_relaxed);
    }
}

void RecordArena::deallocate(void* p, bool inArena) noexcept
{
    if (!inArena) {
        ::operator delete(p);
        return;
    }
    // Blocks are aligned to their size: a record's block starts at its address rounded down.
    dropHold(reinterpret_cast<Block*>(std::uintptr_t(p) & ~std::uintptr_t(kHugePageBytes - 1)));
}

std::size_t RecordArena::liveBlocks() noexcept
{
    return g_liveBlocks.load(std::memory_order_relaxed);
}

void* RecordArena::carve(std::size_t bytes, std::size_t alignment) noexcept
{
    static constexpr std::size_t kFirst = roundUp(sizeof(Block), alignof(std::max_align_t));
    if (bytes > kHugePageBytes - kFirst || alignment > alignof(std::max_align_t))
        return nullptr;
    char* at = reinterpret_cast<char*>(roundUp(std::uintptr_t(m_cur), alignment));
    if (!m_block || std::size_t(m_end - at) < bytes) {
        leaveBlock();
        void* memory = mapBlock(!m_tapered);
        if (!memory)
            return nullptr;
        m_block = new (memory) Block;
        g_liveBlocks.fetch_add(1, std::memory_order_relaxed);
        at = static_cast<char*>(memory) + kFirst;
        m_end = static_cast<char*>(memory) + kHugePageBytes;
    }
    m_cur = at + bytes;
    m_carved += bytes;
    m_block->holds.fetch_add(1, std::memory_order_relaxed);
    return at;
}

void RecordArena::leaveBlock() noexcept
{
    // The rest of the block is never used: its pages go back now, not when its last record goes.
    if (m_block) {
        releasePages(m_cur, m_end);
        dropHold(m_block);
    }
    m_block = nullptr;
    m_cur = m_end = nullptr;
}

}  // namespace velmora
