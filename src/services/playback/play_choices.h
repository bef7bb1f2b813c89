#pragma once

#include "models/media_item.h"

#include <QString>
#include <chrono>
#include <optional>

namespace velmora {

// Per-play overrides from the play options sheet; every field left open falls back to the setting of the
// same name ("audioLang", "subLang", "subsOn", "speed").
struct PlayChoices {
    std::optional<QString> audioLang;  // comma-separated language codes, for example "en,eng"
    std::optional<QString> subLang;
    std::optional<bool> subsOn;
    std::optional<double> speed;

    friend bool operator==(const PlayChoices&, const PlayChoices&) = default;
};

// What the play options sheet returns.
struct PlayRequest {
    MediaItem item;  // the chosen copy
    std::optional<std::chrono::milliseconds> resumeAt;  // none: from the beginning
    PlayChoices choices;
};

// A duration as "m:ss", or "h:mm:ss" from one hour on (83 s: "1:23"; 3725 s: "1:02:05").
QString clock(std::chrono::milliseconds duration);

}  // namespace velmora
