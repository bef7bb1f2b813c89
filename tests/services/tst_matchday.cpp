/*
 * Checks how a day's sports events are picked out of a programme guide, from the words in a title
 * up to the finished, sorted list. The text rules are tested first: which sport a title or hint
 * names, which category names count as sport, and which titles pair two sides, with regular
 * expressions as the reference for the hand-written scanning. Fixture then feeds small made-up
 * guides through buildMatchday to test the time window, merging, channel order and live state. The
 * dates are local times on one fixed day, so the time zone set in initTestCase has to be in place
 * before a test builds them.
 */
#include "services/curation/matchday.h"

#include <QHash>
#include <QTest>
#include <ctime>

using namespace velmora;

namespace {

// Hours on the evening's calendar day, 10 June 2026. A time after midnight needs addDays(1): at(0,
// 30) alone is the night before, not half an hour past the end of the evening.
QDateTime at(int h, int mi) { return QDateTime(QDate(2026, 6, 10), QTime(h, mi), Qt::LocalTime); }

MediaItem channel(const QString& id, const QString& name, const QString& cat = QStringLiteral("ent"))
{
    MediaItem::Fields f;
    f.id = id;
    f.name = name;
    f.kind = MediaKind::live;
    f.cat = cat;
    return MediaItem(f);
}

// The stop time is derived from the start, so the default 90 minutes makes a 20:00 programme end
// at 21:30.
Programme prog(const QString& title, const QDateTime& start, int minutes = 90)
{
    return Programme{title, start, start.addSecs(minutes * 60), std::nullopt};
}

// A small source: category names by id, programmes and favourites by channel key.
struct Fixture {
    // The id "none" maps to an empty name, which leaves the channel's own name as the only other
    // clue to sport.
    QHash<QString, QString> categories{{"ent", "Entertainment"}, {"sport", "Sports"}, {"none", ""}};
    QHash<QString, QList<Programme>> guide;
    QSet<QString> favorites;
    QList<MediaItem> channels;

    // Channels keep the order in which they are added, and that order matters to the results. The
    // guide is keyed by key(), so a second channel with the same key would replace the first one's
    // programmes.
    void add(const MediaItem& ch, QList<Programme> programmes)
    {
        channels << ch;
        guide.insert(ch.key(), std::move(programmes));
    }
    // Builds the events with lookups into this fixture; the lambdas borrow it through this.
    // Missing entries are harmless, because value() gives an empty name or an empty list. The end
    // of the window is computed from the same now that is passed in, so the two cannot disagree.
    QList<MatchEvent> run(const QDateTime& now) const
    {
        return buildMatchday([this](const MediaItem& ch) { return categories.value(ch.cat()); }, channels,
                             [this](const MediaItem& ch) { return favorites.contains(ch.key()); }, now,
                             [this](const MediaItem& ch) { return guide.value(ch.key()); }, matchdayUntil(now));
    }
};

// Flattens each event to "sport|title|channel,channel", so that one comparison covers event order,
// titles and channel order, and a failure prints readable text.
QStringList describe(const QList<MatchEvent>& events)
{
    QStringList out;
    for (const MatchEvent& e : events) {
        QStringList names;
        for (const MediaItem& ch : e.channels)
            names << ch.name();
        out << sportLabel(e.sport) + u'|' + e.title + u'|' + names.join(u',');
    }
    return out;
}

}  // namespace

// Finding the day's sports events in the guide.
class TestMatchday : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void sportOfTitles_data();
    void sportOfTitles();
    void sportCategories_data();
    void sportCategories();
    void scannerAgreesWithPatterns_data();
    void scannerAgreesWithPatterns();
    void pairings_data();
    void pairings();
    void events_data();
    void events();
    void mergingAndChannelOrder();
    void timeLabels_data();
    void timeLabels();

private:
    // The value of TZ from before the tests, held from initTestCase to cleanupTestCase.
    QByteArray m_tz;
};

// Qt Test runs this before the first test and its data rows. tzset makes the C library take up the
// new zone. London in June is one hour ahead of UTC, so a label left in UTC would show the wrong
// hour and fail.
void TestMatchday::initTestCase()
{
    m_tz = qgetenv("TZ");
    qputenv("TZ", "Europe/London");
    tzset();
}

void TestMatchday::cleanupTestCase()
{
    qputenv("TZ", m_tz);
    tzset();
}

// The sport column holds the label expected from sportOf, or "-" when no sport is found.
void TestMatchday::sportOfTitles_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("sport");
    QTest::newRow("football") << "Premier League: Reds v Blues" << "" << "Football";
    QTest::newRow("accented") << "Fútbol: Boca x River" << "" << "Football";
    QTest::newRow("two sports: first in order") << "NBA and NFL" << "" << "Basketball";
    QTest::newRow("overlapping words") << "NCAA Football" << "" << "Football";
    // The next rows fix the precedence. A named sport in the title wins over one in the hint; a
    // named sport in the hint wins over a general word such as Sport in the title; "Other sport"
    // is left for when neither text names one.
    QTest::newRow("title before hint") << "Wimbledon Live" << "Football Channel" << "Tennis";
    QTest::newRow("named sport in hint before other in title") << "Sport Today" << "Boxing TV" << "Fighting";
    QTest::newRow("other from the title") << "Darts: Final" << "" << "Other sport";
    QTest::newRow("other from the hint") << "Studio Talk" << "Sports Sport 1" << "Other sport";
    QTest::newRow("nothing") << "Studio Talk" << "" << "-";
    QTest::newRow("word boundary: nba") << "Cinnabar v Onyx" << "" << "-";
    QTest::newRow("f1 word") << "F1: Grand Prix" << "" << "Racing";
    // Short words hidden in longer ones name no sport.
    QTest::newRow("rally in generally") << "Generally Speaking" << "" << "-";
    QTest::newRow("liga in obligation") << "No Obligation" << "" << "-";
    QTest::newRow("sport in transport") << "Transport Tonight" << "" << "-";
    QTest::newRow("copa in copacabana") << "Copacabana Nights" << "" << "-";
    QTest::newRow("liga as a word") << "La Liga: Real v Betis" << "" << "Football";
    QTest::newRow("rallycross") << "Rallycross Weekend" << "" << "Racing";
    QTest::newRow("sports") << "Sportsday" << "" << "Other sport";
    // Sport words inside longer words still name their sport...
    QTest::newRow("liga at a word's end") << "LaLiga: Real v Betis" << "" << "Football";
    QTest::newRow("uefa before digits") << "UEFA2024 Final" << "" << "Football";
    QTest::newRow("wta before letters") << "WTAFinals Live" << "" << "Tennis";
    QTest::newRow("fifa inside a word") << "eFIFA Cup" << "" << "Football";
    QTest::newRow("sport at a word's end") << "Eurosport News" << "" << "Other sport";
    QTest::newRow("copa before letters") << "CopaAmerica: Brazil v Chile" << "" << "Football";
    QTest::newRow("mls inside a word") << "MLSnext: Fire v Union" << "" << "Football";
    // ...except where the longer word plainly names none.
    QTest::newRow("sport in passport") << "Passport Stories" << "" << "-";
    QTest::newRow("liga in ligament") << "Ligament Repair" << "" << "-";
    QTest::newRow("liga in alligator") << "Alligator Swamp" << "" << "-";
    // Rejecting one word must not end the search: Transport is passed over, and the end of
    // Eurosport still counts.
    QTest::newRow("sport in transport, then a sport") << "Transport Week: Eurosport" << "" << "Other sport";
}

void TestMatchday::sportOfTitles()
{
    QFETCH(QString, title);
    QFETCH(QString, hint);
    QFETCH(QString, sport);
    const std::optional<Sport> got = sportOf(title, hint);
    QCOMPARE(got ? sportLabel(*got) : QString("-"), sport);
}

// Category names follow the same word rules as titles: Eurosport counts although the word sits at
// its end, while Transport and Passport do not.
void TestMatchday::sportCategories_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("sport");
    QTest::newRow("Sports") << "Sports" << true;
    QTest::newRow("UK | SPORT") << "UK | SPORT" << true;
    QTest::newRow("Football") << "Football" << true;
    QTest::newRow("Entertainment") << "Entertainment" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("Transport") << "Transport" << false;
    QTest::newRow("Generally") << "Generally" << false;
    QTest::newRow("Eurosport") << "Eurosport" << true;
    QTest::newRow("UK: SKYSPORTS") << "UK: SKYSPORTS" << true;
    QTest::newRow("Passport") << "Passport" << false;
}

void TestMatchday::sportCategories()
{
    QFETCH(QString, name);
    QFETCH(bool, sport);
    QCOMPARE(isSportCategory(name), sport);
}

// The rows carry only a text and no expected answer, since the test works that out from the
// patterns. A new edge case therefore needs just one line here.
void TestMatchday::scannerAgreesWithPatterns_data()
{
    QTest::addColumn<QString>("text");
    // Words at the edges of a text and beside non-word characters.
    QTest::newRow("empty") << "";
    QTest::newRow("word alone") << "NHL";
    QTest::newRow("word cut short at the end") << "Formul";
    QTest::newRow("whole word then letters") << "F1x Review";
    QTest::newRow("letters then whole word") << "xF1 Review";
    QTest::newRow("underscore is a word character") << "f1_live";
    QTest::newRow("digit after a whole word") << "nfl2";
    QTest::newRow("word start only") << "Rallye Monte Carlo";
    QTest::newRow("word start inside a word") << "Generally Rallying";
    QTest::newRow("words with spaces") << "PREMIER LEAGUE Live";
    QTest::newRow("two spaces break a word") << "Premier  League";
    QTest::newRow("spaced word inside words") << "Bus Opening Times";
    QTest::newRow("overlapping sports") << "NCAA Football";
    QTest::newRow("lower sport later in the text") << "Sports Roundup: Hockey then Soccer";
    QTest::newRow("no sport") << "Cooking at Home";
    QTest::newRow("word end only") << "LaLiga Ligament";
    QTest::newRow("word end at the text's end") << "laliga";
    QTest::newRow("non-sport word around a sport word") << "TRANSPORT Passport Copacabana";
    QTest::newRow("non-sport word cut short") << "Copacaban";
    QTest::newRow("non-sport letters at the text's start") << "sport transport";
    // Units outside ASCII: some step aside like punctuation, some match letters of the words.
    QTest::newRow("accent beside a whole word") << "\u00e9liga\u00e9";
    QTest::newRow("en dash") << "Reds \u2013 Blues: Liga";
    QTest::newRow("accented title without sport") << "Caf\u00e9 Cr\u00e8me";
    QTest::newRow("emoji") << "\U0001F3C6 Champions League";
    QTest::newRow("accented word") << "F\u00fatbol: Boca x River";
    QTest::newRow("accented word in capitals") << "F\u00daTBOL: Boca x River";
    // When case is ignored by Unicode rules, the Kelvin sign equals k and the long s of the next
    // row equals s. A scanner that folds only ASCII letters would miss both and differ from the
    // patterns.
    QTest::newRow("kelvin sign for k") << "Ice Hoc\u212Aey";
    QTest::newRow("long s for s") << "\u017Fnooker Final";
    QTest::newRow("dotted capital i") << "W\u0130MBLEDON";
    QTest::newRow("dotless i") << "Wimbled\u0131n Cycl\u0131ng";
}

void TestMatchday::scannerAgreesWithPatterns()
{
    QFETCH(QString, text);
    // The sport of a title as the patterns themselves give it: the eight named sports in order, then other.
    std::optional<Sport> expected;
    bool anyMatch = false;
    // The loop does not stop at the first match: expected keeps the earliest sport in the order of
    // kSports, wherever its word stands in the text, while anyMatch covers the whole set for the
    // category check.
    for (Sport s : kSports) {
        const bool matched = sportRegex(s).match(text).hasMatch();
        anyMatch = anyMatch || matched;
        if (matched && !expected)
            expected = s;
    }
    const std::optional<Sport> got = sportOf(text, {});
    QCOMPARE(got ? sportLabel(*got) : QString("-"), expected ? sportLabel(*expected) : QString("-"));
    QCOMPARE(isSportCategory(text), anyMatch);
    // As a hint the text decides the same way.
    const std::optional<Sport> fromHint = sportOf(QStringLiteral("Studio Talk"), text);
    // "Studio Talk" names no sport itself, so the answer can come only from the hint.
    QCOMPARE(fromHint ? sportLabel(*fromHint) : QString("-"), expected ? sportLabel(*expected) : QString("-"));
}

void TestMatchday::pairings_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("pairing");
    QTest::newRow("v") << "Reds v Blues" << true;
    // The dot is not needed for the match: there is a word boundary between S and the dot, so
    // plain "vs" already fits.
    QTest::newRow("VS.") << "Reds VS. Blues" << true;
    QTest::newRow("x") << "Boca x River" << true;
    QTest::newRow("hyphen") << "Reds - Blues" << true;
    QTest::newRow("en dash") << "Reds \u2013 Blues" << true;
    QTest::newRow("tab around hyphen") << "Reds\t-\tBlues" << true;
    QTest::newRow("hyphen in a word") << "Semi-final" << false;
    // The v inside Vivid has no boundary on both sides; the separate word Vs at the end makes this
    // a pairing.
    QTest::newRow("v inside words") << "Vivid Vs" << true;
    QTest::newRow("no pairing") << "Premier League Highlights" << false;
    QTest::newRow("v with digits") << "v2 Review" << false;
    QTest::newRow("at the end") << "Final: Reds v" << true;
    QTest::newRow("at the start") << "V Festival" << true;
    QTest::newRow("vs with letters after") << "Vsauce Live" << false;
    // A hyphen is not a word character, so v stands alone here even without a space after it.
    QTest::newRow("v beside a hyphen") << "Reds v-Blues" << true;
    QTest::newRow("x inside a word") << "Boxing Night" << false;
    QTest::newRow("x after a digit") << "4x4 Challenge" << false;
    QTest::newRow("hyphen at the start") << "- Reds" << false;
    QTest::newRow("carriage returns around a hyphen") << "Reds\r-\rBlues" << true;
    // U+00A0 is not white space to \s in this pattern, which is used without Unicode properties,
    // so the scanner must not accept it either.
    QTest::newRow("no-break spaces around a hyphen") << "Reds\u00a0-\u00a0Blues" << false;
}

// Each title is checked twice against the same expected value, once through looksLikePairing and
// once through the pattern, so a wrong row cannot pass by agreeing with only one of them.
void TestMatchday::pairings()
{
    QFETCH(QString, title);
    QFETCH(bool, pairing);
    QCOMPARE(looksLikePairing(title), pairing);
    // The scanner agrees with the pattern it stands for.
    static const QRegularExpression versus(QStringLiteral("\\b(v|vs|vs\\.|x)\\b|\\s-\\s|\\s\u2013\\s"),
                                           QRegularExpression::CaseInsensitiveOption);
    QCOMPARE(versus.match(title).hasMatch(), pairing);
}

// Outside sport channels a title needs both a sport and a pairing to become an event. On a sport
// channel, known by its category or its name, every title in these rows counts, and one that names
// no sport becomes "Other sport".
void TestMatchday::events_data()
{
    QTest::addColumn<QString>("category");  // "ent" or "sport"
    QTest::addColumn<QString>("channelName");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("startOffset");  // seconds from now (19:00)
    QTest::addColumn<int>("length");       // seconds
    QTest::addColumn<QString>("sport");  // "-" when no event
    QTest::newRow("pairing without sport") << "ent" << "Channel 4" << "Reds v Blues" << 3600 << 5400 << "-";
    QTest::newRow("pairing with sport") << "ent" << "Channel 4" << "Premier League: Reds v Blues" << 3600 << 5400 << "Football";
    QTest::newRow("sport without pairing") << "ent" << "Channel 4" << "Premier League Highlights" << 3600 << 5400 << "-";
    QTest::newRow("sport channel: highlights") << "sport" << "Sport 1" << "Premier League Highlights" << 3600 << 5400 << "Football";
    QTest::newRow("sport channel: talk") << "sport" << "Sport 1" << "Studio Talk" << 3600 << 5400 << "Other sport";
    // The category name is empty and the title names no sport, so Golf in the channel name has to
    // make this an event.
    QTest::newRow("sport by channel name") << "none" << "Golf TV" << "The Open" << 3600 << 5400 << "Other sport";
    QTest::newRow("ended a second ago") << "sport" << "Sport 1" << "Old Match" << -5401 << 5400 << "-";
    // The stop time is exactly 19:00:00, equal to now, and the event is still listed. One second
    // earlier, in the row above, it is dropped.
    QTest::newRow("ended now") << "sport" << "Sport 1" << "Just Ended" << -5400 << 5400 << "Other sport";
    QTest::newRow("running") << "sport" << "Sport 1" << "Running Match" << -1800 << 5400 << "Other sport";
    // until: midnight + 28 h = 04:00 the next morning: 540 minutes after 19:00.
    QTest::newRow("at until") << "sport" << "Sport 1" << "Night Match" << 32400 << 5400 << "-";
    // 32340 seconds are 539 minutes, so this starts at 03:59 and is kept; a start at 04:00 exactly
    // is already outside.
    QTest::newRow("before until") << "sport" << "Sport 1" << "Night Match" << 32340 << 5400 << "Other sport";
    QTest::newRow("transport channel") << "none" << "Transport TV" << "Reds v Blues" << 3600 << 5400 << "-";
}

void TestMatchday::events()
{
    QFETCH(QString, category);
    QFETCH(QString, channelName);
    QFETCH(QString, title);
    QFETCH(int, startOffset);
    QFETCH(int, length);
    QFETCH(QString, sport);
    const QDateTime now = at(19, 0);
    Fixture f;
    const QDateTime start = now.addSecs(startOffset);
    const Programme p{title, start, start.addSecs(length), std::nullopt};
    // With one channel and one programme, the first event is the whole result, and an empty list
    // stands for "-".
    f.add(channel("1", channelName, category), {p});
    const QList<MatchEvent> events = f.run(now);
    QCOMPARE(events.isEmpty() ? QString("-") : sportLabel(events.first().sport), sport);
    if (!events.isEmpty()) {
        QCOMPARE(events.first().title, title);
        // Live means from the start up to but not including the stop. The "ended now" row is thus
        // listed without being live.
        QCOMPARE(events.first().isLive(now), start <= now && now < p.stop);
    }
}

void TestMatchday::mergingAndChannelOrder()
{
    const QDateTime now = at(19, 0);
    Fixture f;
    // One match at 20:00 and 20:04 (one ten-minute interval), and at 20:12 (the next).
    f.add(channel("a", "Sport 1", "sport"), {prog("Reds v Blues", at(20, 0))});
    // Case and punctuation differ from the first title, yet the two must merge, so titles are
    // compared in a normalised form.
    f.add(channel("b", "Sport 1 HD", "sport"), {prog("REDS v BLUES!", at(20, 4))});
    f.add(channel("c", "Sport 1 UHD", "sport"), {prog("Reds v Blues", at(20, 4))});
    f.add(channel("d", "Sport 2 SD", "sport"), {prog("Reds v Blues", at(20, 0))});
    f.add(channel("e", "Arena", "sport"), {prog("Reds v Blues", at(20, 12))});
    // A live event sorts first whatever its start; then by start.
    f.add(channel("f", "Court TV", "sport"), {prog("Tennis: Final", at(18, 0), 120), prog("Late Tennis", at(22, 0))});
    // Favourites are matched by key. This channel has an empty name, so the expected order also
    // relies on the key not depending on the name.
    f.favorites.insert(channel("d", "", "sport").key());
    const QList<MatchEvent> events = f.run(now);
    // The starts run 18:00, 20:00, 20:12 and 22:00. Arena stays apart because 20:12 falls in the
    // interval from 20:10, and Court TV appears twice because its two programmes are different
    // events.
    QCOMPARE(describe(events), (QStringList{
                                   "Tennis|Tennis: Final|Court TV",
                                   // the favourite SD channel first, then UHD, HD, and no mark in guide order
                                   "Other sport|Reds v Blues|Sport 2 SD,Sport 1 UHD,Sport 1 HD,Sport 1",
                                   "Other sport|Reds v Blues|Arena",
                                   "Tennis|Late Tennis|Court TV",
                               }));
    QCOMPARE(events.at(1).start, at(20, 0));  // the first channel found gives title and times
    QVERIFY(events.first().isLive(now));

    // Nothing without a guide.
    Fixture empty;
    // The channel is known but has an empty programme list, so even a sport category yields no
    // event by itself.
    empty.add(channel("x", "Sport 1", "sport"), {});
    QVERIFY(empty.run(now).isEmpty());
}

// The rows with a clock time are moved to the next day so that they start after now, 19:00 on the
// 10th. The 12-hour form has no leading zero and no am or pm: 13:05 becomes "1:05", and 00:30
// becomes "12:30".
void TestMatchday::timeLabels_data()
{
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<bool>("use24h");
    QTest::addColumn<QString>("label");
    QTest::newRow("00:30 12h") << at(0, 30).addDays(1) << false << "12:30";
    QTest::newRow("13:05 12h") << at(13, 5).addDays(1) << false << "1:05";
    QTest::newRow("12:00 12h") << at(12, 0).addDays(1) << false << "12:00";
    QTest::newRow("00:30 24h") << at(0, 30).addDays(1) << true << "00:30";
    QTest::newRow("13:05 24h") << at(13, 5).addDays(1) << true << "13:05";
    // From 18:30 the event runs 90 minutes to 20:00, so it is live at 19:00 and the clock format
    // no longer matters.
    QTest::newRow("live") << at(18, 30) << true << "NOW";
    QTest::newRow("live 12h") << at(18, 30) << false << "NOW";
}

void TestMatchday::timeLabels()
{
    QFETCH(QDateTime, start);
    QFETCH(bool, use24h);
    QFETCH(QString, label);
    // The times are stored in UTC on purpose: 13:05 in London is 12:05 UTC here, so the label is
    // right only if it is converted back to local time.
    const MatchEvent event{"Match", Sport::football, start.toUTC(), start.addSecs(5400).toUTC(), {}};
    QCOMPARE(matchTimeLabel(event, at(19, 0), use24h), label);
}

// The tests need only a core application, without a display. The moc file is included after this
// because the class with Q_OBJECT is defined in this source file rather than in a header.
QTEST_GUILESS_MAIN(TestMatchday)
#include "tst_matchday.moc"
