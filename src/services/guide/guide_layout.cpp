/*
 * Places programmes on the guide's time track and picks what is on now and next. The functions
 * share no state: windowStart gives the start from which xOf measures pixels for cellBounds and
 * inWindow, and onNow decides both cellTap and programmeNowNext. Cells of one grid line up only
 * when they are given the same start.
 */
#include "services/guide/guide_layout.h"

#include "l10n/l10n.h"
#include "services/guide/time_format.h"

#include <algorithm>

namespace velmora {

namespace guidegrid {

QDateTime floor30(const QDateTime& time)
{
    const QDateTime local = time.toLocalTime();
    const QTime t = local.time();
    return QDateTime(local.date(), QTime(t.hour(), t.minute() < 30 ? 0 : 30));
}

QDateTime windowStart(const QDateTime& now)
{
    // At 14:10 this floors 13:40 to 13:30, leaving 40 minutes of past on the track.
    return floor30(now.addSecs(-30 * 60));
}

double xOf(const QDateTime& start, const QDateTime& time)
{
    return double(start.secsTo(time)) / 60.0 * kPixelsPerMinute;
}

CellBounds cellBounds(const QDateTime& start, const Programme& programme)
{
    // Both edges are clamped before the width is taken, so only the part inside the window counts:
    // with a 13:30 start, a 13:00–14:00 programme gets x 0 and width 120 - 3 = 117.
    const double x0 = std::clamp(xOf(start, programme.start), 0.0, kTrackWidth);
    const double x1 = std::clamp(xOf(start, programme.stop), 0.0, kTrackWidth);
    return {x0, std::clamp(x1 - x0 - kCellGap, kMinCellWidth, kTrackWidth)};
}

bool inWindow(const QDateTime& start, const Programme& programme)
{
    return xOf(start, programme.stop) > 0 && xOf(start, programme.start) < kTrackWidth;
}

bool onNow(const Programme& programme, const QDateTime& now)
{
    return programme.start <= now && programme.stop > now;
}

CellTap cellTap(const Programme& programme, const QDateTime& now, bool longPress)
{
    return !longPress && onNow(programme, now) ? CellTap::pick : CellTap::sheet;
}

std::optional<double> revealOffset(double x, double width, double offset, double viewport, double maxOffset)
{
    if (x >= offset && x + width <= offset + viewport)
        return std::nullopt;
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
    return std::clamp(x - kRevealMargin, 0.0, std::max(0.0, maxOffset));
}

double dragOffset(double offset, double distance, double maxOffset)
{
    return std::clamp(offset - distance, 0.0, std::max(0.0, maxOffset));
}

}  // namespace guidegrid

NowNext nowNext(const QList<EpgEntry>& entries, const QDateTime& now)
{
    NowNext result;
    for (const EpgEntry& e : entries) {
        // The end is exclusive, so of two entries meeting at this instant the later one is on.
        if (!result.now && e.start <= now && e.end > now)
            result.now = e;
        if (!result.next && e.start > now)
            result.next = e;
    }
    return result;
}

QString nowNextText(const std::optional<QList<EpgEntry>>& entries, const QDateTime& now, bool use24h)
{
    if (!entries)
        return QStringLiteral("…");
    const NowNext nn = nowNext(*entries, now);
    // A gap between entries lands here even when a next entry was found.
    if (!nn.now)
        return tr(QStringLiteral("No guide data"));
    const auto hm = [use24h](const QDateTime& t) { return fmtTime(t.toLocalTime(), use24h); };
    QString text = hm(nn.now->start) + u'–' + hm(nn.now->end) + QStringLiteral("  ") + nn.now->title;
    if (nn.next)
        text += QStringLiteral("\nNext ") + hm(nn.next->start) + QStringLiteral("  ") + nn.next->title;
    return text;
}

ProgrammeNowNext programmeNowNext(const QList<Programme>& programmes, const QDateTime& now)
{
    ProgrammeNowNext result;
    for (const Programme& p : programmes) {
        if (!result.now && guidegrid::onNow(p, now))
            result.now = p;
        if (!result.next && p.start > now)
            result.next = p;
        if (result.now && result.next)
            break;
    }
    return result;
}

GuideView parseGuideView(const QString& name)
{
    // Matching through guideViewName keeps the spellings in one place; an unknown or empty name
    // falls back to compact.
    for (GuideView v : {GuideView::compact, GuideView::large, GuideView::theater, GuideView::off})
        if (guideViewName(v) == name)
            return v;
    return GuideView::compact;
}

QString guideViewName(GuideView view)
{
    switch (view) {
    case GuideView::large: return QStringLiteral("large");
    case GuideView::theater: return QStringLiteral("theater");
    case GuideView::off: return QStringLiteral("off");
    case GuideView::compact: break;
    }
    return QStringLiteral("compact");
}

QSizeF guideVideoSize(GuideView view, double width, double height)
{
    // The width passed in is the window less 40, so this asks for a window of at least 700.
    const bool wide = width + 40 >= 700;
    switch (view) {
    case GuideView::compact: {
        const double w = wide ? 220 : 128;
        return {w, w * 9 / 16};
    }
    case GuideView::large: {
        double w = std::clamp(width * (wide ? 0.5 : 0.55), 128.0, 560.0);
        // The height cap follows the clamp and may take the width below 128. Width 1000 and height
        // 600 give 500 × 281.25, cut to about 405 × 228.
        if (w * 9 / 16 > 0.38 * height)
            w = 0.38 * height * 16 / 9;
        return {w, w * 9 / 16};
    }
    case GuideView::theater:
        // Only the height is capped, so a capped box is wider than 16:9.
        return {width, std::clamp(width * 9 / 16, 0.0, std::max(0.0, 0.42 * height))};
    case GuideView::off: break;
    }
    return {0, 0};
}

}  // namespace velmora
