/*
 * Turns a profile into a JSON object and back, and makes changed copies of it. Reading passes each
 * field through a helper that returns a usable value or throws Error with the field's name, so the
 * caller gets a complete profile or none.
 */
#include "models/profile.h"

#include "platform/errors.h"

namespace velmora {

namespace {

[[noreturn]] void badField(const char* field)
{
    throw Error(QStringLiteral("Invalid profile: bad \"%1\"").arg(QLatin1String(field)));
}

QString requiredString(const Json& json, const char* field)
{
    auto it = json.find(field);
    if (it == json.end() || !it->is_string())
        badField(field);
    return jsonString(*it);
}

bool optionalFlag(const Json& json, const char* field)
{
    auto it = json.find(field);
    if (it == json.end() || it->is_null())
        return false;
    // Numbers and texts are not read as flags: 1 or "true" throws.
    if (!it->is_boolean())
        badField(field);
    return it->get<bool>();
}

}  // namespace

Json Profile::toJson() const
{
    Json j = Json::object();
    j["id"] = velmora::toJson(id);
    j["name"] = velmora::toJson(name);
    j["kids"] = kids;
    j["locked"] = locked;
    j["own"] = ownSettings;
    return j;
}

Profile Profile::fromJson(const Json& json)
{
    if (!json.is_object())
        throw Error(QStringLiteral("Invalid profile: not an object"));
    Profile p;
    p.id = requiredString(json, "id");
    p.name = requiredString(json, "name");
    p.kids = optionalFlag(json, "kids");
    p.locked = optionalFlag(json, "locked");
    p.ownSettings = optionalFlag(json, "own");
    return p;
}

Profile Profile::copyWith(std::optional<QString> newName, std::optional<bool> newKids, std::optional<bool> newLocked,
                          std::optional<bool> newOwnSettings) const
{
    Profile p = *this;
    if (newName)
        p.name = *newName;
    // Tests whether a value was given, not the value itself: passing false clears the flag, and
    // passing nothing keeps the old one.
    if (newKids)
        p.kids = *newKids;
    if (newLocked)
        p.locked = *newLocked;
    if (newOwnSettings)
        p.ownSettings = *newOwnSettings;
    return p;
}

}  // namespace velmora
