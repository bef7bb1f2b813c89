#pragma once

#include "platform/json.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace velmora {

// One mpv user shader for the playback engine. The built-in flag is not part of the JSON form.
struct ShaderDef {
    QString id;
    QString name;
    QString desc;  // one line, may be empty
    QString src;   // the whole mpv user-shader text
    bool builtIn = false;

    // {"id", "name", "desc", "src"}.
    Json toJson() const;
    // A custom shader: "id", "name" and "src" must be strings, "desc" may be missing or null.
    // Throws Error otherwise.
    static ShaderDef fromJson(const Json& json);

    friend bool operator==(const ShaderDef&, const ShaderDef&) = default;
};

// The display order of shader ids: the stored ids that name one of the shaders, in stored order and each
// once, then every other shader's id in the order of the list.
QStringList reconcileOrder(const QStringList& stored, const QList<ShaderDef>& shaders);

}  // namespace velmora
