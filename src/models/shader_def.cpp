/*
 * Reads and writes shaders as JSON and settles the order of their ids. The order function merges a
 * stored list with the shaders at hand, using one set for known ids and one for those already
 * placed.
 */
#include "models/shader_def.h"

#include "platform/errors.h"

#include <QSet>

namespace velmora {

namespace {

QString requiredString(const Json& json, const char* field)
{
    auto it = json.find(field);
    if (it == json.end() || !it->is_string())
        throw Error(QStringLiteral("Invalid shader: bad \"%1\"").arg(QLatin1String(field)));
    return jsonString(*it);
}

}  // namespace

Json ShaderDef::toJson() const
{
    Json j = Json::object();
    j["id"] = velmora::toJson(id);
    j["name"] = velmora::toJson(name);
    j["desc"] = velmora::toJson(desc);
    j["src"] = velmora::toJson(src);
    return j;
}

ShaderDef ShaderDef::fromJson(const Json& json)
{
    if (!json.is_object())
        throw Error(QStringLiteral("Invalid shader: not an object"));
    // builtIn is not read and keeps its default, so a shader from JSON counts as custom.
    ShaderDef s;
    s.id = requiredString(json, "id");
    s.name = requiredString(json, "name");
    s.src = requiredString(json, "src");
    if (auto it = json.find("desc"); it != json.end() && !it->is_null()) {
        if (!it->is_string())
            throw Error(QStringLiteral("Invalid shader: bad \"desc\""));
        s.desc = jsonString(*it);
    }
    return s;
}

QStringList reconcileOrder(const QStringList& stored, const QList<ShaderDef>& shaders)
{
    // Stored b, x, b with shaders a, b, c gives b, a, c: x is unknown, the second b is skipped,
    // then a and c follow.
    QSet<QString> known;
    for (const ShaderDef& s : shaders)
        known.insert(s.id);
    QStringList out;
    QSet<QString> placed;
    // A stored id listed twice is placed once: the player would otherwise run that shader twice.
    for (const QString& id : stored)
        if (known.contains(id) && !placed.contains(id)) {
            out << id;
            placed.insert(id);
        }
    for (const ShaderDef& s : shaders)
        if (!placed.contains(s.id)) {
            out << s.id;
            // Also keeps an id that occurs twice in the shader list from being added twice.
            placed.insert(s.id);
        }
    return out;
}

}  // namespace velmora
