#pragma once

#include "models/media_item.h"
#include "services/guide/xmltv.h"

#include <QDateTime>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <functional>
#include <optional>

namespace velmora {

// The sports the day's events are sorted into, in the order their tabs appear; `other` is tried last.
enum class Sport { football, basketball, tennis, racing, fighting, american, baseball, hockey, other };
inline constexpr Sport kSports[] = {Sport::football, Sport::basketball, Sport::tennis,   Sport::racing, Sport::fighting,
                                    Sport::american, Sport::baseball,   Sport::hockey, Sport::other};

// The sport's name as shown in every language ("Football", "Other sport", ...).
QString sportLabel(Sport sport);
// The words that name the sport, as a pattern; short words that hide inside longer ones ("rally" in
// "generally", "liga" in "obligation", "sport" in "Transport") only count as words of their own.
QString sportPattern(Sport sport);
// The pattern compiled (case-insensitive), once per run of the program.
const QRegularExpression& sportRegex(Sport sport);

// One match of the day: the guide's title, its sport and times, and the channels that show it (never empty;
// favourites first, then the best picture, then guide order).
struct MatchEvent {
    QString title;
    Sport sport = Sport::other;
    QDateTime start;
    QDateTime stop;
    QList<MediaItem> channels;

    bool isLive(const QDateTime& now) const { return start <= now && now < stop; }
};

// The sport a title names, else the one the hint (category and channel name) names; the eight named sports
// are tried on the title before any on the hint, `other` last of all.
std::optional<Sport> sportOf(QStringView title, QStringView hint);
// Whether a category name names any sport (`other` included).
bool isSportCategory(QStringView name);
// A title that pairs two sides: a word "v", "vs" or "x" of its own, or " - " / " – " between white space.
bool looksLikePairing(QStringView title);

using CategoryNameLookup = std::function<QString(const MediaItem&)>;
using FavoriteTest = std::function<bool(const MediaItem&)>;
using ProgrammeLookup = std::function<QList<Programme>(const MediaItem&)>;

// The sports events between now and `until`: every programme of a sport channel, and pairings that name a
// sport on any other channel; one title starting in the same ten minutes on several channels is one event.
// Live events first, then by start.
QList<MatchEvent> buildMatchday(const CategoryNameLookup& categoryName, const QList<MediaItem>& live,
                                const FavoriteTest& isFavorite, const QDateTime& now,
                                const ProgrammeLookup& programmes, const QDateTime& until);

// "NOW" for a live event, else its local start: "09:05" in 24-hour form, "9:05" (no AM/PM) otherwise.
QString matchTimeLabel(const MatchEvent& event, const QDateTime& now, bool use24h);

// The end of the matchday window: today's local midnight plus 28 hours.
QDateTime matchdayUntil(const QDateTime& now);

}  // namespace velmora
