/*
 * Pins the small rules behind live playback by calling them with plain numbers and lists, with no
 * player involved. Time is passed in as milliseconds in each case, so no test waits or reads a
 * clock. Zap, FailoverCursor and SeekDebounce keep state between calls, and their tests depend on
 * the order of those calls. The other rules are checked as functions of their arguments, through
 * tables or, for the catch-up list, a generated guide.
 */
#include "services/playback/catch_up_list.h"
#include "services/playback/failover.h"
#include "services/playback/live_edge.h"
#include "services/playback/zapping.h"

#include <QtTest>

using namespace velmora;

namespace {

// The address is optional so that a test can tell a channel without one from a channel whose
// address is an empty text; failover has to skip both.
MediaItem channel(const QString& id, std::optional<QString> url)
{
    MediaItem::Fields f;
    f.id = id;
    f.name = id;
    f.kind = MediaKind::live;
    f.url = std::move(url);
    return MediaItem(std::move(f));
}

constexpr qint64 kHour = 3600 * 1000;

}  // namespace

// The decisions both player pages share: zapping, typed numbers, failover, the live edge and the catch-up
// list.
class TestLivePlaybackRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void zapSteps_data();
    void zapSteps();
    void channelNumbers_data();
    void channelNumbers();
    void typedDigitsKeepAtMostFour();
    void digitLabels_data();
    void digitLabels();
    void failoverTriesEachCopyWithAnAddressOnce();
    void behindLive_data();
    void behindLive();
    void seeksWithin160msAreDropped();
    void durations_data();
    void durations();
    void catchUpKeepsTheArchiveNewestFirst();
};

void TestLivePlaybackRules::zapSteps_data()
{
    // The current index stays the same through a row, as steps add up on the pending target: from
    // 0, three steps give 1, 2, 3. Going down from 0 needs a wrap, since -1 % 5 is -1 in C++ and
    // not 4.
    QTest::addColumn<int>("current");
    QTest::addColumn<QList<int>>("deltas");
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("targets");
    QTest::newRow("three up from the first") << 0 << QList<int>{1, 1, 1} << 5 << QList<int>{1, 2, 3};
    QTest::newRow("up on the last wraps to the first") << 4 << QList<int>{1} << 5 << QList<int>{0};
    QTest::newRow("down on the first wraps to the last") << 0 << QList<int>{-1} << 5 << QList<int>{4};
    QTest::newRow("up and down cancel") << 2 << QList<int>{1, -1} << 5 << QList<int>{3, 2};
    QTest::newRow("one channel stays") << 0 << QList<int>{1, -1} << 1 << QList<int>{0, 0};
}

void TestLivePlaybackRules::zapSteps()
{
    QFETCH(int, current);
    QFETCH(QList<int>, deltas);
    QFETCH(int, count);
    QFETCH(QList<int>, targets);
    Zap zap;
    QList<int> got;
    for (int delta : deltas)
        got.append(zap.step(current, delta, count));
    QCOMPARE(got, targets);
    // take() hands out the pending target once and forgets it. A target equal to the current
    // channel is still handed out, as in the row where up and down cancel.
    QCOMPARE(zap.take(), std::optional<int>(targets.last()));
    QCOMPARE(zap.take(), std::nullopt);
    // Taken, the next step starts from the current channel again.
    QCOMPARE(zap.step(current, deltas.first(), count), targets.first());
}

void TestLivePlaybackRules::channelNumbers_data()
{
    // Typed numbers count from 1 and indexes from 0, so "05" is channel 5 at index 4. Zero, and
    // numbers above the count, have no index.
    QTest::addColumn<QString>("digits");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("index");  // -1: none
    QTest::newRow("first") << "1" << 5 << 0;
    QTest::newRow("last") << "5" << 5 << 4;
    QTest::newRow("leading zero") << "05" << 5 << 4;
    QTest::newRow("zero") << "0" << 5 << -1;
    QTest::newRow("past the end") << "6" << 5 << -1;
    QTest::newRow("four digits") << "1234" << 2000 << 1233;
    QTest::newRow("empty") << "" << 5 << -1;
    QTest::newRow("not a number") << "1a" << 5 << -1;
    QTest::newRow("no channels") << "1" << 0 << -1;
}

void TestLivePlaybackRules::channelNumbers()
{
    QFETCH(QString, digits);
    QFETCH(int, count);
    QFETCH(int, index);
    QCOMPARE(channelIndexForDigits(digits, count).value_or(-1), index);
}

void TestLivePlaybackRules::typedDigitsKeepAtMostFour()
{
    QString typed;
    for (QChar d : QStringLiteral("12345"))
        typed = typedDigitsWith(typed, d);
    // The first four digits fill the buffer with "1234", and the fifth starts a new number instead
    // of pushing out the oldest digit. The next three then complete "5678".
    QCOMPARE(typed, QStringLiteral("5"));
    for (QChar d : QStringLiteral("678"))
        typed = typedDigitsWith(typed, d);
    QCOMPARE(typed, QStringLiteral("5678"));
}

void TestLivePlaybackRules::digitLabels_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("digit");  // empty: none
    QTest::newRow("digit") << "7" << "7";
    QTest::newRow("zero") << "0" << "0";
    QTest::newRow("shifted digit") << "!" << "";
    QTest::newRow("two characters") << "12" << "";
    QTest::newRow("empty") << "" << "";
    // U+0663 is a digit to QChar::isDigit(), so the rule has to test for ASCII 0 to 9 to turn it
    // down.
    QTest::newRow("arabic-indic digit") << QString(QChar(0x0663)) << "";
}

void TestLivePlaybackRules::digitLabels()
{
    QFETCH(QString, label);
    QFETCH(QString, digit);
    const std::optional<QChar> got = digitOfLabel(label);
    // A missing digit becomes a null QString, which equals the empty text in the table.
    QCOMPARE(got ? QString(*got) : QString(), digit);
}

void TestLivePlaybackRules::failoverTriesEachCopyWithAnAddressOnce()
{
    const QList<MediaItem> copies{channel("a", "http://127.0.0.1/a"), channel("b", std::nullopt),
                                  channel("c", "http://127.0.0.1/c"), channel("d", QString())};
    // The cursor is the index after the copy last handed out. The first call returns index 0 and
    // leaves 1; the second skips "b" and returns index 2, leaving 3. The third finds only the
    // empty address of "d", returns nothing and leaves the cursor at 3.
    FailoverCursor cursor;
    QCOMPARE(cursor.next("live:x", copies)->id(), QStringLiteral("a"));
    QCOMPARE(cursor.cursor("live:x"), 1);
    QCOMPARE(cursor.next("live:x", copies)->id(), QStringLiteral("c"));
    QCOMPARE(cursor.next("live:x", copies), std::nullopt);
    QCOMPARE(cursor.cursor("live:x"), 3);
    // Each channel has its own cursor; a channel without copies has none to try.
    QCOMPARE(cursor.next("live:y", copies)->id(), QStringLiteral("a"));
    QCOMPARE(cursor.next("live:z", {}), std::nullopt);
    QCOMPARE(cursor.cursor("live:z"), 0);
}

void TestLivePlaybackRules::behindLive_data()
{
    // The delay is the wall time since the anchor less the distance played since it, and never
    // below 0. Paused a while: (160'000 - 100'000) - (5'500 - 500) = 55'000. Ahead of the clock:
    // 1'000 - 3'000 = -2'000, which becomes 0.
    QTest::addColumn<bool>("anchored");
    QTest::addColumn<qint64>("anchorPos");
    QTest::addColumn<qint64>("anchorWall");
    QTest::addColumn<qint64>("now");
    QTest::addColumn<qint64>("position");
    QTest::addColumn<qint64>("behind");
    QTest::newRow("no anchor") << false << 0LL << 0LL << 5000LL << 1000LL << 0LL;
    QTest::newRow("at live") << true << 1000LL << 100'000LL << 110'000LL << 11'000LL << 0LL;
    QTest::newRow("rewound ten seconds") << true << 1000LL << 100'000LL << 110'000LL << 1000LL << 10'000LL;
    QTest::newRow("paused a while") << true << 500LL << 100'000LL << 160'000LL << 5500LL << 55'000LL;
    QTest::newRow("ahead of the clock is live") << true << 1000LL << 100'000LL << 101'000LL << 4000LL << 0LL;
}

void TestLivePlaybackRules::behindLive()
{
    QFETCH(bool, anchored);
    QFETCH(qint64, anchorPos);
    QFETCH(qint64, anchorWall);
    QFETCH(qint64, now);
    QFETCH(qint64, position);
    QFETCH(qint64, behind);
    const std::optional<LiveAnchor> anchor = anchored ? std::optional(LiveAnchor{anchorPos, anchorWall}) : std::nullopt;
    QCOMPARE(behindLiveMs(anchor, now, position), behind);
    // A rewind counts only when it went back by more than a second: 1'001 ms does, exactly 1'000
    // ms does not. These two checks do not depend on the row.
    QVERIFY(rewindReachedBack(20'000, 18'999));
    QVERIFY(!rewindReachedBack(20'000, 19'000));
}

void TestLivePlaybackRules::seeksWithin160msAreDropped()
{
    SeekDebounce debounce;
    QVERIFY(debounce.allow(1000));
    QVERIFY(!debounce.allow(1159));
    // A dropped seek does not move the window on.
    QVERIFY(debounce.allow(1160));
    QVERIFY(!debounce.allow(1200));
    QVERIFY(debounce.allow(5000));
}

void TestLivePlaybackRules::durations_data()
{
    // Parts of a second are cut off, not rounded: 3'599'999 ms stays 59:59. Hours appear from one
    // hour on and are not padded. The minus sign stands once in front, with the parts taken from
    // the magnitude.
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<QString>("text");
    QTest::newRow("seconds") << 5'000LL << "00:05";
    QTest::newRow("just under an hour") << 3'599'999LL << "59:59";
    QTest::newRow("an hour and five") << 3'900'000LL << "1:05:00";
    QTest::newRow("zero") << 0LL << "00:00";
    QTest::newRow("negative") << -65'000LL << "-01:05";
}

void TestLivePlaybackRules::durations()
{
    QFETCH(qint64, ms);
    QFETCH(QString, text);
    QCOMPARE(fmtDuration(ms), text);
}

void TestLivePlaybackRules::catchUpKeepsTheArchiveNewestFirst()
{
    // Ten days of two-hour programmes up to two hours from now, sorted by start.
    const qint64 now = 1'750'000'000'000;
    QList<Programme> guide;
    // The last start below the bound is now itself, so the list holds 121 programmes and none
    // begins later than now.
    for (qint64 start = now - 10 * 24 * kHour; start < now + 2 * kHour; start += 2 * kHour)
        guide.append({QStringLiteral("P%1").arg(start), QDateTime::fromMSecsSinceEpoch(start),
                      QDateTime::fromMSecsSinceEpoch(start + 2 * kHour), std::nullopt});

    const QList<Programme> kept = catchUpProgrammes(guide, now, 7);
    // Seven days hold 84 of these starts, so the list is cut at kCatchUpRows, and the cut must
    // drop the oldest ones.
    QCOMPARE(kept.size(), kCatchUpRows);
    for (int i = 0; i < kept.size(); ++i) {
        QVERIFY(kept[i].start.toMSecsSinceEpoch() <= now);
        QVERIFY(kept[i].start.toMSecsSinceEpoch() > now - 7 * 24 * kHour);
        if (i > 0)
            QVERIFY(kept[i].start < kept[i - 1].start);
    }
    // The programme on now (started at now) comes first and still runs; the one before has ended.
    QCOMPARE(kept.first().start.toMSecsSinceEpoch(), now);
    QVERIFY(runningAt(kept.first(), now));
    QVERIFY(!runningAt(kept[1], now));

    // A one-day archive keeps the day's programmes only: 12 of them, the one that started exactly a day
    // ago no longer.
    const QList<Programme> day = catchUpProgrammes(guide, now, 1);
    // The starts from now back to now - 22 h make 12. With zero days even the programme starting
    // at now is out, because its start is not later than the limit.
    QCOMPARE(day.size(), 12);
    QVERIFY(day.last().start.toMSecsSinceEpoch() > now - 24 * kHour);
    QVERIFY(catchUpProgrammes(guide, now, 0).isEmpty());
    QVERIFY(catchUpProgrammes({}, now, 7).isEmpty());
}

QTEST_GUILESS_MAIN(TestLivePlaybackRules)
#include "tst_live_playback_rules.moc"
