#pragma once

#include "models/media_item.h"
#include "services/guide/xmltv.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>

namespace velmora {

// The day views of the evening planner, in the order of their chips.
enum class TonightDay { now, tonight, tomorrow, catchUp };
inline constexpr TonightDay kTonightDays[] = {TonightDay::now, TonightDay::tonight, TonightDay::tomorrow,
                                              TonightDay::catchUp};
// "Now", "Tonight", "Tomorrow", "Catch-up": shown as they are in every language.
QString tonightDayLabel(TonightDay day);
// The day's name for memo keys and views ("now", "tonight", "tomorrow", "catchUp").
QString tonightDayName(TonightDay day);
std::optional<TonightDay> tonightDayFromName(QStringView name);

// Why a line is in the plan: on air now, later, a title the user has started, one in My List, or a past
// programme the provider's archive replays.
enum class TonightKind { live, upcoming, resume, saved, archive };

struct TonightEntry {
    TonightKind kind = TonightKind::live;
    MediaItem item;                      // the channel for guide lines, the film or series otherwise
    std::optional<Programme> programme;  // present for live, upcoming and archive lines
    QString reason;                      // one English sentence, shown as it is
};

using ProgrammeLookup = std::function<QList<Programme>(const MediaItem&)>;
using ResumeLookup = std::function<std::optional<std::chrono::milliseconds>(const MediaItem&)>;
using ArchiveTest = std::function<bool(const MediaItem&, const Programme&)>;

// Channels other than favourites and recently watched ones are looked up in the guide up to this many.
inline constexpr int kTonightCandidateCap = 80;
inline constexpr int kTonightMaxGuideEntries = 6;

// The plan of one day view: at most six guide lines, then (now: one, tonight: up to four) films and series
// the user started or saved. Pure: the same inputs give the same list; each candidate channel costs one
// call of `programmes`.
QList<TonightEntry> buildTonight(TonightDay day, const QDateTime& now, const QList<MediaItem>& live,
                                 const QList<MediaItem>& favorites, const QList<MediaItem>& recents,
                                 const ProgrammeLookup& programmes, const ResumeLookup& resume,
                                 const ArchiveTest& archive);

// How strongly a programme is recommended: the channel's weight (3 favourite, 2 watched lately, 0), +1.5 from 75
// minutes on, -1 under 25, else +0.5; +0.5 for a local start from 18:00 to 23:59; +0.5 when on air now.
double tonightScore(int weight, qint64 minutes, const QDateTime& start, TonightKind kind);

// The time column of a line: the programme's start through `format`, "Any time" without a programme.
QString tonightTimeLabel(const TonightEntry& entry, const std::function<QString(const QDateTime&)>& format);

// How far off a start is, for the reasons: "in 25 min", "in 2 h 5 min", "tomorrow".
QString tonightWhen(const QDateTime& start, const QDateTime& now);

// The key under which two titles count as the same programme: lower case, runs of anything but a-z and 0-9
// one space, trimmed.
QString tonightTitleKey(QStringView title);

// Today's local midnight plus 28 hours: the end of "tonight" and the start of "tomorrow". On a day the clocks
// change it is 28 real hours later all the same (03:00 or 05:00 on the wall).
QDateTime tonightEnd(const QDateTime& now);

}  // namespace velmora
