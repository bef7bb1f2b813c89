/*
 * Checks the world map of channels by its numbers, without drawing it: land dots, the projection
 * onto a map of 200 × 100, its fit to the screen, arrow keys and taps, marker sizes and label
 * places, then the start country, the chips and the programme on air. Map and screen y grow
 * southward, opposite to latitude. Functions that choose a point return its index, with -1 for
 * none, and equal candidates go to the earlier one, so results don't depend on chance.
 */
#include "services/curation/globe_map.h"
#include "services/curation/globe_picks.h"

#include <QtTest>
#include <cmath>

using namespace velmora;

namespace {

MediaItem channel(const QString& id, const QString& cat, MediaKind kind = MediaKind::live)
{
    MediaItem::Fields f;
    f.id = id;
    f.name = QStringLiteral("Channel ") + id;
    f.kind = kind;
    f.cat = cat;
    return MediaItem(f);
}

// Null for a code that is not in the table. The address of the entry itself is handed out, which
// relies on countryTable() returning a lasting list and not a copy.
const Country* country(const QString& code)
{
    for (const Country& c : countryTable())
        if (c.code == code)
            return &c;
    return nullptr;
}

CountryGroup group(const QString& code, const QStringList& ids)
{
    CountryGroup g{country(code), {}};
    for (const QString& id : ids)
        g.channels << channel(id, QStringLiteral("1"));
    return g;
}

using Points = QList<QPointF>;

}  // namespace

class TestGlobeMap : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void landDotsLieOnTheGrid();
    void evenOddInside_data();
    void evenOddInside();
    void projection();
    void screenTransform_data();
    void screenTransform();
    void arrowStep_data();
    void arrowStep();
    void tapPicksTheNearestWithinReach_data();
    void tapPicksTheNearestWithinReach();
    void markerSizes_data();
    void markerSizes();
    void labelsTakeAFreePlace_data();
    void labelsTakeAFreePlace();
    void startCountry_data();
    void startCountry();
    void chipsAndTheirChannels();
    void countTextAndOnAir();
};

void TestGlobeMap::landDotsLieOnTheGrid()
{
    const QList<QPointF>& dots = landDots();
    QCOMPARE(dots.size(), 1613);
    QCOMPARE(&landDots(), &dots);  // computed once
    // One below the first cell's number, 0, so that a dot there would pass the check for growing
    // numbers.
    int previous = -1;
    for (const QPointF& d : dots) {
        // Undoes the grid: dots sit at 0.85 + 1.7 × n, the middle of cells 1.7 wide. Column 117 is
        // at 199.75 and row 58 at 99.45, so 118 columns and 59 rows span the map.
        const double col = (d.x() - 0.85) / 1.7;
        const double row = (d.y() - 0.85) / 1.7;
        QVERIFY2(std::abs(col - std::round(col)) < 1e-6 && std::abs(row - std::round(row)) < 1e-6,
                 qPrintable(QStringLiteral("%1,%2").arg(d.x()).arg(d.y())));
        // Rounded first, because the conversion to int cuts off: 4.9999999 would become 4.
        const int c = int(std::round(col));
        const int r = int(std::round(row));
        QVERIFY(c >= 0 && c < 118);
        QVERIFY(r >= 0 && r < 59);
        // Row by row from the north, west to east within a row, each point once.
        QVERIFY(r * 118 + c > previous);
        // Row and column in one number, unique because the column stays below 118.
        previous = r * 118 + c;
    }
    // A dot in the middle of Africa, none in the middle of the Pacific.
    const auto near = [&](double lon, double lat) {
        // 0.85 is half a cell, so this asks whether the cell around the place holds a dot.
        const QPointF p = mapPoint(lon, lat);
        return std::any_of(dots.cbegin(), dots.cend(), [&](const QPointF& d) {
            return std::abs(d.x() - p.x()) <= 0.85 && std::abs(d.y() - p.y()) <= 0.85;
        });
    };
    QVERIFY(near(20, 5));
    QVERIFY(!near(-150, 0));
}

void TestGlobeMap::evenOddInside_data()
{
    QTest::addColumn<double>("lon");
    QTest::addColumn<double>("lat");
    QTest::addColumn<bool>("inside");
    QTest::newRow("centre") << 5.0 << 5.0 << true;
    QTest::newRow("west of it") << -1.0 << 5.0 << false;
    QTest::newRow("north of it") << 5.0 << 11.0 << false;
    // At latitude 8 a line running east from longitude 5 crosses the edges at 7 and 10: two, so
    // outside. From longitude 1 it crosses those at 3, 7 and 10: three, so inside.
    QTest::newRow("in the notch") << 5.0 << 8.0 << false;
    QTest::newRow("beside the notch") << 1.0 << 8.0 << true;
}

void TestGlobeMap::evenOddInside()
{
    QFETCH(double, lon);
    QFETCH(double, lat);
    QFETCH(bool, inside);
    // A square of 10 with a notch cut from its top edge between 3 and 7.
    const GeoPolygon shape{{0, 0}, {10, 0}, {10, 10}, {7, 10}, {7, 6}, {3, 6}, {3, 10}, {0, 10}};
    QCOMPARE(insidePolygon(shape, lon, lat), inside);
}

void TestGlobeMap::projection()
{
    QCOMPARE(mapPoint(-180, 90), QPointF(0, 0));
    QCOMPARE(mapPoint(180, -90), QPointF(200, 100));
    QCOMPARE(mapPoint(0, 0), QPointF(100, 50));
    // x = (90 + 180) ÷ 360 × 200 = 150 and y = (90 − 45) ÷ 180 × 100 = 25.
    QCOMPARE(mapPoint(90, 45), QPointF(150, 25));
}

void TestGlobeMap::screenTransform_data()
{
    QTest::addColumn<QSizeF>("box");
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("ox");
    QTest::addColumn<double>("oy");
    // The tighter side sets the scale: the width would allow 2, the height only 1. The map is then
    // 200 wide, and the 200 left over are split into 100 on each side.
    QTest::newRow("height-bound") << QSizeF(400, 100) << 1.0 << 100.0 << 0.0;
    // Here the width allows 2 and the height 4. At 2 the map is 200 high, which leaves 100 above
    // and below.
    QTest::newRow("width-bound") << QSizeF(400, 400) << 2.0 << 0.0 << 100.0;
    QTest::newRow("exact") << QSizeF(600, 300) << 3.0 << 0.0 << 0.0;
}

void TestGlobeMap::screenTransform()
{
    QFETCH(QSizeF, box);
    QFETCH(double, scale);
    QFETCH(double, ox);
    QFETCH(double, oy);
    const MapTransform t = MapTransform::of(box);
    QCOMPARE(t.scale, scale);
    QCOMPARE(t.ox, ox);
    QCOMPARE(t.oy, oy);
    // The far corner is used because the scale has no effect at the map's origin.
    QCOMPARE(t.toScreen(QPointF(200, 100)), QPointF(ox + 200 * scale, oy + 100 * scale));
}

// A candidate has to lie within 60 degrees of the arrow; among those, the lowest distance times a
// penalty for the angle wins. In the row with (3.6, 4.8) the distance is 6 and the cosine 3.6 ÷ 6
// = 0.6, about 53 degrees, and the factor 1.4 fits 2 − 0.6.
void TestGlobeMap::arrowStep_data()
{
    QTest::addColumn<Points>("points");
    QTest::addColumn<int>("current");
    QTest::addColumn<QPointF>("direction");
    QTest::addColumn<int>("expected");
    const QPointF right(1, 0), left(-1, 0), up(0, -1), down(0, 1);
    const Points world{mapPoint(-98, 39), mapPoint(2, 46), mapPoint(138, 36)};  // US, France, Japan
    QTest::newRow("east to Japan") << world << 1 << right << 2;
    QTest::newRow("west to the US") << world << 1 << left << 0;
    QTest::newRow("nothing north") << world << 1 << up << -1;
    // The map does not wrap round: going east from Japan does not lead to the US.
    QTest::newRow("easternmost") << world << 2 << right << -1;
    // 60 degrees off still counts, a little more does not.
    const double c60 = std::cos(M_PI / 3), s60 = std::sin(M_PI / 3);
    // Taking 1e-9 off y keeps the angle a hair under the limit, so rounding in cos and sin can't
    // push it over.
    QTest::newRow("at 60 degrees") << Points{{0, 0}, {10 * c60, 10 * s60 - 1e-9}} << 0 << right << 1;
    const double c61 = std::cos(61 * M_PI / 180), s61 = std::sin(61 * M_PI / 180);
    QTest::newRow("at 61 degrees") << Points{{0, 0}, {10 * c61, 10 * s61}} << 0 << right << -1;
    // A near one a little off the line beats a far one on it: 6 × 1.4 < 10 × 1.
    QTest::newRow("near and off beats far and straight")
        << Points{{0, 0}, {10, 0}, {3.6, 4.8}} << 0 << right << 2;
    // A point in the same place has no direction, so it is passed over although its distance of 0
    // would beat any other.
    QTest::newRow("same point is never a step") << Points{{5, 5}, {5, 5}, {9, 5}} << 0 << right << 2;
    QTest::newRow("only the same point") << Points{{5, 5}, {5, 5}} << 0 << right << -1;
    QTest::newRow("equal scores keep the earlier") << Points{{0, 0}, {0, 4}, {0, 4}} << 0 << down << 1;
    QTest::newRow("two countries, the other way") << Points{{10, 10}, {20, 10}} << 1 << left << 0;
    QTest::newRow("two countries, at a right angle") << Points{{10, 10}, {20, 10}} << 1 << up << -1;
}

void TestGlobeMap::arrowStep()
{
    QFETCH(Points, points);
    QFETCH(int, current);
    QFETCH(QPointF, direction);
    QFETCH(int, expected);
    QCOMPARE(mapStep(points, current, direction), expected);
}

void TestGlobeMap::tapPicksTheNearestWithinReach_data()
{
    QTest::addColumn<Points>("markers");
    QTest::addColumn<QPointF>("tap");
    QTest::addColumn<int>("expected");
    QTest::newRow("on a marker") << Points{{100, 100}} << QPointF(100, 100) << 0;
    // The reach is 28 with the limit itself left out: 27.9 hits, 28 misses.
    QTest::newRow("just within") << Points{{100, 100}} << QPointF(127.9, 100) << 0;
    QTest::newRow("28 away") << Points{{100, 100}} << QPointF(128, 100) << -1;
    // Both are within reach, at 12 and 8, so the distance decides and not the order.
    QTest::newRow("nearer of two") << Points{{100, 100}, {120, 100}} << QPointF(112, 100) << 1;
    QTest::newRow("same place, earlier wins") << Points{{100, 100}, {100, 100}} << QPointF(101, 100) << 0;
    QTest::newRow("none") << Points{} << QPointF(0, 0) << -1;
}

void TestGlobeMap::tapPicksTheNearestWithinReach()
{
    QFETCH(Points, markers);
    QFETCH(QPointF, tap);
    QFETCH(int, expected);
    QCOMPARE(mapTap(markers, tap), expected);
}

void TestGlobeMap::markerSizes_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("radius");
    QTest::newRow("selected") << 3 << true << 2.0 << 8.4;
    // Unselected markers grow with the square root of the count: 1.6 + √count ÷ 14. For 196
    // channels that is 1.6 + 14 ÷ 14 = 2.6.
    QTest::newRow("one channel") << 1 << false << 1.0 << 1.6 + 1.0 / 14;
    QTest::newRow("196 channels") << 196 << false << 1.0 << 2.6;
    // √502 ÷ 14 is just over 1.6, so this is the first count to pass the cap of 3.2; 501 stays
    // below it.
    QTest::newRow("cap") << 502 << false << 1.0 << 3.2;
    // The cap applies before the scale: 3.2 × 2 = 6.4.
    QTest::newRow("beyond the cap") << 5000 << false << 2.0 << 6.4;
}

void TestGlobeMap::markerSizes()
{
    QFETCH(int, count);
    QFETCH(bool, selected);
    QFETCH(double, scale);
    QFETCH(double, radius);
    QVERIFY(std::abs(markerRadius(count, selected, scale) - radius) < 1e-9);
}

using Rects = QList<QRectF>;

void TestGlobeMap::labelsTakeAFreePlace_data()
{
    // Count labels 10 × 4 around markers of radius 1 in a box of 100 × 100: right of the marker (1.6 away),
    // left of it, above and below it (clear of the side places).
    QTest::addColumn<Points>("centres");
    QTest::addColumn<Rects>("taken");
    QTest::addColumn<Rects>("expected");
    // The right label starts at 50 + 1.6, the left one at 50 − 1.6 − 10. The upper one ends at y
    // 48, where the side places begin, and the lower one starts at 52, where they end, so all four
    // can be used at once.
    const QRectF right(51.6, 48, 10, 4), left(38.4, 48, 10, 4), above(45, 44, 10, 4), below(45, 52, 10, 4);
    QTest::newRow("alone: right of its marker") << Points{{50, 50}} << Rects{} << Rects{right};
    QTest::newRow("far apart: both right") << Points{{50, 50}, {50, 70}} << Rects{}
                                           << Rects{right, right.translated(0, 20)};
    QTest::newRow("same point: left") << Points{{50, 50}, {50, 50}} << Rects{} << Rects{right, left};
    // The first label covers 51.6 to 61.6 by 48 to 52. The second marker's right, left and upper
    // places all cut into it, and only the lower one, from y 55, is clear.
    QTest::newRow("close to the south-east: below") << Points{{50, 50}, {56, 53}} << Rects{}
                                                     << Rects{right, below.translated(6, 3)};
    // The taken area begins at x 50, and the left place ends at 48.4.
    QTest::newRow("the chosen name covers the first place") << Points{{50, 50}} << Rects{QRectF(50, 45, 20, 10)}
                                                             << Rects{left};
    // The taken area covers all four places. The label left out is a null rectangle, which keeps
    // the result in step with the markers by index.
    QTest::newRow("no free place: left out") << Points{{50, 50}} << Rects{QRectF(30, 40, 40, 20)} << Rects{QRectF()};
    // The right place would end at 95 + 1.6 + 10 = 106.6, outside the box of 100.
    QTest::newRow("beyond the box's right edge: left") << Points{{95, 50}} << Rects{} << Rects{left.translated(45, 0)};
    QTest::newRow("five at one point: the fifth left out")
        << Points{{50, 50}, {50, 50}, {50, 50}, {50, 50}, {50, 50}} << Rects{} << Rects{right, left, above, below, QRectF()};
}

void TestGlobeMap::labelsTakeAFreePlace()
{
    QFETCH(Points, centres);
    QFETCH(Rects, taken);
    QFETCH(Rects, expected);
    QList<QList<QRectF>> places;
    // A marker's places are tried in the order listed, and earlier markers choose first.
    for (const QPointF& c : centres)
        places << countLabelPlaces(c, 1, QSizeF(10, 4));
    const Rects placed = placeLabels(places, QRectF(0, 0, 100, 100), taken);
    QCOMPARE(placed.size(), expected.size());
    for (int i = 0; i < placed.size(); ++i) {
        // Compared before the positions, since a null rectangle has no place worth comparing.
        QCOMPARE(placed[i].isNull(), expected[i].isNull());
        if (!expected[i].isNull())
            QVERIFY2((placed[i].topLeft() - expected[i].topLeft()).manhattanLength() < 1e-9
                         && placed[i].size() == expected[i].size(),
                     qPrintable(QStringLiteral("label %1 at %2,%3").arg(i).arg(placed[i].x()).arg(placed[i].y())));
        // Labels left out pass as well, because a null QRectF intersects nothing.
        for (int j = 0; j < i; ++j)
            QVERIFY(!placed[i].intersects(placed[j]));
    }
}

void TestGlobeMap::startCountry_data()
{
    QTest::addColumn<QStringList>("recents");  // ids, newest first; "m" prefix: a film
    QTest::addColumn<QString>("expected");
    QTest::newRow("no recents: largest") << QStringList{} << "US";
    QTest::newRow("only films: largest") << QStringList{"m1", "m2"} << "US";
    QTest::newRow("two of B, one of A") << QStringList{"fr1", "de1", "fr2"} << "FR";
    // One channel each, so the newest decides: DE wins although it is the smallest group and the
    // last in the list.
    QTest::newRow("equal counts: most recent") << QStringList{"de1", "fr1"} << "DE";
    QTest::newRow("unknown channel ignored") << QStringList{"zz", "fr1"} << "FR";
}

void TestGlobeMap::startCountry()
{
    QFETCH(QStringList, recents);
    QFETCH(QString, expected);
    const QList<CountryGroup> groups{group("US", {"us1", "us2", "us3", "us4"}), group("FR", {"fr1", "fr2"}),
                                     group("DE", {"de1"})};
    QList<MediaItem> items;
    for (const QString& id : recents)
        items << (id.startsWith(u'm') ? channel(id, "1", MediaKind::movie) : channel(id, "1"));
    // Qualified, because inside the class the slot of the same name hides the function.
    QCOMPARE(velmora::startCountry(items, groups), expected);
    // Without groups there is no country to start on, whatever was watched.
    QCOMPARE(velmora::startCountry(items, {}), QString());
}

void TestGlobeMap::chipsAndTheirChannels()
{
    // Labels by id: one label per category, seven labels with distinct counts and one tie.
    QList<MediaItem> channels;
    const QList<std::pair<QString, int>> cats{{"news", 1}, {"sport", 3}, {"kids", 2}, {"music", 2},
                                              {"film", 4}, {"docs", 1}, {"food", 5}};
    // Runs on across the categories, so each channel has an id of its own.
    int n = 0;
    for (const auto& [cat, count] : cats)
        for (int i = 0; i < count; ++i)
            channels << channel(QString::number(n++), cat);
    const auto label = [](const MediaItem& c) { return c.cat(); };
    const QList<GlobeChip> chips = globeChips(channels, label);
    // Largest first and five at most: news and docs, with one channel each, fall out. Kids and
    // music tie at 2 and stay in the order in which the channels bring them.
    const QList<GlobeChip> expected{{"food", 5}, {"film", 4}, {"sport", 3}, {"kids", 2}, {"music", 2}};
    QCOMPARE(chips, expected);

    QCOMPARE(channelsForChip(channels, chips, 0, label), channels);
    // Index 0 is "All", so the chips count from 1 and index 3 is the third one, sport.
    QCOMPARE(channelsForChip(channels, chips, 3, label).size(), 3);
    for (const MediaItem& c : channelsForChip(channels, chips, 3, label))
        QCOMPARE(c.cat(), QStringLiteral("sport"));
    // A chip index past the chips counts as the last chip.
    QCOMPARE(chipInUse(9, int(chips.size())), 5);
    QCOMPARE(channelsForChip(channels, chips, 9, label), channelsForChip(channels, chips, 5, label));
    // An index below zero falls back to "All".
    QCOMPARE(chipInUse(-1, 5), 0);

    // All channels under one label: "All" and one chip with the same count.
    const QList<MediaItem> same{channel("a", "x"), channel("b", "x")};
    // The extra parentheses keep the macro from splitting the braced list at its comma.
    QCOMPARE(globeChips(same, label), (QList<GlobeChip>{{"x", 2}}));
}

void TestGlobeMap::countTextAndOnAir()
{
    QCOMPARE(channelCountText(1), QStringLiteral("1 channel"));
    QCOMPARE(channelCountText(2), QStringLiteral("2 channels"));
    QCOMPARE(channelCountText(0), QStringLiteral("0 channels"));

    const QDateTime now = QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC);
    const Programme past{"Past", now.addSecs(-3600), now.addSecs(-60), {}};
    // A programme runs from its start up to, but not including, its end. At the moment of change
    // this one is over and the next is on, so the two never overlap.
    const Programme ending{"Ends now", now.addSecs(-600), now, {}};
    const Programme onAir{"On air", now, now.addSecs(600), {}};
    QCOMPARE(onAirAt({past, ending, onAir}, now)->title, QStringLiteral("On air"));
    QVERIFY(!onAirAt({past, ending}, now));
    QVERIFY(!onAirAt({}, now));
}

QTEST_GUILESS_MAIN(TestGlobeMap)
#include "tst_globe_map.moc"
