/*
 * Checks the calculations behind the home layouts by calling them directly with values and
 * comparing the results, without opening a window. Most checks are table driven: a slot ending in
 * _data declares typed columns and rows, then Qt Test runs the slot of the same base name once per
 * row, and that slot reads the row back by column name. The two geometry slots have no table and
 * run once with their numbers written inline. initTestCase must come first, because the expected
 * texts are English. The groups cover the guide's now and next, the bars and backdrops, the wall
 * and the bento board.
 */
#include "shell_fixture.h"

#include "l10n/l10n.h"
#include "services/guide/now_next.h"
#include "ui/layouts/bento_view.h"
#include "ui/layouts/shell_bars.h"
#include "ui/layouts/wall_view.h"
#include "ui/shell/nav_table.h"

#include <QTest>
#include <QTimeZone>

using namespace velmora;
using namespace velmora::test;
using namespace std::chrono_literals;

namespace {

// 1 March 2026, 20:10 UTC: every time below is minutes from here.
const QDateTime kAt = QDateTime(QDate(2026, 3, 1), QTime(20, 10), QTimeZone::utc());

// Times are minutes relative to kAt, negative for the past: entry("A", -10, 20) runs from 20:00 to
// 20:30 and so is on the air at 20:10.
EpgEntry entry(const QString& title, int fromMin, int toMin)
{
    return EpgEntry{title, kAt.addSecs(fromMin * 60), kAt.addSecs(toMin * 60)};
}

// Leaving the rating out gives an item with no rating at all, which is a different input from the
// rating "0" that wallMeta_data also tries.
MediaItem film(const QString& id, const QString& name, std::optional<QString> rating = std::nullopt)
{
    return makeItemIn(MediaKind::movie, id, name, "1", std::move(rating));
}

MediaItem channel(const QString& id, const QString& name) { return makeItem(MediaKind::live, id, name); }

}  // namespace

// Two slots, nowThenNext and fitScale, share their names with the functions they test. Inside the
// class the bare name finds the slot, so those calls need the velmora:: prefix.
class TestHomeLayoutLogic : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();

    void nowThenNext_data();
    void nowThenNext();

    void dockTabs_data();
    void dockTabs();
    void fitScale_data();
    void fitScale();
    void backdropGeometry();

    void wallZoom_data();
    void wallZoom();
    void wallTiles_data();
    void wallTiles();
    void wallMeta_data();
    void wallMeta();
    void wallEmptyAndTap_data();
    void wallEmptyAndTap();

    void bentoBoard_data();
    void bentoBoard();
    void bentoLines_data();
    void bentoLines();
    void bentoGeometry();
};

void TestHomeLayoutLogic::initTestCase()
{
    // English texts: the tables below compare the system's own words.
    L10n::use(QStringLiteral("en"));
}

// ---------------------------------------------------------------- now / next

void TestHomeLayoutLogic::nowThenNext_data()
{
    // Column names and types must match the QFETCH lines in nowThenNext. A plain literal in a row
    // is stored as a QString, which is why "" fits a QString column.
    QTest::addColumn<QList<EpgEntry>>("entries");
    QTest::addColumn<QString>("now");
    QTest::addColumn<QString>("next");

    QTest::newRow("empty") << QList<EpgEntry>{} << "" << "";
    QTest::newRow("on now, then the next") << QList<EpgEntry>{entry("A", -10, 20), entry("B", 20, 50)} << "A" << "B";
    // The next programme starts at or after now's end, not merely after the current time.
    QTest::newRow("overlap skipped")
        << QList<EpgEntry>{entry("A", -10, 20), entry("Overlap", 5, 30), entry("C", 25, 60)} << "A" << "C";
    // Together with the next row this fixes a half-open interval: an entry is on when start <=
    // time < end. A starts at exactly 20:10 and counts; in the next row Past ends at exactly 20:10
    // and does not.
    QTest::newRow("start equals the current time is on")
        << QList<EpgEntry>{entry("A", 0, 30), entry("B", 30, 60)} << "A" << "B";
    QTest::newRow("end equals the current time is over") << QList<EpgEntry>{entry("Past", -30, 0), entry("B", 5, 60)}
                                                         << "" << "B";
    // With nothing on, the search for the next entry starts from the current time. Later (20:50)
    // wins over Soon (20:15) because it stands first in the list.
    QTest::newRow("nothing on: first later start")
        << QList<EpgEntry>{entry("Past", -60, -30), entry("Later", 40, 60), entry("Soon", 5, 30)} << "" << "Later";
    // Both Second and First are on at 20:10, and the earlier place in the list decides. N starts
    // at 20:40, exactly when Second ends, so it qualifies as next.
    QTest::newRow("list order, not time order")
        << QList<EpgEntry>{entry("Second", -5, 30), entry("First", -10, 30), entry("N", 30, 40)} << "Second" << "N";
    QTest::newRow("all past") << QList<EpgEntry>{entry("P1", -90, -60), entry("P2", -60, -30)} << "" << "";
}

void TestHomeLayoutLogic::nowThenNext()
{
    QFETCH(QList<EpgEntry>, entries);
    QFETCH(QString, now);
    QFETCH(QString, next);
    const NowNext nn = velmora::nowThenNext(entries, kAt);
    // A missing entry is turned into a null QString, which compares equal to the "" in the table.
    QCOMPARE(nn.now ? nn.now->title : QString(), now);
    QCOMPARE(nn.next ? nn.next->title : QString(), next);
}

// ---------------------------------------------------------------- bars

void TestHomeLayoutLogic::dockTabs_data()
{
    QTest::addColumn<bool>("anime");
    QTest::addColumn<bool>("lumbra");
    // The list is the display order, and its values are tab numbers, not places. Tab 7 goes in
    // before 5 and tab 8 before 6, so showing or hiding them never renumbers the others.
    QTest::addColumn<QList<int>>("tabs");
    QTest::newRow("both hidden") << false << false << QList<int>{0, 1, 2, 3, 4, 5, 6};
    QTest::newRow("anime") << true << false << QList<int>{0, 1, 2, 3, 4, 7, 5, 6};
    QTest::newRow("companion") << false << true << QList<int>{0, 1, 2, 3, 4, 5, 8, 6};
    QTest::newRow("both shown") << true << true << QList<int>{0, 1, 2, 3, 4, 7, 5, 8, 6};
}

void TestHomeLayoutLogic::dockTabs()
{
    QFETCH(bool, anime);
    QFETCH(bool, lumbra);
    QFETCH(QList<int>, tabs);
    QCOMPARE(glassDockTabs(anime, lumbra), tabs);
    // The dock always names tabs as the glass layout does: Home stays "Home" whatever layout it is given.
    QCOMPARE(destLabelKey(UiLayout(UiLayout::Value(ShellBars::instance()->glassLayout())), 0), QString("Home"));
}

void TestHomeLayoutLogic::fitScale_data()
{
    // The expected scale is available / needed held between 0 and 1: 400 / 800 gives 0.5, while
    // 1200 / 800 would be 1.5 and stays at 1.
    QTest::addColumn<double>("available");
    QTest::addColumn<double>("needed");
    QTest::addColumn<double>("scale");
    QTest::newRow("room to spare: never up") << 1200.0 << 800.0 << 1.0;
    QTest::newRow("exact") << 800.0 << 800.0 << 1.0;
    QTest::newRow("narrow: shrinks evenly") << 400.0 << 800.0 << 0.5;
    // Negative space must give a zero scale, not a negative one, which would mirror the content.
    QTest::newRow("no room") << -10.0 << 800.0 << 0.0;
    // A needed size of 0 must give 1 instead of a division by zero.
    QTest::newRow("nothing to fit") << 300.0 << 0.0 << 1.0;
}

void TestHomeLayoutLogic::fitScale()
{
    QFETCH(double, available);
    QFETCH(double, needed);
    QFETCH(double, scale);
    QCOMPARE(velmora::fitScale(available, needed), scale);
}

void TestHomeLayoutLogic::backdropGeometry()
{
    // Box-relative centres: -1 the left/top edge, +1 the right/bottom edge.
    QCOMPARE(boxPoint({-1, -1}, {1000, 600}), QPointF(0, 0));
    QCOMPARE(boxPoint({0, 0}, {1000, 600}), QPointF(500, 300));
    // Each axis maps as (c + 1) / 2 * size: -0.9 gives 0.05 * 1000 = 50, and -0.8 gives 0.1 * 600
    // = 60.
    QCOMPARE(boxPoint({-0.9, -0.8}, {1000, 600}), QPointF(50, 60));
    QCOMPARE(boxPoint({0.95, 0.95}, {1000, 600}), QPointF(975, 585));

    // Eight bands edge to edge, alternating greens, for widths that do not divide by eight.
    for (double width : {1280.0, 1001.0, 7.0}) {
        const QList<Band> bands = mosaicBands(width);
        // A failed QCOMPARE leaves the slot, so this also protects the indexing in the loop below.
        QCOMPARE(bands.size(), 8);
        // Running right edge of the bands so far. Each band must start exactly there, which rules
        // out both gaps and overlaps, and after the last band it must equal the full width.
        double x = 0;
        for (int i = 0; i < 8; ++i) {
            QCOMPARE(bands[i].x, x);
            // Zero is accepted, since at a width of 7 the eight bands average less than one pixel
            // each.
            QVERIFY(bands[i].width >= 0);
            QCOMPARE(bands[i].color, QColor::fromRgba(i % 2 == 0 ? 0xFF14693Au : 0xFF116132u));
            x += bands[i].width;
        }
        QCOMPARE(x, width);
    }
    QCOMPARE(mosaicBands(1280)[3].width, 160.0);
}

// ---------------------------------------------------------------- wall

void TestHomeLayoutLogic::wallZoom_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("next");
    // The button and the long press move differently: next cycles 0, 1, 2, 0, while held swaps 1
    // and 2 and takes close up (0) straight to 2.
    QTest::addColumn<int>("held");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("icon");
    QTest::newRow("close up") << 0 << 1 << 2 << "close up" << "zoom_in";
    QTest::newRow("normal") << 1 << 2 << 2 << "normal" << "zoom_in_map";
    QTest::newRow("zoomed out") << 2 << 0 << 1 << "zoomed out" << "zoom_out_map";
    // 7 behaves as zoom 1 in all four functions, so a bad value yields neither an empty name nor a
    // missing icon.
    QTest::newRow("out of range reads as normal") << 7 << 2 << 2 << "normal" << "zoom_in_map";
}

void TestHomeLayoutLogic::wallZoom()
{
    QFETCH(int, zoom);
    QFETCH(int, next);
    QFETCH(int, held);
    QFETCH(QString, name);
    QFETCH(QString, icon);
    QCOMPARE(wall::nextZoom(zoom), next);
    QCOMPARE(wall::heldZoom(zoom), held);
    QCOMPARE(wall::zoomName(zoom), name);
    QCOMPARE(wall::zoomIcon(zoom), icon);
    // Three presses of the button come back to where they began.
    if (zoom >= 0 && zoom <= 2)
        QCOMPARE(wall::nextZoom(wall::nextZoom(wall::nextZoom(zoom))), zoom);
}

void TestHomeLayoutLogic::wallTiles_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<bool>("live");
    QTest::addColumn<double>("posterSize");
    // Width is the zoom's base (190, 140 or 96), times 1.5 for channels, times the poster size.
    // The last row is 96 * 1.5 * 0.5 = 72. The gap follows the zoom alone.
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("gap");
    QTest::newRow("close up") << 0 << false << 1.0 << 190.0 << 12.0;
    QTest::newRow("normal") << 1 << false << 1.0 << 140.0 << 12.0;
    QTest::newRow("zoomed out") << 2 << false << 1.0 << 96.0 << 6.0;
    QTest::newRow("close up, channels") << 0 << true << 1.0 << 285.0 << 12.0;
    QTest::newRow("normal, channels") << 1 << true << 1.0 << 210.0 << 12.0;
    QTest::newRow("zoomed out, channels") << 2 << true << 1.0 << 144.0 << 6.0;
    QTest::newRow("poster size") << 1 << false << 1.25 << 175.0 << 12.0;
    QTest::newRow("poster size, channels") << 2 << true << 0.5 << 72.0 << 6.0;
}

void TestHomeLayoutLogic::wallTiles()
{
    QFETCH(int, zoom);
    QFETCH(bool, live);
    QFETCH(double, posterSize);
    QFETCH(double, width);
    QFETCH(double, gap);
    QCOMPARE(wall::tileWidth(zoom, live, posterSize), width);
    QCOMPARE(wall::tileGap(zoom), gap);
}

void TestHomeLayoutLogic::wallMeta_data()
{
    QTest::addColumn<MediaItem>("item");
    QTest::addColumn<QString>("meta");
    QTest::newRow("year and rating") << film("1", "Heat (1995)", "8.3") << "1995  ·  ★ 8.3";
    // A rating on a scale of 100 is brought down to ten: 85 shows as 8.5. With no year in the
    // name, the separator dot is left out too.
    QTest::newRow("provider rating of 85") << film("2", "Alien", "85") << "★ 8.5";
    // The year is also found without brackets, as the last word of the name.
    QTest::newRow("year only") << film("3", "Dune 2021") << "2021";
    // A rating of 0 counts as not rated, so no star appears.
    QTest::newRow("rating 0 and no year") << film("4", "Nameless", "0") << "";
    QTest::newRow("nothing") << film("5", "Untitled") << "";
    QTest::newRow("channel") << channel("9", "News 24") << "Live";
}

void TestHomeLayoutLogic::wallMeta()
{
    QFETCH(MediaItem, item);
    QFETCH(QString, meta);
    QCOMPARE(wall::metaLine(item), meta);
}

void TestHomeLayoutLogic::wallEmptyAndTap_data()
{
    // total is the count before filtering and shown the count after it; the pair tells an empty
    // kind from one whose titles are all filtered out.
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("empty");
    QTest::newRow("nothing in the kind") << 0 << 0 << "Nothing here yet.";
    QTest::newRow("filters hide all") << 12 << 0 << "No titles match the filters.";
    QTest::newRow("something shown") << 12 << 3 << "";
}

void TestHomeLayoutLogic::wallEmptyAndTap()
{
    QFETCH(int, total);
    QFETCH(int, shown);
    QFETCH(QString, empty);
    QCOMPARE(wall::emptyText(total, shown), empty);

    // A pointer's first tap on another tile selects; on the selection it opens. TV mode always opens.
    QCOMPARE(wall::tapAction(false, "movie:1", "movie:2"), wall::TapAction::select);
    // The tap checks use fixed keys and do not depend on the row, so they simply repeat for each
    // one.
    QCOMPARE(wall::tapAction(false, "movie:1", "movie:1"), wall::TapAction::open);
    QCOMPARE(wall::tapAction(true, "movie:1", "movie:2"), wall::TapAction::open);
}

// ---------------------------------------------------------------- bento

void TestHomeLayoutLogic::bentoBoard_data()
{
    QTest::addColumn<CatalogPtr>("catalog");
    QTest::addColumn<QList<MediaItem>>("recents");
    QTest::addColumn<bool>("wide");
    QTest::addColumn<QString>("continueName");
    QTest::addColumn<bool>("fromRecents");
    QTest::addColumn<QString>("channelName");
    QTest::addColumn<int>("number");
    QTest::addColumn<QList<int>>("counts");
    QTest::addColumn<QStringList>("strip");

    // The arguments are channels, films, series, whereas the counts column lists films, series,
    // channels. Hence 6, 3, 2 here and {3, 2, 6} in the rows.
    const CatalogPtr full = makeCatalog(6, 3, 2);
    QTest::newRow("empty catalogue, no history") << makeCatalog(0, 0, 0) << QList<MediaItem>{} << true << "" << false
                                                 << "" << 0 << QList<int>{0, 0, 0} << QStringList{};
    QTest::newRow("no history: first film, first channel")
        << full << QList<MediaItem>{} << true << "Film 1" << false << "Channel 1" << 1 << QList<int>{3, 2, 6}
        << QStringList{"Channel 1", "Channel 2", "Channel 3", "Channel 4"};
    QTest::newRow("narrow strip holds three") << full << QList<MediaItem>{} << false << "Film 1" << false << "Channel 1"
                                              << 1 << QList<int>{3, 2, 6}
                                              << QStringList{"Channel 1", "Channel 2", "Channel 3"};
    // The first recent item fills Continue whatever its kind. With no channel in the history, the
    // live tile falls back to the first channel of the catalogue.
    QTest::newRow("history of films and series only")
        << full << QList<MediaItem>{full->series[1], full->movies[2]} << true << "Series 2" << true << "Channel 1" << 1
        << QList<int>{3, 2, 6} << QStringList{"Channel 1", "Channel 2", "Channel 3", "Channel 4"};
    // live[4] is the fifth channel, and numbers count from 1. Film 1 is also what an empty history
    // would give, so only fromRecents shows that it came from the history.
    QTest::newRow("recent channel numbered by its place")
        << full << QList<MediaItem>{full->movies[0], full->live[4]} << true << "Film 1" << true << "Channel 5" << 5
        << QList<int>{3, 2, 6} << QStringList{"Channel 1", "Channel 2", "Channel 3", "Channel 4"};
    QTest::newRow("recent channel gone from the list: number 0")
        << full << QList<MediaItem>{channel("999", "Gone TV")} << true << "Gone TV" << true << "Gone TV" << 0
        << QList<int>{3, 2, 6} << QStringList{"Channel 1", "Channel 2", "Channel 3", "Channel 4"};
    // Continue falls back to a film only: with channels but no films it stays empty. The strip is
    // shorter than its four places and is not padded.
    QTest::newRow("two channels, wide strip holds both") << makeCatalog(2, 0, 0) << QList<MediaItem>{} << true << ""
                                                         << false << "Channel 1" << 1 << QList<int>{0, 0, 2}
                                                         << QStringList{"Channel 1", "Channel 2"};
}

void TestHomeLayoutLogic::bentoBoard()
{
    QFETCH(CatalogPtr, catalog);
    QFETCH(QList<MediaItem>, recents);
    QFETCH(bool, wide);
    QFETCH(QString, continueName);
    QFETCH(bool, fromRecents);
    QFETCH(QString, channelName);
    QFETCH(int, number);
    QFETCH(QList<int>, counts);
    QFETCH(QStringList, strip);

    const bento::Board b = bento::board(*catalog, recents, {}, wide);
    QCOMPARE(b.continueItem ? b.continueItem->name() : QString(), continueName);
    QCOMPARE(b.fromRecents, fromRecents);
    QCOMPARE(b.channel ? b.channel->name() : QString(), channelName);
    QCOMPARE(b.channelNumber, number);
    // The extra parentheses are needed because the preprocessor would otherwise split the braced
    // list at its commas into more macro arguments.
    QCOMPARE((QList<int>{b.movies, b.series, b.live}), counts);
    QCOMPARE(names(b.strip), strip);
}

void TestHomeLayoutLogic::bentoLines_data()
{
    QTest::addColumn<MediaItem>("item");
    QTest::addColumn<std::optional<std::chrono::milliseconds>>("resume");
    QTest::addColumn<QString>("line");
    using Ms = std::optional<std::chrono::milliseconds>;
    QTest::newRow("film without a position") << film("1", "Heat") << Ms{} << "Movie";
    // 95 min 50 s is 5750 s, or 95.83 minutes; rounding to nearest would say 96.
    QTest::newRow("95 min 50 s truncates to 95") << film("1", "Heat") << Ms{95min + 50s} << "Resume at 95 min";
    // A position of 40 s still counts as a position, so the line reads "Resume at 0 min" and not
    // "Movie" as it does for an empty optional.
    QTest::newRow("under a minute") << film("1", "Heat") << Ms{40s} << "Resume at 0 min";
    QTest::newRow("series") << makeItem(MediaKind::series, "5", "Show") << Ms{} << "Series";
    QTest::newRow("channel") << channel("9", "News") << Ms{} << "Live";
}

void TestHomeLayoutLogic::bentoLines()
{
    QFETCH(MediaItem, item);
    QFETCH(std::optional<std::chrono::milliseconds>, resume);
    QFETCH(QString, line);
    QCOMPARE(bento::continueLine(item, resume), line);

    QCOMPARE(bento::favoriteNames({}), QString("Nothing saved yet"));
    QCOMPARE(bento::favoriteNames({film("1", "Heat")}), QString("Heat"));
    // At most two names are listed; the third favourite is dropped without any mark.
    QCOMPARE(bento::favoriteNames({film("1", "Heat"), channel("2", "News"), film("3", "Alien")}), QString("Heat, News"));
    QCOMPARE(bento::nextLine("21:30", "Late Show"), QString("Next 21:30  Late Show"));
}

void TestHomeLayoutLogic::bentoGeometry()
{
    using bento::Tile;
    // Wide: 2 px around and between; 7 : 3 rows; columns 6 : 4 : 3; 3 : 2 stacks.
    const bento::Geometry wide = bento::geometry(true, 1308, 1006);
    QCOMPARE(wide.tiles.size(), int(bento::tileCount));
    const auto& t = wide.tiles;
    QCOMPARE(t[bento::continueTile], QRectF(2, 2, 600, 700));
    // A stacked column loses one more gap: 700 - 2 = 698, of which three fifths is 418.8 and the
    // remaining 279.2 goes to the tile below.
    QCOMPARE(t[bento::liveTile], QRectF(604, 2, 400, 418.8));
    QCOMPARE(t[bento::searchTile].top(), 2 + 418.8 + 2);
    QCOMPARE(t[bento::searchTile].bottom(), 702.0);
    QCOMPARE(t[bento::libraryTile], QRectF(1006, 2, 300, 418.8));
    QCOMPARE(t[bento::myListTile].right(), 1306.0);
    QCOMPARE(t[bento::guideTile], QRectF(2, 704, 1304, 300));
    QCOMPARE(wide.height, 1006.0);

    // Narrow: Continue, Live now, Library beside My list, the strip, Search, in a column taller than the page.
    const bento::Geometry narrow = bento::geometry(false, 404, 600);
    const auto& n = narrow.tiles;
    QCOMPARE(n[bento::continueTile], QRectF(2, 2, 400, 230));
    QCOMPARE(n[bento::liveTile], QRectF(2, 234, 400, 160));
    // Two tiles share the 400 px row with one gap between them: (400 - 2) / 2 = 199 each, so the
    // second starts at 2 + 199 + 2 = 203.
    QCOMPARE(n[bento::libraryTile], QRectF(2, 396, 199, 190));
    QCOMPARE(n[bento::myListTile], QRectF(203, 396, 199, 190));
    QCOMPARE(n[bento::guideTile], QRectF(2, 588, 400, 150));
    QCOMPARE(n[bento::searchTile], QRectF(2, 740, 400, 72));
    QCOMPARE(narrow.height, 814.0);
}

// The class with Q_OBJECT is defined in a .cpp, so its generated moc code has to be included after
// it; without that include the test does not link.
QTEST_MAIN(TestHomeLayoutLogic)
#include "tst_home_layout_logic.moc"
