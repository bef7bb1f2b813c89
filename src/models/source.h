#pragma once

#include "platform/json.h"

#include <QString>
#include <optional>

namespace velmora {

enum class SourceType { xtream, m3u, demo };

QString sourceTypeName(SourceType type);
std::optional<SourceType> sourceTypeFromName(QStringView name);

// One saved source. The name is its identity; `pass` lives in memory and in the secret store only.
struct Source {
    QString name;
    SourceType type = SourceType::m3u;
    QString url;
    QString user;
    QString pass;

    Json toJson() const;
    // Throws Error when the map is not a valid source.
    static Source fromJson(const Json& json);

    // The built-in demo source.
    static const Source& demo();

    friend bool operator==(const Source&, const Source&) = default;
};

}  // namespace velmora
