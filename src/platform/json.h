#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

#include <nlohmann/json.hpp>

namespace velmora {

// Member order is data for our own JSON (evictions go oldest-first, collections keep their creation
// order), so every record, preference and backup uses the insertion-ordered flavour.
using Json = nlohmann::ordered_json;

// Compact text, as stored in preferences and backups.
QByteArray toJsonBytes(const Json& value);
QString toJsonText(const Json& value);

// JSON is copied, compared and written out by recursive code: every text from outside is read with this
// nesting bound, so that a hostile answer cannot exhaust the stack. Real data nests a few levels.
inline constexpr int maxJsonDepth = 256;

// Parses text; nullopt for anything that is not valid JSON or nests deeper than maxJsonDepth (then *tooDeep
// is set when given).
std::optional<Json> parseJson(const QByteArray& bytes, bool* tooDeep = nullptr);
std::optional<Json> parseJson(const QString& text, bool* tooDeep = nullptr);

inline Json toJson(const QString& s) { return Json(s.toStdString()); }
inline QString jsonString(const Json& j) { return QString::fromStdString(j.get_ref<const std::string&>()); }

Json toJson(const QStringList& list);

// The member of an object, or null when the value is no object or lacks it.
const Json& jsonMember(const Json& object, const char* name);
// The member's text when it is a string, else empty.
QString jsonMemberText(const Json& object, const char* name);

// The text form of a JSON value: strings as they are, numbers and flags written out, null as "null".
QString jsonTextForm(const Json& j);

}  // namespace velmora
