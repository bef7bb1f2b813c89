/*
 * Finds the entry on now, then searches again from the top for the one that follows it.
 */
#include "services/guide/now_next.h"

namespace velmora {

NowNext nowThenNext(const QList<EpgEntry>& entries, const QDateTime& at)
{
    NowNext result;
    for (const EpgEntry& e : entries)
        if (e.isNowAt(at)) {
            result.now = e;
            break;
        }
    for (const EpgEntry& e : entries) {
        // Measuring from now's end skips entries that overlap it.
        const bool after = result.now ? e.start >= result.now->end : e.start > at;
        if (after) {
            result.next = e;
            break;
        }
    }
    return result;
}

}  // namespace velmora
