#pragma once

#include "models/intro_window.h"
#include "services/playback/chapters.h"

#include <chrono>
#include <optional>

namespace velmora {

// Intro windows learned from the user's own jumps, and the offers they make on later episodes.

// A jump accepted as an intro: it starts at most 480 s in, is 45 to 240 s long, in a title of at least
// 900 s (bounds included). None otherwise.
std::optional<IntroWindow> learnIntro(std::chrono::milliseconds from, std::chrono::milliseconds to,
                                      std::chrono::milliseconds duration);

// The intro offer of a learned window: from 10 s before its start (from the very beginning when it starts
// within the first 20 s) until 3 s before its end, jumping to its end. While the duration is known (above
// zero) a window reaching to or past it offers nothing.
std::optional<SkipHint> introHintFromMemory(const IntroWindow& window, std::chrono::milliseconds position,
                                            std::chrono::milliseconds duration);

}  // namespace velmora
