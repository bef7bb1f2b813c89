/*
 * Converts a source to and from JSON, maps its type to and from text and supplies the demo source.
 * Name and type are required, whereas the address and login fields fall back to empty texts.
 */
#include "models/source.h"

#include "platform/errors.h"

namespace velmora {

QString sourceTypeName(SourceType type)
{
    switch (type) {
    case SourceType::xtream: return QStringLiteral("xtream");
    case SourceType::m3u: return QStringLiteral("m3u");
    case SourceType::demo: return QStringLiteral("demo");
    }
    // A value outside the enum is written as "m3u", the type a new Source starts with.
    return QStringLiteral("m3u");
}

std::optional<SourceType> sourceTypeFromName(QStringView name)
{
    if (name == u"xtream")
        return SourceType::xtream;
    if (name == u"m3u")
        return SourceType::m3u;
    if (name == u"demo")
        return SourceType::demo;
    return std::nullopt;
}

Json Source::toJson() const
{
    Json j = Json::object();
    j["name"] = velmora::toJson(name);
    j["type"] = velmora::toJson(sourceTypeName(type));
    j["url"] = velmora::toJson(url);
    j["user"] = velmora::toJson(user);
    j["pass"] = velmora::toJson(pass);
    return j;
}

Source Source::fromJson(const Json& json)
{
    auto bad = [](const char* field) {
        return Error(QStringLiteral("Invalid source: bad \"%1\"").arg(QLatin1String(field)));
    };
    if (!json.is_object())
        throw Error(QStringLiteral("Invalid source: not an object"));
    Source s;
    auto name = json.find("name");
    if (name == json.end() || !name->is_string())
        throw bad("name");
    s.name = jsonString(*name);
    auto type = json.find("type");
    if (type == json.end() || !type->is_string())
        throw bad("type");
    const auto t = sourceTypeFromName(jsonString(*type));
    // An unknown type is refused, not replaced by a default. The comparison is case-sensitive, so
    // "M3U" throws.
    if (!t)
        throw bad("type");
    s.type = *t;
    // Ties each JSON field to the member it fills, so one rule serves all three: missing or null
    // gives an empty text, and any other non-string throws with the field's name.
    for (auto [field, target] : {std::pair{"url", &s.url}, std::pair{"user", &s.user}, std::pair{"pass", &s.pass}}) {
        auto it = json.find(field);
        if (it == json.end() || it->is_null())
            *target = QString();
        else if (it->is_string())
            *target = jsonString(*it);
        else
            throw bad(field);
    }
    return s;
}

const Source& Source::demo()
{
    // Filled by position in the member order of Source, once, on the first call.
    static const Source d{QStringLiteral("Demo"), SourceType::demo, QString(), QString(), QString()};
    return d;
}

}  // namespace velmora
