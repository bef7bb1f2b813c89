#include "platform/json.h"

#include <cmath>

namespace velmora {

QByteArray toJsonBytes(const Json& value)
{
    // Replace invalid UTF-8 instead of throwing: a broken provider name must not stop a save.
    return QByteArray::fromStdString(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

QString toJsonText(const Json& value)
{
    return QString::fromUtf8(toJsonBytes(value));
}

namespace {

// Whether brackets outside strings nest deeper than the bound. A scan before the parse keeps the parse itself
// on its fast path; for text that is not JSON at all the answer does not matter, the parse fails anyway.
bool nestsTooDeep(const QByteArray& bytes)
{
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : bytes) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxJsonDepth)
                return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

}  // namespace

std::optional<Json> parseJson(const QByteArray& bytes, bool* tooDeep)
{
    const bool deep = nestsTooDeep(bytes);
    if (tooDeep)
        *tooDeep = deep;
    if (deep)
        return std::nullopt;
    Json j = Json::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false);
    if (j.is_discarded())
        return std::nullopt;
    return j;
}

std::optional<Json> parseJson(const QString& text, bool* tooDeep)
{
    return parseJson(text.toUtf8(), tooDeep);
}

Json toJson(const QStringList& list)
{
    Json arr = Json::array();
    for (const QString& s : list)
        arr.push_back(s.toStdString());
    return arr;
}

QString jsonTextForm(const Json& j)
{
    if (j.is_string())
        return jsonString(j);
    if (j.is_null())
        return QStringLiteral("null");
    if (j.is_number_float()) {
        const double d = j.get<double>();
        // Whole numbers are written without a fraction, as a script runtime would print them.
        if (std::isfinite(d) && std::abs(d) < 1e15 && d == static_cast<double>(static_cast<long long>(d)))
            return QString::number(static_cast<long long>(d));
    }
    return QString::fromStdString(j.dump(-1, ' ', false, Json::error_handler_t::replace));
}

const Json& jsonMember(const Json& object, const char* name)
{
    static const Json none;
    if (!object.is_object())
        return none;
    const auto it = object.find(name);
    return it == object.end() ? none : *it;
}

QString jsonMemberText(const Json& object, const char* name)
{
    const Json& v = jsonMember(object, name);
    return v.is_string() ? jsonString(v) : QString();
}

}  // namespace velmora
