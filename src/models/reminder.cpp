/*
 * Stores a programme reminder as JSON, reads it back and derives its numeric id. Unusable input
 * gives nullopt instead of an exception, and the required fields are checked before a Reminder is
 * filled.
 */
#include "models/reminder.h"

#include <cmath>
#include <limits>

namespace velmora {

Json Reminder::toJson() const
{
    Json j = Json::object();
    j["ch"] = velmora::toJson(ch);
    j["name"] = velmora::toJson(name);
    j["title"] = velmora::toJson(title);
    j["at"] = at;
    return j;
}

std::optional<Reminder> Reminder::fromJson(const Json& json)
{
    if (!json.is_object())
        return std::nullopt;
    const auto ch = json.find("ch"), title = json.find("title"), at = json.find("at"), name = json.find("name");
    if (ch == json.end() || !ch->is_string() || title == json.end() || !title->is_string() || at == json.end()
        || !at->is_number())
        return std::nullopt;

    qint64 start = 0;
    if (at->is_number_integer()) {
        if (at->is_number_unsigned() && at->get<quint64>() > quint64(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        start = at->get<qint64>();
    } else {
        // The bounds below lie just inside the 64-bit limit of about 9.22e18, so the later cast is
        // defined.
        const double value = std::trunc(at->get<double>());
        // A value no 64-bit integer holds is not a start time.
        if (!std::isfinite(value) || value < -9.2e18 || value > 9.2e18)
            return std::nullopt;
        start = qint64(value);
    }

    Reminder r;
    r.ch = jsonString(*ch);
    r.title = jsonString(*title);
    r.name = name != json.end() && name->is_string() ? jsonString(*name) : r.ch;
    r.at = start;
    return r;
}

int Reminder::id() const
{
    // Name and title take no part, so a renamed channel or programme keeps its id.
    const QByteArray bytes = (ch + u'|' + QString::number(at)).toUtf8();
    quint32 hash = 2166136261u;
    for (const char c : bytes) {
        // Without quint8 a signed char such as 0xC3 would widen to 0xFFFFFFC3 and change the hash.
        hash ^= quint32(quint8(c));
        hash *= 16777619u;
    }
    // Clearing the top bit keeps the int from being negative.
    return int(hash & 0x7FFFFFFFu);
}

}  // namespace velmora
