#include "services/playback/shaders.h"

#include "l10n/l10n.h"

namespace velmora {

CustomShaderCheck makeCustomShader(const QString& name, const QString& source, qint64 nowMs)
{
    const QString src = source.trimmed();
    if (!src.contains(QStringLiteral("//!HOOK")) || !src.contains(QStringLiteral("hook()")))
        return {std::nullopt, velmora::tr(QStringLiteral("That does not look like an mpv hook shader (needs //!HOOK and hook())."))};
    if (src.toUtf8().size() > kMaxCustomShaderBytes)
        return {std::nullopt, velmora::tr(QStringLiteral("That shader is too large (at most 64 KB)."))};
    const QString trimmedName = name.trimmed();
    ShaderDef shader;
    shader.id = QStringLiteral("custom_") + QString::number(nowMs);
    shader.name = trimmedName.isEmpty() ? QStringLiteral("Custom shader") : trimmedName;
    shader.src = src;
    shader.builtIn = false;
    return {shader, {}};
}

QStringList movedShaderOrder(QStringList ids, int from, int to)
{
    if (from < 0 || from >= ids.size() || to < 0 || to >= ids.size())
        return ids;
    const QString id = ids.takeAt(from);
    ids.insert(to, id);
    return ids;
}

QStringList switchedShaders(QStringList enabled, const QString& id, bool on)
{
    enabled.removeAll(id);
    if (on)
        enabled.append(id);
    return enabled;
}

}  // namespace velmora
