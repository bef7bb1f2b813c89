/*
 * Holds the position, guide and text rules of the live homes as free functions that keep no state.
 * Lists, the current time and the hour format come in as arguments, so one caller can judge
 * several texts at the same moment. Positions are 0-based indexes into the list passed in. A
 * missing result is nullopt, -1 or a fallback of 0, depending on the function, and callers have to
 * tell that 0 from a real first place.
 */
#include "ui/layouts/live_homes.h"

#include "l10n/l10n.h"
#include "services/guide/time_format.h"

#include <algorithm>

namespace velmora {

// Takes the first live entry of the recents as the latest, so they must come newest first. Recents
// of a movie, B, A with channels A, B, C give 1; if B is not among the channels the result is 0,
// and A is not tried.
int recentPosition(const QList<MediaItem>& channels, const QList<MediaItem>& recents)
{
    const auto latest = std::find_if(recents.cbegin(), recents.cend(),
                                     [](const MediaItem& m) { return m.kind() == MediaKind::live; });
    if (latest == recents.cend())
        return 0;
    const QString key = latest->key();
    for (qsizetype i = 0; i < channels.size(); ++i)
        if (channels[i].key() == key)
            return int(i);
    return 0;
}

int clampedPosition(std::optional<int> kept, int count)
{
    if (count <= 0)
        return 0;
    return std::clamp(kept.value_or(0), 0, count - 1);
}

// Clamps after adding: 3 kept, a delta of 2 and 5 channels give 4.
std::optional<int> steppedIndex(std::optional<int> kept, int delta, int count)
{
    if (count <= 0)
        return std::nullopt;
    return std::clamp(kept.value_or(0) + delta, 0, count - 1);
}

QList<int> neighbourPositions(int shown, int count)
{
    QList<int> out;
    for (int p = shown - 2; p <= shown + 2; ++p)
        if (p >= 0 && p < count)
            out.append(p);
    return out;
}

// 0 stands for "All" and also for a chosen id that is not in the list.
int categoryChip(const QList<Category>& categories, const std::optional<QString>& chosen)
{
    if (!chosen)
        return 0;
    for (qsizetype i = 0; i < categories.size(); ++i)
        if (categories[i].id == *chosen)
            return int(i) + 1;
    return 0;
}

std::optional<QString> categoryName(const QList<Category>& categories, const QString& id)
{
    for (const Category& c : categories)
        if (c.id == id)
            return c.name;
    return std::nullopt;
}

BannerGuide bannerGuide(const QList<EpgEntry>& entries, const QDateTime& now)
{
    BannerGuide g;
    for (const EpgEntry& e : entries)
        if (e.isNowAt(now)) {
            g.now = e;
            break;
        }
    // Takes the first match, so the entries must be in order of start. One that begins before the
    // running programme ends is passed over.
    for (const EpgEntry& e : entries) {
        const bool after = g.now ? e.start >= g.now->end : e.start > now;
        if (after) {
            g.next = e;
            break;
        }
    }
    if (g.now) {
        // At least one second, so a programme of no length cannot divide by zero. From 20:00 to
        // 21:00, at 20:45, 2700 of 3600 seconds give 0.75, with 15 minutes left.
        const qint64 length = std::max<qint64>(1, g.now->start.secsTo(g.now->end));
        g.progress = std::clamp(double(g.now->start.secsTo(now)) / double(length), 0.0, 1.0);
        g.minutesLeft = int(std::clamp<qint64>(now.secsTo(g.now->end) / 60, 0, 9999));
    }
    return g;
}

QString programmeLine(const EpgEntry& entry, bool use24h)
{
    return entry.title + QStringLiteral("  ·  ") + fmtTime(entry.start, use24h) + QStringLiteral(" to ")
        + fmtTime(entry.end, use24h);
}

QString cableCategoryLine(const std::optional<QString>& category, bool wide)
{
    const QString name = category ? *category : velmora::tr(QStringLiteral("Live"));
    return trf(wide ? QStringLiteral("{name}  ·  press OK to watch") : QStringLiteral("{name}  ·  tap to watch"),
               {{QStringLiteral("name"), name}});
}

QString loungeGuideLine(const QList<EpgEntry>& entries, const QDateTime& now, bool use24h)
{
    for (const EpgEntry& e : entries)
        if (e.isNowAt(now))
            return QStringLiteral("Now: ") + e.title + QStringLiteral("  ·  until ") + fmtTime(e.end, use24h);
    return velmora::tr(QStringLiteral("Press OK to watch"));
}

// With live channels A to E and recents D, a movie, B, the result is 3, 1, 0, 2: recents first,
// then the list from its start. Two channels alone give 0, 1, -1, -1.
QList<int> mosaicSlots(const QList<MediaItem>& live, const QList<MediaItem>& recents)
{
    constexpr int kTiles = 4;
    QList<int> taken;
    for (const MediaItem& r : recents) {
        if (taken.size() >= kTiles)
            break;
        if (r.kind() != MediaKind::live)
            continue;
        for (qsizetype i = 0; i < live.size(); ++i)
            if (live[i].key() == r.key()) {
                // Recents may name a channel twice; it still takes one tile.
                if (!taken.contains(int(i)))
                    taken.append(int(i));
                break;
            }
    }
    for (qsizetype i = 0; i < live.size() && taken.size() < kTiles; ++i)
        if (!taken.contains(int(i)))
            taken.append(int(i));
    while (taken.size() < kTiles)
        taken.append(-1);
    return taken;
}

QString mosaicTileLabel(int tile, const std::optional<QString>& channelName, bool selected)
{
    if (!channelName)
        return QStringLiteral("Empty tile ") + QString::number(tile);
    return *channelName + (selected ? QStringLiteral(", has the sound") : QString());
}

QString spanText(qint64 seconds)
{
    // Whole minutes, rounded down: 3599 seconds read "59 min", 3700 read "1h 1m", and a negative
    // span reads "0 min".
    const qint64 m = std::max<qint64>(0, seconds) / 60;
    if (m < 60)
        return QString::number(m) + QStringLiteral(" min");
    return QString::number(m / 60) + QStringLiteral("h ") + QString::number(m % 60) + u'm';
}

bool onAirAt(const QDateTime& start, const QDateTime& stop, const QDateTime& now)
{
    // The stop is excluded, so of two programmes back to back only the later one is on air at the
    // shared instant.
    return start <= now && now < stop;
}

QString primeWhen(const QDateTime& start, const QDateTime& stop, const QDateTime& now, bool use24h)
{
    const QString range = fmtTime(start, use24h) + QStringLiteral(" – ") + fmtTime(stop, use24h);
    if (onAirAt(start, stop, now))
        return range + QStringLiteral(" · ") + spanText(now.secsTo(stop)) + QStringLiteral(" left");
    // Whatever is neither on air nor still to start has ended, including a programme whose stop is
    // exactly now.
    if (start > now)
        return range + QStringLiteral(" · starts in ") + spanText(now.secsTo(start));
    return range + QStringLiteral(" · ended");
}

int primeHeaderHeight(bool focused, bool wide)
{
    if (!focused)
        return 48;
    return wide ? 150 : 96;
}

}  // namespace velmora
