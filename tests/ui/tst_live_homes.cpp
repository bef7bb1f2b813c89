// The live-TV homes (cable, lounge, mosaic, prime): what they choose as a table over a fixed clock and time
// zone, and each home in the running program against a fixture catalogue and guide, walked with the keys.

#include "shell_fixture.h"
#include "support/memory_prefs.h"
#include "platform/clock.h"
#include "platform/json.h"
#include "support/player/fake_engine.h"
#include "support/loopback_server.h"
#include "support/nav_guard_clock.h"
#include "services/guide/time_format.h"
#include "ui/browse/short_guides.h"
#include "ui/frame/tv_scope.h"
#include "ui/layouts/live_home_models.h"
#include "ui/layouts/live_homes.h"
#include "ui/player/live_preview.h"
#include "ui/routing/item_router.h"
#include "ui/routing/navigator.h"

#include <QTest>
#include <ctime>

using namespace velmora;
using namespace velmora::test;

namespace {

// 2026-03-10 20:00 UTC; the tests run with the time zone pinned to UTC.
const QDateTime kNow = QDateTime(QDate(2026, 3, 10), QTime(20, 0), Qt::UTC);

// Puts a time on the same day as kNow, so the hours in the tables read directly against 20:00.
QDateTime at(int hour, int minute) { return QDateTime(QDate(2026, 3, 10), QTime(hour, minute), Qt::UTC); }

EpgEntry entry(const QString& title, const QDateTime& start, const QDateTime& end) { return EpgEntry{title, start, end}; }

// The name is built from the id ("Channel 4" for "4"), so the tests can tell from a shown name
// which channel is meant.
MediaItem channelIn(const QString& id, const QString& cat) { return makeItemIn(MediaKind::live, id, "Channel " + id, cat); }

// All of them go into category "1": the tables using this look only at ids and order.
QList<MediaItem> channels(const QStringList& ids)
{
    QList<MediaItem> out;
    for (const QString& id : ids)
        out << channelIn(id, "1");
    return out;
}

// Six channels: News holds 1, 2, 5 and 6, Sport holds 3 and 4, Radio none; channel 2 has a logo.
CatalogPtr homeCatalog(const QString& logo = {})
{
    // The object is created non-const, which is what lets tests cast the shared pointer and change
    // the catalogue (a guide address, a shorter list). They do so before the program starts with
    // it.
    auto c = std::make_shared<Catalog>();
    c->liveCategories = {{"1", "News"}, {"2", "Sport"}, {"3", "Radio"}};  // Radio holds no channel
    // Index i holds the category of channel i + 1, so channels 3 and 4 are the two in Sport.
    const QStringList cats = {"1", "1", "2", "2", "1", "1"};
    for (int i = 0; i < 6; ++i) {
        MediaItem item = channelIn(QString::number(i + 1), cats[i]);
        // Index 1 is channel 2. Without a logo argument every channel keeps the poster it was made
        // with.
        if (i == 1 && !logo.isEmpty())
            item = item.copyWith([&logo](MediaItem::Fields& f) { f.poster = logo; });
        c->live << item;
    }
    c->movies << makeItem(MediaKind::movie, "900", "Film 1");
    return c;
}

// A short guide for every channel but 3: "<name> Tonight", on since 15 minutes and for 45 more, then
// "<name> Late".
QHash<QString, int>* s_asked = nullptr;
// The counts go to the caller's hash, which must outlive every fetch because only its address is
// kept.
void fakeShortGuides(QHash<QString, int>& asked)
{
    // The fetch is a coroutine, and a lambda's captures live in the lambda object, not in the
    // coroutine frame. Reaching the hash through a static pointer avoids depending on that
    // object's lifetime. The item is taken by value for the same reason: it is then part of the
    // frame.
    s_asked = &asked;
    ShortGuides::setFetch([](MediaItem item) -> QCoro::Task<QList<EpgEntry>> {
        // Counted before the check for channel 3, so an ask that gets an empty answer shows up in
        // the counts as well.
        ++(*s_asked)[item.id()];
        if (item.id() == "3")
            co_return QList<EpgEntry>();
        // Read anew on each ask, so the programme on now is 15 minutes old at that moment, however
        // long the test has been running.
        const QDateTime now = Clock::current().now();
        co_return QList<EpgEntry>{entry(item.name() + " Tonight", now.addSecs(-900), now.addSecs(2700)),
                                  entry(item.name() + " Late", now.addSecs(2700), now.addSecs(6300))};
    });
}

// The conversion to UTC is what makes the fixed "+0000" offset true, whatever time zone the
// argument carries.
QString xmltvTime(const QDateTime& t) { return t.toUTC().toString("yyyyMMddHHmmss") + " +0000"; }

// An XMLTV guide for channels 1 ... 6: hour-long programmes from two hours before now.
QByteArray fixtureGuide(const QDateTime& now)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tv>\n";
    for (int c = 1; c <= 6; ++c)
        xml += QStringLiteral("<channel id=\"ch%1\"><display-name>Channel %1</display-name></channel>\n").arg(c).toUtf8();
    // Integer division cuts the time down to the full hour: 20:37 gives 20:00. The programme with
    // i = 0 therefore starts at or before now and ends after it.
    const QDateTime base = QDateTime::fromSecsSinceEpoch(now.toSecsSinceEpoch() / 3600 * 3600);
    // The index (c + i + 5) % 5 moves on by one each hour, so programmes next to each other on a
    // channel differ in title. The 5 added keeps it from going negative. Channel 3 at i = 0 gives
    // 8 % 5 = 3, "Late Film", which the loaded-guide test expects.
    static const char* titles[] = {"Morning News", "Football Tonight", "Nature Hour", "Late Film", "Quiz Time"};
    // Eight programmes per channel, i = -2 to 5: two that are over, the one on now and five to
    // come. This leaves room to walk the grid in both directions.
    for (int c = 1; c <= 6; ++c)
        for (int i = -2; i < 6; ++i)
            xml += QStringLiteral("<programme start=\"%1\" stop=\"%2\" channel=\"ch%3\"><title>%4</title></programme>\n")
                       .arg(xmltvTime(base.addSecs(i * 3600)), xmltvTime(base.addSecs((i + 1) * 3600)))
                       .arg(c)
                       .arg(QString::fromLatin1(titles[(c + i + 5) % 5]))
                       .toUtf8();
    return xml + "</tv>\n";
}

// A missing item gives an empty string instead of a null dereference, so a waiting compare can
// poll until the item has been created.
QString text(ShellRun& run, const QString& name) { return run.item(name) ? run.item(name)->property("text").toString() : QString(); }

// The nearest ancestor of the focused item (itself included) whose name starts with the prefix.
QQuickItem* focusedNamed(ShellRun& run, const QString& prefix)
{
    // The focus may sit on a child inside a named tile or cell, hence the walk up through the
    // parents. With nothing focused the loop does not run and the result is null.
    for (QQuickItem* p = run.focused(); p; p = p->parentItem())
        if (p->objectName().startsWith(prefix))
            return p;
    return nullptr;
}

// Records what the router opens: "name/queue size" per open.
struct Opens {
    // Declared before the connection so that it exists when the handler can first run.
    QStringList seen;
    // The handler captures this, so an Opens must stay where it was built; the tests keep it as a
    // local. It has to exist before the key press whose open it should record.
    QMetaObject::Connection c = QObject::connect(ItemRouter::instance(), &ItemRouter::opened,
                                                 [this](const MediaItemRef& item, const MediaQueue& queue) {
                                                     // Name and queue length in one string: channel 4
                                                     // opened from the two Sport channels gives "Channel
                                                     // 4/2".
                                                     seen << item.name() + u'/' + QString::number(queue.count());
                                                 });
    // The router lives on after the test's local is gone, so without this a later open would write
    // into a dead object.
    ~Opens() { QObject::disconnect(c); }
};

// Leaves the page the open pushed.
void leavePage()
{
    // Depth 0 is the home itself. Waiting for it keeps the next step from acting while the opened
    // page is still there.
    Navigator::instance()->pop();
    QTRY_COMPARE(Navigator::instance()->depth(), 0);
}

// The keys go to the window, so they reach whatever has the focus. Nothing is awaited between or
// after them; a caller whose next step depends on a later effect has to wait for it.
void press(ShellRun& run, Qt::Key key, int times = 1)
{
    for (int i = 0; i < times; ++i)
        QTest::keyClick(run.window(), key);
}

}  // namespace

// Two kinds of test share this class. The table tests call the homes' plain functions with kNow or
// fixed lists and need no window. The others start the whole program with a chosen layout in the
// preferences and read the items by object name. init and cleanup set and clear the process-wide
// hooks around each test and each table row.
class TestLiveHomes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void currentChannel_data();
    void currentChannel();
    void neighbours_data();
    void neighbours();
    void banner_data();
    void banner();
    void texts_data();
    void texts();
    void mosaicSlots_data();
    void mosaicSlots();

    void cableSurfsWithTheKeys();
    void emptyShortGuideReadsTheLoadedGuide_data();
    void emptyShortGuideReadsTheLoadedGuide();
    void loungeFollowsTheStripInTvMode();
    void mosaicMovesTheSoundWithTheFocus();
    void mosaicNarrowAndShortLists();
    void primeHeaderFollowsTheGrid();

private:
    std::unique_ptr<ScopedAppRoot> m_root;
    // Asks per channel id in the running test, filled by the fake fetch. As a member it outlives
    // the program a test starts as a local.
    QHash<QString, int> m_asked;
};

void TestLiveHomes::initTestCase()
{
    // The expected texts contain clock times such as 19:30, which would shift with the machine's
    // own zone. tzset makes the C library read the new value.
    qputenv("TZ", "UTC");
    tzset();
}

void TestLiveHomes::init()
{
    // Made first, and released last in cleanup, so everything the test starts lives within it.
    m_root = std::make_unique<ScopedAppRoot>();
    // TV mode is process-wide state that some tests switch on through the preferences, so each
    // test begins with it off.
    TvScope::instance()->setTv(false);
    m_asked.clear();
    fakeShortGuides(m_asked);
    // The previews get engines that play nothing, so no test depends on a real stream. The mosaic
    // test replaces this factory with one that also remembers the engines.
    LivePreviewState::setEngineFactory([](const EngineRecipe&) -> std::unique_ptr<Engine> {
        return std::make_unique<FakeEngine>();
    });
}

// Qt Test runs this after a failed test too, so pages left open and hooks still installed do not
// reach the next one.
void TestLiveHomes::cleanup()
{
    Navigator::instance()->clear();
    ShortGuides::setFetch({});
    LivePreviewState::setEngineFactory({});
    TvScope::instance()->setTv(false);
    m_root.reset();
}

// ------------------------------------------------------------------ tables

void TestLiveHomes::currentChannel_data()
{
    // Each row is checked in two steps: the position found from the history, then the position
    // after moving by delta from there. Steps stop at the ends: from 2 in a list of three, +1
    // stays at 2.
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<QStringList>("recents");  // ids; "f…" are films
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("afterStep");  // -1: no step possible

    QTest::newRow("no history: the first channel") << QStringList{"1", "2", "3"} << QStringList{} << 0 << 1 << 1;
    QTest::newRow("latest watched channel") << QStringList{"1", "2", "3"} << QStringList{"3", "2"} << 2 << 1 << 2;
    // The film f9 is newer but is passed over, so channel 2 at index 1 is current, and one step up
    // gives 0.
    QTest::newRow("films in the history are skipped") << QStringList{"1", "2", "3"} << QStringList{"f9", "2"} << 1 << -1 << 0;
    // Channel 7 is the latest but not in the list. The result is the first channel, not channel 2,
    // although that one is in both the history and the list.
    QTest::newRow("latest channel left out of the list: first") << QStringList{"1", "2"} << QStringList{"7", "2"} << 0 << -1 << 0;
    QTest::newRow("one channel never moves") << QStringList{"5"} << QStringList{} << 0 << 1 << 0;
    // The position is 0 even with nothing to point at; it is the step that reports the empty list,
    // by returning no value.
    QTest::newRow("empty list") << QStringList{} << QStringList{"1"} << 0 << 1 << -1;
}

void TestLiveHomes::currentChannel()
{
    QFETCH(QStringList, list);
    QFETCH(QStringList, recents);
    QFETCH(int, start);
    QFETCH(int, delta);
    QFETCH(int, afterStep);
    QList<MediaItem> history;
    // Ids are listed newest first. An "f" makes the entry a film, and mid(1) drops the letter to
    // leave its id.
    for (const QString& id : recents)
        history << (id.startsWith('f') ? makeItem(MediaKind::movie, id.mid(1), "Film") : channelIn(id, "1"));
    const QList<MediaItem> items = channels(list);
    const int position = recentPosition(items, history);
    QCOMPARE(position, start);
    // No possible step comes back as an empty optional, which -1 stands for in the table.
    QCOMPARE(steppedIndex(position, delta, int(items.size())).value_or(-1), afterStep);
}

void TestLiveHomes::neighbours_data()
{
    // The kept index may be missing or out of date, so it is first clamped to the list and the
    // cells are then taken around the result: up to two on each side.
    QTest::addColumn<std::optional<int>>("kept");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QList<int>>("cells");

    QTest::newRow("middle: five cells") << std::optional<int>(4) << 10 << 4 << QList<int>{2, 3, 4, 5, 6};
    // The window is cut at the ends rather than filled up to five: from 0 only 1 and 2 follow. The
    // last position mirrors this.
    QTest::newRow("first: three cells") << std::optional<int>(0) << 10 << 0 << QList<int>{0, 1, 2};
    QTest::newRow("last: three cells") << std::optional<int>(9) << 10 << 9 << QList<int>{7, 8, 9};
    // Index 8 in a list of three is clamped to 2, and two cells back from there give 0, 1, 2.
    QTest::newRow("kept past a shortened list: its last") << std::optional<int>(8) << 3 << 2 << QList<int>{0, 1, 2};
    QTest::newRow("no index yet") << std::optional<int>() << 2 << 0 << QList<int>{0, 1};
    // The clamped position is 0 here as well, so it is the empty cell list that tells there is
    // nothing to show.
    QTest::newRow("empty list") << std::optional<int>(3) << 0 << 0 << QList<int>{};
}

void TestLiveHomes::neighbours()
{
    QFETCH(std::optional<int>, kept);
    QFETCH(int, count);
    QFETCH(int, shown);
    QFETCH(QList<int>, cells);
    QCOMPARE(clampedPosition(kept, count), shown);
    QCOMPARE(neighbourPositions(clampedPosition(kept, count), count), cells);
}

void TestLiveHomes::banner_data()
{
    QTest::addColumn<QList<EpgEntry>>("entries");
    QTest::addColumn<QString>("now");
    QTest::addColumn<QString>("next");
    QTest::addColumn<double>("progress");
    QTest::addColumn<int>("minutesLeft");

    const EpgEntry past = entry("Past", at(18, 0), at(19, 0));
    const EpgEntry on = entry("On", at(19, 30), at(20, 30));
    const EpgEntry later = entry("Later", at(21, 0), at(22, 0));
    const EpgEntry right = entry("Right after", at(20, 30), at(21, 0));
    QTest::newRow("nothing") << QList<EpgEntry>{} << "" << "" << 0.0 << 0;
    // The list is deliberately not in time order. "Later" at 21:00 stands before "Right after" at
    // 20:30 and is the one expected, so the order of the list decides and not the earliest start.
    // At 20:00, 30 of the 60 minutes have passed, which gives 0.5.
    QTest::newRow("on now, next starts at its end") << QList<EpgEntry>{past, on, later, right} << "On" << "Later" << 0.5 << 30;
    QTest::newRow("nothing on: next is the first still to come") << QList<EpgEntry>{past, later} << "" << "Later" << 0.0 << 0;
    // The entry is one second long and starts exactly at kNow, so a start equal to now already
    // counts as on. Its one second is less than a full minute, hence 0 minutes left.
    QTest::newRow("zero length counts one second") << QList<EpgEntry>{entry("Blip", kNow, kNow.addSecs(1))} << "Blip" << ""
                                                   << 0.0 << 0;
    // From 19:00 to 30 days after kNow is 60 + 43200 minutes, 60 of them gone. The 43200 left are
    // cut to 9999, while the progress still uses the full length.
    QTest::newRow("minutes left capped at 9999")
        << QList<EpgEntry>{entry("Marathon", at(19, 0), kNow.addDays(30))} << "Marathon" << "" << 60.0 / (60 + 30 * 1440) << 9999;
}

void TestLiveHomes::banner()
{
    QFETCH(QList<EpgEntry>, entries);
    QFETCH(QString, now);
    QFETCH(QString, next);
    QFETCH(double, progress);
    QFETCH(int, minutesLeft);
    const BannerGuide g = bannerGuide(entries, kNow);
    QCOMPARE(g.now ? g.now->title : QString(), now);
    QCOMPARE(g.next ? g.next->title : QString(), next);
    // Progress is a quotient of times, so it is compared with a small tolerance and printed when
    // it is off.
    QVERIFY2(qAbs(g.progress - progress) < 1e-6, qPrintable(QString::number(g.progress)));
    QCOMPARE(g.minutesLeft, minutesLeft);
}

void TestLiveHomes::texts_data()
{
    // The functions are called while the rows are built, so the test itself only compares two
    // strings.
    QTest::addColumn<QString>("got");
    QTest::addColumn<QString>("expected");

    const EpgEntry on = entry("Football Tonight", at(19, 30), at(21, 5));
    QTest::newRow("banner line, 24h") << programmeLine(on, true) << "Football Tonight  ·  19:30 to 21:05";
    QTest::newRow("banner line, 12h") << programmeLine(on, false) << "Football Tonight  ·  7:30 PM to 9:05 PM";
    // The entry that ended at 19:00 is passed over for the one that covers 20:00.
    QTest::newRow("lounge: on now") << loungeGuideLine({entry("Old", at(18, 0), at(19, 0)), on}, kNow, true)
                                    << "Now: Football Tonight  ·  until 21:05";
    QTest::newRow("lounge: nothing on") << loungeGuideLine({entry("Old", at(18, 0), at(19, 0))}, kNow, true)
                                        << "Press OK to watch";
    QTest::newRow("cable: category, wide") << cableCategoryLine(QString("Sport"), true) << "Sport  ·  press OK to watch";
    // With no category the word "Live" takes its place, and the narrow form speaks of tapping
    // instead of the OK key.
    QTest::newRow("cable: no category, narrow") << cableCategoryLine(std::nullopt, false) << "Live  ·  tap to watch";
    QTest::newRow("prime: 45 min left") << primeWhen(at(19, 0), at(20, 45), kNow, true) << "19:00 – 20:45 · 45 min left";
    // 20:00 to 22:05 is 125 minutes, written as 2h 5m. Below an hour, as in the row above, only
    // minutes are given.
    QTest::newRow("prime: 2h 5m left") << primeWhen(at(19, 0), at(22, 5), kNow, true) << "19:00 – 22:05 · 2h 5m left";
    QTest::newRow("prime: starts in") << primeWhen(at(21, 10), at(22, 0), kNow, true) << "21:10 – 22:00 · starts in 1h 10m";
    // 59 seconds do not make a full minute, so the text says 0 min, and the start is printed as
    // 20:00 without its seconds.
    QTest::newRow("prime: starting this minute") << primeWhen(kNow.addSecs(59), at(21, 0), kNow, true)
                                                 << "20:00 – 21:00 · starts in 0 min";
    // The end equals now, so a programme counts as ended from its end time on.
    QTest::newRow("prime: ended") << primeWhen(at(18, 0), kNow, kNow, false) << "6:00 PM – 8:00 PM · ended";
    QTest::newRow("mosaic: selected") << mosaicTileLabel(2, QString("Channel 4"), true) << "Channel 4, has the sound";
    QTest::newRow("mosaic: not selected") << mosaicTileLabel(3, QString("Channel 4"), false) << "Channel 4";
    // The tile number appears only for an empty tile, which also does not claim the sound when it
    // is selected.
    QTest::newRow("mosaic: empty") << mosaicTileLabel(4, std::nullopt, true) << "Empty tile 4";
    // The first argument says whether there is a programme to show, the second whether the window
    // is wide. The prime test below expects 48 and 150 from the real header.
    QTest::newRow("prime header: nothing") << QString::number(primeHeaderHeight(false, true)) << "48";
    QTest::newRow("prime header: wide") << QString::number(primeHeaderHeight(true, true)) << "150";
    QTest::newRow("prime header: narrow") << QString::number(primeHeaderHeight(true, false)) << "96";
}

void TestLiveHomes::texts()
{
    QFETCH(QString, got);
    QFETCH(QString, expected);
    QCOMPARE(got, expected);
}

void TestLiveHomes::mosaicSlots_data()
{
    // The expected tiles are positions in the list, one for each of the four tiles, with -1 for an
    // empty tile.
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<QStringList>("recents");
    QTest::addColumn<QList<int>>("tiles");

    const QStringList six{"1", "2", "3", "4", "5", "6"};
    // Channel n sits at position n - 1 in this list, so the first four channels are 0 to 3.
    QTest::newRow("no history: the first four") << six << QStringList{} << QList<int>{0, 1, 2, 3};
    // Channel 5 gives 4; f1 and the second 5 are passed over; channel 2 gives 1. The two tiles
    // left are filled from the start of the list without repeating: 0, then 2, since 1 is taken.
    QTest::newRow("history first, newest first, topped up")
        << six << QStringList{"5", "f1", "5", "2", "f2"} << QList<int>{4, 1, 0, 2};
    QTest::newRow("history of more than four") << six << QStringList{"6", "5", "4", "3", "2"} << QList<int>{5, 4, 3, 2};
    // Unlike the single current channel, a channel missing from the list does not end the search:
    // 9 is dropped and 3 still comes first.
    QTest::newRow("a gone channel is skipped") << six << QStringList{"9", "3"} << QList<int>{2, 0, 1, 3};
    QTest::newRow("two channels: two empty tiles") << QStringList{"1", "2"} << QStringList{"2"} << QList<int>{1, 0, -1, -1};
}

void TestLiveHomes::mosaicSlots()
{
    QFETCH(QStringList, list);
    QFETCH(QStringList, recents);
    QFETCH(QList<int>, tiles);
    QList<MediaItem> history;
    for (const QString& id : recents)
        history << (id.startsWith('f') ? makeItem(MediaKind::movie, id.mid(1), "Film") : channelIn(id, "1"));
    // The qualifier is needed: inside this method the plain name would find the test method
    // itself.
    QCOMPARE(velmora::mosaicSlots(channels(list), history), tiles);
}

// ------------------------------------------------------------------ the homes in the running program

void TestLiveHomes::cableSurfsWithTheKeys()
{
    ShellRun run;
    QVERIFY(run.start([](MemoryPrefs& p) { p.setString("layout", "cable"); }, homeCatalog()));
    run.window()->resize(1280, 720);
    run.settle();
    QQuickItem* picture = nullptr;
    QTRY_VERIFY((picture = run.item("cablePicture")) != nullptr);
    QTRY_VERIFY(picture->hasActiveFocus());

    // No history: the first channel, numbered 1, with its programme on now and the neighbours from it.
    QCOMPARE(text(run, "cableNumber"), "1");
    QCOMPARE(text(run, "cableName"), "CHANNEL 1");
    QCOMPARE(text(run, "cableCategory"), "News  ·  press OK to watch");
    // The guide arrives asynchronously, so this waits; the checks that follow read the same answer
    // and need no wait.
    QTRY_VERIFY(run.item("cableNow")->findChild<QQuickItem*>("programmeText")->property("text").toString().startsWith(
        "Channel 1 Tonight  ·  "));
    // The fake programme had 45 minutes left when it was asked for. The moment gone since then
    // takes it below 45, and only full minutes count.
    QCOMPARE(run.item("cableNow")->findChild<QQuickItem*>("programmeTail")->property("text").toString(), "44 min left");
    QVERIFY(run.item("cableNext")->findChild<QQuickItem*>("programmeText")->property("text").toString().startsWith("Channel 1 Late"));
    // The names carry channel numbers from 1. Position 0 has the cells 0, 1 and 2, hence
    // neighbours 1 to 3 and no fourth.
    QVERIFY(run.item("cableNeighbour_3") && !run.item("cableNeighbour_4"));
    QVERIFY(!screenshot(run.window(), "tst_live_homes", "cable").isEmpty());

    // Up on the first channel stays; Down surfs and the focus stays on the picture.
    press(run, Qt::Key_Up);
    QCOMPARE(text(run, "cableNumber"), "1");
    press(run, Qt::Key_Down, 2);
    QCOMPARE(text(run, "cableNumber"), "3");
    QVERIFY(picture->hasActiveFocus());
    // Channel 3 has no guide.
    QTRY_COMPARE(run.item("cableNow")->findChild<QQuickItem*>("programmeText")->property("text").toString(),
                 "No guide data for this channel");
    QCOMPARE(text(run, "cableCategory"), "Sport  ·  press OK to watch");
    // The last channel does not wrap; surfing back asks no guide twice.
    press(run, Qt::Key_Down, 8);
    // Eight presses from channel 3 are more than the list holds, so this also proves that the end
    // stops the walk.
    QCOMPARE(text(run, "cableNumber"), "6");
    press(run, Qt::Key_Up, 5);
    QCOMPARE(text(run, "cableNumber"), "1");
    // Channel 3 is among the six, so its empty answer is kept like the others and not asked for
    // again on the way back.
    QTRY_COMPARE(m_asked.size(), 6);
    for (auto it = m_asked.cbegin(); it != m_asked.cend(); ++it)
        QCOMPARE(it.value(), 1);

    // Right reaches the category column; SPORT narrows the list and numbers it from 1.
    press(run, Qt::Key_Right);
    QTRY_VERIFY(focusedNamed(run, "cableCategory_") != nullptr);
    // Which category takes the focus first is left open, so the walk goes up to the top entry. The
    // limit turns a column that does not move into a failed compare below instead of an endless
    // loop.
    for (int i = 0; i < 4 && focusedNamed(run, "cableCategory_")->objectName() != "cableCategory_0"; ++i)
        press(run, Qt::Key_Up);
    QCOMPARE(focusedNamed(run, "cableCategory_")->objectName(), "cableCategory_0");
    // From the top entry, two steps down pass News and land on Sport.
    press(run, Qt::Key_Down, 2);
    QTRY_COMPARE(focusedNamed(run, "cableCategory_")->objectName(), "cableCategory_2");
    press(run, Qt::Key_Return);
    QTRY_COMPARE(text(run, "cableName"), "CHANNEL 3");
    QCOMPARE(text(run, "cableNumber"), "1");
    // Sport has two channels, so the neighbours end at 2.
    QVERIFY(run.item("cableNeighbour_2") && !run.item("cableNeighbour_3"));

    // Back to the picture; Down and Enter open the channel shown, with the category as the queue.
    press(run, Qt::Key_Left);
    QTRY_VERIFY(picture->hasActiveFocus());
    press(run, Qt::Key_Down);
    QCOMPARE(text(run, "cableName"), "CHANNEL 4");
    Opens opens;
    press(run, Qt::Key_Return);
    QTRY_COMPARE(Navigator::instance()->depth(), 1);
    // The queue length 2 shows that the category, not the whole list of six, goes along with the
    // channel.
    QCOMPARE(opens.seen, QStringList{"Channel 4/2"});
    leavePage();
}

void TestLiveHomes::emptyShortGuideReadsTheLoadedGuide_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("line");  // the item whose text (or its programme text) tells the programme on now
    QTest::addColumn<QString>("start");  // how that text starts once the loaded guide is read
    QTest::newRow("cable banner") << "cable" << "cableNow" << "Late Film  ·  ";
    QTest::newRow("lounge caption") << "lounge" << "loungeGuideLine" << "Now: Late Film  ·  until ";
}

void TestLiveHomes::emptyShortGuideReadsTheLoadedGuide()
{
    // Channel 3's short guide is empty; the loaded XMLTV guide has its programmes.
    QFETCH(QString, layout);
    QFETCH(QString, line);
    QFETCH(QString, start);
    // Declared before the run so that it is still serving when the program shuts down.
    LoopbackServer server;
    // Built from the real current time, because the program under test compares the programmes
    // with its running clock and not with kNow.
    server.serve("/guide.xml", LoopbackResponse::text(fixtureGuide(QDateTime::currentDateTime()), 200, "application/xml"));
    CatalogPtr catalog = homeCatalog();
    const MediaItem third = catalog->live[2];
    // Set before the start, as the program is handed this catalogue there.
    std::const_pointer_cast<Catalog>(catalog)->epgUrl = server.base() + "/guide.xml";
    ShellRun run;
    QVERIFY(run.start(
        [&](MemoryPrefs& p) {
            p.setString("layout", layout);
            // The history holds items as JSON text. With channel 3 as the latest entry the home
            // starts on it, and no key press is needed.
            p.setStringList("recents", {toJsonText(third.toJson())});
        },
        catalog));
    run.window()->resize(1280, 720);
    AppState& app = *run.startup->app();
    app.loadGuide();
    QTRY_VERIFY(app.guideLoaded());
    // Looks the item up again on each poll, since it may not exist yet. The cable banner keeps its
    // text in a child, while the lounge caption carries its own, so the child is tried first.
    const auto shown = [&run, &line]() {
        QQuickItem* item = run.item(line);
        if (!item)
            return QString();
        if (auto* programme = item->findChild<QQuickItem*>("programmeText"))
            return programme->property("text").toString();
        return item->property("text").toString();
    };
    QTRY_VERIFY2(shown().startsWith(start), qPrintable(shown()));
    // The loaded guide filled the gap without a second ask for the short one.
    QCOMPARE(m_asked.value("3"), 1);
}

void TestLiveHomes::loungeFollowsTheStripInTvMode()
{
    // Index 3 is channel 4. The copy comes from a catalogue of its own, separate from the one the
    // run gets, so the match has to be by content and not by object.
    const MediaItem watched = homeCatalog()->live[3];
    ShellRun run;
    QVERIFY(run.start(
        [&watched](MemoryPrefs& p) {
            p.setString("layout", "lounge");
            p.setString("tvMode", "on");
            p.setStringList("recents", {toJsonText(watched.toJson())});
        },
        homeCatalog()));
    run.window()->resize(1280, 720);
    run.settle();
    QTRY_VERIFY(run.item("loungePicture") != nullptr);

    // The most recently watched channel is current.
    QTRY_COMPARE(text(run, "loungeNumber"), "4");
    QCOMPARE(text(run, "loungeName"), "Channel 4");
    // The end is 45 minutes after the ask, and the expected text is formatted with the program's
    // own time function.
    QTRY_COMPARE(text(run, "loungeGuideLine"), QString("Now: Channel 4 Tonight  ·  until ")
                                                    + fmtTime(Clock::current().now().addSecs(2700), true));
    QVERIFY(!screenshot(run.window(), "tst_live_homes", "lounge").isEmpty());
    // The empty category is no chip.
    QCOMPARE(run.item("loungeChips")->property("labels").toStringList(), (QStringList{"All", "News", "Sport"}));

    // With the keys down to the strip: each focused tile becomes current.
    for (int i = 0; i < 8 && !focusedNamed(run, "loungeTile_"); ++i)
        press(run, Qt::Key_Down);
    // Null if eight presses did not reach the strip; the check below then ends the test before the
    // pointer is used.
    QQuickItem* tile = focusedNamed(run, "loungeTile_");
    QVERIFY2(tile, "the keys reach the strip");
    QVERIFY(run.focusInView());
    const QString first = tile->objectName();
    // The digits in a tile's name are the channel number, so moving the focus must have moved the
    // current channel to the same one.
    QCOMPARE(text(run, "loungeNumber"), first.mid(QStringLiteral("loungeTile_").size()));
    // The keys come down the left side (the filter field under the picture, the chips) onto the strip's first
    // tile: the one beside it is to the right.
    QCOMPARE(first, QStringLiteral("loungeTile_1"));
    press(run, Qt::Key_Right);
    QTRY_VERIFY(focusedNamed(run, "loungeTile_") && focusedNamed(run, "loungeTile_") != tile);
    const QString second = focusedNamed(run, "loungeTile_")->objectName();
    QCOMPARE(text(run, "loungeNumber"), second.mid(QStringLiteral("loungeTile_").size()));
    // Channel 3 has no programme on now.
    press(run, Qt::Key_Left, 6);
    // Six presses to the left reach the first of six tiles from any of them, so two to the right
    // land on tile 3 for certain.
    press(run, Qt::Key_Right, 2);
    QTRY_COMPARE(text(run, "loungeNumber"), "3");
    QTRY_COMPARE(text(run, "loungeGuideLine"), "Press OK to watch");
    // The number and the focus are separate facts; Enter acts on the focused tile, so that is
    // confirmed as well before it is pressed.
    QTRY_VERIFY(focusedNamed(run, "loungeTile_") && focusedNamed(run, "loungeTile_")->objectName() == "loungeTile_3");
    // The navigation guard refuses an open that follows another navigation within its window.
    test::passNavigationGuard();

    // Enter on the (current) tile opens it.
    {
        Opens opens;
        press(run, Qt::Key_Return);
        QTRY_COMPARE(Navigator::instance()->depth(), 1);
        // No chip narrows the strip here, so the queue is all six channels.
        QCOMPARE(opens.seen, QStringList{"Channel 3/6"});
        leavePage();
    }

    // A filter that leaves nothing: no channel, the strip says so, the filter bar counts 0.
    ChannelFilter none;
    none.text = "nothing like this";
    // Set on the application state directly instead of typed, since the test is about how the home
    // reacts to an empty result.
    run.startup->app()->setChannelFilter(none);
    QTRY_COMPARE(run.item("loungePicture")->property("label").toString(), "No channel");
    QVERIFY(run.item("loungeStripEmpty")->isVisible());
    QVERIFY(!run.item("loungeInfo")->isVisible());
}

void TestLiveHomes::mosaicMovesTheSoundWithTheFocus()
{
    // Declared before the run, so the list outlives the program whose previews call the factory.
    // The pointers do not own the engines; they are followed later on the strength of no preview
    // being replaced.
    QList<FakeEngine*> engines;
    LivePreviewState::setEngineFactory([&engines](const EngineRecipe&) -> std::unique_ptr<Engine> {
        // The pointer is noted before the ownership passes to the caller.
        auto engine = std::make_unique<FakeEngine>();
        engines << engine.get();
        return engine;
    });
    ShellRun run;
    QVERIFY(run.start(
        [](MemoryPrefs& p) {
            p.setString("layout", "mosaic");
            p.setString("tvMode", "on");
        },
        homeCatalog()));
    run.window()->resize(1280, 720);
    run.settle();

    // No history: the first four channels, tile 1 focused and heard.
    QQuickItem* first = nullptr;
    QTRY_VERIFY((first = run.item("mosaicTile_1")) != nullptr);
    QTRY_VERIFY(first->hasActiveFocus());
    QCOMPARE(first->property("label").toString(), "Channel 1, has the sound");
    for (int t = 2; t <= 4; ++t)
        QCOMPARE(run.item(QString("mosaicTile_%1").arg(t))->property("label").toString(), QString("Channel %1").arg(t));
    // Channel 3 has an empty guide, so its tile falls back to "Live".
    QTRY_VERIFY(run.item("mosaicTile_3")->findChild<QQuickItem*>("mosaicProgramme")->property("text").toString() == "Live");
    QTRY_COMPARE(first->findChild<QQuickItem*>("mosaicProgramme")->property("text").toString(), "Channel 1 Tonight");
    // One engine for each tile. The count is checked again after each change, because a restarted
    // preview would raise it.
    QTRY_COMPARE(engines.size(), 4);
    QVERIFY(!screenshot(run.window(), "tst_live_homes", "mosaic").isEmpty());

    // Right moves the focus, and the sound, to tile 2; no preview restarts.
    press(run, Qt::Key_Right);
    QTRY_VERIFY(run.item("mosaicTile_2")->hasActiveFocus());
    QCOMPARE(run.item("mosaicTile_2")->property("label").toString(), "Channel 2, has the sound");
    QCOMPARE(first->property("label").toString(), "Channel 1");
    QCOMPARE(run.item("mosaicTile_2")->findChild<QQuickItem*>("mosaicSpeaker")->property("name").toString(), "volume_up");
    QCOMPARE(first->findChild<QQuickItem*>("mosaicSpeaker")->property("name").toString(), "volume_off");
    QCOMPARE(engines.size(), 4);

    // Down to tile 4, then to the tray: Enter on channel 6 puts it in tile 4 and lights its chip.
    press(run, Qt::Key_Down);
    QTRY_VERIFY(run.item("mosaicTile_4")->hasActiveFocus());
    QCOMPARE(run.item("mosaicTile_4")->property("label").toString(), "Channel 4, has the sound");
    press(run, Qt::Key_Down);
    QTRY_VERIFY(focusedNamed(run, "mosaicChip_") != nullptr);
    QVERIFY(run.focusInView());
    // Moving into the tray must not change the selected tile: it is the one the chips fill.
    QCOMPARE(run.item("mosaicTile_4")->property("label").toString(), "Channel 4, has the sound");
    // One press at a time, waiting for the focus to move. If it stops moving, the wait fails and
    // leaves the test, so the loop cannot run forever.
    while (focusedNamed(run, "mosaicChip_")->objectName() != "mosaicChip_6") {
        const QQuickItem* before = focusedNamed(run, "mosaicChip_");
        press(run, Qt::Key_Right);
        QTRY_VERIFY(focusedNamed(run, "mosaicChip_") != before);
    }
    QCOMPARE(focusedNamed(run, "mosaicChip_")->property("label").toString(), "Put Channel 6 in tile 4");
    press(run, Qt::Key_Return);
    QTRY_COMPARE(run.item("mosaicTile_4")->property("label").toString(), "Channel 6, has the sound");
    QCOMPARE(run.item("mosaicTile_4")->findChild<QQuickItem*>("mosaicNumber")->property("text").toString(), "6");
    QTRY_COMPARE(run.item("mosaicTile_4")->findChild<QQuickItem*>("mosaicProgramme")->property("text").toString(),
                 "Channel 6 Tonight");
    QTRY_VERIFY(focusedNamed(run, "mosaicChip_")->property("chosen").toBool());
    // Channel 4 has left the grid, so its chip must go dark when channel 6 lights up.
    QVERIFY(!run.item("mosaicChip_4")->property("chosen").toBool());
    for (int t = 1; t <= 3; ++t)
        QCOMPARE(run.item(QString("mosaicTile_%1").arg(t))->property("label").toString(), QString("Channel %1").arg(t));
    // The tile's picture turns to the new channel; the other three keep theirs.
    QTRY_VERIFY(std::any_of(engines.cbegin(), engines.cend(), [](FakeEngine* e) {
        // The last source opened is compared, since the engine of tile 4 had channel 4 open before
        // and is used again.
        return !e->opened().isEmpty() && e->opened().last().url == "http://127.0.0.1:9/6";
    }));
    // Still four: the new channel was opened in an existing engine and not in a new one.
    QCOMPARE(engines.size(), 4);

    // Up to the grid and Enter opens the tile's channel, with the whole live list as the queue.
    press(run, Qt::Key_Up);
    // Any tile may get the focus back; what counts is that the one focused is also the one heard.
    QTRY_VERIFY(focusedNamed(run, "mosaicTile_") != nullptr);
    const QString label = focusedNamed(run, "mosaicTile_")->property("label").toString();
    QVERIFY2(label.endsWith(", has the sound"), qPrintable(label));
    Opens opens;
    press(run, Qt::Key_Return);
    QTRY_COMPARE(Navigator::instance()->depth(), 1);
    QCOMPARE(opens.seen.size(), 1);
    // The queue length is 6 although the grid shows only four channels.
    QVERIFY(opens.seen[0].endsWith("/6"));
    leavePage();
}

void TestLiveHomes::mosaicNarrowAndShortLists()
{
    CatalogPtr two = homeCatalog();
    // Leaves channels 1 and 2, too few for four tiles.
    std::const_pointer_cast<Catalog>(two)->live.resize(2);
    ShellRun run;
    QVERIFY(run.start([](MemoryPrefs& p) { p.setString("layout", "mosaic"); }, two));
    // At this width the home shows one big tile with small ones, which is the arrangement tested
    // here.
    run.window()->resize(640, 720);
    run.settle();
    QQuickItem* big = nullptr;
    QTRY_VERIFY((big = run.item("mosaicBigTile")) != nullptr);
    QTRY_VERIFY(big->isVisible());
    QCOMPARE(big->property("label").toString(), "Channel 1, has the sound");
    QVERIFY(!screenshot(run.window(), "tst_live_homes", "mosaic-narrow").isEmpty());

    // A tap on a small tile makes it the big, heard one; it never opens.
    QQuickItem* small2 = nullptr;
    // More than one item can carry this name, so the big tile and anything hidden are left out to
    // get the small one that can be tapped.
    for (QQuickItem* t : findItems(run.root(), "mosaicTile_2"))
        if (t != big && t->isVisible())
            small2 = t;
    QVERIFY(small2);
    click(small2);
    QTRY_COMPARE(big->property("label").toString(), "Channel 2, has the sound");
    QCOMPARE(Navigator::instance()->depth(), 0);

    // Tiles 3 and 4 are empty; focus on one selects it, and select on it does nothing.
    QQuickItem* small4 = nullptr;
    for (QQuickItem* t : findItems(run.root(), "mosaicTile_4"))
        if (t != big && t->isVisible())
            small4 = t;
    QVERIFY(small4);
    QCOMPARE(small4->property("label").toString(), "Empty tile 4");
    // The focus is set directly rather than with the keys. The big tile then takes over the empty
    // selection and the focus, so the Enter below goes to it.
    small4->forceActiveFocus();
    QTRY_COMPARE(big->property("label").toString(), "Empty tile 4");
    QTRY_VERIFY(big->hasActiveFocus());
    press(run, Qt::Key_Return);
    QVERIFY(waitForFrame(run.window()));  // an open would have pushed a page by now
    QCOMPARE(Navigator::instance()->depth(), 0);
}

void TestLiveHomes::primeHeaderFollowsTheGrid()
{
    LoopbackServer server;
    server.serve("/guide.xml", LoopbackResponse::text(fixtureGuide(QDateTime::currentDateTime()), 200, "application/xml"));
    CatalogPtr catalog = homeCatalog();
    // This test does not ask for the guide itself: starting the prime home is enough to have it
    // loaded.
    std::const_pointer_cast<Catalog>(catalog)->epgUrl = server.base() + "/guide.xml";
    ShellRun run;
    QVERIFY(run.start([](MemoryPrefs& p) { p.setString("layout", "prime"); }, catalog));
    run.window()->resize(1280, 800);
    run.settle();
    QQuickItem* header = nullptr;
    QTRY_VERIFY((header = run.item("primeHeader")) != nullptr);
    // The low height of a header without a programme; it grows to 150 once a cell has the focus.
    QCOMPARE(header->height(), 48.0);
    QVERIFY(run.item("primeHint")->isVisible());
    QTRY_VERIFY(run.startup->app()->guideLoaded());
    QTRY_VERIFY(run.item("guideCell") != nullptr);

    // Down the page with the keys until a grid cell has the focus: the header shows its programme.
    for (int i = 0; i < 10 && !focusedNamed(run, "guideCell"); ++i)
        press(run, Qt::Key_Down);
    QQuickItem* cell = focusedNamed(run, "guideCell");
    QVERIFY2(cell, "the keys reach the grid");
    QTRY_COMPARE(header->height(), 150.0);
    // The cell's own data is the reference, so the check holds whichever programme the walk ended
    // on.
    QCOMPARE(text(run, "primeTitle"), cell->property("info").toMap().value("title").toString());
    // The guide moves down under the grown header; the focused cell stays in view.
    QTRY_VERIFY(run.focusInView());

    // Left to the programme on now: the time left, the live badge and the preview of the channel.
    // The focused cell says whether it is on now at once; the header follows it a moment later, so the walk
    // reads the cell and then waits for the header.
    const auto onNow = [&run] {
        // Finds the focused cell anew each time, because the focus moves between calls. No focused
        // cell counts as not on now.
        QQuickItem* focused = focusedNamed(run, "guideCell");
        return focused && focused->property("info").toMap().value("onNow").toBool();
    };
    // Stops at the first cell that is on now. The frame between presses lets the focus settle
    // before the cell is read again.
    for (int i = 0; i < 8 && !onNow(); ++i) {
        press(run, Qt::Key_Left);
        (void)waitForFrame(run.window());
    }
    QVERIFY(onNow());
    QTRY_VERIFY2(text(run, "primeWhen").endsWith(" left"), qPrintable(text(run, "primeWhen")));
    // Fetched again because the walk has moved on from the cell held before.
    cell = focusedNamed(run, "guideCell");
    QVERIFY(cell && cell->property("info").toMap().value("onNow").toBool());
    QCOMPARE(text(run, "primeTitle"), cell->property("info").toMap().value("title").toString());
    QVERIFY(run.item("primeLiveBadge")->isVisible());
    QVERIFY(run.item("primePreview")->isVisible());
    QVERIFY(run.item("primeWatch")->isVisible());
    QVERIFY(!screenshot(run.window(), "tst_live_homes", "prime").isEmpty());

    // Right to the next programme: "starts in", no badge.
    press(run, Qt::Key_Right);
    // The cell to the right begins at the next full hour, so it is still to come and has no live
    // picture to show.
    QTRY_VERIFY(text(run, "primeWhen").contains(" · starts in "));
    QVERIFY(!run.item("primeLiveBadge")->isVisible());
    QVERIFY(!run.item("primePreview")->isVisible());

    // Enter on a cell is the guide's own: the header keeps the programme.
    const QString title = text(run, "primeTitle");
    // Escape goes to the focused guide cell, and the title saved above must still stand a frame
    // later.
    press(run, Qt::Key_Escape);
    QVERIFY(waitForFrame(run.window()));
    QCOMPARE(text(run, "primeTitle"), title);
}

// The generated include below is needed because a class with Q_OBJECT is defined in this source
// file and not in a header.
QTEST_MAIN(TestLiveHomes)
#include "tst_live_homes.moc"
