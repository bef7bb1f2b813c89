/*
 * Checks two pieces of memory handling for large sets of records: the advice for huge pages over a
 * byte range, and an arena that carves records out of shared blocks. The arena tests read the
 * count of live blocks first and compare later counts with that start value, so blocks already
 * alive elsewhere in the process do not matter. A block has two kinds of holders, the arena that
 * still carves from it and the records inside it, and it goes when the last of them is gone. Each
 * allocation reports whether it came from an arena, and the matching deallocation must be told the
 * same.
 */
#include "models/media_item.h"
#include "platform/bulk_memory.h"

#include <QtTest>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

using namespace velmora;

namespace {

// Builds n records whose id, name and address all follow from the index, so a test can work out
// what any of them must hold: with the tag "Film ", record 7 is named "Film 7".
QList<MediaItem> makeItems(int n, const QString& tag)
{
    QList<MediaItem> items;
    items.reserve(n);
    for (int i = 0; i < n; ++i) {
        MediaItem::Fields f;
        f.id = QString::number(i);
        f.name = tag + QString::number(i);
        f.url = u"http://host/"_qs + QString::number(i);
        items.append(MediaItem(std::move(f)));
    }
    return items;
}

// Enough records to fill more than one block.
constexpr int kManyRecords = 20'000;

}  // namespace

class TestBulkMemory : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void hugeSpanIsTheWholePagesInside_data()
    {
        QTest::addColumn<qsizetype>("offset");
        QTest::addColumn<qsizetype>("bytes");
        QTest::addColumn<qsizetype>("firstPage");  // -1: none
        QTest::addColumn<qsizetype>("pages");
        // The size is taken as a signed number because the table's -1 stands for no page.
        const qsizetype page = qsizetype(kHugePageBytes);
        QTest::newRow("aligned, two pages") << qsizetype(0) << 2 * page << qsizetype(0) << qsizetype(2);
        // The range runs from byte 1 to byte 2 * page + 1. The first page boundary inside it is at
        // page and the last at 2 * page, which leaves exactly one whole page between them.
        QTest::newRow("one byte in, one whole page") << qsizetype(1) << 2 * page << page << qsizetype(1);
        QTest::newRow("one byte short of a page") << qsizetype(0) << page - 1 << qsizetype(-1) << qsizetype(0);
        // The range crosses the boundary at page but ends 4096 bytes after it, well before the
        // next one, so no whole page fits although the length is that of a page.
        QTest::newRow("unaligned, a page's size") << qsizetype(4096) << page << qsizetype(-1) << qsizetype(0);
        QTest::newRow("nothing") << qsizetype(0) << qsizetype(0) << qsizetype(-1) << qsizetype(0);
    }

    void hugeSpanIsTheWholePagesInside()
    {
        QFETCH(qsizetype, offset);
        QFETCH(qsizetype, bytes);
        QFETCH(qsizetype, firstPage);
        QFETCH(qsizetype, pages);
        // Real memory, so that the advice lands on pages this test owns.
        const size_t room = 4 * kHugePageBytes;
        char* memory = static_cast<char*>(std::malloc(room));
        QVERIFY(memory);
        // Rounds up to the next multiple of the page size: adding one less than a page and
        // clearing the low bits works only for a power of two. The rounding costs less than one
        // page, so at least three of the four pages remain after base, enough for the furthest
        // row, which ends one byte past the second page.
        char* base = reinterpret_cast<char*>((std::uintptr_t(memory) + kHugePageBytes - 1) & ~(kHugePageBytes - 1));
        const HugeSpan span = adviseHugePages(base + offset, size_t(bytes));
        if (firstPage < 0) {
            // With no whole page inside, only the emptiness of the span is checked, not where it
            // points.
            QCOMPARE(span.begin, span.end);
        } else {
            QCOMPARE(span.begin, base + firstPage);
            QCOMPARE(qsizetype(span.end - span.begin), pages * qsizetype(kHugePageBytes));
        }
        // The memory stays usable as it was.
        std::memset(base, 0x5a, 2 * kHugePageBytes);
        QCOMPARE(base[2 * kHugePageBytes - 1], char(0x5a));
        // Frees the pointer that malloc returned; base may lie further in and cannot be freed.
        std::free(memory);
    }

    void recordsComeFromTheArenaOnlyWhileOneLives()
    {
        // Starts as true so that the check below proves that the call itself wrote false.
        bool inArena = true;
        void* plain = RecordArena::allocate(64, 8, inArena);
        QVERIFY(!inArena);
        RecordArena::deallocate(plain, inArena);

        const size_t before = RecordArena::liveBlocks();
        {
            RecordArena arena;
            void* a = RecordArena::allocate(24, 8, inArena);
            QVERIFY(inArena);
            void* b = RecordArena::allocate(40, 16, inArena);
            QVERIFY(inArena);
            // A record aligned to 8 was carved just before, so the stricter alignment has to be
            // met inside a block already in use. The count below stays at one more block for both
            // records.
            QCOMPARE(std::uintptr_t(b) % 16, std::uintptr_t(0));
            QCOMPARE(RecordArena::liveBlocks(), before + 1);
            // A request no block can hold comes from the heap.
            void* huge = RecordArena::allocate(kHugePageBytes, 8, inArena);
            QVERIFY(!inArena);
            // This flag must match where the memory came from: false for the heap, true for the
            // two records carved from the block.
            RecordArena::deallocate(huge, false);
            RecordArena::deallocate(a, true);
            RecordArena::deallocate(b, true);
            QCOMPARE(RecordArena::liveBlocks(), before + 1);  // the arena still carves from it
        }
        // Both records were given back earlier, so the end of the arena released the last hold on
        // the block.
        QCOMPARE(RecordArena::liveBlocks(), before);
    }

    void itemsOutliveTheirArenaAndFreeTheirBlocks()
    {
        const size_t before = RecordArena::liveBlocks();
        QList<MediaItem> items;
        {
            RecordArena arena;
            items = makeItems(kManyRecords, u"Channel "_qs);
        }
        // More than one extra block must be alive, otherwise the later check that a single kept
        // record holds only its own block would prove nothing.
        QVERIFY(RecordArena::liveBlocks() > before + 1);
        // Read after the arena is gone: the records are whole.
        for (int i = 0; i < items.size(); i += 997) {
            QCOMPARE(items[i].name(), u"Channel "_qs + QString::number(i));
            QCOMPARE(items[i].key(), u"live:"_qs + QString::number(i));
            QCOMPARE(items[i].url(), std::optional(u"http://host/"_qs + QString::number(i)));
        }

        // One record kept longer keeps its block, and only that one.
        const MediaItem kept = items[kManyRecords / 2];
        // The copy above must exist before the list is emptied. It refers to the record in the
        // arena's block: a fresh record made now, with no arena alive, would come from the heap
        // and leave no extra block.
        items.clear();
        QCOMPARE(RecordArena::liveBlocks(), before + 1);
        QCOMPARE(kept.name(), u"Channel "_qs + QString::number(kManyRecords / 2));
        // A memo made later goes with the record.
        QCOMPARE(kept.memo<QString>(MediaItem::MemoSlot::titleKey, [] { return u"memo"_qs; }), u"memo"_qs);
    }

    void recordsFreedOnAnotherThread()
    {
        const size_t before = RecordArena::liveBlocks();
        QList<MediaItem> items;
        {
            RecordArena arena;
            items = makeItems(kManyRecords, u"Film "_qs);
        }
        // A catalogue is often let go on a worker thread.
        std::thread([list = std::move(items)]() mutable { list.clear(); }).join();
        // The list was moved into the thread, so this thread holds none of its records, and the
        // join has let the worker finish its frees before the count is read.
        QCOMPARE(RecordArena::liveBlocks(), before);
    }

    void taperedArenaGoesOnInSmallPages()
    {
        // At the end of a reading records still come from the arena; only the new blocks differ (small pages).
        const size_t before = RecordArena::liveBlocks();
        std::vector<void*> carved;
        {
            RecordArena arena;
            bool inArena = false;
            // This record is carved before taper() is called, so the first block is one of the
            // ordinary kind.
            carved.push_back(RecordArena::allocate(256, 8, inArena));
            QCOMPARE(arena.carvedBytes(), size_t(256));
            arena.taper();
            // A block of kHugePageBytes holds at most kHugePageBytes / 256 records of this size.
            // With the one carved before, 11 more than that are asked for, so a second block has
            // to be opened after the taper.
            for (size_t i = 0; i < kHugePageBytes / 256 + 10; ++i) {
                carved.push_back(RecordArena::allocate(256, 8, inArena));
                QVERIFY(inArena);
            }
            // The arena's count runs on across the change of block and covers the records from
            // before and after the taper.
            QCOMPARE(arena.carvedBytes(), carved.size() * 256);
            QCOMPARE(RecordArena::liveBlocks(), before + 2);
        }
        // The arena is gone here, and the records alone keep both blocks alive until the last one
        // in each is returned.
        for (void* p : carved)
            RecordArena::deallocate(p, true);
        QCOMPARE(RecordArena::liveBlocks(), before);
    }

    void innermostArenaIsUsed()
    {
        const size_t before = RecordArena::liveBlocks();
        bool inArena = false;
        {
            RecordArena outer;
            void* a = RecordArena::allocate(32, 8, inArena);
            {
                RecordArena inner;
                // Two arenas are alive now, and the newer one must serve this request although the
                // outer one's block still has room.
                void* b = RecordArena::allocate(32, 8, inArena);
                QVERIFY(inArena);
                QCOMPARE(RecordArena::liveBlocks(), before + 2);
                // Blocks are aligned to their size; each arena carves from its own.
                const auto blockOf = [](void* p) { return std::uintptr_t(p) & ~std::uintptr_t(kHugePageBytes - 1); };
                QVERIFY(blockOf(a) != blockOf(b));
                RecordArena::deallocate(b, true);
            }
            // The inner record was returned before its arena ended, so the inner block is gone and
            // only the outer one is left.
            QCOMPARE(RecordArena::liveBlocks(), before + 1);
            void* c = RecordArena::allocate(32, 8, inArena);
            QVERIFY(inArena);
            // Clearing the low bits of an address gives the start of its block. Equal results show
            // that the outer arena took over again and went on in the block it already had.
            QCOMPARE(std::uintptr_t(c) & ~std::uintptr_t(kHugePageBytes - 1),
                     std::uintptr_t(a) & ~std::uintptr_t(kHugePageBytes - 1));
            RecordArena::deallocate(a, true);
            RecordArena::deallocate(c, true);
        }
        QCOMPARE(RecordArena::liveBlocks(), before);
    }
};

QTEST_GUILESS_MAIN(TestBulkMemory)
#include "tst_bulk_memory.moc"
