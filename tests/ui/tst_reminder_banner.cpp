#include "shell_fixture.h"
#include "platform/clock.h"
#include "support/fake_clock.h"
#include "support/run_task.h"
#include "ui/frame/tv_scope.h"
#include "ui/guide/reminder_host.h"
#include "ui/routing/navigator.h"
#include "ui/routing/open_item.h"

#include <QTest>

using namespace velmora;
using namespace velmora::test;

namespace {


Programme programme(const QString& title, qint64 startMs, int minutes)
{
    return Programme{title, QDateTime::fromMSecsSinceEpoch(startMs), QDateTime::fromMSecsSinceEpoch(startMs + minutes * 60'000LL),
                     std::nullopt};
}

// The channel the top page of the navigator plays, and how many channels it may zap through.
std::pair<QString, int> topChannel()
{
    const Navigator::Page* page = Navigator::instance()->top();
    if (!page)
        return {};
    const WatchArgs args = page->args.value<WatchArgs>();
    return {args.item.key(), args.channels ? int(args.channels->size()) : 0};
}

}  // namespace

// The reminder banner over the running program: raised by the reminder watch, its Watch button opening the
// channel, its own minute running out; and the channel lookup behind it.
class TestReminderBanner : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void dueReminderRaisesTheBannerAndWatchOpensIt();
    void bannerGoesAfterAMinuteOrWhenClosed();
    void openReminderChannelFindsHiddenChannels_data();
    void openReminderChannelFindsHiddenChannels();
    void pendingChannelRequestIsServedOnce();

private:
    std::unique_ptr<test::ScopedAppRoot> m_root;
    // Each test starts well after the last one: the navigation guard's time is process-wide.
    qint64 m_now = 1'900'000'000'000;
};

void TestReminderBanner::init()
{
    m_now += 3'600'000;
    m_root = std::make_unique<test::ScopedAppRoot>();
    TvScope::instance()->setTv(false);
}

void TestReminderBanner::cleanup()
{
    Navigator::instance()->clear();
    m_root.reset();
}

void TestReminderBanner::dueReminderRaisesTheBannerAndWatchOpensIt()
{
    FakeClockScope clock(m_now);
    ShellRun run;
    QVERIFY(run.start({}, makeCatalog(5, 2, 0)));
    run.settle();
    AppState& app = *run.startup->app();
    const MediaItem channel = app.shown()->live.at(1);
    QVERIFY(runTask(app.addReminder(channel, programme("Evening News", m_now + 3 * 60'000, 30))).added);
    QQuickItem* banner = run.item("reminderBanner");
    QVERIFY(banner);
    QVERIFY(!banner->isVisible());

    // The watch looks every 20 s; the reminder is due 5 minutes before its start.
    clock->advance(20'000);
    QTRY_VERIFY(banner->isVisible());
    QCOMPARE(run.item("reminderTitle")->property("text").toString(), "Evening News");
    QCOMPARE(run.item("reminderDetail")->property("text").toString(), "Starts in 3 min  ·  Channel 2");
    QTRY_VERIFY(run.item("reminderWatch")->hasActiveFocus());
    QVERIFY(!screenshot(run.window(), "tst_reminder_banner", "banner").isEmpty());

    // Watch: the banner goes and the channel opens, with the shown channels to zap through.
    QTest::keyClick(run.window(), Qt::Key_Return);
    QCOMPARE(Navigator::instance()->depth(), 1);
    QCOMPARE(topChannel(), std::make_pair(channel.key(), 5));
    QVERIFY(!app.banner());
    QTRY_VERIFY(!banner->isVisible());
}

void TestReminderBanner::bannerGoesAfterAMinuteOrWhenClosed()
{
    FakeClockScope clock(m_now);
    ShellRun run;
    QVERIFY(run.start({}, makeCatalog(3, 0, 0)));
    run.settle();
    AppState& app = *run.startup->app();
    const MediaItem channel = app.shown()->live.at(0);
    QVERIFY(runTask(app.addReminder(channel, programme("Match", m_now + 4 * 60'000, 90))).added);
    QVERIFY(runTask(app.addReminder(channel, programme("Match, second half", m_now + 5 * 60'000, 60))).added);
    clock->advance(20'000);
    QQuickItem* banner = run.item("reminderBanner");
    QTRY_VERIFY(banner->isVisible());

    // A minute without news takes it down, though its programme has not started.
    clock->advance(59'000);
    QVERIFY(app.banner());
    clock->advance(1'000);
    QVERIFY(!app.banner());
    QTRY_VERIFY(!banner->isVisible());

    // The next reminder rises at the next look; the close button (reached with the arrow keys) takes it
    // down and opens nothing.
    clock->advance(20'000);
    QTRY_VERIFY(banner->isVisible());
    QCOMPARE(run.item("reminderTitle")->property("text").toString(), "Match, second half");
    QTRY_VERIFY(run.item("reminderWatch")->hasActiveFocus());
    QTest::keyClick(run.window(), Qt::Key_Right);
    QVERIFY(run.item("reminderClose")->hasActiveFocus());
    QTest::keyClick(run.window(), Qt::Key_Return);
    QVERIFY(!app.banner());
    QCOMPARE(Navigator::instance()->depth(), 0);
}

void TestReminderBanner::openReminderChannelFindsHiddenChannels_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("hide");
    QTest::addColumn<bool>("opened");
    QTest::addColumn<int>("queue");
    QTest::newRow("shown channel") << "live:2" << false << true << 4;
    QTest::newRow("hidden channel, shown ones as queue") << "live:2" << true << true << 3;
    QTest::newRow("no such channel") << "live:99" << false << false << 0;
    QTest::newRow("a film") << "movie:1000" << false << false << 0;
}

void TestReminderBanner::openReminderChannelFindsHiddenChannels()
{
    QFETCH(QString, key);
    QFETCH(bool, hide);
    QFETCH(bool, opened);
    QFETCH(int, queue);
    FakeClockScope clock(m_now);
    ShellRun run;
    QVERIFY(run.start({}, makeCatalog(4, 1, 0)));
    AppState& app = *run.startup->app();
    if (hide)
        app.hideChannel(*app.byKey(key));
    QCOMPARE(openReminderChannel(app, key), opened);
    QCOMPARE(Navigator::instance()->depth(), opened ? 1 : 0);
    if (opened)
        QCOMPARE(topChannel(), std::make_pair(key, queue));
}

void TestReminderBanner::pendingChannelRequestIsServedOnce()
{
    FakeClockScope clock(m_now);
    ShellRun run;
    QVERIFY(run.start({}, makeCatalog(3, 0, 0)));
    AppState& app = *run.startup->app();
    app.requestOpenChannel("live:3");
    QVERIFY(!app.pendingOpenChannel());
    QCOMPARE(topChannel().first, QString("live:3"));
    app.dismissBanner();
    QCOMPARE(Navigator::instance()->depth(), 1);
}

QTEST_MAIN(TestReminderBanner)
#include "tst_reminder_banner.moc"
