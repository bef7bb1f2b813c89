#include "services/playback/chapters.h"

#include "platform/json.h"
#include "platform/text.h"

#include <algorithm>
#include <cmath>

namespace velmora {

QList<Chapter> parseChapters(const QString& text)
{
    if (trimView(text).isEmpty())
        return {};
    const std::optional<Json> json = parseJson(text);
    if (!json || !json->is_array())
        return {};
    QList<Chapter> chapters;
    for (const Json& element : *json) {
        if (!element.is_object())
            continue;
        const auto time = element.find("time");
        if (time == element.end() || time->is_null())
            continue;
        if (!time->is_number())
            return {};  // a broken entry spoils the whole list
        const double seconds = time->get<double>();
        if (!std::isfinite(seconds))
            return {};
        if (seconds < 0)
            continue;
        QString title;
        if (const auto t = element.find("title"); t != element.end() && !t->is_null())
            title = trimText(jsonTextForm(*t));
        if (title.isEmpty())
            title = QStringLiteral("Chapter ") + QString::number(chapters.size() + 1);
        chapters.append({title, std::chrono::milliseconds(std::llround(seconds * 1000.0))});
    }
    std::stable_sort(chapters.begin(), chapters.end(),
                     [](const Chapter& a, const Chapter& b) { return a.start < b.start; });
    return chapters;
}

}  // namespace velmora
