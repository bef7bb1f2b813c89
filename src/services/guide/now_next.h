#pragma once

#include "services/guide/guide_layout.h"

namespace velmora {

// What a channel's now/next line shows from its short guide, in list order: now is the first entry on the
// air at `at`; next is the first entry starting at or after now's end, or, with nothing on, the first entry
// starting after `at`.
NowNext nowThenNext(const QList<EpgEntry>& entries, const QDateTime& at);

}  // namespace velmora
