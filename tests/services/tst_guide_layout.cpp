/*
 * Pins the layout rules of a TV guide by passing fixed times and pixel sizes and comparing exact
 * results. Apart from drag and viewNames, each test is a pair: the _data slot fills a table and
 * the test runs once per row. The helpers turn local times into UTC programmes and entries, while
 * the expected cells and texts follow local time. The cell, tap and now/next tests take 14:10 as
 * now, which puts the window's start at 13:30.
 */
#include "services/guide/guide_layout.h"

#include <QTest>

using namespace velmora;
using namespace velmora::guidegrid;

// QTest::addColumn and QFETCH carry values through Qt's meta type system. The macro specialises a
// Qt template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(std::optional<double>)
Q_DECLARE_METATYPE(velmora::EpgEntry)

namespace {

// The two-argument QDateTime constructor means local time, so these instants depend on the
// machine's time zone. Only the midnight row passes another day.
QDateTime local(int hour, int minute, int second = 0, int day = 10)
{
    return QDateTime(QDate(2026, 6, day), QTime(hour, minute, second));
}

Programme programme(const QDateTime& start, const QDateTime& stop)
{
    return Programme{QStringLiteral("Show"), start.toUTC(), stop.toUTC(), std::nullopt};
}

EpgEntry entry(const QString& title, const QDateTime& start, const QDateTime& end)
{
    return EpgEntry{title, start.toUTC(), end.toUTC()};
}

}  // namespace

// The guide's time grid (window, positions, cells, taps, scrolling), the now/next choice of the list and
// the preview's video sizes.
class TestGuideLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void window_data();
    void window();
    void cells_data();
    void cells();
    void taps_data();
    void taps();
    void reveal_data();
    void reveal();
    void drag();
    void nowNextTexts_data();
    void nowNextTexts();
    void videoSizes_data();
    void videoSizes();
    void viewNames();
};

void TestGuideLayout::window_data()
{
    // The rows follow one rule: round down to the half hour, then go back thirty minutes. 14:40
    // becomes 14:30 and then 14:00, 14:29:59 becomes 14:00 and then 13:30, and 00:10 ends on the
    // day before.
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QDateTime>("start");
    QTest::newRow("14:10") << local(14, 10) << local(13, 30);
    QTest::newRow("14:40") << local(14, 40) << local(14, 0);
    QTest::newRow("14:30 sharp") << local(14, 30) << local(14, 0);
    QTest::newRow("14:29:59") << local(14, 29, 59) << local(13, 30);
    QTest::newRow("after midnight") << local(0, 10) << local(23, 30, 0, 9);
    QTest::newRow("given in UTC") << local(14, 10).toUTC() << local(13, 30);
}

void TestGuideLayout::window()
{
    QFETCH(QDateTime, now);
    QFETCH(QDateTime, start);
    const QDateTime got = windowStart(now);
    // QDateTime equality compares instants, so the row given in UTC needs no conversion here.
    QCOMPARE(got, start);
    QCOMPARE(got.time().second(), 0);
    QCOMPARE(got.time().msec(), 0);
    // Eight hours at four pixels a minute.
    QCOMPARE(xOf(got, got.addSecs(8 * 3600)), 1920.0);
    // Times before the window give negative positions: -90 s is -1.5 minutes, times 4 is -6. In
    // the next check 90.9 s counts as 90; with its fraction it would give 6.06.
    QCOMPARE(xOf(got, got.addSecs(-90)), -6.0);
    QCOMPARE(xOf(got, got.addMSecs(90'900)), 6.0);  // whole seconds only
}

void TestGuideLayout::cells_data()
{
    // A cell is clipped to the window, drawn 3 pixels narrower than its time and at least 8 wide.
    // 13:00–14:00 keeps 30 minutes, so 30 * 4 - 3 = 117 at x 0; one minute would leave 4 - 3 = 1
    // and gets 8.
    QTest::addColumn<QDateTime>("from");
    QTest::addColumn<QDateTime>("to");
    QTest::addColumn<bool>("drawn");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("width");
    // The window starts at 13:30 and ends at 21:30.
    QTest::newRow("began before the window") << local(13, 0) << local(14, 0) << true << 0.0 << 117.0;
    QTest::newRow("an hour inside") << local(14, 0) << local(15, 0) << true << 120.0 << 237.0;
    QTest::newRow("one minute") << local(14, 0) << local(14, 1) << true << 120.0 << 8.0;
    QTest::newRow("runs past the end") << local(21, 0) << local(23, 0) << true << 1800.0 << 117.0;
    QTest::newRow("covers the whole window") << local(12, 0) << local(23, 0) << true << 0.0 << 1917.0;
    QTest::newRow("starts at the window's end") << local(21, 30) << local(22, 0) << false << 0.0 << 0.0;
    QTest::newRow("ends at the window's start") << local(13, 0) << local(13, 30) << false << 0.0 << 0.0;
    // It starts before the window's end and stops after its start, so it is drawn. Its negative
    // length ends at the minimum width, at x 90 * 4 = 360.
    QTest::newRow("runs backwards") << local(15, 0) << local(14, 0) << true << 360.0 << 8.0;
}

void TestGuideLayout::cells()
{
    QFETCH(QDateTime, from);
    QFETCH(QDateTime, to);
    QFETCH(bool, drawn);
    QFETCH(double, x);
    QFETCH(double, width);
    const QDateTime start = windowStart(local(14, 10));
    const Programme p = programme(from, to);
    QCOMPARE(inWindow(start, p), drawn);
    if (drawn)
        QCOMPARE(cellBounds(start, p), (CellBounds{x, width}));
}

void TestGuideLayout::taps_data()
{
    QTest::addColumn<QDateTime>("from");
    QTest::addColumn<QDateTime>("to");
    QTest::addColumn<bool>("longPress");
    QTest::addColumn<int>("tap");
    // A short tap picks only while start <= now < stop: a start at 14:10 is on, a stop at 14:10 is
    // over.
    const int pick = int(CellTap::pick), sheet = int(CellTap::sheet);
    // Now is 14:10.
    QTest::newRow("on now") << local(14, 0) << local(15, 0) << false << pick;
    QTest::newRow("on now, long press") << local(14, 0) << local(15, 0) << true << sheet;
    QTest::newRow("starts this minute") << local(14, 10) << local(15, 0) << false << pick;
    QTest::newRow("ended this minute") << local(13, 0) << local(14, 10) << false << sheet;
    QTest::newRow("past") << local(12, 0) << local(13, 0) << false << sheet;
    QTest::newRow("future") << local(20, 0) << local(21, 0) << false << sheet;
    QTest::newRow("future, long press") << local(20, 0) << local(21, 0) << true << sheet;
}

void TestGuideLayout::taps()
{
    QFETCH(QDateTime, from);
    QFETCH(QDateTime, to);
    QFETCH(bool, longPress);
    QFETCH(int, tap);
    QCOMPARE(int(cellTap(programme(from, to), local(14, 10), longPress)), tap);
}

void TestGuideLayout::reveal_data()
{
    // No value means no scrolling, also when the cell just fills the lane. Otherwise the target is
    // the cell's left edge less 16, kept within 0 … 920: 600 gives 584, 950 gives 934 and so 920,
    // and 0 gives 0.
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("offset");
    QTest::addColumn<std::optional<double>>("to");
    // A lane 1000 wide on a 1920 track: offsets 0 … 920.
    QTest::newRow("fully visible") << 200.0 << 100.0 << 0.0 << std::optional<double>();
    QTest::newRow("exactly filling") << 0.0 << 1000.0 << 0.0 << std::optional<double>();
    QTest::newRow("partly right") << 950.0 << 200.0 << 0.0 << std::optional<double>(920.0);
    QTest::newRow("beyond the right") << 600.0 << 500.0 << 0.0 << std::optional<double>(584.0);
    QTest::newRow("partly left") << 300.0 << 100.0 << 350.0 << std::optional<double>(284.0);
    QTest::newRow("at the start") << 0.0 << 117.0 << 10.0 << std::optional<double>(0.0);
    QTest::newRow("near the end") << 1800.0 << 117.0 << 0.0 << std::optional<double>(920.0);
}

void TestGuideLayout::reveal()
{
    QFETCH(double, x);
    QFETCH(double, width);
    QFETCH(double, offset);
    QFETCH(std::optional<double>, to);
    QCOMPARE(revealOffset(x, width, offset, 1000, 920), to);
}

void TestGuideLayout::drag()
{
    QCOMPARE(dragOffset(100, 40, 920), 60.0);   // dragged right: earlier times
    QCOMPARE(dragOffset(100, -40, 920), 140.0);
    QCOMPARE(dragOffset(10, 400, 920), 0.0);    // past the start
    QCOMPARE(dragOffset(900, -400, 920), 920.0);  // past the end
    // 0 + 50 lies above the maximum of -10, and that maximum lies below 0, so the lower limit has
    // to win.
    QCOMPARE(dragOffset(0, -50, -10), 0.0);     // a lane wider than the track does not scroll
}

void TestGuideLayout::nowNextTexts_data()
{
    QTest::addColumn<bool>("pending");
    QTest::addColumn<QList<EpgEntry>>("entries");
    QTest::addColumn<QString>("text");
    QTest::newRow("pending") << true << QList<EpgEntry>() << "…";
    QTest::newRow("failed or empty") << false << QList<EpgEntry>() << "No guide data";
    QTest::newRow("only later entries")
        << false << QList<EpgEntry>{entry("Film", local(15, 0), local(17, 0))} << "No guide data";
    QTest::newRow("now only") << false << QList<EpgEntry>{entry("News", local(14, 0), local(14, 30))}
                              << "14:00–14:30  News";
    // At 14:10 News is on, Old is over, and Sport is the nearest later entry, so Film is left out.
    // Without a current entry a later one is not shown either, as the row with only Film pins.
    QTest::newRow("now and next")
        << false
        << QList<EpgEntry>{entry("Old", local(13, 0), local(14, 0)), entry("News", local(14, 0), local(14, 30)),
                           entry("Sport", local(14, 30), local(16, 0)), entry("Film", local(16, 0), local(18, 0))}
        << "14:00–14:30  News\nNext 14:30  Sport";
    QTest::newRow("ends now: not on") << false << QList<EpgEntry>{entry("Old", local(13, 0), local(14, 10))}
                                      << "No guide data";
}

void TestGuideLayout::nowNextTexts()
{
    QFETCH(bool, pending);
    QFETCH(QList<EpgEntry>, entries);
    QFETCH(QString, text);
    // No list means the guide is still pending; an empty list means there is nothing to show. The
    // two give different texts.
    const std::optional<QList<EpgEntry>> guide = pending ? std::nullopt : std::optional(entries);
    QCOMPARE(nowNextText(guide, local(14, 10), true), text);
}

void TestGuideLayout::videoSizes_data()
{
    QTest::addColumn<QString>("view");
    QTest::addColumn<double>("windowWidth");
    QTest::addColumn<double>("windowHeight");
    QTest::addColumn<QSizeF>("size");
    // The test takes 40 off the window width before the call, so the function sees this step
    // between 659 and 660.
    QTest::newRow("compact, 699") << "compact" << 699.0 << 800.0 << QSizeF(128, 72);
    QTest::newRow("compact, 700") << "compact" << 700.0 << 800.0 << QSizeF(220, 123.75);
    QTest::newRow("large, wide") << "large" << 1280.0 << 1080.0 << QSizeF(560, 315);
    // Half of 960 is 480, while the narrow row takes 0.55 of 360, which is 198. In the short
    // window 0.38 * 400 = 152 limits the height and the width shrinks with it.
    QTest::newRow("large, half") << "large" << 1000.0 << 1080.0 << QSizeF(480, 270);
    QTest::newRow("large, narrow") << "large" << 400.0 << 1080.0 << QSizeF(198, 111.375);
    QTest::newRow("large, short window") << "large" << 1280.0 << 400.0 << QSizeF(0.38 * 400 * 16 / 9, 0.38 * 400);
    // The full 1240 would need a height of 697.5 at 16:9. The height stops at 453.6 and the width
    // stays, so this box is wider than 16:9.
    QTest::newRow("theater") << "theater" << 1280.0 << 1080.0 << QSizeF(1240, 0.42 * 1080);
    QTest::newRow("theater, narrow") << "theater" << 400.0 << 1080.0 << QSizeF(360, 202.5);
    QTest::newRow("off") << "off" << 1280.0 << 720.0 << QSizeF(0, 0);
    QTest::newRow("unknown name") << "huge" << 700.0 << 800.0 << QSizeF(220, 123.75);
}

void TestGuideLayout::videoSizes()
{
    QFETCH(QString, view);
    QFETCH(double, windowWidth);
    QFETCH(double, windowHeight);
    QFETCH(QSizeF, size);
    const QSizeF got = guideVideoSize(parseGuideView(view), windowWidth - 40, windowHeight);
    // qFuzzyCompare is relative and cannot match a value against 0, so 1 is added on both sides
    // for the "off" row.
    QVERIFY2(qFuzzyCompare(got.width() + 1, size.width() + 1) && qFuzzyCompare(got.height() + 1, size.height() + 1),
             qPrintable(QStringLiteral("%1 x %2").arg(got.width()).arg(got.height())));
}

void TestGuideLayout::viewNames()
{
    for (GuideView v : {GuideView::compact, GuideView::large, GuideView::theater, GuideView::off})
        QCOMPARE(parseGuideView(guideViewName(v)), v);
    // Unknown names fall back to compact, and the match is case-sensitive.
    QCOMPARE(parseGuideView(QString()), GuideView::compact);
    QCOMPARE(parseGuideView(QStringLiteral("Large")), GuideView::compact);
}

QTEST_GUILESS_MAIN(TestGuideLayout)
#include "tst_guide_layout.moc"
