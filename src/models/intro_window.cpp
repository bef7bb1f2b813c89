/*
 * Converts an intro span to and from a JSON object, with one helper that reads either number and
 * throws Error for a value it cannot hold.
 */
#include "models/intro_window.h"

#include "platform/errors.h"

#include <cmath>
#include <limits>

namespace velmora {

namespace {

std::chrono::milliseconds readMs(const Json& json, const char* field)
{
    auto bad = [field] { return Error(QStringLiteral("Invalid intro window: bad \"%1\"").arg(QLatin1String(field))); };
    auto it = json.find(field);
    if (it == json.end() || !it->is_number())
        throw bad();
    if (it->is_number_integer()) {
        // A count above the signed 64-bit maximum would turn negative in the conversion below.
        if (it->is_number_unsigned() && it->get<quint64>() > quint64(std::numeric_limits<qint64>::max()))
            throw bad();
        return std::chrono::milliseconds(it->get<qint64>());
    }
    // Cuts towards zero: 1500.9 gives 1500. NaN fails both comparisons of the negated range test,
    // so it is rejected too.
    const double v = std::trunc(it->get<double>());
    // Outside the range of a millisecond count the value cannot be a span of a video.
    if (!(v >= -9.2e18 && v <= 9.2e18))
        throw bad();
    return std::chrono::milliseconds(qint64(v));
}

}  // namespace

Json IntroWindow::toJson() const
{
    Json j = Json::object();
    j["f"] = qint64(start.count());
    j["t"] = qint64(end.count());
    return j;
}

IntroWindow IntroWindow::fromJson(const Json& json)
{
    if (!json.is_object())
        throw Error(QStringLiteral("Invalid intro window: not an object"));
    return IntroWindow{readMs(json, "f"), readMs(json, "t")};
}

}  // namespace velmora
