/*
 * Builds the list of things to watch for one chosen day. buildTonight gathers channels, turns
 * their programmes into scored entries, picks the best under limits per channel and title, and
 * puts the picks in time order. For now and tonight it then appends titles from recents, and for
 * tonight also from favorites; these carry no programme, so they must come after the sorts, which
 * read one from each entry. The smaller functions supply the window's end, the score, the key that
 * spots repeated titles, and the texts.
 */
#include "services/curation/tonight.h"

#include "services/metadata/detail_logic.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace velmora {

QString tonightDayLabel(TonightDay day)
{
    switch (day) {
    case TonightDay::now: return QStringLiteral("Now");
    case TonightDay::tonight: return QStringLiteral("Tonight");
    case TonightDay::tomorrow: return QStringLiteral("Tomorrow");
    case TonightDay::catchUp: return QStringLiteral("Catch-up");
    }
    return {};
}

// Fixed names that tonightDayFromName reads back, so they must stay distinct, apart from the
// labels shown above.
QString tonightDayName(TonightDay day)
{
    switch (day) {
    case TonightDay::now: return QStringLiteral("now");
    case TonightDay::tonight: return QStringLiteral("tonight");
    case TonightDay::tomorrow: return QStringLiteral("tomorrow");
    case TonightDay::catchUp: return QStringLiteral("catchUp");
    }
    return {};
}

// The comparison is exact and case-sensitive: "catchUp" is found, "catchup" gives none.
std::optional<TonightDay> tonightDayFromName(QStringView name)
{
    for (TonightDay day : kTonightDays) {
        if (name == tonightDayName(day))
            return day;
    }
    return std::nullopt;
}

QDateTime tonightEnd(const QDateTime& now)
{
    const QDateTime local = now.toLocalTime();
    const QDateTime midnight(local.date(), QTime(0, 0), Qt::LocalTime);
    // 100800 s are 28 hours, so the window normally ends at 04:00 the next day. At 02:00 the date
    // has already changed, and the end lies 26 hours ahead. The hours are elapsed time, so a clock
    // change that day shifts the end on the clock.
    return midnight.addSecs(100800);
}

QString tonightWhen(const QDateTime& start, const QDateTime& now)
{
    // Expects a start that is not before now, as an earlier one would give negative minutes.
    // Seconds are dropped: 90 minutes read "in 1 h 30 min", and from 1440 minutes on it is
    // "tomorrow".
    const qint64 m = (start.toMSecsSinceEpoch() - now.toMSecsSinceEpoch()) / 60000;
    if (m < 60)
        return QStringLiteral("in %1 min").arg(m);
    if (m >= 1440)
        return QStringLiteral("tomorrow");
    return QStringLiteral("in %1 h %2 min").arg(m / 60).arg(m % 60);
}

QString tonightTitleKey(QStringView title)
{
    QString out;
    out.reserve(title.size());
    bool gap = false;
    for (QChar c : title) {
        // Lower-casing first: "É" stays an "other" character, as the key only keeps ASCII letters and digits.
        const QChar l = c.toLower();
        const char16_t u = l.unicode();
        if ((u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9')) {
            // A run of other characters becomes one space, written only when a letter or digit
            // follows, so none is left at either end. "The Café: Part 2" gives "the caf part 2".
            if (gap && !out.isEmpty())
                out += u' ';
            gap = false;
            out += l;
        } else {
            gap = true;
        }
    }
    return out;
}

QString tonightTimeLabel(const TonightEntry& entry, const std::function<QString(const QDateTime&)>& format)
{
    // Resume and saved entries have no programme and so no start; format is called only for guide
    // entries.
    if (!entry.programme)
        return QStringLiteral("Any time");
    return format(entry.programme->start);
}

double tonightScore(int weight, qint64 minutes, const QDateTime& start, TonightKind kind)
{
    // A 90-minute live programme at 20:00 on a favourite channel gets 3 + 1.5 + 0.5 + 0.5 = 5.5; a
    // 20-minute one at 10:00, not yet started, on a channel of weight 0 gets -1. Length can
    // outweigh the channel: weight 2 with 1.5 beats weight 3 with -1.
    double score = weight;
    score += minutes >= 75 ? 1.5 : minutes < 25 ? -1.0 : 0.5;
    const int hour = start.toLocalTime().time().hour();
    if (hour >= 18 && hour <= 23)
        score += 0.5;
    if (kind == TonightKind::live)
        score += 0.5;
    return score;
}

namespace {

bool isLive(const MediaItem& item) { return item.kind() == MediaKind::live; }

// The weights 3 and 2 are those of weightOf in buildTonight and must change together with it.
// Resume and saved give an empty text here, because buildTonight writes theirs itself.
QString reasonFor(TonightKind kind, int weight, const QDateTime& start, const QDateTime& now)
{
    switch (kind) {
    case TonightKind::live:
        if (weight == 3)
            return QStringLiteral("It is on now, on a channel in your favorites.");
        if (weight == 2)
            return QStringLiteral("It is on now, on a channel you watched lately.");
        return QStringLiteral("It is on now.");
    case TonightKind::upcoming:
        if (weight == 3)
            return QStringLiteral("On a channel in your favorites.");
        if (weight == 2)
            return QStringLiteral("On a channel you watched lately.");
        return QStringLiteral("Starts ") + tonightWhen(start, now) + u'.';
    case TonightKind::archive: return QStringLiteral("You can watch it from the provider's archive.");
    case TonightKind::resume:
    case TonightKind::saved: break;
    }
    return {};
}

struct Scored {
    double score = 0;
    TonightEntry entry;
};

}  // namespace

QList<TonightEntry> buildTonight(TonightDay day, const QDateTime& nowIn, const QList<MediaItem>& live,
                                 const QList<MediaItem>& favorites, const QList<MediaItem>& recents,
                                 const ProgrammeLookup& programmes, const ResumeLookup& resume,
                                 const ArchiveTest& archive)
{
    const QDateTime now = nowIn.toLocalTime();
    const QDateTime end = tonightEnd(now);
    // Tomorrow begins where tonight ends, and each window leaves out its own end, so a programme
    // starting exactly at the end belongs to tomorrow only.
    const QDateTime endTomorrow = end.addSecs(86400);
    const QDateTime dayBack = now.addSecs(-86400);

    QSet<QString> favoriteKeys, recentKeys;
    for (const MediaItem& item : favorites)
        favoriteKeys.insert(item.key());
    for (const MediaItem& item : recents)
        recentKeys.insert(item.key());
    // A channel that is both a favourite and recently watched gets 3, as favourites are asked
    // first.
    const auto weightOf = [&](const MediaItem& channel) {
        if (favoriteKeys.contains(channel.key()))
            return 3;
        if (recentKeys.contains(channel.key()))
            return 2;
        return 0;
    };

    // Candidates: the channels the user cares about (unbounded), then the rest of the shown list up to the cap.
    QList<MediaItem> candidates;
    QSet<QString> taken;
    const auto add = [&](const MediaItem& channel) {
        if (!taken.contains(channel.key())) {
            taken.insert(channel.key());
            candidates << channel;
        }
    };
    // Shown channels with a weight come first, in list order. The next two loops add favourite and
    // recent channels that are absent from the shown list, and taken keeps out repeats.
    for (const MediaItem& channel : live) {
        if (weightOf(channel) > 0)
            add(channel);
    }
    for (const MediaItem& item : favorites) {
        if (isLive(item))
            add(item);
    }
    for (const MediaItem& item : recents) {
        if (isLive(item))
            add(item);
    }
    for (const MediaItem& channel : live) {
        // The cap stops only this filling up. If the loops above have already reached it, they
        // keep all their channels and none is added here.
        if (candidates.size() >= kTonightCandidateCap)
            break;
        add(channel);
    }

    QList<Scored> scored;
    // Without a guide lookup nothing is scored, and only the resume and saved titles below can
    // appear.
    if (programmes) {
        for (const MediaItem& channel : candidates) {
            const int weight = weightOf(channel);
            for (const Programme& p : programmes(channel)) {
                const qint64 minutes = (p.stop.toMSecsSinceEpoch() - p.start.toMSecsSinceEpoch()) / 60000;
                // Also drops entries whose stop is not after their start. Seconds do not count, so
                // 4 min 59 s is 4 and too short.
                if (minutes < 5)
                    continue;
                const bool onNow = p.start <= now && now < p.stop;
                std::optional<TonightKind> kind;
                switch (day) {
                case TonightDay::now:
                    if (onNow)
                        kind = TonightKind::live;
                    break;
                case TonightDay::tonight:
                    if (onNow)
                        kind = TonightKind::live;
                    else if (p.start >= now && p.start < end)
                        kind = TonightKind::upcoming;
                    break;
                case TonightDay::tomorrow:
                    if (p.start >= end && p.start < endTomorrow)
                        kind = TonightKind::upcoming;
                    break;
                case TonightDay::catchUp:
                    // Catch-up takes programmes that ended within the last 24 hours, and only
                    // those the archive test confirms; without a test there are none.
                    if (p.stop <= now && p.stop >= dayBack && archive && archive(channel, p))
                        kind = TonightKind::archive;
                    break;
                }
                if (!kind)
                    continue;
                const double score = tonightScore(weight, minutes, p.start, *kind);
                scored.append({score, TonightEntry{*kind, channel, p, reasonFor(*kind, weight, p.start, now)}});
            }
        }
    }

    // Equal scores go to the earlier start, and equal starts keep the candidates' order. Each
    // scored entry was built with a programme, so it can be read unchecked.
    std::stable_sort(scored.begin(), scored.end(), [](const Scored& a, const Scored& b) {
        if (a.score != b.score)
            return a.score > b.score;
        return a.entry.programme->start < b.entry.programme->start;
    });
    QList<TonightEntry> kept;
    QHash<QString, int> perChannel;
    QSet<QString> titles;
    for (const Scored& s : std::as_const(scored)) {
        if (kept.size() >= kTonightMaxGuideEntries)
            break;
        // A channel seen for the first time starts at 0. The reference is used only until the next
        // turn of the loop, before another insertion could move it.
        int& count = perChannel[s.entry.item.key()];
        if (count >= 2)
            continue;
        const QString title = tonightTitleKey(s.entry.programme->title);
        // The copy with the best score comes first and wins. A title is noted only once kept, so
        // one skipped because its channel was full can still come in from another channel.
        if (titles.contains(title))
            continue;
        titles.insert(title);
        kept << s.entry;
        ++count;
    }
    const bool newestFirst = day == TonightDay::catchUp;
    // The score decided what is kept; the time decides how it is shown, latest start first for
    // catch-up and earliest first otherwise.
    std::stable_sort(kept.begin(), kept.end(), [newestFirst](const TonightEntry& a, const TonightEntry& b) {
        return newestFirst ? a.programme->start > b.programme->start : a.programme->start < b.programme->start;
    });

    if (day != TonightDay::now && day != TonightDay::tonight)
        return kept;
    // These titles come on top of the guide entries and do not count against
    // kTonightMaxGuideEntries.
    const int resumeCap = day == TonightDay::now ? 1 : 2;
    // One title once, whichever source its copy comes from: a film started from one source and saved from
    // another is one line.
    QSet<QString> added;
    int resumed = 0;
    for (const MediaItem& item : recents) {
        if (resumed >= resumeCap)
            break;
        if (isLive(item) || added.contains(titleIdentityOf(item)))
            continue;
        // For now a title needs a result from the resume lookup; without that function none is
        // added.
        if (day == TonightDay::now && !(resume && resume(item)))
            continue;
        added.insert(titleIdentityOf(item));
        kept << TonightEntry{TonightKind::resume, item, std::nullopt, QStringLiteral("You are partway through this.")};
        ++resumed;
    }
    if (day == TonightDay::tonight) {
        int saved = 0;
        for (const MediaItem& item : favorites) {
            if (saved >= 2)
                break;
            // added still holds the resumed titles, so one that is also in favorites is not listed
            // again as saved.
            if (isLive(item) || added.contains(titleIdentityOf(item)))
                continue;
            added.insert(titleIdentityOf(item));
            kept << TonightEntry{TonightKind::saved, item, std::nullopt, QStringLiteral("You saved this to My List.")};
            ++saved;
        }
    }
    return kept;
}

}  // namespace velmora
