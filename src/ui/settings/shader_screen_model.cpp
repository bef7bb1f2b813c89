/*
 * Turns the shader lists kept in SettingsState into rows for the view, and the view's actions into
 * new lists. Nothing is cached here: rows() is built from the settings on each read, and every
 * edit goes back through setShaders(). That call takes the custom shaders, the enabled ids and the
 * order as three optional parts, and nullopt marks those an edit does not supply.
 */
#include "ui/settings/shader_screen_model.h"

#include "platform/clock.h"
#include "services/playback/shaders.h"
#include "state/settings_state.h"

namespace velmora {

ShaderScreenModel::ShaderScreenModel(QObject* parent) : QObject(parent) {}

QObject* ShaderScreenModel::settingsObject() const { return m_settings; }

void ShaderScreenModel::setSettingsObject(QObject* settings)
{
    if (m_settings)
        disconnect(m_settings, nullptr, this, nullptr);
    m_settings = qobject_cast<SettingsState*>(settings);
    if (m_settings)
        connect(m_settings, &SettingsState::changed, this, &ShaderScreenModel::changed);
    Q_EMIT changed();
}

QVariantList ShaderScreenModel::rows() const
{
    QVariantList out;
    if (!m_settings)
        return out;
    const QStringList& enabled = m_settings->enabledShaders();
    for (const ShaderDef& s : m_settings->shaders())
        out.append(QVariantMap{{QStringLiteral("id"), s.id},
                               {QStringLiteral("name"), s.name},
                               {QStringLiteral("sub"), s.builtIn ? s.desc : QString()},
                               {QStringLiteral("custom"), !s.builtIn},
                               {QStringLiteral("on"), enabled.contains(s.id)}});
    return out;
}

void ShaderScreenModel::setOn(const QString& id, bool on)
{
    if (m_settings)
        m_settings->setShaders(std::nullopt, switchedShaders(m_settings->enabledShaders(), id, on), std::nullopt);
}

void ShaderScreenModel::remove(const QString& id)
{
    if (!m_settings)
        return;
    QList<ShaderDef> custom = m_settings->customShaders();
    const qsizetype before = custom.size();
    custom.removeIf([&id](const ShaderDef& s) { return s.id == id; });
    // An id that is not among the custom shaders removes nothing, and returning here keeps such a
    // shader's switch as it was.
    if (custom.size() == before)
        return;
    QStringList enabled = m_settings->enabledShaders();
    enabled.removeAll(id);
    // Both lists go in one call, so no enabled id is left pointing at a removed shader.
    m_settings->setShaders(custom, enabled, std::nullopt);
}

void ShaderScreenModel::move(int from, int to)
{
    if (!m_settings || from == to)
        return;
    QStringList ids;
    for (const ShaderDef& s : m_settings->shaders())
        ids << s.id;
    // The full list of ids is handed over, not just the moved one, so the new order covers every
    // shader shown.
    m_settings->setShaders(std::nullopt, std::nullopt, movedShaderOrder(ids, from, to));
}

QString ShaderScreenModel::add(const QString& name, const QString& source)
{
    if (!m_settings)
        return {};
    const CustomShaderCheck check = makeCustomShader(name, source, Clock::current().nowMs());
    if (!check.shader)
        return check.error;
    QList<ShaderDef> custom = m_settings->customShaders();
    custom.append(*check.shader);
    m_settings->setShaders(custom, std::nullopt, std::nullopt);
    return {};
}

}  // namespace velmora
