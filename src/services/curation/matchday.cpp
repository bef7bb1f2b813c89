#include "services/curation/matchday.h"

#include "services/library/catalog_pass.h"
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

namespace {

// Where a sport word counts: anywhere in a text, only where a word begins ("rally" in "Rallycross" but not in
// "generally"), only where a word ends ("liga" in "LaLiga" but not in "obligation" or "ligament"), or only as
// a word of its own ("nba" but not "Cinnabar"). Words begin and end where ASCII letters, digits and "_" meet
// anything else, as the patterns' \b sees it. Most words count anywhere ("Eurosport", "UEFA2024"); a word
// whose edge is only the one longer word that plainly names no sport lists that word's letters around it.
enum class Edge { anywhere, wordStart, wordEnd, wholeWord };

struct SportWord {
    Sport sport;
    QStringView text;  // lower case
    Edge edge;
    // Letters that, just before or just after the word, make it part of a word that is no sport (lower case).
    std::array<QStringView, 2> notAfter{};
    QStringView notBefore{};
};

// The words that name each sport, in enumeration order and, within a sport, in the order of its pattern. The
// patterns are written out from this table and the scanner below reads it directly, so the two cannot drift.
constexpr SportWord kSportWords[] = {
    {Sport::football, u"football", Edge::anywhere},
    {Sport::football, u"soccer", Edge::anywhere},
    {Sport::football, u"f\u00fatbol", Edge::anywhere},
    {Sport::football, u"futbol", Edge::anywhere},
    {Sport::football, u"liga", Edge::wordEnd},
    {Sport::football, u"premier league", Edge::anywhere},
    {Sport::football, u"bundesliga", Edge::anywhere},
    {Sport::football, u"serie a", Edge::anywhere},
    {Sport::football, u"ligue 1", Edge::anywhere},
    {Sport::football, u"champions league", Edge::anywhere},
    {Sport::football, u"europa league", Edge::anywhere},
    {Sport::football, u"uefa", Edge::anywhere},
    {Sport::football, u"fifa", Edge::anywhere},
    {Sport::football, u"copa", Edge::anywhere, {}, u"cabana"},
    {Sport::football, u"eredivisie", Edge::anywhere},
    {Sport::football, u"mls", Edge::anywhere},
    {Sport::basketball, u"basketball", Edge::anywhere},
    {Sport::basketball, u"nba", Edge::wholeWord},
    {Sport::basketball, u"euroleague", Edge::anywhere},
    {Sport::basketball, u"wnba", Edge::wholeWord},
    {Sport::basketball, u"ncaa basketball", Edge::anywhere},
    {Sport::tennis, u"tennis", Edge::anywhere},
    {Sport::tennis, u"atp", Edge::anywhere},
    {Sport::tennis, u"wta", Edge::anywhere},
    {Sport::tennis, u"roland garros", Edge::anywhere},
    {Sport::tennis, u"wimbledon", Edge::anywhere},
    {Sport::tennis, u"davis cup", Edge::anywhere},
    {Sport::tennis, u"us open", Edge::anywhere},
    {Sport::tennis, u"australian open", Edge::anywhere},
    {Sport::racing, u"formula", Edge::anywhere},
    {Sport::racing, u"f1", Edge::wholeWord},
    {Sport::racing, u"motogp", Edge::anywhere},
    {Sport::racing, u"nascar", Edge::anywhere},
    {Sport::racing, u"indycar", Edge::anywhere},
    {Sport::racing, u"rally", Edge::wordStart},
    {Sport::racing, u"racing", Edge::anywhere},
    {Sport::racing, u"grand prix", Edge::anywhere},
    {Sport::fighting, u"ufc", Edge::wholeWord},
    {Sport::fighting, u"boxing", Edge::anywhere},
    {Sport::fighting, u"wwe", Edge::wholeWord},
    {Sport::fighting, u"mma", Edge::wholeWord},
    {Sport::fighting, u"wrestling", Edge::anywhere},
    {Sport::american, u"nfl", Edge::wholeWord},
    {Sport::american, u"ncaa football", Edge::anywhere},
    {Sport::american, u"super bowl", Edge::anywhere},
    {Sport::baseball, u"baseball", Edge::anywhere},
    {Sport::baseball, u"mlb", Edge::wholeWord},
    {Sport::hockey, u"hockey", Edge::anywhere},
    {Sport::hockey, u"nhl", Edge::wholeWord},
    {Sport::other, u"sport", Edge::anywhere, {u"tran", u"pas"}},
    {Sport::other, u"golf", Edge::anywhere},
    {Sport::other, u"cricket", Edge::anywhere},
    {Sport::other, u"rugby", Edge::anywhere},
    {Sport::other, u"cycling", Edge::anywhere},
    {Sport::other, u"athletics", Edge::anywhere},
    {Sport::other, u"olympic", Edge::anywhere},
    {Sport::other, u"darts", Edge::anywhere},
    {Sport::other, u"snooker", Edge::anywhere},
    {Sport::other, u"handball", Edge::anywhere},
    {Sport::other, u"volleyball", Edge::anywhere},
};

}  // namespace

QString sportPattern(Sport sport)
{
    QStringList alternatives;
    for (const SportWord& w : kSportWords) {
        if (w.sport != sport)
            continue;
        const QString b = QStringLiteral("\\b");
        QString alternative = w.edge == Edge::wordStart || w.edge == Edge::wholeWord ? b : QString();
        for (QStringView before : w.notAfter) {
            if (!before.isEmpty())
                alternative += QStringLiteral("(?<!%1)").arg(before);
        }
        alternative += w.text;
        if (!w.notBefore.isEmpty())
            alternative += QStringLiteral("(?!%1)").arg(w.notBefore);
        if (w.edge == Edge::wordEnd || w.edge == Edge::wholeWord)
            alternative += b;
        alternatives << alternative;
    }
    return u'(' + alternatives.join(u'|') + u')';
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

// lowestSport with the patterns themselves. Matches are looked for from every place one begins (not only
// after the previous one ends), so a sport whose words overlap another's ("ncaa football") is found all the
// same.
size_t lowestSportByPattern(QStringView text)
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

bool isWordChar(char16_t u)
{
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_';
}

bool isSpace(char16_t u) { return u == u' ' || (u >= u'\t' && u <= u'\r'); }

char16_t asciiLower(char16_t u) { return u >= u'A' && u <= u'Z' ? char16_t(u + 32) : u; }

// Whether a unit outside ASCII can take part in a sport word when letter case is ignored: the one accented
// letter of the words ("ú") and the letters whose other case is an ASCII letter (the Kelvin sign for "k",
// the long s for "s", the dotted and dotless i). Every other such unit is neither a word character (the
// patterns' \b knows ASCII ones only) nor equal to any letter of the words, so the scanner steps over it.
bool mayFoldIntoWord(QChar c)
{
    const auto inWords = [](char16_t u) { return u < 0x80 || u == u'\u00fa' || u == u'\u00da'; };
    return inWords(c.unicode()) || inWords(c.toLower().unicode()) || inWords(c.toUpper().unicode())
        || inWords(c.toCaseFolded().unicode());
}

bool equalsLower(QStringView text, qsizetype at, QStringView lower)
{
    if (at < 0 || at + lower.size() > text.size())
        return false;
    for (qsizetype k = 0; k < lower.size(); ++k) {
        if (asciiLower(text[at + k].unicode()) != lower[k].unicode())
            return false;
    }
    return true;
}

// Whether the word found at i sits in one of the longer words that name no sport ("transport").
bool inNonSportWord(const SportWord& w, QStringView text, qsizetype i)
{
    for (QStringView before : w.notAfter) {
        if (!before.isEmpty() && equalsLower(text, i - before.size(), before))
            return true;
    }
    return !w.notBefore.isEmpty() && equalsLower(text, i + w.text.size(), w.notBefore);
}

// The sport words by their first letter (ASCII), each list in table order.
const std::array<QList<const SportWord*>, 128>& wordsByFirstLetter()
{
    static const std::array<QList<const SportWord*>, 128> index = [] {
        std::array<QList<const SportWord*>, 128> out;
        for (const SportWord& w : kSportWords) {
            Q_ASSERT(w.text.front().unicode() < 0x80);
            out[w.text.front().unicode()] << &w;
        }
        return out;
    }();
    return index;
}

// The scanner behind lowestSport: one walk over the text comparing each place with the few words that start
// with its letter, where the combined pattern tries all sixty alternatives at every place (a matchday run asks
// this for tens of thousands of titles and channel names; the scanner takes about a tenth of the time). None
// when the text holds a unit that may fold into a word (see mayFoldIntoWord); the patterns decide those texts.
std::optional<size_t> lowestSportByScan(QStringView text)
{
    const auto& index = wordsByFirstLetter();
    const qsizetype n = text.size();
    size_t best = std::size(kSports);
    for (qsizetype i = 0; i < n && best > 0; ++i) {
        const char16_t c = asciiLower(text[i].unicode());
        if (c >= 0x80) {
            if (mayFoldIntoWord(text[i]))
                return std::nullopt;
            continue;
        }
        const bool atWordStart = i == 0 || !isWordChar(text[i - 1].unicode());
        for (const SportWord* w : index[c]) {
            if (size_t(w->sport) >= best)
                break;  // the list is in enumeration order: nothing lower follows
            if ((w->edge == Edge::wordStart || w->edge == Edge::wholeWord) && !atWordStart)
                continue;
            const qsizetype len = w->text.size();
            if (len > n - i)
                continue;
            qsizetype k = 1;
            while (k < len && asciiLower(text[i + k].unicode()) == w->text[k].unicode())
                ++k;
            if (k < len)
                continue;
            if ((w->edge == Edge::wordEnd || w->edge == Edge::wholeWord) && i + len < n
                && isWordChar(text[i + len].unicode()))
                continue;
            if (inNonSportWord(*w, text, i))
                continue;
            best = size_t(w->sport);
            break;
        }
    }
    return best;
}

// The first sport in enumeration order whose words appear in the text; kSports size when none does.
size_t lowestSport(QStringView text)
{
    if (const std::optional<size_t> scanned = lowestSportByScan(text))
        return *scanned;
    return lowestSportByPattern(text);
}

// Asks the processor to start loading memory that is about to be read.
void prefetch(const void* address)
{
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(address);
#else
    (void)address;
#endif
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

bool isSportCategory(QStringView name) { return lowestSport(name) < std::size(kSports); }

bool looksLikePairing(QStringView title)
{
    // The word tokens "v", "vs" and "x" (ASCII word characters, as a regular expression's \b sees them), or a
    // hyphen or en dash with white space on both sides. Most titles hold none of these letters, so each unit
    // is first tested for them alone.
    const qsizetype n = title.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = title[i].unicode();
        if (u == u'-' || u == u'\u2013') {
            if (i > 0 && i + 1 < n && isSpace(title[i - 1].unicode()) && isSpace(title[i + 1].unicode()))
                return true;
            continue;
        }
        // Setting bit 0x20 lowers 'V' and 'X', and no other unit becomes 'v' or 'x' by it.
        const char16_t lower = u | 0x20;
        if (lower != u'v' && lower != u'x')
            continue;
        if (i > 0 && isWordChar(title[i - 1].unicode()))
            continue;  // inside a word
        qsizetype end = i + 1;
        if (lower == u'v' && end < n && (title[end].unicode() | 0x20) == u's')
            ++end;
        if (end == n || !isWordChar(title[end].unicode()))
            return true;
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
    QList<std::pair<const Programme*, qint64>> inWindow;  // of one channel, with their starts
    QHash<QString, int> groupIndex;
    QString key;  // one buffer for every group key of the run
    QList<Group> groups;
    // Category names repeat across thousands of channels; look for sport words once per name.
    QHash<QString, bool> sportCategory;
    const qint64 nowMs = now.toMSecsSinceEpoch(), untilMs = until.toMSecsSinceEpoch();

    for (qsizetype c = 0; c < live.size(); ++c) {
        prefetchAhead(live, c);  // the channel records and names lie scattered on the heap
        const MediaItem& channel = live[c];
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
        // First the programmes inside the window, asking for their titles at once: the titles lie scattered
        // on the heap, and waiting for them one by one would cost more than all the tests below.
        inWindow.clear();
        for (const Programme& p : list) {
            // Most of a guide has ended by now: test the stop alone first.
            if (p.stop.toMSecsSinceEpoch() < nowMs)
                continue;
            const qint64 start = p.start.toMSecsSinceEpoch();
            if (start >= untilMs)
                continue;
            inWindow.append({&p, start});
            prefetch(p.title.constData());
        }
        const QString hint = sportChannel ? category + u' ' + channel.name() : QString();
        for (const auto& [programme, start] : std::as_const(inWindow)) {
            const Programme& p = *programme;
            // Off sport channels only pairings count: test that first, it costs far less than the sports.
            if (!sportChannel && !looksLikePairing(p.title))
                continue;
            const std::optional<Sport> sport = sportOf(p.title, hint);
            if (!sport)
                continue;
            // Floor division: starts before 1970 still fall in their own interval.
            const qint64 slot = start >= 0 ? start / 600000 : -((-start + 599999) / 600000);
            key.truncate(0);  // unlike clear(), keeps the buffer when no group holds it
            appendNormalizedSearch(p.title, key);
            key += u'|';
            key += QString::number(slot);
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
