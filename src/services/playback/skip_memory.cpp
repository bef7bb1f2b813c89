#include "services/playback/skip_memory.h"

namespace velmora {

using namespace std::chrono_literals;

std::optional<IntroWindow> learnIntro(std::chrono::milliseconds from, std::chrono::milliseconds to,
                                      std::chrono::milliseconds duration)
{
    const std::chrono::milliseconds length = to - from;
    if (from <= 480s && length >= 45s && length <= 240s && duration >= 900s)
        return IntroWindow{from, to};
    return std::nullopt;
}

std::optional<SkipHint> introHintFromMemory(const IntroWindow& window, std::chrono::milliseconds position,
                                            std::chrono::milliseconds duration)
{
    const std::chrono::milliseconds opens = window.start > 20s ? window.start - 10s : 0ms;
    if (position < opens || !(position < window.end - 3s))
        return std::nullopt;
    if (duration > 0ms && !(window.end < duration))
        return std::nullopt;
    return SkipHint{SkipKind::intro, window.end};
}

}  // namespace velmora
