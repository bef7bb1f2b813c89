/*
 * Decides where parsing runs; a size equal to kParseAwayBytes counts.
 */
#include "services/provider/parse_away.h"

namespace velmora {

bool parsesOnWorker(qint64 size)
{
    return size >= kParseAwayBytes;
}

}  // namespace velmora
