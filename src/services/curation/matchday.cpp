#include "services/curation/matchday.h"

#include "services/library/search_index.h"
#include "services/library/shown_library.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <array>

namespace velmora {

QString sportLabel(Sport sport)
{
    switch (sport) {
    case Sport::football: return QStringLiteral("Football");
    case Sport::basketball: return QStringLiteral("Basketball");
    case Sport::tennis: return QStringLiteral("Tennis");
    case Sport::racing: return QStringLiteral("Racing");
    case Sport::fighting: return QStringLiteral("Fighting");
    case Sport::american: return QStringLiteral("American football");
    case Sport::baseball: return QStringLiteral("Baseball");
    case Sport::hockey: return QStringLiteral("Hockey");
    case Sport::other: return QStringLiteral("Other sport");
    }
    return {};
}

QString sportPattern(Sport sport)
{
    switch (sport) {
    case Sport::football:
        return QStringLiteral("(football|soccer|fútbol|futbol|\\bliga\\b|premier league|bundesliga|serie a|ligue 1|"
                              "champions league|europa league|\\buefa\\b|\\bfifa\\b|\\bcopa\\b|eredivisie|\\bmls\\b)");
    case Sport::basketball:
        return QStringLiteral("(basketball|\\bnba\\b|euroleague|\\bwnba\\b|ncaa basketball)");
    case Sport::tennis:
        return QStringLiteral("(tennis|\\batp\\b|\\bwta\\b|roland garros|wimbledon|davis cup|us open|australian open)");
    case Sport::racing:
        return QStringLiteral("(formula|\\bf1\\b|motogp|nascar|indycar|\\brally|racing|grand prix)");
    case Sport::fighting: return QStringLiteral("(\\bufc\\b|boxing|\\bwwe\\b|\\bmma\\b|wrestling)");
    case Sport::american: return QStringLiteral("(\\bnfl\\b|ncaa football|super bowl)");
    case Sport::baseball: return QStringLiteral("(baseball|\\bmlb\\b)");
    case Sport::hockey: return QStringLiteral("(hockey|\\bnhl\\b)");
    case Sport::other:
        return QStringLiteral("(\\bsport|golf|cricket|rugby|cycling|athletics|olympic|darts|snooker|handball|"
                              "volleyball)");
    }
    return {};
}

namespace {

QRegularExpression compiled(const QString& pattern)
{
    QRegularExpression re(pattern, QRegularExpression::CaseInsensitiveOption);
    re.optimize();
    return re;
}

const std::array<QRegularExpression, std::size(kSports)>& sportRegexes()
{
    static const std::array<QRegularExpression, std::size(kSports)> table = [] {
        std::array<QRegularExpression, std::size(kSports)> out;
        for (size_t i = 0; i < std::size(kSports); ++i)
            out[i] = compiled(sportPattern(kSports[i]));
        return out;
    }();
    return table;
}

// Every sport's words in one pattern, each sport in a group of its own in enumeration order: at any one
// place in a text the first sport that matches there wins, so one scan per match tells which sports a text
// names.
struct CombinedSports {
    QRegularExpression re;
    std::array<int, std::size(kSports)> group{};
};

const CombinedSports& combinedSports()
{
    static const CombinedSports combined = [] {
        CombinedSports c;
        QStringList parts;
        for (size_t i = 0; i < std::size(kSports); ++i)
            parts << QStringLiteral("(?<s%1>%2)").arg(i).arg(sportPattern(kSports[i]));
        c.re = compiled(parts.join(u'|'));
        const QStringList names = c.re.namedCaptureGroups();
        for (size_t i = 0; i < std::size(kSports); ++i)
            c.group[i] = int(names.indexOf(QStringLiteral("s%1").arg(i)));
        return c;
    }();
    return combined;
}

const QRegularExpression& anySportRegex() { return combinedSports().re; }

// The first sport in enumeration order whose words appear in the text; kSports size when none does. Matches
// are looked for from every place one begins (not only after the previous one ends), so a sport whose words
// overlap another's ("ncaa football") is found all the same.
size_t lowestSport(QStringView text)
{
    const CombinedSports& c = combinedSports();
    size_t best = std::size(kSports);
    qsizetype from = 0;
    while (best > 0 && from <= text.size()) {
        const QRegularExpressionMatch m = c.re.match(text, from, QRegularExpression::NormalMatch,
                                                       QRegularExpression::DontCheckSubjectStringMatchOption);
        if (!m.hasMatch())
            break;
        for (size_t i = 0; i < best; ++i) {
            if (m.capturedStart(c.group[i]) >= 0) {
                best = i;
                break;
            }
        }
        from = m.capturedStart() + 1;
    }
    return best;
}

bool isWordChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_';
}

bool isSpace(QChar c)
{
    const char16_t u = c.unicode();
    return u == u' ' || (u >= u'\t' && u <= u'\r');
}

}  // namespace

const QRegularExpression& sportRegex(Sport sport) { return sportRegexes()[size_t(sport)]; }

std::optional<Sport> sportOf(QStringView title, QStringView hint)
{
    const size_t other = size_t(Sport::other);
    const size_t inTitle = lowestSport(title);
    if (inTitle < other)
        return kSports[inTitle];
    const size_t inHint = hint.isEmpty() ? std::size(kSports) : lowestSport(hint);
    if (inHint < other)
        return kSports[inHint];
    if (inTitle == other || inHint == other)
        return Sport::other;
    return std::nullopt;
}

bool isSportCategory(QStringView name)
{
    return anySportRegex()
        .match(name, 0, QRegularExpression::NormalMatch, QRegularExpression::DontCheckSubjectStringMatchOption)
        .hasMatch();
}

bool looksLikePairing(QStringView title)
{
    // The word tokens "v", "vs" and "x" (ASCII word characters, as a regular expression's \b sees them), or a
    // hyphen or en dash with white space on both sides.
    const qsizetype n = title.size();
    for (qsizetype i = 0; i < n;) {
        if (!isWordChar(title[i])) {
            const char16_t u = title[i].unicode();
            if ((u == u'-' || u == u'\u2013') && i > 0 && i + 1 < n && isSpace(title[i - 1]) && isSpace(title[i + 1]))
                return true;
            ++i;
            continue;
        }
        qsizetype j = i;
        while (j < n && isWordChar(title[j]))
            ++j;
        const auto lower = [&title](qsizetype at) { return char16_t(title[at].unicode() | 0x20); };
        if ((j - i == 1 && (lower(i) == u'v' || lower(i) == u'x')) || (j - i == 2 && lower(i) == u'v' && lower(i + 1) == u's'))
            return true;
        i = j;
    }
    return false;
}

QDateTime matchdayUntil(const QDateTime& now)
{
    const QDateTime local = now.toLocalTime();
    return QDateTime(local.date(), QTime(0, 0), Qt::LocalTime).addSecs(100800);
}

QList<MatchEvent> buildMatchday(const CategoryNameLookup& categoryName, const QList<MediaItem>& live,
                                const FavoriteTest& isFavorite, const QDateTime& now,
                                const ProgrammeLookup& programmes, const QDateTime& until)
{
    struct Record {
        MediaItem channel;
        const Programme* programme;
        Sport sport;
    };
    struct Group {
        QList<Record> records;
    };
    // The programme lists stay alive for the run: the records point into them.
    QList<QList<Programme>> lists;
    lists.reserve(live.size());
    QHash<QString, int> groupIndex;
    QList<Group> groups;
    // Category names repeat across thousands of channels; ask the patterns once per name.
    QHash<QString, bool> sportCategory;
    const qint64 nowMs = now.toMSecsSinceEpoch(), untilMs = until.toMSecsSinceEpoch();

    for (const MediaItem& channel : live) {
        const QString category = categoryName ? categoryName(channel) : QString();
        auto known = sportCategory.constFind(category);
        if (known == sportCategory.constEnd())
            known = sportCategory.insert(category, isSportCategory(category));
        const bool sportChannel = *known || isSportCategory(channel.name());
        if (!programmes)
            continue;
        lists.append(programmes(channel));
        const QList<Programme>& list = lists.last();
        if (list.isEmpty())
            continue;
        const QString hint = sportChannel ? category + u' ' + channel.name() : QString();
        for (const Programme& p : list) {
            const qint64 start = p.start.toMSecsSinceEpoch();
            if (p.stop.toMSecsSinceEpoch() < nowMs || start >= untilMs)
                continue;
            // Off sport channels only pairings count: test that first, it costs far less than the sports.
            if (!sportChannel && !looksLikePairing(p.title))
                continue;
            const std::optional<Sport> sport = sportOf(p.title, hint);
            if (!sport)
                continue;
            // Floor division: starts before 1970 still fall in their own interval.
            const qint64 slot = start >= 0 ? start / 600000 : -((-start + 599999) / 600000);
            const QString key = normalizeSearch(p.title) + u'|' + QString::number(slot);
            auto at = groupIndex.constFind(key);
            if (at == groupIndex.constEnd()) {
                at = groupIndex.insert(key, int(groups.size()));
                groups.append(Group{});
            }
            groups[*at].records.append({channel, &p, *sport});
        }
    }

    QList<MatchEvent> events;
    events.reserve(groups.size());
    for (const Group& group : std::as_const(groups)) {
        const Record& first = group.records.first();
        MatchEvent event{first.programme->title, first.sport, first.programme->start, first.programme->stop, {}};
        struct Ranked {
            MediaItem channel;
            bool favorite;
            int quality;
        };
        QList<Ranked> ranked;
        QSet<QString> seen;
        for (const Record& r : group.records) {
            if (seen.contains(r.channel.key()))
                continue;
            seen.insert(r.channel.key());
            ranked.append({r.channel, isFavorite && isFavorite(r.channel), channelQuality(r.channel.name())});
        }
        std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
            if (a.favorite != b.favorite)
                return a.favorite;
            return a.quality > b.quality;
        });
        for (const Ranked& r : std::as_const(ranked))
            event.channels << r.channel;
        events << event;
    }
    std::stable_sort(events.begin(), events.end(), [&now](const MatchEvent& a, const MatchEvent& b) {
        const bool la = a.isLive(now), lb = b.isLive(now);
        if (la != lb)
            return la;
        return a.start < b.start;
    });
    return events;
}

QString matchTimeLabel(const MatchEvent& event, const QDateTime& now, bool use24h)
{
    if (event.isLive(now))
        return QStringLiteral("NOW");
    const QTime t = event.start.toLocalTime().time();
    if (use24h)
        return QStringLiteral("%1:%2").arg(t.hour(), 2, 10, QLatin1Char('0')).arg(t.minute(), 2, 10, QLatin1Char('0'));
    const int h = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    return QStringLiteral("%1:%2").arg(h).arg(t.minute(), 2, 10, QLatin1Char('0'));
}

}  // namespace velmora
