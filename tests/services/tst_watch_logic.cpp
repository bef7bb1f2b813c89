/*
 * Checks helpers that turn tracks, episodes, guide entries and a channel count into what is to be
 * shown: a quality menu, a heading, a list of seasons, the entries on now and next, and a stretch
 * of the channel list. The builders track, ep and at make inputs from short specs, so a row fits
 * on a line or two. Slots ending in _data declare the columns; the test slot reads inputs with
 * QFETCH and often lets QTEST compare a result with a column by name.
 */
#include "services/metadata/watch_logic.h"

#include <QtTest>

using namespace velmora;

namespace {

// "id:WxH@bitrate" with any part after the id optional ("v1:x1080" has no width, "v2:1280x720" no bitrate).
VideoTrack track(const QString& spec)
{
    VideoTrack t;
    const QStringList idRest = spec.split(u':');
    t.id = idRest[0];
    if (idRest.size() < 2)
        return t;
    const QStringList sizeRate = idRest[1].split(u'@');
    const QStringList wh = sizeRate[0].split(u'x');
    // x1080 splits into an empty width and 1080; skipping the empty part leaves the field at its
    // default instead of the 0 that toInt would give.
    if (!wh[0].isEmpty())
        t.width = wh[0].toInt();
    if (wh.size() > 1 && !wh[1].isEmpty())
        t.height = wh[1].toInt();
    if (sizeRate.size() > 1)
        t.bitrate = sizeRate[1].toInt();
    return t;
}

// The id is season times 100 plus number, so ep(2, 3) yields 203 and a record ep203, which the key
// movie:ep203 in the season rows refers to. Ids stay unique within a list as long as numbers are
// below 100.
WatchEpisode ep(int season, int number, const QString& title = {})
{
    Episode e;
    e.id = QString::number(season * 100 + number);
    e.season = season;
    e.number = number;
    e.title = title;
    MediaItem::Fields f;
    f.id = u"ep" + e.id;
    f.name = u"Show – " + title;
    f.kind = MediaKind::movie;
    return {e, MediaItem(f)};
}

// Local time on one fixed day; the extra seconds and milliseconds let rows place a moment inside a
// minute.
QDateTime at(const QString& hhmm, int seconds = 0, int ms = 0)
{
    return QDateTime(QDate(2025, 3, 1), QTime::fromString(hhmm, u"hh:mm").addSecs(seconds).addMSecs(ms));
}

}  // namespace

class TestWatchLogic : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void qualityMenu_data();
    void qualityMenu();
    void headings_data();
    void headings();
    void seasons_data();
    void seasons();
    void nowAndNextOfAGuide_data();
    void nowAndNextOfAGuide();
    void channelWindows_data();
    void channelWindows();
};

void TestWatchLogic::qualityMenu_data()
{
    QTest::addColumn<QStringList>("tracks");
    QTest::addColumn<QStringList>("menu");  // "label=trackId", "Auto" without a track

    QTest::newRow("three heights, the richer 720p kept")
        << QStringList{"auto", "no", "1:1920x1080@5000", "2:1280x720@1000", "3:1280x720@3000"}
        << QStringList{"Auto", "1080p=1", "720p=3"};
    QTest::newRow("one height only: no menu") << QStringList{"1:1920x1080@1", "2:1920x1080@2"} << QStringList{};
    QTest::newRow("pseudo tracks only: no menu") << QStringList{"auto", "no"} << QStringList{};
    // b is only 1800 high, less than c, yet counts as 4K, so width can decide too. Both 4K entries
    // stay, since tracks are merged by height and not by label, and the order runs by height:
    // 2160, 1998, 1800.
    QTest::newRow("both 4K rules; 1998 high is not 4K")
        << QStringList{"a:3840x2160", "b:3200x1800", "c:1920x1998"} << QStringList{"Auto", "4K=a", "1998p=c", "4K=b"};
    QTest::newRow("no height or a zero height is ignored")
        << QStringList{"a:1920x", "b:1280x0", "c:x480", "d:x360"} << QStringList{"Auto", "480p=c", "360p=d"};
    QTest::newRow("equal bitrates: the first stays")
        << QStringList{"a:x720@500", "b:x720@500", "c:x1440"} << QStringList{"Auto", "1440p=c", "720p=a"};
    // b wins with 1 against an absent bitrate; c and d tie at 0, so the first stays.
    QTest::newRow("absent bitrate counts as zero")
        << QStringList{"a:x720", "b:x720@1", "c:x240@0", "d:x240"} << QStringList{"Auto", "720p=b", "240p=c"};
}

void TestWatchLogic::qualityMenu()
{
    QFETCH(QStringList, tracks);
    QList<VideoTrack> list;
    for (const QString& t : tracks)
        list << track(t);
    QStringList menu;
    // A choice without a track is Auto and shows as the bare label.
    for (const QualityChoice& c : qualityChoices(list))
        menu << (c.track ? c.label + u'=' + c.track->id : c.label);
    QTEST(menu, "menu");
}

// The series name and a subtitle appear only when both an episode and a series are given;
// otherwise the item's own name stands alone.
void TestWatchLogic::headings_data()
{
    QTest::addColumn<int>("season");  // -1: no episode
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("episodeTitle");
    QTest::addColumn<bool>("withSeries");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("subtitle");  // "-" for none

    QTest::newRow("episode, title trimmed") << 1 << 3 << "  Pilot  " << true << "Show" << "S1 · E3 · Pilot";
    QTest::newRow("blank episode title") << 1 << 3 << "   " << true << "Show" << "S1 · E3";
    QTest::newRow("no leading zeros") << 12 << 105 << "X" << true << "Show" << "S12 · E105 · X";
    QTest::newRow("film with an episode passed") << 1 << 3 << "Pilot" << false << "The item" << "-";
    QTest::newRow("series without an episode") << -1 << 0 << "" << true << "The item" << "-";
}

void TestWatchLogic::headings()
{
    QFETCH(int, season);
    QFETCH(int, number);
    QFETCH(QString, episodeTitle);
    QFETCH(bool, withSeries);
    QFETCH(QString, subtitle);
    std::optional<Episode> e;
    if (season >= 0)
        e = ep(season, number, episodeTitle).episode;
    MediaItem::Fields f;
    f.name = "The item";
    f.kind = MediaKind::movie;
    MediaItem::Fields s;
    s.name = "Show";
    s.kind = MediaKind::series;
    const WatchHeading h = watchHeading(e, MediaItem(f), withSeries ? std::optional(MediaItem(s)) : std::nullopt);
    QTEST(h.title, "title");
    QCOMPARE(h.subtitle.value_or("-"), subtitle);
}

// Episodes are numbered through the whole list, so seasons 1, 1, 2, 2 give ep101, ep102, ep203 and
// ep204. A key that matches nothing falls back to the smallest season, and an empty list to 1.
void TestWatchLogic::seasons_data()
{
    QTest::addColumn<QList<int>>("episodeSeasons");  // one episode per entry, numbered in order
    QTest::addColumn<QString>("key");
    QTest::addColumn<QList<int>>("seasons");
    QTest::addColumn<int>("seasonOfKey");

    QTest::newRow("key found") << QList<int>{1, 1, 2, 2} << "movie:ep203" << QList<int>{1, 2} << 2;
    QTest::newRow("no match: the smallest season") << QList<int>{5, 3, 5} << "movie:nope" << QList<int>{3, 5} << 3;
    QTest::newRow("specials first") << QList<int>{1, 0} << "movie:x" << QList<int>{0, 1} << 0;
    QTest::newRow("empty list") << QList<int>{} << "movie:x" << QList<int>{} << 1;
}

void TestWatchLogic::seasons()
{
    QFETCH(QList<int>, episodeSeasons);
    QFETCH(QString, key);
    QList<WatchEpisode> list;
    for (int i = 0; i < episodeSeasons.size(); ++i)
        list << ep(episodeSeasons[i], i + 1);
    QTEST(watchSeasons(list), "seasons");
    QTEST(seasonOfItem(list, key), "seasonOfKey");
    for (int season : watchSeasons(list)) {
        const QList<WatchEpisode> of = inSeason(list, season);
        QCOMPARE(of.size(), episodeSeasons.count(season));
        for (int i = 1; i < of.size(); ++i)
            QVERIFY(of[i - 1].episode.number < of[i].episode.number);  // list order kept
    }
    QVERIFY(inSeason(list, 99).isEmpty());
}

// An entry is on from its start up to but not including its stop: at 21:00 A is over and B has
// begun with progress 0.
void TestWatchLogic::nowAndNextOfAGuide_data()
{
    QTest::addColumn<QList<EpgEntry>>("entries");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("onNow");
    QTest::addColumn<QString>("next");
    QTest::addColumn<double>("progress");

    const EpgEntry a{"A", at("20:00"), at("21:00")};
    const EpgEntry b{"B", at("21:00"), at("22:00")};
    QTest::newRow("half way") << QList<EpgEntry>{a, b} << at("20:30") << "A" << "B" << 0.5;
    QTest::newRow("at the boundary") << QList<EpgEntry>{a, b} << at("21:00") << "B" << "" << 0.0;
    QTest::newRow("no entries") << QList<EpgEntry>{} << at("21:00") << "" << "" << 0.0;
    // Times count in whole seconds, so this entry has length 0 and the progress has to be 0
    // instead of the result of a division by zero.
    QTest::newRow("shorter than a second")
        << QList<EpgEntry>{{"T", at("20:00"), at("20:00", 0, 900)}} << at("20:00", 0, 500) << "T" << "" << 0.0;
    QTest::newRow("overlaps: the last on now wins")
        << QList<EpgEntry>{a, {"A2", at("20:15"), at("20:45")}, b} << at("20:30") << "A2" << "B" << 0.5;
    QTest::newRow("next: earliest start, first of equals, past ignored")
        << QList<EpgEntry>{{"C", at("23:00"), at("23:30")}, {"B1", at("21:00"), at("21:30")},
                           {"B2", at("21:00"), at("22:00")}, {"old", at("18:00"), at("19:00")}}
        << at("20:00") << "" << "B1" << 0.0;
    // 1.999 s of 4.999 s become 1 of 4, hence 0.25; with the milliseconds it would be about 0.4.
    QTest::newRow("fractions of seconds dropped")
        << QList<EpgEntry>{{"T", at("20:00"), at("20:00", 4, 999)}} << at("20:00", 1, 999) << "T" << "" << 0.25;
}

void TestWatchLogic::nowAndNextOfAGuide()
{
    QFETCH(QList<EpgEntry>, entries);
    QFETCH(QDateTime, now);
    QFETCH(double, progress);
    const NowAndNext r = nowAndNext(entries, now);
    // An absent entry becomes a null QString, which compares equal to the empty text in the
    // column.
    QTEST(r.now ? r.now->title : QString(), "onNow");
    QTEST(r.next ? r.next->title : QString(), "next");
    QCOMPARE(r.progress, progress);
}

// The window holds at most 100 channels, end excluded, and starts 8 before the index: 250 - 8 =
// 242. It is then held inside the list: for 499 a start of 491 would run past the end, so 400 is
// used, and for 3 the start is 0.
void TestWatchLogic::channelWindows_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("end");
    QTest::newRow("100, index 60") << 100 << 60 << 0 << 100;
    QTest::newRow("101, index 0") << 101 << 0 << 0 << 100;
    QTest::newRow("500, index 250") << 500 << 250 << 242 << 342;
    QTest::newRow("500, index 499") << 500 << 499 << 400 << 500;
    QTest::newRow("500, index 3") << 500 << 3 << 0 << 100;
    QTest::newRow("none") << 0 << 0 << 0 << 0;
}

void TestWatchLogic::channelWindows()
{
    QFETCH(int, count);
    QFETCH(int, index);
    const auto [first, end] = channelWindow(count, index);
    QTEST(first, "first");
    QTEST(end, "end");
}

// Provides main and runs the private slots; the moc include is needed because the Q_OBJECT class
// sits in a source file.
QTEST_GUILESS_MAIN(TestWatchLogic)
#include "tst_watch_logic.moc"
