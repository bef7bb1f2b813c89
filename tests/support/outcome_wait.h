#pragma once

namespace velmora::test {

// An outcome waited for gets a bound that a busy machine does not miss: a wait ends as soon as its outcome
// holds, so only a failing test waits this long. (Qt's own default is 5 s.)
inline constexpr int kOutcomeWaitMs = 20'000;

}  // namespace velmora::test
