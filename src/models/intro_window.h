#pragma once

#include "platform/json.h"

#include <chrono>

namespace velmora {

// The intro span the player learned for a series.
struct IntroWindow {
    std::chrono::milliseconds start{0};
    std::chrono::milliseconds end{0};

    // {"f": start, "t": end}, whole milliseconds.
    Json toJson() const;
    // Reads "f" and "t" as numbers of milliseconds, a fraction truncated; throws Error when either is
    // missing or not a number.
    static IntroWindow fromJson(const Json& json);

    friend bool operator==(const IntroWindow&, const IntroWindow&) = default;
};

}  // namespace velmora
