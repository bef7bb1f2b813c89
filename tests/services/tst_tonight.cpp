/*
 * Checks how an evening plan is put together from a programme guide, favourites, recently watched
 * items and saved positions. Small helpers build the items and an in-memory guide, which
 * buildTonight reads through lookup functions; separate tests cover the pieces it relies on, such
 * as the end of the night, scores and title keys. The current time is passed in as a value, and
 * local times are read in London time. That zone is set before the first table is built and put
 * back after the last test.
 */
#include "services/curation/tonight.h"

#include <QHash>
#include <QTest>
#include <ctime>

using namespace velmora;
using namespace std::chrono_literals;

namespace {

// Local times are read in London: summer time, winter time and the two days the clocks change.
QDateTime at(int y, int mo, int d, int h, int mi) { return QDateTime(QDate(y, mo, d), QTime(h, mi), Qt::LocalTime); }

// Without a name the id serves as one, so titles differ whenever ids do. That matters because
// plans merge entries with the same title.
MediaItem item(MediaKind kind, const QString& id, const QString& name = {})
{
    MediaItem::Fields f;
    f.id = id;
    f.name = name.isEmpty() ? id : name;
    f.kind = kind;
    return MediaItem(f);
}
// The same number gives an equal key each time, so tests can build a channel afresh to look it up
// or compare it.
MediaItem channel(int n) { return item(MediaKind::live, QString::number(n), QStringLiteral("Channel %1").arg(n)); }
MediaItem film(const QString& id) { return item(MediaKind::movie, id); }
// A film of a combined source, whose key differs from the same film's in the main source.
MediaItem filmFrom(const QString& source, const QString& id, const QString& name)
{
    MediaItem::Fields f = item(MediaKind::movie, id, name).fields();
    // For the main source the field stays unset; it is not filled with an empty string.
    if (!source.isEmpty())
        f.src = source;
    return MediaItem(f);
}

Programme prog(const QString& title, const QDateTime& start, int minutes)
{
    // The length is added in real seconds, so a programme keeps its duration even across a clock
    // change.
    return Programme{title, start, start.addSecs(minutes * 60), std::nullopt};
}

// A guide by channel key, counting every lookup.
struct Guide {
    // A channel without an entry yields an empty list, the same as a channel with nothing on.
    QHash<QString, QList<Programme>> byKey;
    // Keys are noted in the order of the calls, repeats and fruitless lookups included. It is
    // mutable because the lookup is handed out by a const method.
    mutable QStringList asked;
    ProgrammeLookup lookup() const
    {
        // The function holds a pointer to this guide, so the guide must outlive each use of it.
        return [this](const MediaItem& ch) {
            asked << ch.key();
            return byKey.value(ch.key());
        };
    }
};

// Treats every past programme as replayable, which leaves time as the only reason for catch-up to
// reject one.
const ArchiveTest kArchiveAll = [](const MediaItem&, const Programme&) { return true; };
// No item has a known position. The empty optional is spelled with its type so that the lambda
// returns what the lookup expects.
const ResumeLookup kNoResume = [](const MediaItem&) { return std::optional<std::chrono::milliseconds>(); };

QString kindName(std::optional<TonightKind> k)
{
    if (!k)
        return QStringLiteral("-");
    // The enumerator's value is the index, so the names must stay in the order of TonightKind, and
    // a new kind needs a name here.
    static const char* names[] = {"live", "upcoming", "resume", "saved", "archive"};
    return QString::fromLatin1(names[int(*k)]);
}

}  // namespace

// The evening planner over a fixed clock in a pinned time zone.
class TestTonight : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void endOfTonight_data();
    void endOfTonight();
    void windows_data();
    void windows();
    void score_data();
    void score();
    void selection();
    void when_data();
    void when();
    void titleKey_data();
    void titleKey();
    void guideLookups();
    void addedTitles_data();
    void addedTitles();
    void oneTitleFromTwoSourcesIsOneLine();
    void timeLabel();

private:
    // The zone setting found at the start, kept until the last test has run.
    QByteArray m_tz;
};

// Qt Test calls this before the tables are filled, which matters because they build local times
// too. Under another zone the expected UTC values would not hold.
void TestTonight::initTestCase()
{
    m_tz = qgetenv("TZ");
    qputenv("TZ", "Europe/London");
    // The C library keeps the zone it has read, so it must be told to read the variable again.
    tzset();
}

void TestTonight::cleanupTestCase()
{
    qputenv("TZ", m_tz);
    tzset();
}

void TestTonight::endOfTonight_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QDateTime>("end");  // in UTC
    // Tonight ends 28 hours after local midnight. Midnight on 10 June is 23:00 UTC the day before,
    // and 28 hours later it is 03:00 UTC on the 11th, or 04:00 on the wall.
    QTest::newRow("summer") << at(2026, 6, 10, 19, 30) << QDateTime(QDate(2026, 6, 11), QTime(3, 0), Qt::UTC);
    // At exactly midnight the new day already counts, so the end lies 28 hours ahead. Counted from
    // the day before, it would be only four.
    QTest::newRow("winter") << at(2026, 1, 10, 0, 0) << QDateTime(QDate(2026, 1, 11), QTime(4, 0), Qt::UTC);
    // 28 real hours after midnight: 05:00 on the wall the night the clocks went forward, 03:00 when they
    // went back.
    QTest::newRow("clocks forward") << at(2026, 3, 29, 12, 0) << QDateTime(QDate(2026, 3, 30), QTime(4, 0), Qt::UTC);
    // Midnight still falls in summer time, at 23:00 UTC on the 24th, so 28 hours lead to 03:00 UTC
    // on the 26th.
    QTest::newRow("clocks back") << at(2026, 10, 25, 23, 59) << QDateTime(QDate(2026, 10, 26), QTime(3, 0), Qt::UTC);
}

void TestTonight::endOfTonight()
{
    QFETCH(QDateTime, now);
    QFETCH(QDateTime, end);
    QCOMPARE(tonightEnd(now).toUTC(), end);
    QCOMPARE(tonightEnd(now.toUTC()).toUTC(), end);  // the time is read in local time whatever its form
}

void TestTonight::windows_data()
{
    QTest::addColumn<QString>("day");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QString>("kind");

    // All rows up to the clock changes are seen from 19:30 on a summer evening, with tonight
    // ending at 04:00 local time. A dash means that the plan stays empty.
    const QDateTime now = at(2026, 6, 10, 19, 30);
    const QDateTime end = tonightEnd(now);
    QTest::newRow("now: running") << "now" << now << now.addSecs(-1800) << 60 << "live";
    QTest::newRow("now: later") << "now" << now << now.addSecs(60) << 60 << "-";
    // The end of a programme is exclusive: one that started an hour ago and lasts 60 minutes is
    // over now. The catch-up row with the same times accepts it, so it moves from one list to the
    // other without a gap.
    QTest::newRow("now: ends now") << "now" << now << now.addSecs(-3600) << 60 << "-";
    QTest::newRow("tonight: running") << "tonight" << now << now.addSecs(-1800) << 60 << "live";
    // The start is inclusive, so a programme beginning this very second is live, not upcoming.
    QTest::newRow("tonight: starts now") << "tonight" << now << now << 60 << "live";
    QTest::newRow("tonight: ended") << "tonight" << now << now.addSecs(-5400) << 60 << "-";
    QTest::newRow("tonight: before end") << "tonight" << now << end.addSecs(-60) << 60 << "upcoming";
    QTest::newRow("tonight: at end") << "tonight" << now << end << 60 << "-";
    // Programmes shorter than five minutes are left out, and five minutes exactly is enough.
    QTest::newRow("tonight: 4 minutes") << "tonight" << now << now.addSecs(600) << 4 << "-";
    QTest::newRow("tonight: 5 minutes") << "tonight" << now << now.addSecs(600) << 5 << "upcoming";
    // Tomorrow begins where tonight ends and covers 24 hours from there. A start at the boundary
    // belongs to tomorrow alone, and one 86400 s after it to neither.
    QTest::newRow("tomorrow: at end") << "tomorrow" << now << end << 60 << "upcoming";
    QTest::newRow("tomorrow: a day after end") << "tomorrow" << now << end.addSecs(86400) << 60 << "-";
    QTest::newRow("tomorrow: just inside") << "tomorrow" << now << end.addSecs(86340) << 60 << "upcoming";
    QTest::newRow("tomorrow: tonight's") << "tomorrow" << now << now.addSecs(3600) << 60 << "-";
    QTest::newRow("catch-up: ended now") << "catchUp" << now << now.addSecs(-3600) << 60 << "archive";
    QTest::newRow("catch-up: running") << "catchUp" << now << now.addSecs(-1800) << 60 << "-";
    // Catch-up looks at the end, not the start: 90000 s ago plus an hour of running time gives an
    // end 86400 s ago, just inside the limit. One minute earlier is too old.
    QTest::newRow("catch-up: ended a day ago") << "catchUp" << now << now.addSecs(-90000) << 60 << "archive";
    QTest::newRow("catch-up: older") << "catchUp" << now << now.addSecs(-90060) << 60 << "-";

    // The night the clocks go forward tonight runs to 05:00 on the wall: 04:30 is still tonight.
    const QDateTime spring = at(2026, 3, 29, 21, 0);
    // In UTC this start is 03:30, half an hour before tonight ends at 04:00. A fixed 04:00 on the
    // wall would put it into tomorrow.
    QTest::newRow("spring: 04:30 tonight") << "tonight" << spring << at(2026, 3, 30, 4, 30) << 30 << "upcoming";
    QTest::newRow("spring: 04:30 not tomorrow") << "tomorrow" << spring << at(2026, 3, 30, 4, 30) << 30 << "-";
    QTest::newRow("spring: 05:00 tomorrow") << "tomorrow" << spring << at(2026, 3, 30, 5, 0) << 30 << "upcoming";
    // And to 03:00 the night they go back: 03:30 belongs to tomorrow.
    const QDateTime autumn = at(2026, 10, 25, 21, 0);
    // Here wall time equals UTC again and tonight ends at 03:00, so 02:30 is inside and 03:30 is
    // not.
    QTest::newRow("autumn: 02:30 tonight") << "tonight" << autumn << at(2026, 10, 26, 2, 30) << 30 << "upcoming";
    QTest::newRow("autumn: 03:30 tomorrow") << "tomorrow" << autumn << at(2026, 10, 26, 3, 30) << 30 << "upcoming";
    QTest::newRow("autumn: 03:30 not tonight") << "tonight" << autumn << at(2026, 10, 26, 3, 30) << 30 << "-";
}

void TestTonight::windows()
{
    QFETCH(QString, day);
    QFETCH(QDateTime, now);
    QFETCH(QDateTime, start);
    QFETCH(int, minutes);
    QFETCH(QString, kind);
    Guide guide;
    guide.byKey.insert(channel(1).key(), {prog("Show", start, minutes)});
    // The day name is dereferenced without a check, so the table may hold only names that
    // tonightDayFromName knows. With one channel and one programme, the plan has one entry or
    // none.
    const QList<TonightEntry> plan = buildTonight(*tonightDayFromName(day), now, {channel(1)}, {}, {}, guide.lookup(),
                                                  kNoResume, kArchiveAll);
    QCOMPARE(kindName(plan.isEmpty() ? std::nullopt : std::optional(plan.first().kind)), kind);
    if (!plan.isEmpty()) {
        QCOMPARE(plan.first().programme->title, QString("Show"));
        QCOMPARE(plan.size(), 1);
    }
}

void TestTonight::score_data()
{
    QTest::addColumn<int>("weight");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<bool>("live");
    QTest::addColumn<double>("score");
    // A start in the afternoon earns no evening bonus, so with no weight and nothing live the rows
    // below show the value of the length alone.
    const QDateTime afternoon = at(2026, 6, 10, 14, 0);
    // From 75 minutes the length gives 1.5, from 25 to 74 minutes 0.5, and below 25 minutes it
    // costs 1.
    QTest::newRow("75 min") << 0 << 75 << afternoon << false << 1.5;
    QTest::newRow("74 min") << 0 << 74 << afternoon << false << 0.5;
    QTest::newRow("25 min") << 0 << 25 << afternoon << false << 0.5;
    QTest::newRow("24 min") << 0 << 24 << afternoon << false << -1.0;
    // A start from 18:00 to 23:59 adds 0.5 to the 0.5 for half an hour. Midnight falls outside
    // again.
    QTest::newRow("18:00") << 0 << 30 << at(2026, 6, 10, 18, 0) << false << 1.0;
    QTest::newRow("23:59") << 0 << 30 << at(2026, 6, 10, 23, 59) << false << 1.0;
    QTest::newRow("17:59") << 0 << 30 << at(2026, 6, 10, 17, 59) << false << 0.5;
    QTest::newRow("00:00") << 0 << 30 << at(2026, 6, 11, 0, 0) << false << 0.5;
    // The evening is read on the local wall clock: 18:00 summer time is 17:00 in UTC.
    QTest::newRow("18:00 given in UTC") << 0 << 30 << at(2026, 6, 10, 18, 0).toUTC() << false << 1.0;
    // Being live is worth another 0.5, again on top of the 0.5 for the length.
    QTest::newRow("live") << 0 << 30 << afternoon << true << 1.0;
    // The weight is added as it is: 3 for a favourite plus 0.5 for the length gives 3.5.
    QTest::newRow("favourite") << 3 << 30 << afternoon << false << 3.5;
    QTest::newRow("watched lately") << 2 << 30 << afternoon << false << 2.5;
}

void TestTonight::score()
{
    QFETCH(int, weight);
    QFETCH(int, minutes);
    QFETCH(QDateTime, start);
    QFETCH(bool, live);
    QFETCH(double, score);
    const double s = tonightScore(weight, minutes, start, live ? TonightKind::live : TonightKind::upcoming);
    QCOMPARE(s, score);
}

void TestTonight::selection()
{
    const QDateTime now = at(2026, 6, 10, 19, 0);
    Guide guide;
    // Channel 1: three long evening programmes; only its two best (the two longest) are kept.
    guide.byKey.insert(channel(1).key(), {prog("Alpha", now.addSecs(1800), 30), prog("Beta", now.addSecs(3600), 120),
                                          prog("Gamma", now.addSecs(9000), 100)});
    // The same title on two channels (in other case and punctuation): kept once, on the favourite's.
    guide.byKey.insert(channel(2).key(), {prog("The News!", now.addSecs(600), 30)});
    // The copy on the other channel scores only 0.5 + 0.5 = 1, so the favourite's copy wins.
    guide.byKey.insert(channel(3).key(), {prog("  the news ", now.addSecs(300), 30)});
    // Fillers, one each.
    for (int c = 4; c <= 9; ++c)
        guide.byKey.insert(channel(c).key(), {prog(QStringLiteral("Filler %1").arg(c), now.addSecs(c * 600 + 60), 20)});
    QList<MediaItem> channels;
    for (int c = 1; c <= 9; ++c)
        channels << channel(c);
    // The order of the arguments matters: favourites come first, then recents, which are empty
    // here.
    const QList<TonightEntry> plan = buildTonight(TonightDay::tonight, now, channels, {channel(3)}, {}, guide.lookup(),
                                                  kNoResume, kArchiveAll);
    QStringList titles;
    // The title is shown as the guide wrote it, outer blanks included, because the cleaned form
    // serves only for comparing. Six entries come out. Alpha scores 0.5 + 0.5 = 1, more than a
    // filler, yet is dropped as the third from its channel, and of the six fillers with equal
    // scores only the first three are kept.
    for (const TonightEntry& e : plan)
        titles << e.item.name() + ": " + e.programme->title;
    // Kept by score (news on the favourite 3 + 0.5 + 0.5 evening = 4, Beta and Gamma 1.5 + 0.5 = 2, fillers
    // -1 + 0.5), then laid out by start.
    QCOMPARE(titles, (QStringList{"Channel 3:   the news ", "Channel 4: Filler 4", "Channel 5: Filler 5",
                                  "Channel 1: Beta", "Channel 6: Filler 6", "Channel 1: Gamma"}));
    // For a programme that has not begun, a favourite channel is named as the reason in place of
    // the starting time.
    QCOMPARE(plan.first().reason, QString("On a channel in your favorites."));
    // Filler 4 starts after 4 * 600 + 60 = 2460 s, which is 41 minutes. Gamma's 9000 s are 150
    // minutes, shown as hours and minutes.
    QCOMPARE(plan.at(1).reason, QString("Starts in 41 min."));
    QCOMPARE(plan.last().reason, QString("Starts in 2 h 30 min."));

    // Catch-up lists the newest first.
    Guide past;
    // Early ended at 18:00 and Late ends exactly now, so both lie within the past day.
    past.byKey.insert(channel(1).key(), {prog("Early", now.addSecs(-7200), 60), prog("Late", now.addSecs(-3600), 60)});
    const QList<TonightEntry> archive =
        buildTonight(TonightDay::catchUp, now, {channel(1)}, {}, {}, past.lookup(), kNoResume, kArchiveAll);
    QCOMPARE(archive.size(), 2);
    QCOMPARE(archive.at(0).programme->title, QString("Late"));
    QCOMPARE(archive.at(0).reason, QString("You can watch it from the provider's archive."));
    // Without the archive nothing past is offered.
    QVERIFY(buildTonight(TonightDay::catchUp, now, {channel(1)}, {}, {}, past.lookup(), kNoResume,
                         [](const MediaItem&, const Programme&) { return false; })
                .isEmpty());

    // Live reasons by weight.
    Guide running;
    for (int c = 1; c <= 3; ++c)
        running.byKey.insert(channel(c).key(), {prog(QStringLiteral("On %1").arg(c), now.addSecs(-600), 60)});
    const QList<TonightEntry> live = buildTonight(TonightDay::now, now, {channel(1), channel(2), channel(3)},
                                                  {channel(1)}, {channel(2)}, running.lookup(), kNoResume, kArchiveAll);
    QCOMPARE(live.size(), 3);
    // Reasons are collected by channel key, so the checks do not depend on the order of the plan.
    QHash<QString, QString> reasons;
    for (const TonightEntry& e : live)
        reasons.insert(e.item.key(), e.reason);
    QCOMPARE(reasons.value(channel(1).key()), QString("It is on now, on a channel in your favorites."));
    QCOMPARE(reasons.value(channel(2).key()), QString("It is on now, on a channel you watched lately."));
    QCOMPARE(reasons.value(channel(3).key()), QString("It is on now."));
}

void TestTonight::when_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("now") << 0 << "in 0 min";
    // Minutes are cut off, not rounded: one second short of an hour still reads as 59 min.
    QTest::newRow("59:59") << 3599 << "in 59 min";
    QTest::newRow("an hour") << 3600 << "in 1 h 0 min";
    QTest::newRow("2 h 5") << 7500 << "in 2 h 5 min";
    QTest::newRow("23 h 59") << 86399 << "in 23 h 59 min";
    // From 24 hours on, the word replaces the count.
    QTest::newRow("a day") << 86400 << "tomorrow";
}

void TestTonight::when()
{
    QFETCH(int, seconds);
    QFETCH(QString, text);
    const QDateTime now = at(2026, 6, 10, 19, 0);
    QCOMPARE(tonightWhen(now.addSecs(seconds), now), text);
}

void TestTonight::titleKey_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("key");
    // Letters become lower case, each run of other characters turns into one blank, and the ends
    // are trimmed. The colon with its blank leaves a single gap, and the exclamation marks vanish.
    QTest::newRow("case and punctuation") << "  The NEWS: at 10!! " << "the news at 10";
    // An accented letter is a separator like punctuation. In the first word it merges with the
    // following blank, and at the end it is trimmed away.
    QTest::newRow("accents are other characters") << "Café Olé" << "caf ol";
    // A title made only of symbols gives an empty key, not the original text.
    QTest::newRow("nothing left") << "***" << "";
}

void TestTonight::titleKey()
{
    QFETCH(QString, title);
    QFETCH(QString, key);
    QCOMPARE(tonightTitleKey(title), key);
}

void TestTonight::guideLookups()
{
    const QDateTime now = at(2026, 6, 10, 19, 0);
    QList<MediaItem> channels;
    for (int c = 1; c <= 200; ++c)
        channels << channel(c);
    Guide guide;
    // The guide is empty, so the plan is too; what counts is which channels were asked for. Out of
    // 200, only the first 80 are looked up, in the order of the list.
    QVERIFY(buildTonight(TonightDay::tonight, now, channels, {}, {}, guide.lookup(), kNoResume, kArchiveAll).isEmpty());
    QCOMPARE(guide.asked.size(), 80);
    QCOMPARE(guide.asked.first(), channel(1).key());
    QCOMPARE(guide.asked.last(), channel(80).key());

    // Ninety favourites are all looked up, and no other channel is.
    QList<MediaItem> favorites;
    // These favourites all lie beyond the first 80 channels and outnumber that limit, so the test
    // shows both that they are found and that the limit does not cut them short.
    for (int c = 101; c <= 190; ++c)
        favorites << channel(c);
    // Earlier lookups must go, or the count below would include the previous 80.
    guide.asked.clear();
    buildTonight(TonightDay::tonight, now, channels, favorites, {}, guide.lookup(), kNoResume, kArchiveAll);
    QCOMPARE(guide.asked.size(), 90);
    QCOMPARE(guide.asked.first(), channel(101).key());

    // A favourite or recent channel the catalogue no longer shows is still a candidate, once.
    guide.asked.clear();
    buildTonight(TonightDay::now, now, {channel(1)}, {channel(500), channel(1)}, {channel(500), channel(501)},
                 guide.lookup(), kNoResume, kArchiveAll);
    // Shown channels come first, then missing favourites, then missing recents. Channel 500 stands
    // in two lists and channel 1 is both shown and a favourite, yet each is asked for once.
    QCOMPARE(guide.asked, (QStringList{channel(1).key(), channel(500).key(), channel(501).key()}));
}

void TestTonight::addedTitles_data()
{
    QTest::addColumn<QString>("day");
    QTest::addColumn<QStringList>("lines");
    // Recent: a channel, film a (no position), film b (position), series c (position); favourites: film b,
    // film d, film e, film f.
    QTest::newRow("now") << "now" << QStringList{"resume b"};
    // Tonight, a recent film counts as resumable even without a position. Film b is a favourite as
    // well but appears only as resumed, and film f finds no place after d and e.
    QTest::newRow("tonight") << "tonight" << QStringList{"resume a", "resume b", "saved d", "saved e"};
    QTest::newRow("tomorrow") << "tomorrow" << QStringList{};
    QTest::newRow("catch-up") << "catchUp" << QStringList{};
}

void TestTonight::addedTitles()
{
    QFETCH(QString, day);
    QFETCH(QStringList, lines);
    const QList<MediaItem> recents{channel(1), film("a"), film("b"), item(MediaKind::series, "c")};
    const QList<MediaItem> favorites{film("b"), film("d"), film("e"), film("f")};
    // The return type is spelled out because the two branches return different types, a duration
    // and an empty optional.
    const ResumeLookup resume = [](const MediaItem& i) -> std::optional<std::chrono::milliseconds> {
        if (i.id() == u"b" || i.id() == u"c")
            return 60s;
        return std::nullopt;
    };
    // No guide at all.
    const QList<TonightEntry> plan = buildTonight(*tonightDayFromName(day), at(2026, 6, 10, 19, 0), {channel(1)},
                                                  favorites, recents, {}, resume, kArchiveAll);
    QStringList got;
    for (const TonightEntry& e : plan) {
        got << kindName(e.kind) + u' ' + e.item.id();
        // These entries come from the user's own lists, so they carry no programme, and the empty
        // guide lookup passed above does not prevent them.
        QVERIFY(!e.programme);
        QCOMPARE(e.reason, e.kind == TonightKind::resume ? QString("You are partway through this.")
                                                         : QString("You saved this to My List."));
    }
    QCOMPARE(got, lines);
}

void TestTonight::oneTitleFromTwoSourcesIsOneLine()
{
    // The same film in the main source and in a combined one: started from the second (and once from the
    // first), saved from the first.
    const MediaItem mine = filmFrom({}, "11", "The Long Night 2019");
    // The cleaned title keys would still differ by the trailing "hd", so joining the two films
    // takes a looser comparison than tonightTitleKey.
    const MediaItem theirs = filmFrom("Second", "907", "The Long Night (2019) HD");
    const MediaItem other = filmFrom({}, "12", "Harbour Lights 2001");
    const MediaItem saved = filmFrom({}, "13", "Paper Moons 1999");
    // With equal keys, an ordinary check for duplicates would be enough and the test would prove
    // nothing.
    QVERIFY(mine.key() != theirs.key());
    // The copy from the second source comes first among the recents, so it is the one that stays.
    // The main copy is then left out both as a second recent and as a favourite.
    const QList<TonightEntry> plan = buildTonight(TonightDay::tonight, at(2026, 6, 10, 19, 0), {}, {mine, saved},
                                                  {theirs, mine, other}, {}, kNoResume, kArchiveAll);
    QStringList got;
    for (const TonightEntry& e : plan)
        got << kindName(e.kind) + u' ' + e.item.key();
    // Keys are compared because they tell which source's copy was kept, which the title could not.
    QCOMPARE(got, (QStringList{"resume " + theirs.key(), "resume " + other.key(), "saved " + saved.key()}));
}

void TestTonight::timeLabel()
{
    const auto fmt = [](const QDateTime& t) { return t.toLocalTime().toString(QStringLiteral("HH:mm")); };
    // Without a programme there is no start to format, so a fixed text is given.
    QCOMPARE(tonightTimeLabel(TonightEntry{TonightKind::resume, film("a"), std::nullopt, {}}, fmt), QString("Any time"));
    // The caller's formatter decides how the start looks; here it is 21:05 in local time.
    QCOMPARE(tonightTimeLabel(TonightEntry{TonightKind::upcoming, channel(1), prog("X", at(2026, 6, 10, 21, 5), 30), {}},
                              fmt),
             QString("21:05"));
}

QTEST_GUILESS_MAIN(TestTonight)
#include "tst_tonight.moc"
