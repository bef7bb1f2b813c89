#pragma once

#include "models/shader_def.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace velmora {

// The largest custom shader source taken, in bytes of UTF-8: far above any hook shader a person writes, and
// small enough that a pasted file of something else is refused.
constexpr qsizetype kMaxCustomShaderBytes = 64 * 1024;

// A custom shader from the add dialog, or the reason it is refused.
struct CustomShaderCheck {
    std::optional<ShaderDef> shader;
    QString error;  // the message to show (translated) when refused
};

// The trimmed source must hold "//!HOOK" and "hook()" and stay within the size cap. The shader's id is
// "custom_" and `nowMs`; its name the trimmed name, or "Custom shader" when empty; never built in.
CustomShaderCheck makeCustomShader(const QString& name, const QString& source, qint64 nowMs);

// The ids after a row moved from `from` to `to` (its final place); positions outside the list change nothing.
QStringList movedShaderOrder(QStringList ids, int from, int to);

// The enabled ids with one id switched on (appended) or off.
QStringList switchedShaders(QStringList enabled, const QString& id, bool on);

}  // namespace velmora
