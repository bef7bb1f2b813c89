#pragma once

#include "models/media_item.h"
#include "services/guide/xmltv.h"

#include <QDateTime>
#include <QList>
#include <QSizeF>
#include <QString>
#include <optional>

namespace velmora {

// The programme guide's time grid, in logical pixels: 4 pixels a minute over an eight-hour window, so every
// lane is 1920 wide and every row 60 high; views lay out without measuring anything.
namespace guidegrid {

inline constexpr double kPixelsPerMinute = 4;
inline constexpr int kWindowMinutes = 8 * 60;
inline constexpr double kTrackWidth = kWindowMinutes * kPixelsPerMinute;  // 1920
inline constexpr double kNameWidth = 140;
inline constexpr double kHeaderHeight = 32;
inline constexpr double kRowHeight = 60;
inline constexpr double kCellInset = 4;
inline constexpr double kCellGap = 3;
inline constexpr double kMinCellWidth = 8;
inline constexpr double kRevealMargin = 16;
inline constexpr int kLabelEveryMinutes = 30;

// The grid's first instant for a grid opened at `now` (local time): half an hour earlier, floored to the
// half hour; seconds and below are zero.
QDateTime windowStart(const QDateTime& now);
// Floors a local time to its half hour.
QDateTime floor30(const QDateTime& time);

// The position of an instant on the track: whole seconds from the start, as minutes, times 4. Negative
// before the window.
double xOf(const QDateTime& start, const QDateTime& time);

// Where a programme's cell is drawn on the track (before the lane's offset).
struct CellBounds {
    double x = 0;      // left edge, clamped to the track
    double width = 0;  // 3 px short of the next cell, never narrower than 8
    friend bool operator==(const CellBounds&, const CellBounds&) = default;
};
CellBounds cellBounds(const QDateTime& start, const Programme& programme);
// A programme gets a cell when it ends after the window's start and starts before its end.
bool inWindow(const QDateTime& start, const Programme& programme);

// On now: started (not after now) and not yet ended.
bool onNow(const Programme& programme, const QDateTime& now);

// What a tap on a cell does: the programme on now picks (select or open the channel), any other opens the
// programme sheet. A long press always opens the sheet.
enum class CellTap { pick, sheet };
CellTap cellTap(const Programme& programme, const QDateTime& now, bool longPress);

// The offset that brings a cell of position x and width into a lane of the given viewport width: none when
// it is fully visible, else its start 16 px from the lane's left edge, within the scroll range.
std::optional<double> revealOffset(double x, double width, double offset, double viewport, double maxOffset);

// The offset after a horizontal drag by `distance` pixels, within 0 … maxOffset.
double dragOffset(double offset, double distance, double maxOffset);

}  // namespace guidegrid

// What is on now and next among entries sorted by start (the provider's short guide).
struct NowNext {
    std::optional<EpgEntry> now;
    std::optional<EpgEntry> next;
};
NowNext nowNext(const QList<EpgEntry>& entries, const QDateTime& now);

// The now/next list's subtitle of a channel: "…" while its short guide is pending, "No guide data" without
// an entry on now, else "start–end  title" and, with a next entry, a line "Next start  title".
QString nowNextText(const std::optional<QList<EpgEntry>>& entries, const QDateTime& now, bool use24h);

// The programmes of a guide on now and next (for the guide screen's preview card).
struct ProgrammeNowNext {
    std::optional<Programme> now;
    std::optional<Programme> next;
};
ProgrammeNowNext programmeNowNext(const QList<Programme>& programmes, const QDateTime& now);

// The size of the guide screen's preview video.
enum class GuideView { compact, large, theater, off };
GuideView parseGuideView(const QString& name);
QString guideViewName(GuideView view);
// The preview video's size for a view, given the space the card offers: the window width less 40 and the
// window height. QSizeF(width, height).
QSizeF guideVideoSize(GuideView view, double width, double height);

}  // namespace velmora
