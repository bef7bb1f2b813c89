#include "services/playback/chapters.h"

#include "platform/json.h"
#include "platform/text.h"

#include <QRegularExpression>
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

namespace velmora {

namespace {

// Whole words in any case; "theme" matches "Theme park" but not "Themes".
const QRegularExpression& introPattern()
{
    static const QRegularExpression re(
        QStringLiteral(R"(\b(intro|opening|recap|previously|cold open|prologue|title sequence|theme)\b)"),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

const QRegularExpression& creditsPattern()
{
    static const QRegularExpression re(QStringLiteral(R"(\b(credits?|outro|ending|closing|end title)\b)"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

constexpr std::chrono::milliseconds kOfferEndMargin{2000};

}  // namespace

bool isIntroTitle(const QString& title) { return introPattern().match(title).hasMatch(); }

bool isCreditsTitle(const QString& title) { return creditsPattern().match(title).hasMatch(); }

std::optional<SkipHint> skipHintAt(const QList<Chapter>& chapters, std::chrono::milliseconds position,
                                   std::chrono::milliseconds duration)
{
    int current = -1;
    for (int i = 0; i < chapters.size(); ++i)
        if (chapters[i].start <= position)
            current = i;
    if (current < 0)
        return std::nullopt;
    const std::chrono::milliseconds end = current + 1 < chapters.size() ? chapters[current + 1].start : duration;
    if (!(position + kOfferEndMargin < end))
        return std::nullopt;
    const QString& title = chapters[current].title;
    if (isCreditsTitle(title))
        return SkipHint{SkipKind::credits, end};
    if (isIntroTitle(title))
        return SkipHint{SkipKind::intro, end};
    return std::nullopt;
}

}  // namespace velmora
