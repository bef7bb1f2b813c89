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

std::optional<Json> parseJson(const QByteArray& bytes)
{
    Json j = Json::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false);
    if (j.is_discarded())
        return std::nullopt;
    return j;
}

std::optional<Json> parseJson(const QString& text)
{
    return parseJson(text.toUtf8());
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

}  // namespace velmora
