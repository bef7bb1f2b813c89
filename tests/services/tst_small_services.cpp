/*
 * Covers a set of small helpers: the guard against rapid navigation, time formatting, app icons,
 * device detection, request headers and layout names. Most checks compare a returned value with a
 * table or a fixed list, and unknown keys are expected to fall back to a default. Some state
 * outlives a single test, namely the guard's last accepted press, the user agent and the time
 * zone, so the tests move the clock on, clear the agent again and set the zone before the
 * application starts.
 */
#include "models/ui_layout.h"
#include "platform/app_icon.h"
#include "platform/clock.h"
#include "support/fake_clock.h"
#include "platform/device_info.h"
#include "services/guide/time_format.h"
#include "services/provider/net_config.h"
#include "services/routing/nav_guard.h"
#include "support/test_support.h"

#include <QtTest>
#include <cstdlib>

using namespace velmora;

class TestSmallServices : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void navGuard_data();
    void navGuard();
    void fmtTime_data();
    void fmtTime();
    void fmtTimeConvertsToLocalTime();
    void appIcons_data();
    void appIcons();
    void appIconServiceDoesNothing();
    void deviceIsNoTv();
    void netConfigHeaders();
    void uiLayoutNames();
    void uiLayoutFromKey_data();
    void uiLayoutFromKey();
};

void TestSmallServices::navGuard_data()
{
    QTest::addColumn<QList<int>>("offsets");  // ms from the first press
    QTest::addColumn<QString>("allowed");     // one digit per press
    // Presses must be at least 700 ms apart, so 699 ms is refused and 700 ms accepted.
    QTest::newRow("699 ms apart") << QList<int>{0, 699} << "10";
    QTest::newRow("700 ms apart") << QList<int>{0, 700} << "11";
    // Refused presses do not restart the wait, which is measured from the last accepted one. After
    // 0, the presses at 300 and 600 fail and 900 passes; from 900 on, 1200 and 1500 fail again. A
    // held key therefore still gets through now and then.
    QTest::newRow("burst every 300 ms") << QList<int>{0, 300, 600, 900, 1200, 1500} << "100100";
    QTest::newRow("same instant") << QList<int>{0, 0} << "10";
    // A press earlier than the last accepted one is allowed and becomes the new reference, so a
    // clock set back cannot block navigation for long. From -5000, the press at -4999 is 1 ms
    // later and refused, while -4300 is 700 ms later and passes.
    QTest::newRow("clock went back") << QList<int>{0, -5000, -4999, -4300} << "1101";
}

void TestSmallServices::navGuard()
{
    QFETCH(QList<int>, offsets);
    QFETCH(QString, allowed);
    // The guard is process-wide: every row starts an hour after the previous one.
    static qint64 start = 1'700'000'000'000;
    // The offsets span only a few seconds around the start, so an hour's step lets the first press
    // of each row pass, whatever the row before it did.
    start += 3'600'000;
    FakeClockScope clock(start);
    QString got;
    for (int offset : offsets) {
        // Offsets count from the start of the row, not from the previous press.
        clock->set(start + offset);
        got += NavGuard::allow() ? u'1' : u'0';
    }
    QCOMPARE(got, allowed);
}

void TestSmallServices::fmtTime_data()
{
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("h24");
    QTest::addColumn<QString>("h12");
    // In the 12-hour form both midnight and noon show 12, and the hour has no leading zero, unlike
    // the 24-hour form.
    QTest::newRow("midnight") << QTime(0, 0) << "00:00" << "12:00 AM";
    QTest::newRow("noon") << QTime(12, 0) << "12:00" << "12:00 PM";
    QTest::newRow("afternoon") << QTime(13, 7) << "13:07" << "1:07 PM";
    // Seconds are cut off, not rounded: 7:05:59 stays 7:05.
    QTest::newRow("morning") << QTime(7, 5, 59) << "07:05" << "7:05 AM";
    QTest::newRow("half past noon") << QTime(12, 30) << "12:30" << "12:30 PM";
    QTest::newRow("last minute") << QTime(23, 59) << "23:59" << "11:59 PM";
    QTest::newRow("before noon") << QTime(11, 59) << "11:59" << "11:59 AM";
}

void TestSmallServices::fmtTime()
{
    QFETCH(QTime, time);
    QFETCH(QString, h24);
    QFETCH(QString, h12);
    const QDateTime t(QDate(2024, 3, 9), time, Qt::LocalTime);
    // The namespace must be spelled out, because inside this class the plain name finds the test
    // slot and hides the function.
    QCOMPARE(velmora::fmtTime(t, true), h24);
    QCOMPARE(velmora::fmtTime(t, false), h12);
}

void TestSmallServices::fmtTimeConvertsToLocalTime()
{
    // The test runs in Madrid time (set in main): 23:30 UTC in winter is 00:30 the next day there.
    const QDateTime utc(QDate(2024, 1, 15), QTime(23, 30), Qt::UTC);
    QCOMPARE(velmora::fmtTime(utc, true), QString("00:30"));
    QCOMPARE(velmora::fmtTime(utc, false), QString("12:30 AM"));
    // A time with a fixed offset is converted as well: 09:15 at four hours behind UTC is 13:15
    // UTC, and Madrid in July is two hours ahead, giving 15:15.
    const QDateTime offset(QDate(2024, 7, 1), QTime(9, 15), Qt::OffsetFromUTC, -4 * 3600);
    QCOMPARE(velmora::fmtTime(offset, true), QString("15:15"));
}

void TestSmallServices::appIcons_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("icon");
    QTest::newRow("crown") << "crown" << int(AppIcon::crown);
    QTest::newRow("bold") << "bold" << int(AppIcon::bold);
    QTest::newRow("signal") << "signal" << int(AppIcon::signal);
    QTest::newRow("screen") << "screen" << int(AppIcon::screen);
    // Keys must match exactly. An empty key, another case or the display title all give crown.
    QTest::newRow("empty") << "" << int(AppIcon::crown);
    QTest::newRow("case differs") << "Crown" << int(AppIcon::crown);
    QTest::newRow("case differs 2") << "Screen" << int(AppIcon::crown);
    QTest::newRow("title is no key") << "Bold B" << int(AppIcon::crown);
}

void TestSmallServices::appIcons()
{
    QFETCH(QString, key);
    QFETCH(int, icon);
    QCOMPARE(int(AppIcon::fromKey(key)), icon);

    // This part does not depend on the row and simply repeats for each one. It fixes the order of
    // the icons and checks that each name leads back to its icon through fromKey.
    const auto& all = AppIcon::values();
    QCOMPARE(all.size(), size_t(4));
    QStringList names, titles;
    for (AppIcon i : all) {
        names << i.name();
        titles << i.title();
        QCOMPARE(AppIcon::fromKey(i.name()), i);
    }
    QCOMPARE(names, (QStringList{"crown", "bold", "signal", "screen"}));
    QCOMPARE(titles, (QStringList{"Crown", "Bold B", "Signal", "Screen"}));
    // The constant is wrapped in an AppIcon so that the method can be called on it.
    QCOMPARE(AppIcon(AppIcon::bold).description(), QString("A heavy B with a play button in its bowl."));
}

void TestSmallServices::appIconServiceDoesNothing()
{
    for (AppIcon icon : AppIcon::values()) {
        // Setting an icon reports false for each of them. The result of apply is not compared, so
        // that call only has to complete.
        QVERIFY(!test::await(AppIconService::set(icon)));
        test::await(AppIconService::apply(icon));
    }
    QVERIFY(!test::await(AppIconService::current()));
}

void TestSmallServices::deviceIsNoTv()
{
    // Detection is awaited before the answer is read.
    test::await(DeviceInfo::init());
    QVERIFY(!DeviceInfo::isTv());
}

void TestSmallServices::netConfigHeaders()
{
    // The user agent is process-wide, so the test clears it first and again at the end. A null
    // string removes the header altogether instead of sending an empty one.
    NetConfig::setUserAgent(QString());
    QVERIFY(NetConfig::headers().isEmpty());
    NetConfig::setUserAgent("Velmora Test/1.0 (x)");
    QCOMPARE(NetConfig::headers(), (Headers{{"User-Agent", "Velmora Test/1.0 (x)"}}));
    NetConfig::setUserAgent(QString());
    QVERIFY(NetConfig::headers().isEmpty());
}

void TestSmallServices::uiLayoutNames()
{
    // The order matters as much as the names: entry 0 is marquee, entry 20 is wall, and each index
    // must equal the position in the list.
    const QStringList expected{"marquee", "control", "spotlight", "prime",   "hub",      "daylight", "cable",
                               "indexList", "glass", "bento",     "mosaic",  "tonight",  "globe",    "playground",
                               "console", "deck",    "lounge",    "madlib",  "matchday", "easy",     "wall"};
    const auto& all = UiLayout::values();
    // A wrong size ends the test here, before the loop indexes the list with fixed bounds.
    QCOMPARE(int(all.size()), 21);
    for (int i = 0; i < 21; ++i) {
        QCOMPARE(all[size_t(i)].index(), i);
        QCOMPARE(all[size_t(i)].name(), expected[i]);
    }
}

void TestSmallServices::uiLayoutFromKey_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("layout");
    QTest::newRow("indexList") << "indexList" << int(UiLayout::indexList);
    QTest::newRow("wall") << "wall" << int(UiLayout::wall);
    QTest::newRow("matchday") << "matchday" << int(UiLayout::matchday);
    // No prefix matching: "index" does not reach indexList and falls back to marquee, the first
    // layout. Nor is the key trimmed, so "deck" with a trailing blank falls back too.
    QTest::newRow("index") << "index" << int(UiLayout::marquee);
    QTest::newRow("wrong case") << "IndexList" << int(UiLayout::marquee);
    QTest::newRow("title is no key") << "Control Room" << int(UiLayout::marquee);
    QTest::newRow("empty") << "" << int(UiLayout::marquee);
    QTest::newRow("null") << QString() << int(UiLayout::marquee);
    QTest::newRow("trailing blank") << "deck " << int(UiLayout::marquee);
}

void TestSmallServices::uiLayoutFromKey()
{
    QFETCH(QString, key);
    QFETCH(int, layout);
    QCOMPARE(int(UiLayout::fromKey(key)), layout);
}

int main(int argc, char** argv)
{
    // Before anything reads the time zone: the conversion test needs a known one.
    qputenv("TZ", "Europe/Madrid");
    // A core application is enough, since no test opens a window.
    QCoreApplication app(argc, argv);
    velmora::test::Guarded<TestSmallServices> t;  // a throwing test function fails alone
    // The result of the run is the exit code, which is nonzero when a test fails.
    return QTest::qExec(&t, argc, argv);
}

#include "tst_small_services.moc"
