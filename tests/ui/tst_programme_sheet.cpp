/*
 * Checks what a programme sheet offers at a given moment, first on the bare model and then on the
 * QML item over a running shell. The model tests pin a fake clock, start a shell for its app
 * state, hand a channel and a programme to setUp and read the resulting texts and tiles. The day
 * label function is tested apart from the model, by switching the process time zone. The last test
 * presses Return in the open sheet and reads the page that arrives at the navigator. The navigator
 * and the TV flag are process-wide, so init and cleanup reset them around every row and test.
 */
#include "shell_fixture.h"
#include "platform/clock.h"
#include "support/fake_clock.h"
#include "services/provider/xtream_client.h"
#include "support/run_task.h"
#include "ui/frame/tv_scope.h"
#include "ui/guide/programme_sheet.h"
#include "ui/kit/media_refs.h"
#include "ui/routing/navigator.h"
#include "ui/routing/open_item.h"

#include <QQmlComponent>
#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>

using namespace velmora;
using namespace velmora::test;

namespace {

// A local time in June 2026.
QDateTime localAt(int day, int hour, int minute, int second = 0)
{
    // Without a zone argument the time is in the machine's own zone, so texts such as "20:00 to
    // 20:45" come out the same wherever the test runs.
    return QDateTime(QDate(2026, 6, day), QTime(hour, minute, second));
}

// Each call builds a fresh item with the same id and kind. Only arch differs: it is the number of
// days that the archive texts quote, and 0 stands for a channel without catch-up.
MediaItem channelWith(int arch)
{
    MediaItem::Fields f;
    f.id = "7";
    f.name = "Arte";
    f.kind = MediaKind::live;
    f.url = "http://127.0.0.1:9/live/u/p/7.ts";
    f.arch = arch;
    return MediaItem(std::move(f));
}

}  // namespace

// The programme sheet: its tiles and texts for programmes before, during and after their time, with and
// without the provider's archive; its reminder tile; and the sheet opened in the running program.
class TestProgrammeSheet : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void tiles_data();
    void tiles();
    void dayLabels_data();
    void dayLabels();
    void reminderTile();
    void sheetInTheRunningProgram();

private:
    std::unique_ptr<test::ScopedAppRoot> m_root;
    // Milliseconds since the epoch, in January 2027 and so later than the June 2026 clock of the
    // other tests. The navigation guard keeps its time for the whole process, so a test that opens
    // a page must not start earlier than one before it.
    qint64 m_guardClock = 1'800'000'000'000;
};

void TestProgrammeSheet::init()
{
    m_root = std::make_unique<test::ScopedAppRoot>();
    TvScope::instance()->setTv(false);
}

void TestProgrammeSheet::cleanup()
{
    Navigator::instance()->clear();
    m_root.reset();
}

// Every row is judged at 18:00 on 10 June, the clock set in tiles(). In these rows client is true
// exactly where arch is above 0, so a new row that mixes the two covers a case not tested here.
void TestProgrammeSheet::tiles_data()
{
    QTest::addColumn<QDateTime>("start");
    // QTest checks each value against its column's type, which is why the rows wrap plain numbers
    // in qint64().
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<int>("arch");
    QTest::addColumn<bool>("client");
    QTest::addColumn<QString>("info");
    QTest::addColumn<QString>("reminder");  // subtitle of the reminder tile, empty: no tile
    QTest::addColumn<QString>("archive");   // title | subtitle, empty: no tile
    QTest::addColumn<QString>("live");      // title | subtitle, empty: no tile
    QTest::addColumn<QString>("focus");

    // The live text ends in " | " because tiles() writes the separator even when the subtitle is
    // empty.
    QTest::newRow("tomorrow evening") << localAt(11, 20, 0) << qint64(45 * 60) << 0 << false
                                      << "Arte  ·  Tomorrow  20:00 to 20:45  ·  45 min"
                                      << "A notification 5 min before 20:00" << "" << "Watch Arte now | " << "reminder";
    // 17:30 plus 3600 s ends at 18:30, so at 18:00 the programme is half over: no reminder, and
    // the archive tile takes the focus ahead of the live one.
    QTest::newRow("on now, three days kept") << localAt(10, 17, 30) << qint64(3600) << 3 << true
                                             << "Arte  ·  Today  17:30 to 18:30  ·  60 min  ·  on now" << ""
                                             << "Watch from the start | The provider keeps 3 days of Arte"
                                             << "Watch live | " << "archive";
    // Differs from the row above only in the singular "1 day".
    QTest::newRow("on now, one day kept") << localAt(10, 17, 30) << qint64(3600) << 1 << true
                                          << "Arte  ·  Today  17:30 to 18:30  ·  60 min  ·  on now" << ""
                                          << "Watch from the start | The provider keeps 1 day of Arte"
                                          << "Watch live | " << "archive";
    QTest::newRow("ended two hours ago, in the archive")
        << localAt(10, 15, 0) << qint64(3600) << 3 << true << "Arte  ·  Today  15:00 to 16:00  ·  60 min" << ""
        << "Watch from the archive | The provider keeps 3 days of Arte" << "" << "archive";
    // 5 June is five days back and the archive holds three, so the archive tile gives way to the
    // live tile, whose subtitle carries the reason.
    QTest::newRow("older than the archive") << localAt(5, 15, 0) << qint64(3600) << 3 << true
                                            << "Arte  ·  Fri 5/6  15:00 to 16:00  ·  60 min" << "" << ""
                                            << "Watch Arte now | This programme is older than the 3 days the provider keeps"
                                            << "live";
    QTest::newRow("ended, no catch-up") << localAt(9, 21, 0) << qint64(3600) << 0 << false
                                        << "Arte  ·  Yesterday  21:00 to 22:00  ·  60 min" << "" << ""
                                        << "Watch Arte now | This channel has no catch-up" << "live";
    // The end is 19:00:40, which prints as 19:00 again, and a length under one minute leaves out
    // the "min" part.
    QTest::newRow("forty seconds") << localAt(10, 19, 0) << qint64(40) << 0 << false << "Arte  ·  Today  19:00 to 19:00"
                                   << "A notification 5 min before 19:00" << "" << "Watch Arte now | " << "reminder";
}

void TestProgrammeSheet::tiles()
{
    QFETCH(QDateTime, start);
    QFETCH(qint64, seconds);
    QFETCH(int, arch);
    QFETCH(bool, client);
    QFETCH(QString, info);
    QFETCH(QString, reminder);
    QFETCH(QString, archive);
    QFETCH(QString, live);
    QFETCH(QString, focus);
    // Declared before the shell, so the program starts under the fake time and is destroyed before
    // the clock is released.
    FakeClockScope clock(localAt(10, 18, 0).toMSecsSinceEpoch());
    ShellRun run;
    QVERIFY(run.start({}, makeCatalog(2, 0, 0)));
    AppState& app = *run.startup->app();
    if (client)
        AppStateTestAccess::setClient(app, std::make_shared<XtreamClient>("http://127.0.0.1:9", "u", "p"));
    ProgrammeSheetModel sheet;
    sheet.setApp(&app);
    sheet.setUp(channelWith(arch), Programme{"Documentary", start, start.addSecs(seconds), std::nullopt}, {}, true);
    QCOMPARE(sheet.infoLine(), info);
    // A missing tile is folded into an empty string, so one column checks both whether the tile is
    // there and what it says. A null QString compares equal to an empty one.
    QCOMPARE(sheet.reminderTile() ? sheet.reminderSubtitle() : QString(), reminder);
    QCOMPARE(sheet.archiveTile() ? sheet.archiveTitle() + " | " + sheet.archiveSubtitle() : QString(), archive);
    QCOMPARE(sheet.liveTile() ? sheet.liveTitle() + " | " + sheet.liveSubtitle() : QString(), live);
    QCOMPARE(sheet.initialTile(), focus);
}

void TestProgrammeSheet::dayLabels_data()
{
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QString>("label");
    const QTimeZone berlin("Europe/Berlin");
    // The night the clocks go back has 25 hours: 24 hours after 00:30 it is still the same day.
    QTest::newRow("after a 25-hour day") << "Europe/Berlin" << QDateTime(QDate(2026, 10, 25), QTime(0, 30), berlin)
                                         << QDateTime(QDate(2026, 10, 26), QTime(20, 0), berlin) << "Tomorrow";
    // The day the clocks go forward has 23 hours: 24 hours before 00:30 the day after is two days back.
    QTest::newRow("after a 23-hour day") << "Europe/Berlin" << QDateTime(QDate(2026, 3, 30), QTime(0, 30), berlin)
                                         << QDateTime(QDate(2026, 3, 29), QTime(20, 0), berlin) << "Yesterday";
    // Four days ahead is neither today nor tomorrow, so the label falls back to weekday and
    // day/month without leading zeros.
    QTest::newRow("next week") << "Europe/Berlin" << QDateTime(QDate(2026, 3, 29), QTime(12, 0), berlin)
                               << QDateTime(QDate(2026, 4, 2), QTime(20, 0), berlin) << "Thu 2/4";
}

void TestProgrammeSheet::dayLabels()
{
    QFETCH(QString, zone);
    QFETCH(QDateTime, now);
    QFETCH(QDateTime, start);
    QFETCH(QString, label);
    const QByteArray before = qgetenv("TZ");
    qputenv("TZ", zone.toUtf8());
    // The C library rereads TZ only here; setting the variable alone might leave the old zone in
    // use.
    tzset();
    const QString got = programmeDay(start, now);
    qputenv("TZ", before);
    tzset();
    // Compared only after the second tzset, because a failing QCOMPARE returns at once and would
    // leave the row's zone set for later tests.
    QCOMPARE(got, label);
}

void TestProgrammeSheet::reminderTile()
{
    FakeClockScope clock(localAt(10, 18, 0).toMSecsSinceEpoch());
    ShellRun run;
    QVERIFY(run.start({}, makeCatalog(2, 0, 0)));
    AppState& app = *run.startup->app();
    ProgrammeSheetModel sheet;
    sheet.setApp(&app);
    QSignalSpy messages(&sheet, &ProgrammeSheetModel::message);
    const Programme later{"Film", localAt(10, 20, 15), localAt(10, 22, 0), std::nullopt};
    // The last argument chooses the clock format: false gives "8:15 PM" here, while tiles() passes
    // true and gets "20:00".
    sheet.setUp(channelWith(0), later, {}, false);
    QCOMPARE(sheet.reminderTitle(), "Remind me");
    QCOMPARE(sheet.reminderSubtitle(), "A notification 5 min before 8:15 PM");

    sheet.toggleReminder();
    // Setting a reminder reports back later, so the test waits for the message. takeFirst then
    // empties the spy, which lets the next wait expect a count of 1 again.
    QTRY_COMPARE(messages.size(), 1);
    QCOMPARE(messages.takeFirst().at(0).toString(),
             "Reminder set. It shows in the app while it is open (allow notifications to get it when it is closed)");
    // Asked with a newly built channel, so the reminder must be found by the item's content and
    // not by its address.
    QVERIFY(app.hasReminder(channelWith(0), later));
    // Opened again: the tile offers to remove it.
    sheet.setUp(channelWith(0), later, {}, false);
    QCOMPARE(sheet.reminderTitle(), "Remove the reminder");
    QCOMPARE(sheet.reminderSubtitle(), "You will be told 5 min before it starts");
    sheet.toggleReminder();
    // Removal has to report before toggleReminder returns: there is no wait here, and takeFirst
    // needs a message in the list.
    QCOMPARE(messages.takeFirst().at(0).toString(), "Reminder removed");
    QVERIFY(!app.hasReminder(channelWith(0), later));

    // The programme began while the sheet stood open: refused.
    clock->set(localAt(10, 20, 16).toMSecsSinceEpoch());
    // The sheet is not set up again, so it still holds the 20:15 programme. At 20:16 the toggle
    // itself must compare the start with the clock.
    sheet.toggleReminder();
    QTRY_COMPARE(messages.size(), 1);
    QCOMPARE(messages.takeFirst().at(0).toString(), "That programme has already started");
    QVERIFY(app.reminders().isEmpty());
}

void TestProgrammeSheet::sheetInTheRunningProgram()
{
    FakeClockScope clock(m_guardClock += 3'600'000);
    ShellRun run;
    QVERIFY(run.start({}, makeCatalog(3, 0, 0)));
    run.settle();
    AppState& app = *run.startup->app();
    const MediaItem channel = app.shown()->live.at(2);

    // Placed over the shell as a guide view places it.
    QQmlComponent component(run.startup->engine());
    component.setData("import QtQuick\nimport Velmora\nProgrammeSheet {}", QUrl());
    auto* sheet = qobject_cast<QQuickItem*>(component.create());
    // create() returns null when the QML does not compile, and the component's error text then
    // becomes the failure message.
    QVERIFY2(sheet, qPrintable(component.errorString()));
    // This sets only the visual parent. The test still owns the sheet and deletes it at the end.
    sheet->setParentItem(run.item("shell"));
    const QDateTime now = clock->now();
    // Ten minutes in and twenty to go, so the sheet must treat it as on now.
    const Programme onNow{"Late News", now.addSecs(-600), now.addSecs(1200), QString("Headlines of the day.")};
    // A child of the sheet, so deleting the sheet deletes the list too.
    auto* channels = new MediaListModel(app.shown()->live, sheet);
    // A QML function with untyped parameters takes QVariants, so each argument is wrapped in one.
    QVERIFY(QMetaObject::invokeMethod(sheet, "openFor", Q_ARG(QVariant, QVariant::fromValue(MediaItemRef(channel))),
                                      Q_ARG(QVariant, QVariant::fromValue(ProgrammeRef(onNow))),
                                      Q_ARG(QVariant, QVariant::fromValue<QObject*>(channels))));
    QTRY_VERIFY(sheet->isVisible());
    QQuickItem* live = run.item("liveTile");
    QTRY_VERIFY(live->hasActiveFocus());  // no archive on this source: "Watch live" takes the focus
    QVERIFY(!run.item("archiveTile")->isVisible());
    QVERIFY(!run.item("reminderTile")->isVisible());
    QVERIFY(!screenshot(run.window(), "tst_programme_sheet", "on_now").isEmpty());

    QTest::keyClick(run.window(), Qt::Key_Return);
    QTRY_VERIFY(!sheet->isVisible());
    const Navigator::Page* page = Navigator::instance()->top();
    QVERIFY(page);
    const WatchArgs args = page->args.value<WatchArgs>();
    QCOMPARE(args.item.key(), channel.key());
    // All three live channels of the catalogue must arrive with the page, not just the chosen one.
    QCOMPARE(args.channels->size(), 3);
    // Deleted while the shell and its engine are still alive, and after the last look at the
    // channel list.
    delete sheet;
}

QTEST_MAIN(TestProgrammeSheet)
#include "tst_programme_sheet.moc"
