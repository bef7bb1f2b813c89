/*
 * Feeds fixed values to the free functions behind the player overlay and compares the exact text,
 * number or yes/no they return, so no player, window or stream is needed. Three of the tests are
 * table driven: Qt Test runs the function ending in _data first, then calls its partner once per
 * row, where QFETCH reads the inputs and QTEST compares the result with the named column. A column
 * name therefore has to match in both functions. No state passes from one test to the next.
 * Changing a wording, a blank or a separator in the overlay means changing the rows here.
 */
#include "services/playback/player_overlay.h"

#include <QtTest>

using namespace velmora;
using namespace std::chrono_literals;

namespace {

// Builds a guide entry on one fixed day, the same day nowAndNext uses for its clock. Times past
// midnight would land before the start instead of on the next day, so the entries have to stay
// within the day.
EpgEntry entry(const QString& title, const QString& start, const QString& end)
{
    const auto at = [](const QString& hm) { return QDateTime(QDate(2026, 3, 1), QTime::fromString(hm, "hh:mm")); };
    return EpgEntry{title, at(start), at(end)};
}

}  // namespace

// What the full-screen player's overlay shows: the statistics, the now-and-next line, the skip label, the
// seek icons, when the controls may hide, and the picture shapes.
class TestOverlayRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void stats_data();
    void stats();
    void nowAndNext_data();
    void nowAndNext();
    void skipLabels();
    void seekIcons();
    void controlsHideOnlyOverAPlayingPicture();
    void pictureShapes_data();
    void pictureShapes();
};

void TestOverlayRules::stats_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<qint64>("buffer");
    QTest::addColumn<double>("rate");
    QTest::addColumn<qint64>("position");
    QTest::addColumn<qint64>("duration");
    QTest::addColumn<QStringList>("lines");
    // Milliseconds are cut down to whole seconds, not rounded: 12'700 ms gives 12s. The position
    // 65'000 ms is 65 seconds, shown as 01:05.
    QTest::newRow("640x360 film") << 640 << 360 << qint64(12'700) << 1.0 << qint64(65'000) << qint64(90'000)
                                  << QStringList{"Video   640x360", "Buffer  12s (target 20s)", "Decoder auto",
                                                 "Speed   1.0x", "Pos     01:05 / 01:30"};
    // A width of 0 and a height of -1 both count as unknown and show a question mark. From an hour
    // on the time gains an hour part without a leading zero: 3'900'000 ms is 65 minutes, so
    // 1:05:00.
    QTest::newRow("unknown size, an hour on, faster")
        << 0 << -1 << qint64(0) << 1.25 << qint64(3'900'000) << qint64(7'200'000)
        << QStringList{"Video   ?x?", "Buffer  0s (target 20s)", "Decoder auto", "Speed   1.25x",
                       "Pos     1:05:00 / 2:00:00"};
    // 999 ms still reads as 0s, and a duration of zero gives 00:00 rather than a blank.
    QTest::newRow("half speed") << 1920 << 1080 << qint64(999) << 0.5 << qint64(0) << qint64(0)
                                << QStringList{"Video   1920x1080", "Buffer  0s (target 20s)", "Decoder auto",
                                               "Speed   0.5x", "Pos     00:00 / 00:00"};
}

void TestOverlayRules::stats()
{
    PlayerStats s;
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(qint64, buffer);
    QFETCH(double, rate);
    QFETCH(qint64, position);
    QFETCH(qint64, duration);
    s.videoWidth = width;
    s.videoHeight = height;
    s.bufferMs = buffer;
    // The buffer target and the decoder are the same for each row, which is why their text repeats
    // in the expected lines.
    s.bufferTargetSecs = 20;
    s.decoder = "auto";
    s.rate = rate;
    s.positionMs = position;
    s.durationMs = duration;
    QTEST(statsLines(s), "lines");
}

void TestOverlayRules::nowAndNext_data()
{
    QTest::addColumn<QList<EpgEntry>>("guide");
    QTest::addColumn<QString>("at");
    QTest::addColumn<QString>("line");
    // The entries join without gaps, so each change of programme is a moment that two entries
    // share.
    const QList<EpgEntry> evening{entry("News", "20:00", "21:00"), entry("Film", "21:00", "23:00"),
                                  entry("Late", "23:00", "23:30")};
    QTest::newRow("now and next") << evening << "20:30" << "Now: News   ·   Next: Film";
    QTest::newRow("the last one runs") << evening << "23:10" << "Now: Late";
    // Without a running entry the line stays empty, even though News is still to come.
    QTest::newRow("nothing runs now, later ones exist") << evening << "19:00" << "";
    QTest::newRow("no guide") << QList<EpgEntry>{} << "20:30" << "";
    // A start counts as inside and an end as outside: at 21:00 News is over and Film is running.
    QTest::newRow("at a change") << evening << "21:00" << "Now: Film   ·   Next: Late";
}

void TestOverlayRules::nowAndNext()
{
    QFETCH(QList<EpgEntry>, guide);
    QFETCH(QString, at);
    QTEST(nowNextText(guide, QDateTime(QDate(2026, 3, 1), QTime::fromString(at, "hh:mm"))), "line");
}

void TestOverlayRules::skipLabels()
{
    // The flag turns the credits label into the next-episode one, while an intro keeps its label
    // with the flag set.
    QCOMPARE(skipLabel(SkipHint{SkipKind::intro, 90s}, true), "Skip intro");
    QCOMPARE(skipLabel(SkipHint{SkipKind::credits, 90s}, false), "Skip credits");
    QCOMPARE(skipLabel(SkipHint{SkipKind::credits, 90s}, true), "Next episode");
}

void TestOverlayRules::seekIcons()
{
    QCOMPARE(seekIconSeconds(5), 5);
    QCOMPARE(seekIconSeconds(30), 30);
    QCOMPARE(seekIconSeconds(10), 10);
    // 5, 10 and 30 keep their own number. Other steps, here 15 and 0, fall back to the icon for
    // 10.
    QCOMPARE(seekIconSeconds(15), 10);
    QCOMPARE(seekIconSeconds(0), 10);
}

void TestOverlayRules::controlsHideOnlyOverAPlayingPicture()
{
    // Both conditions have to hold, the first argument true and the second false. Changing either
    // one alone keeps the controls on screen.
    QVERIFY(controlsMayHide(true, false));
    QVERIFY(!controlsMayHide(false, false));
    QVERIFY(!controlsMayHide(true, true));
}

void TestOverlayRules::pictureShapes_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("properties");
    // Each shape sets the same three properties, also those it leaves at their plain value, so a
    // change from fill to 16:9 puts panscan back to 0.0.
    QTest::newRow("auto") << "auto" << "auto" << "Auto" << "video-aspect-override=-1 keepaspect=yes panscan=0.0";
    // The ratio is compared as text, so the number of digits matters: 16 / 9 has to be written
    // with full double precision.
    QTest::newRow("16:9") << "16:9" << "16:9" << "16:9"
                          << "video-aspect-override=1.7777777777777777 keepaspect=yes panscan=0.0";
    QTest::newRow("4:3") << "4:3" << "4:3" << "4:3"
                         << "video-aspect-override=1.3333333333333333 keepaspect=yes panscan=0.0";
    QTest::newRow("fill") << "fill" << "fill" << "Fill the screen"
                          << "video-aspect-override=-1 keepaspect=yes panscan=1.0";
    QTest::newRow("stretch") << "stretch" << "stretch" << "Stretch"
                             << "video-aspect-override=-1 keepaspect=no panscan=0.0";
    // A setting that matches no shape gives the auto shape instead of an error.
    QTest::newRow("unknown setting") << "21:9" << "auto" << "Auto"
                                     << "video-aspect-override=-1 keepaspect=yes panscan=0.0";
}

void TestOverlayRules::pictureShapes()
{
    QFETCH(QString, setting);
    const PictureShape& shape = pictureShapeFor(setting);
    QTEST(shape.id, "id");
    QTEST(pictureShapeLabel(shape), "label");
    QStringList props;
    // The pairs are joined in the order they are returned, so the order of the properties is part
    // of what is compared.
    for (const auto& [name, value] : pictureShapeProperties(shape))
        props << name + u'=' + value;
    QTEST(props.join(u' '), "properties");
}

// Runs the tests with a core application only, without a display. The moc include below is needed
// because the class with Q_OBJECT is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestOverlayRules)
#include "tst_overlay_rules.moc"
