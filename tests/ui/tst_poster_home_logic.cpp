// The choices of the daylight, easy, glass, hub and index homes: what they feature, greet with, count,
// size and list, as tables over small catalogues.

#include "ui/layouts/home_layouts.h"

#include <QTest>

using namespace velmora;
using namespace std::chrono_literals;

namespace {

// Checks the choices behind the homes as plain function calls, without a window or a running
// program: small lists are built here, handed over, and the answers compared with expected values.
// Titles get plain numbers as ids, and a key such as "movie:100" then tells kind and place in one
// text. All tests but hubShelf() come as a pair, a _data function with the rows and a function
// that runs once for each row. Missing values are written in the tables as empty text, a dash or
// -1 and turned into real optionals, or back, in the test.
MediaItem item(MediaKind kind, const QString& id, std::optional<QString> rating = std::nullopt)
{
    MediaItem::Fields f;
    f.id = id;
    f.name = mediaKindName(kind) + u' ' + id;
    f.kind = kind;
    f.url = QStringLiteral("http://127.0.0.1:9/") + id;
    f.rating = std::move(rating);
    return MediaItem(f);
}

// The ids run from "from" to from + n - 1: three items from 100 get 100, 101 and 102. With n at
// zero the list is empty.
QList<MediaItem> items(MediaKind kind, int n, int from = 1)
{
    QList<MediaItem> out;
    for (int i = 0; i < n; ++i)
        out << item(kind, QString::number(from + i));
    return out;
}

// The starting numbers 1, 100 and 200 keep the ids of the kinds apart while there are fewer than
// 100 channels and at most 100 films, so a title in the wrong list also stands out by its number.
Catalog catalog(int live, int movies, int series)
{
    Catalog c;
    c.live = items(MediaKind::live, live);
    c.movies = items(MediaKind::movie, movies, 100);
    c.series = items(MediaKind::series, series, 200);
    return c;
}

QStringList keys(const QList<MediaItem>& list)
{
    QStringList out;
    for (const MediaItem& i : list)
        out << i.key();
    return out;
}

}  // namespace

class TestPosterHomeLogic : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void greetings_data();
    void greetings();
    void feature_data();
    void feature();
    void facts_data();
    void facts();
    void watchTvAndContinue_data();
    void watchTvAndContinue();
    void hubTiles_data();
    void hubTiles();
    void hubShelf();
    void indexLines_data();
    void indexLines();
    void indexSelection_data();
    void indexSelection();
    void indexSizes_data();
    void indexSizes();
    void indexPanel_data();
    void indexPanel();
    void indexSubLine_data();
    void indexSubLine();
};

// The rows take the first and the last hour of each band: 0 to 4, 5 to 11, 12 to 17 and 18 to 23.
// The minutes are only in the row names; the functions get the hour alone. The two homes differ in
// the first band and agree in the others.
void TestPosterHomeLogic::greetings_data()
{
    QTest::addColumn<int>("hour");
    QTest::addColumn<QString>("easy");
    QTest::addColumn<QString>("hub");
    QTest::newRow("00:00") << 0 << "Still up?" << "Good night";
    QTest::newRow("04:59") << 4 << "Still up?" << "Good night";
    QTest::newRow("05:00") << 5 << "Good morning" << "Good morning";
    QTest::newRow("11:59") << 11 << "Good morning" << "Good morning";
    QTest::newRow("12:00") << 12 << "Good afternoon" << "Good afternoon";
    QTest::newRow("17:59") << 17 << "Good afternoon" << "Good afternoon";
    QTest::newRow("18:00") << 18 << "Good evening" << "Good evening";
    QTest::newRow("23:59") << 23 << "Good evening" << "Good evening";
}

void TestPosterHomeLogic::greetings()
{
    QFETCH(int, hour);
    QFETCH(QString, easy);
    QFETCH(QString, hub);
    QCOMPARE(easyGreetingKey(hour), easy);
    QCOMPARE(hubGreetingKey(hour), hub);
}

void TestPosterHomeLogic::feature_data()
{
    QTest::addColumn<int>("recents");
    QTest::addColumn<int>("live");
    QTest::addColumn<int>("movies");
    QTest::addColumn<QString>("expected");  // "" for no feature
    QTest::addColumn<bool>("resumed");
    QTest::newRow("history first") << 2 << 3 << 3 << "series:200" << true;
    QTest::newRow("no history: first film") << 0 << 3 << 3 << "movie:100" << false;
    QTest::newRow("no films: first channel") << 0 << 3 << 0 << "live:1" << false;
    // The catalogue still holds two series in this row, so it also shows that a series is not
    // featured without a history.
    QTest::newRow("nothing at all") << 0 << 0 << 0 << "" << false;
}

void TestPosterHomeLogic::feature()
{
    QFETCH(int, recents);
    QFETCH(int, live);
    QFETCH(int, movies);
    QFETCH(QString, expected);
    QFETCH(bool, resumed);
    const Catalog c = catalog(live, movies, 2);
    // mid() takes no more than there is, and 0 gives an empty history. The series come first, so
    // in the history row the expected item is of a kind that the fallback rows do not pick.
    const QList<MediaItem> history = c.series.mid(0, recents) + c.live.mid(0, recents);
    const std::optional<FeaturePick> pick = pickFeature(history, c);
    QCOMPARE(pick.has_value(), !expected.isEmpty());
    if (pick) {
        QCOMPARE(pick->item.key(), expected);
        QCOMPARE(pick->resumed, resumed);
    }
}

void TestPosterHomeLogic::facts_data()
{
    QTest::addColumn<int>("kind");
    // Optional, so that a missing rating and an empty one are separate inputs; both leave the kind
    // word alone on the line.
    QTest::addColumn<std::optional<QString>>("rating");
    QTest::addColumn<QString>("expected");
    QTest::newRow("film rated") << int(MediaKind::movie) << std::optional<QString>("7.4") << "Movie  ·  ★ 7.4";
    // A rating of "0" counts as no rating, where "5" or "7.4" adds the star.
    QTest::newRow("rating zero") << int(MediaKind::movie) << std::optional<QString>("0") << "Movie";
    QTest::newRow("rating empty") << int(MediaKind::series) << std::optional<QString>("") << "Series";
    QTest::newRow("no rating") << int(MediaKind::live) << std::optional<QString>() << "Live";
    QTest::newRow("channel rated") << int(MediaKind::live) << std::optional<QString>("5") << "Live  ·  ★ 5";
}

void TestPosterHomeLogic::facts()
{
    QFETCH(int, kind);
    QFETCH(std::optional<QString>, rating);
    QFETCH(QString, expected);
    QCOMPARE(factsLine(kindWordKey(MediaKind(kind)), rating), expected);
}

void TestPosterHomeLogic::watchTvAndContinue_data()
{
    QTest::addColumn<QStringList>("history");  // ids: "L<n>" a channel, "M<n>" a film, "S<n>" a series
    QTest::addColumn<int>("live");
    QTest::addColumn<QString>("watch");     // "" for none: the button goes to the Live tab
    QTest::addColumn<QString>("continued"); // "" for no continue button
    QTest::newRow("no channels") << QStringList{"M7"} << 0 << "" << "movie:7";
    QTest::newRow("nothing watched") << QStringList{} << 4 << "live:1" << "";
    // Channels 1 to 4 are listed, so 99 is gone and the choice falls back to the first one.
    QTest::newRow("channel no longer listed") << QStringList{"L99"} << 4 << "live:1" << "";
    // The first entry of the history wins, 3 before 2. Channels alone leave nothing to continue.
    QTest::newRow("channels only") << QStringList{"L3", "L2"} << 4 << "live:3" << "";
    QTest::newRow("channel then film") << QStringList{"L2", "M7"} << 4 << "live:2" << "movie:7";
    QTest::newRow("series then channel") << QStringList{"S8", "L4"} << 4 << "live:4" << "series:8";
}

void TestPosterHomeLogic::watchTvAndContinue()
{
    QFETCH(QStringList, history);
    QFETCH(int, live);
    QFETCH(QString, watch);
    QFETCH(QString, continued);
    QList<MediaItem> recents;
    for (const QString& h : history) {
        // A letter other than L and M makes a series. The text must not be empty, as its first
        // character is read.
        const MediaKind kind = h[0] == u'L' ? MediaKind::live : h[0] == u'M' ? MediaKind::movie : MediaKind::series;
        recents << item(kind, h.mid(1));
    }
    const QList<MediaItem> channels = items(MediaKind::live, live);
    const std::optional<MediaItem> target = watchTvChannel(recents, channels);
    QCOMPARE(target ? target->key() : QString(), watch);
    const std::optional<MediaItem> more = continueItem(recents);
    QCOMPARE(more ? more->key() : QString(), continued);
}

void TestPosterHomeLogic::hubTiles_data()
{
    QTest::addColumn<bool>("wide");
    QTest::addColumn<bool>("anime");
    QTest::addColumn<int>("live");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("subtitles");
    QTest::addColumn<QString>("badge");
    QTest::addColumn<QStringList>("compact");
    // In the wide layout Anime is a compact tile and shows no count, although the count of 11 is
    // passed in.
    QTest::newRow("wide, anime shown")
        << true << true << 25 << QStringList{"live", "movies", "series", "guide", "favorites", "search", "anime", "settings"}
        << QStringList{"25 channels", "7 titles", "3 shows", "Now and next", "2 saved", "", "", ""} << "On now: Channel A"
        << QStringList{"search", "anime", "settings"};
    // In the narrow layout Anime is a full tile with its count, and only Search and Settings stay
    // compact.
    QTest::newRow("narrow, anime shown")
        << false << true << 25 << QStringList{"live", "movies", "series", "guide", "favorites", "search", "anime", "settings"}
        << QStringList{"25 channels", "7 titles", "3 shows", "Now and next", "2 saved", "", "11 titles", ""}
        << "On now: Channel A" << QStringList{"search", "settings"};
    // Only the channel count is zero here; films, series and saved titles stay at 7, 3 and 2.
    // Without a channel there is no name for the badge, so it is empty.
    QTest::newRow("empty catalogue, anime hidden")
        << true << false << 0 << QStringList{"live", "movies", "series", "guide", "favorites", "search", "settings"}
        << QStringList{"0 channels", "7 titles", "3 shows", "Now and next", "2 saved", "", ""} << ""
        << QStringList{"search", "settings"};
    QTest::newRow("one of each, narrow")
        << false << true << 1 << QStringList{"live", "movies", "series", "guide", "favorites", "search", "anime", "settings"}
        << QStringList{"1 channel", "1 title", "1 show", "Now and next", "1 saved", "", "1 title", ""} << "On now: Channel A"
        << QStringList{"search", "settings"};
}

// The last check is arithmetic: three tiles lose two gaps, (250 - 16) / 3 = 78, and two tiles lose
// one, (250 - 8) / 2 = 121. It follows the anime column alone, also in the narrow rows.
void TestPosterHomeLogic::hubTiles()
{
    QFETCH(bool, wide);
    QFETCH(bool, anime);
    QFETCH(int, live);
    QFETCH(QStringList, names);
    QFETCH(QStringList, subtitles);
    QFETCH(QString, badge);
    QFETCH(QStringList, compact);
    const int others = live == 1 ? 1 : 0;  // the row of ones counts one of everything
    // Filled by position: channels, films, series, saved titles, anime titles, then the name of
    // the channel that is on. Swapping two numbers still compiles, so keep to this order.
    HubCounts counts{live, others ? 1 : 7, others ? 1 : 3, others ? 1 : 2, others ? 1 : 11,
                     live > 0 ? QStringLiteral("Channel A") : QString()};
    // The namespace has to be written out: inside the class the plain name finds the test function
    // of the same name first. The same goes for the other calls written this way.
    const QList<HubTile> tiles = velmora::hubTiles(counts, wide, anime);
    QStringList gotNames, gotSubtitles, gotCompact;
    for (const HubTile& t : tiles) {
        gotNames << t.name;
        gotSubtitles << t.subtitle;
        if (t.compact)
            gotCompact << t.name;
    }
    QCOMPARE(gotNames, names);
    QCOMPARE(gotSubtitles, subtitles);
    QCOMPARE(gotCompact, compact);
    QCOMPARE(tiles.first().badge, badge);
    QVERIFY(tiles.first().big);
    QCOMPARE(tiles.first().from, QColor(0xFF1FC4AF));
    // Favorites leads to My lists, the others to their tabs.
    QCOMPARE(tiles[4].tab, kMyListsTarget);
    QCOMPARE(tiles[1].tab, 3);
    // Settings comes last with and without Anime, at index 7 or 6, so it is read with last() and
    // not by number.
    QCOMPARE(tiles.last().tab, 6);
    // The last column of the wide band: two or three equal heights 8 px apart in 250 px.
    QCOMPARE(stackedHeight(250, 8, anime ? 3 : 2), anime ? 78.0 : 121.0);
}

void TestPosterHomeLogic::hubShelf()
{
    const QList<MediaItem> live = items(MediaKind::live, 30);
    // Without a history the shelf falls back to the channels, and of the 30 only 20 are kept.
    const TitledList none = velmora::hubShelf({}, live);
    QCOMPARE(none.title, QStringLiteral("Live now"));
    QCOMPARE(none.items.size(), 20);
    // One watched title is enough to replace the channels; the shelf is not filled up with them.
    const TitledList watched = velmora::hubShelf({item(MediaKind::movie, "9")}, live);
    QCOMPARE(watched.title, QStringLiteral("Continue watching"));
    QCOMPARE(keys(watched.items), QStringList{"movie:9"});
    QVERIFY(velmora::hubShelf({}, {}).items.isEmpty());
}

void TestPosterHomeLogic::indexLines_data()
{
    QTest::addColumn<bool>("anime");
    QTest::addColumn<bool>("lumbra");
    // Continue/0/- has a count of zero but no tab, while Guide/-/2 has a tab but no count. A count
    // of zero and no count are different results.
    QTest::addColumn<QStringList>("lines");  // label/count/tab, "-" for none
    QTest::newRow("both shown") << true << true
                                << QStringList{"Live now/12/1", "Continue/0/-", "Movies/5/3", "Series/4/4",
                                               "Anime/9/7", "Lumbra/-/8", "Guide/-/2", "Settings/-/6"};
    QTest::newRow("both hidden") << false << false
                                 << QStringList{"Live now/12/1", "Continue/0/-", "Movies/5/3", "Series/4/4",
                                                "Guide/-/2", "Settings/-/6"};
    QTest::newRow("companion only") << false << true
                                    << QStringList{"Live now/12/1", "Continue/0/-", "Movies/5/3", "Series/4/4",
                                                   "Lumbra/-/8", "Guide/-/2", "Settings/-/6"};
}

void TestPosterHomeLogic::indexLines()
{
    QFETCH(bool, anime);
    QFETCH(bool, lumbra);
    QFETCH(QStringList, lines);
    // By position: channels, started titles, films, series, anime titles, then the flags that show
    // Anime and Lumbra. The flags alone hide a line: the anime count stays 9 in each row.
    IndexCounts counts{12, 0, 5, 4, 9, anime, lumbra};
    QStringList got;
    for (const IndexLine& l : velmora::indexLines(counts))
        got << l.label + u'/' + (l.count ? QString::number(*l.count) : QStringLiteral("-")) + u'/'
                   + (l.tab == kNoTab ? QStringLiteral("-") : QString::number(l.tab));
    QCOMPARE(got, lines);
}

void TestPosterHomeLogic::indexSelection_data()
{
    QTest::addColumn<int>("stored");  // -1: none stored
    QTest::addColumn<bool>("history");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("expected");
    QTest::newRow("no history: Live now") << -1 << false << 6 << 0;
    QTest::newRow("history: Continue") << -1 << true << 6 << 1;
    QTest::newRow("stored wins") << 3 << true << 6 << 3;
    // Six lines end at index 5, so a stored 7 is brought back to 5 instead of pointing past the
    // end.
    QTest::newRow("stored past the lines: the last") << 7 << false << 6 << 5;
}

void TestPosterHomeLogic::indexSelection()
{
    QFETCH(int, stored);
    QFETCH(bool, history);
    QFETCH(int, lines);
    QFETCH(int, expected);
    QCOMPARE(velmora::indexSelection(stored < 0 ? std::nullopt : std::optional<int>(stored), history, lines), expected);
}

// Outside the wide layout the line size is 15 percent of the width, held between 40 and 72: 500
// gives 75 and is cut to 72, 300 gives 45, and 200 gives 30 and is raised to 40. The count size is
// 20 above a line size of 50 and 15 up to it.
void TestPosterHomeLogic::indexSizes_data()
{
    QTest::addColumn<bool>("wide");
    QTest::addColumn<qreal>("width");
    QTest::addColumn<qreal>("line");
    QTest::addColumn<int>("count");
    QTest::newRow("wide") << true << 1280.0 << 64.0 << 20;
    QTest::newRow("500 px: 75 clamped") << false << 500.0 << 72.0 << 20;
    QTest::newRow("300 px") << false << 300.0 << 45.0 << 15;
    QTest::newRow("200 px: 30 raised") << false << 200.0 << 40.0 << 15;
    // A third of 1000 times 0.15 is 50, the edge itself, which still takes the smaller count size;
    // the next row gives 51 and the larger one.
    QTest::newRow("exactly 50") << false << 1000.0 / 3 << 50.0 << 15;
    QTest::newRow("just above 50") << false << 340.0 << 51.0 << 20;
}

void TestPosterHomeLogic::indexSizes()
{
    QFETCH(bool, wide);
    QFETCH(qreal, width);
    QFETCH(qreal, line);
    QFETCH(int, count);
    QCOMPARE(indexLineSize(wide, width), line);
    QCOMPARE(indexCountSize(indexLineSize(wide, width)), count);
}

// A panel lists at most three titles, so the catalogue in indexPanel() has more than three
// channels and films but only two series. The heading of Continue counts the whole history and not
// the titles listed: five started films give "5 titles" above three.
void TestPosterHomeLogic::indexPanel_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("recents");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("kicker");
    QTest::addColumn<QString>("empty");
    QTest::addColumn<bool>("emptyTranslated");
    QTest::addColumn<QString>("icon");
    QTest::newRow("live now") << "Live now" << 0 << QStringList{"live:1", "live:2", "live:3"} << "On now" << ""
                              << false << "play_arrow";
    QTest::newRow("guide: the same channels") << "Guide" << 0 << QStringList{"live:1", "live:2", "live:3"}
                                              << "The TV guide" << "" << false << "play_arrow";
    QTest::newRow("continue, one") << "Continue" << 1 << QStringList{"movie:100"} << "Continue · 1 title" << ""
                                   << false << "play_arrow";
    QTest::newRow("continue, five: three listed")
        << "Continue" << 5 << QStringList{"movie:100", "movie:101", "movie:102"} << "Continue · 5 titles" << ""
        << false << "play_arrow";
    QTest::newRow("continue, none") << "Continue" << 0 << QStringList{} << "Continue · 0 titles"
                                    << "Nothing started yet. Titles you watch show up here." << true << "play_arrow";
    QTest::newRow("movies") << "Movies" << 0 << QStringList{"movie:100", "movie:101", "movie:102"} << "In Movies"
                            << "" << false << "play_arrow";
    QTest::newRow("series: fewer than three") << "Series" << 0 << QStringList{"series:200", "series:201"}
                                              << "In Series" << "" << false << "play_arrow";
    QTest::newRow("settings") << "Settings" << 0 << QStringList{} << "Settings"
                              << "Layout, TV size, playback, sources and more." << true << "tune";
    QTest::newRow("anime: nothing here") << "Anime" << 0 << QStringList{} << "Anime" << "Nothing here yet." << false
                                         << "play_arrow";
}

void TestPosterHomeLogic::indexPanel()
{
    QFETCH(QString, label);
    QFETCH(int, recents);
    QFETCH(QStringList, items);
    QFETCH(QString, kicker);
    QFETCH(QString, empty);
    QFETCH(bool, emptyTranslated);
    QFETCH(QString, icon);
    const Catalog c = catalog(4, 6, 2);
    const IndexPanel p = velmora::indexPanel(label, c.movies.mid(0, recents), c);
    QCOMPARE(keys(p.items), items);
    QCOMPARE(p.kicker, kicker);
    QCOMPARE(p.emptyText, empty);
    QCOMPARE(p.emptyTranslated, emptyTranslated);
    QCOMPARE(p.icon, icon);
}

void TestPosterHomeLogic::indexSubLine_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<qint64>("resumeMs");  // -1: no saved position
    QTest::addColumn<QString>("expected");
    // One millisecond short of three minutes: minutes are cut and not rounded, so the line says 2.
    QTest::newRow("resume, minutes cut") << int(MediaKind::movie) << qint64(179'999) << "Resume 2 min";
    // Half a minute is cut to 0 and still announced as a resume; a saved position goes before the
    // word for the kind.
    QTest::newRow("resume under a minute") << int(MediaKind::series) << qint64(30'000) << "Resume 0 min";
    QTest::newRow("series") << int(MediaKind::series) << qint64(-1) << "Series";
    QTest::newRow("film") << int(MediaKind::movie) << qint64(-1) << "Movie";
    QTest::newRow("channel") << int(MediaKind::live) << qint64(-1) << "Live channel";
}

void TestPosterHomeLogic::indexSubLine()
{
    QFETCH(int, kind);
    QFETCH(qint64, resumeMs);
    QFETCH(QString, expected);
    const auto resume = resumeMs < 0 ? std::nullopt : std::optional(std::chrono::milliseconds(resumeMs));
    QCOMPARE(velmora::indexSubLine(item(MediaKind(kind), "1"), resume), expected);
}

// Runs with a QCoreApplication, so no display is needed. A test that uses windows or fonts would
// need another main macro here.
QTEST_GUILESS_MAIN(TestPosterHomeLogic)
#include "tst_poster_home_logic.moc"
