#pragma once

#include "platform/json.h"

#include <QString>
#include <optional>

namespace velmora {

// One viewer profile of the household. The id is its identity: "main" for the built-in profile, "p" and
// base-36 digits for added ones.
struct Profile {
    QString id;
    QString name;
    bool kids = false;
    bool locked = false;       // entering it needs the household PIN
    bool ownSettings = false;  // overrides the per-profile settings

    // {"id", "name", "kids", "locked", "own"} in that order.
    Json toJson() const;
    // "id" and "name" are required strings; the flags may be missing or null. Throws Error otherwise.
    static Profile fromJson(const Json& json);

    // A copy with the given fields replaced; the id never changes.
    Profile copyWith(std::optional<QString> name = std::nullopt, std::optional<bool> kids = std::nullopt,
                     std::optional<bool> locked = std::nullopt,
                     std::optional<bool> ownSettings = std::nullopt) const;

    friend bool operator==(const Profile&, const Profile&) = default;
};

}  // namespace velmora
