// The children's home of the playground layout in the whole program: greeting, bedtime pill and good-night
// panel at a fixed time of day, the tiles and their pages, the keep-watching card and the picks, and the
// PIN-guarded way to the settings, walked with keys only. Screenshots go to screenshots/tst_playground_home/
// beside the binary.
#include "platform/clock.h"
#include "support/memory_prefs.h"
#include "state/profiles_state.h"
#include "state/settings_state.h"
#include "ui/routing/item_router.h"
#include "ui/routing/navigator.h"
#include "home_walk.h"

#include <QSignalSpy>

using namespace velmora;
using namespace velmora::test;

namespace {

// Starts the whole program, puts history and favourites into its state and reads the result from
// the items on screen. Each test stops the clock first, then starts a Run with one of the
// fixtures, changes what it needs, waits for ready() and looks items up by object name. Pages and
// focus can settle some time after a key press, so many checks retry instead of reading once. The
// navigator and the item router are shared between tests, which is why pages are cleared around
// each one and openings are counted from a fresh spy.
const QString kShots = QStringLiteral("tst_playground_home");

// The date has no clock change in the zone that main() sets, so the minutes between two times of
// this day are plain differences: 19:35 to 20:00 is 25.
QDateTime today(const char* time) { return QDateTime(QDate(2026, 3, 10), QTime::fromString(QString::fromLatin1(time), "HH:mm")); }

// The two channel fixtures both have a Kids category without films or series. They differ in one
// name, Sing TV against Channel B, and that name alone decides whether a tile other than Favorites
// appears. Rows carry the value as an int, which states() casts back.
enum Fixture { kids, empty, noKids, kidsChannelsOnly, kidsChannelsNoTile };

// Children's categories beside grown-up ones; the ids repeat across kinds.
CatalogPtr catalogue(Fixture which)
{
    auto c = std::make_shared<Catalog>();
    switch (which) {
    case kids:
        c->liveCategories = {{"1", "Kids TV"}, {"2", "News"}};
        c->movieCategories = {{"1", "Family"}, {"2", "Thriller"}};
        c->seriesCategories = {{"1", "Cartoons"}};
        // World News is the only channel outside the children's category and sits before Toon
        // Planet. A rightly filtered list therefore goes from index 0 to index 3, which is what
        // the queue check in the wide test expects.
        c->live = {makeItemIn(MediaKind::live, "l1", "Toon Time", "1"), makeItemIn(MediaKind::live, "l2", "Lullaby Radio", "1"),
                   makeItemIn(MediaKind::live, "l3", "World News", "2"), makeItemIn(MediaKind::live, "l4", "Toon Planet", "1")};
        c->movies = {makeItemIn(MediaKind::movie, "m1", "Sing Along", "1"), makeItemIn(MediaKind::movie, "m2", "Animal ABC", "1"),
                     makeItemIn(MediaKind::movie, "m3", "Sleepy Bear", "1"), makeItemIn(MediaKind::movie, "m4", "Night Chase", "2")};
        c->series = {makeItemIn(MediaKind::series, "s1", "Bunny Club", "1")};
        break;
    case empty:
        break;
    case noKids:
        c->liveCategories = {{"1", "News"}};
        c->movieCategories = {{"1", "Drama"}};
        c->live = {makeItemIn(MediaKind::live, "n1", "World News", "1")};
        c->movies = {makeItemIn(MediaKind::movie, "n2", "Long Night", "1")};
        break;
    case kidsChannelsOnly:
        c->liveCategories = {{"1", "Kids"}};
        c->live = {makeItemIn(MediaKind::live, "k1", "Channel A", "1"), makeItemIn(MediaKind::live, "k2", "Sing TV", "1")};
        break;
    case kidsChannelsNoTile:
        c->liveCategories = {{"1", "Kids"}};
        c->live = {makeItemIn(MediaKind::live, "k1", "Channel A", "1"), makeItemIn(MediaKind::live, "k3", "Channel B", "1")};
        break;
    }
    return c;
}

const char* kMia = R"([{"id":"p3","name":"Mia","kids":true}])";

// Both texts are compared word for word with the page, so a change of wording there has to be made
// here too.
const char* kNoKids = "No children's categories were found in this source. A grown-up can pick another source or layout in Settings.";
const char* kNoTile = "This source has children's channels, but no name or category of theirs says cartoons, songs, "
                      "learning or sleepy time, so no tile can show them. A grown-up can pick another source or layout "
                      "in Settings.";

// Make it after the StoppedClock, as each test does: locals are destroyed in reverse order, so the
// program then ends while the stopped clock is still there.
struct Run : HomeRun {
    Run() : HomeRun(QStringLiteral("PlaygroundHome")) {}

    // The program on the playground layout, as Mia (a Kids profile, the only one) or as the main profile,
    // with a bedtime set once it runs.
    bool startHome(CatalogPtr catalog, bool mia, const QString& bedtime,
                   const std::function<void(MemoryPrefs&)>& more = {})
    {
        const bool started = start(
            [&](MemoryPrefs& p) {
                p.setString("layout", "playground");
                if (mia)
                    p.setString("profiles", kMia);
                // Calling an empty std::function throws, hence the condition. It runs last, so a
                // caller can also replace a value set above.
                if (more)
                    more(p);
            },
            std::move(catalog));
        // The settings are touched only after a successful start; otherwise the false result ends
        // the test in the caller's QVERIFY.
        if (started)
            startup->settings()->setValue(QStringLiteral("bedtime"), bedtime);
        return started;
    }
    QObject* model() const { return home() ? home()->findChild<QObject*>(QStringLiteral("playgroundModel")) : nullptr; }
    // The numbers of the tiles on the page, in grid order.
    QString tiles() const
    {
        QString out;
        if (!shown(QStringLiteral("playTiles")))
            return out;
        QQuickItem* grid = inHome(QStringLiteral("playTiles"));
        // The prefix is eight characters long, so mid(8) leaves the number: playTile4 adds 4.
        // Children with other names are passed over.
        for (QQuickItem* child : grid->childItems())
            if (child->objectName().startsWith(QStringLiteral("playTile")))
                out += child->objectName().mid(8);
        return out;
    }
    // A hidden pill gives empty text, so an empty pill column in the table means that none is
    // shown.
    QString pillText() const
    {
        return shown(QStringLiteral("bedtimePill")) ? inHome(QStringLiteral("bedtimePill"))->property("text").toString()
                                                    : QString();
    }
};

}  // namespace

class TestPlaygroundHome : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs before each function and each of its rows. The navigator outlives a Run, so a page left
    // open by a failed test would otherwise be counted in depth() by the next one.
    void init() { Navigator::instance()->clear(); }
    void cleanup() { Navigator::instance()->clear(); }

    void states_data();
    void states();
    void wideHomeAndTilePagesByKeys();
    void grownUpsDoor_data();
    void grownUpsDoor();
    void narrowHome();
    void tvModeFocusesTheFirstTile();
};

void TestPlaygroundHome::states_data()
{
    QTest::addColumn<bool>("mia");  // the Kids profile Mia, else the main profile
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("bedtime");
    QTest::addColumn<int>("fixture");
    QTest::addColumn<QString>("favourite");  // an item id made a favourite
    QTest::addColumn<QString>("greeting");
    QTest::addColumn<QString>("pill");
    QTest::addColumn<bool>("goodNight");
    QTest::addColumn<QString>("emptyLine");  // what the page says instead of tiles; "" when it shows none
    // Tile numbers as Run::tiles() joins them. Tile 4 is Favorites and is there only with a
    // children's title among the favourites. Tile 2 in the channels-only row comes from Sing TV,
    // since Channel A by itself fits no tile.
    QTest::addColumn<QString>("tiles");
    QTest::addColumn<QString>("card");  // the keep-watching card's spoken label

    QTest::newRow("before bedtime") << true << "19:35" << "20:00" << int(kids) << "m3" << "Hi Mia!"
                                    << "Bedtime in 25 min" << false << "" << "012345"
                                    << "Keep watching Animal ABC";
    // From 17:55 there are 125 minutes left, written as 2 h 5 min. The favourite m4 is a thriller,
    // so tile 4 stays away.
    QTest::newRow("no children's favourite: no Favorites tile")
        << true << "17:55" << "20:00" << int(kids) << "m4" << "Hi Mia!" << "Bedtime in 2 h 5 min" << false << ""
        << "01235" << "Keep watching Animal ABC";
    // The data is the same as in the first row; past bedtime the good-night panel takes the place
    // of the pill, the tiles and the card.
    QTest::newRow("after bedtime") << true << "21:00" << "20:00" << int(kids) << "m3" << "Hi Mia!" << "" << true
                                   << "" << "" << "";
    // The night runs on past midnight: 03:00 is earlier on the clock than 20:00 but still belongs
    // to the evening before.
    QTest::newRow("still bedtime at 03:00") << true << "03:00" << "20:00" << int(kids) << "" << "Hi Mia!" << "" << true
                                            << "" << "" << "";
    // The panel wins over the empty line: without a single title the page says good night, not
    // that categories are missing.
    QTest::newRow("after bedtime, empty catalogue") << true << "21:00" << "20:00" << int(empty) << "" << "Hi Mia!"
                                                    << "" << true << "" << "" << "";
    QTest::newRow("bedtime off") << true << "23:30" << "off" << int(kids) << "" << "Hi Mia!" << "" << false << ""
                                 << "01235" << "Keep watching Animal ABC";
    // There is no hour 25, so the value counts as off. The results equal those of the row above,
    // with neither a panel nor a countdown to 01:00.
    QTest::newRow("bedtime from another device out of range")
        << true << "23:30" << "25:00" << int(kids) << "" << "Hi Mia!" << "" << false << "" << "01235"
        << "Keep watching Animal ABC";
    QTest::newRow("main profile, no children's categories") << false << "12:00" << "off" << int(noKids) << "n2"
                                                            << "Hi there!" << "" << false << kNoKids << "" << "";
    QTest::newRow("main profile, empty catalogue") << false << "12:00" << "off" << int(empty) << "" << "Hi there!"
                                                   << "" << false << kNoKids << "" << "";
    // Only channels: no Movies tile, and a channel watched last never becomes the card.
    QTest::newRow("children's channels only") << false << "12:00" << "off" << int(kidsChannelsOnly) << "k1"
                                              << "Hi there!" << "" << false << "" << "24" << "";
    // Children's channels whose names fit no tile: the page says so, not that there are no children's categories.
    QTest::newRow("children's channels that fit no tile") << false << "12:00" << "off" << int(kidsChannelsNoTile) << ""
                                                         << "Hi there!" << "" << false << kNoTile << "" << "";
}

void TestPlaygroundHome::states()
{
    QFETCH(bool, mia);
    QFETCH(QString, time);
    QFETCH(QString, bedtime);
    QFETCH(int, fixture);
    QFETCH(QString, favourite);
    QFETCH(QString, greeting);
    QFETCH(QString, pill);
    QFETCH(bool, goodNight);
    QFETCH(QString, emptyLine);
    QFETCH(QString, tiles);
    QFETCH(QString, card);

    StoppedClock clock(today(time.toLatin1().constData()));
    const CatalogPtr c = catalogue(Fixture(fixture));
    Run run;
    QVERIFY(run.startHome(c, mia, bedtime));
    AppState& app = *run.startup->app();
    // Watched last: a children's film, then a children's channel.
    const CatalogPtr kidsCatalogue = catalogue(kids);
    // Taken from the kids fixture whatever the row uses. With another catalogue the film is in the
    // history but not in the source, and those rows expect no card.
    app.markWatched(kidsCatalogue->movies[1]);
    for (const MediaItem& channel : c->live)
        app.markWatched(channel);
    // An id occurs once in a fixture, so at most one item is toggled, and an empty favourite
    // matches none.
    for (const QList<MediaItem>* list : {&c->movies, &c->series, &c->live})
        for (const MediaItem& i : *list)
            if (i.id() == favourite)
                app.toggleFavorite(i);
    QVERIFY(run.ready());

    QCOMPARE(run.inHome(QStringLiteral("playgroundGreeting"))->property("text").toString(), greeting);
    // The name starts at the fourth character of the greeting: "Hi Mia!" gives M, and "Hi there!"
    // gives T from a small t.
    QCOMPARE(run.inHome(QStringLiteral("avatarLetter"))->property("text").toString(), greeting.mid(3, 1).toUpper());
    QCOMPARE(run.pillText(), pill);
    QCOMPARE(run.shown(QStringLiteral("goodNightPanel")), goodNight);
    QCOMPARE(run.shown(QStringLiteral("noKidsCategories")), !emptyLine.isEmpty());
    if (!emptyLine.isEmpty())
        QCOMPARE(run.inHome(QStringLiteral("noKidsCategories"))->property("text").toString(), emptyLine);
    QCOMPARE(run.tiles(), tiles);
    QCOMPARE(run.shown(QStringLiteral("keepWatchingCard")) ? run.inHome(QStringLiteral("keepWatchingCard"))->property("label").toString()
                                                           : QString(),
             card);
    // The door for grown-ups is always there.
    QVERIFY(run.shown(QStringLiteral("grownUpsPill")));
    if (QByteArray(QTest::currentDataTag()) == "after bedtime")
        QVERIFY(!screenshot(run.window(), kShots, QStringLiteral("good-night")).isEmpty());
}

void TestPlaygroundHome::wideHomeAndTilePagesByKeys()
{
    StoppedClock clock(today("17:55"));
    const CatalogPtr c = catalogue(kids);
    Run run;
    QVERIFY(run.startHome(c, true, QStringLiteral("20:00")));
    run.window()->resize(1280, 800);
    AppState& app = *run.startup->app();
    app.markWatched(c->movies[1]);
    app.markWatched(c->live[0]);
    QVERIFY(run.ready());
    QQuickWindow* w = run.window();

    QCOMPARE(run.pillText(), QStringLiteral("Bedtime in 2 h 5 min"));
    QCOMPARE(run.tiles(), QStringLiteral("01235"));
    QVERIFY(run.shown(QStringLiteral("playgroundPicks")));
    QCOMPARE(run.inHome(QStringLiteral("playgroundPicks"))->property("count").toInt(), 4);  // m1, m2, m3, s1
    // Wide: the card beside the grid.
    QQuickItem* cardItem = run.inHome(QStringLiteral("keepWatchingCard"));
    QQuickItem* grid = run.inHome(QStringLiteral("playTiles"));
    QVERIFY(grid->x() >= cardItem->x() + cardItem->width());
    QVERIFY(!screenshot(w, kShots, QStringLiteral("wide")).isEmpty());

    // Argument 0 is the opened item and argument 1 the queue to step through. The spy keeps
    // collecting, so it is cleared before each later opening; otherwise waiting for a count of 1
    // would fail or look at an old entry.
    QSignalSpy opened(ItemRouter::instance(), &ItemRouter::opened);
    // The card opens the film watched last.
    QVERIFY(walkTo(w, cardItem));
    QVERIFY(run.focusInView());
    QTest::keyClick(w, Qt::Key_Return);
    QTRY_COMPARE(opened.count(), 1);
    QCOMPARE(opened.last().at(0).value<MediaItemRef>().key(), c->movies[1].key());
    QTest::keyClick(w, Qt::Key_Escape);
    QTRY_COMPARE(Navigator::instance()->depth(), 0);
    // The depth alone is not enough: the next walk uses keys, so the home has to be visible and
    // hold the focus again.
    QTRY_VERIFY(run.home()->isVisible() && run.focused());

    // The Cartoons tile's page: its first tile takes the focus; a channel opens with the page's channels.
    QVERIFY(walkTo(w, run.inHome(QStringLiteral("playTile0"))));
    QTest::keyClick(w, Qt::Key_Return);
    QTRY_VERIFY(run.item(QStringLiteral("PlaygroundShelf")));
    QQuickItem* shelf = run.item(QStringLiteral("PlaygroundShelf"));
    QCOMPARE(findItem(shelf, QStringLiteral("shelfTitle"))->property("text").toString(), QStringLiteral("Cartoons"));
    QTRY_COMPARE(focusedName(w, QStringLiteral("titleTile")), QStringLiteral("titleTile"));
    QVERIFY(shelf->isAncestorOf(run.focused()));
    QCOMPARE(findItem(shelf, QStringLiteral("shelfGrid"))->property("count").toInt(), 3);  // s1, l1, l4
    QVERIFY(!screenshot(w, kShots, QStringLiteral("tile-page")).isEmpty());
    // The second tile is the channel Toon Time.
    QQuickItem* toonTime = nullptr;
    for (QQuickItem* t : findItems(shelf, QStringLiteral("titleTile")))
        if (t->property("item").value<MediaItemRef>().key() == c->live[0].key())
            toonTime = t;
    QVERIFY(walkTo(w, toonTime));
    opened.clear();
    // The clock is moved by hand: this opening lies 1000 after the first one, and the pick further
    // down another 1000 later.
    clock.advance(1000);
    QTest::keyClick(w, Qt::Key_Return);
    QTRY_COMPARE(opened.count(), 1);
    QCOMPARE(opened.last().at(0).value<MediaItemRef>().key(), c->live[0].key());
    // The queue holds only the channels of the page, Toon Time and Toon Planet; the series Bunny
    // Club is on the page but stays out.
    const QList<MediaItem> zapping = opened.last().at(1).value<MediaQueue>().items();
    QCOMPARE(zapping.size(), 2);
    QCOMPARE(zapping[0].key(), c->live[0].key());
    QCOMPARE(zapping[1].key(), c->live[3].key());
    // Back from the player, then the context-menu key adds the channel to My list: the Favorites tile appears.
    QTest::keyClick(w, Qt::Key_Escape);
    QTRY_COMPARE(Navigator::instance()->depth(), 1);
    QTRY_VERIFY(shelf->isAncestorOf(run.focused()));
    QTRY_COMPARE(focusedName(w, QStringLiteral("titleTile")), QStringLiteral("titleTile"));
    QTest::keyClick(w, Qt::Key_Menu);
    QVERIFY(app.isFavorite(c->live[0]));
    // The tile page covers the home here, and tiles() reads only a grid that is shown, so the
    // count comes from the model: five tiles before, six with Favorites.
    QTRY_COMPARE(run.model()->property("tiles").toList().size(), 6);
    // Back leaves the page for the home again.
    QTest::keyClick(w, Qt::Key_Escape);
    QTRY_COMPARE(Navigator::instance()->depth(), 0);
    QTRY_VERIFY(run.focused());
    QCOMPARE(run.tiles(), QStringLiteral("012345"));

    // The Favorites tile lists the channel.
    QVERIFY(walkTo(w, run.inHome(QStringLiteral("playTile4"))));
    QTest::keyClick(w, Qt::Key_Return);
    QTRY_VERIFY(run.item(QStringLiteral("PlaygroundShelf")));
    shelf = run.item(QStringLiteral("PlaygroundShelf"));
    QCOMPARE(findItem(shelf, QStringLiteral("shelfTitle"))->property("text").toString(), QStringLiteral("Favorites"));
    QTRY_COMPARE(findItem(shelf, QStringLiteral("shelfGrid"))->property("count").toInt(), 1);
    QTest::keyClick(w, Qt::Key_Escape);
    QTRY_COMPARE(Navigator::instance()->depth(), 0);

    // A pick opens alone; the strip keeps the focused pick in view.
    QTRY_VERIFY(run.focused());
    QVERIFY(walkTo(w, run.inHome(QStringLiteral("playgroundPick"))));
    QVERIFY(run.focusInView());
    opened.clear();
    clock.advance(1000);
    QTest::keyClick(w, Qt::Key_Return);
    QTRY_COMPARE(opened.count(), 1);
    // The queue is empty: unlike the channel above, a pick brings no neighbours to step to.
    QVERIFY(opened.last().at(1).value<MediaQueue>().items().isEmpty());
}

void TestPlaygroundHome::grownUpsDoor_data()
{
    QTest::addColumn<bool>("pin");
    QTest::newRow("with a household PIN") << true;
    QTest::newRow("without a PIN") << false;
}

void TestPlaygroundHome::grownUpsDoor()
{
    QFETCH(bool, pin);
    StoppedClock clock(today("17:55"));
    Run run;
    // The lambda takes pin by copy. Salt and hash belong together: the hash has to be made with
    // the same salt that is stored, or the right PIN would not be accepted.
    QVERIFY(run.startHome(catalogue(kids), true, QStringLiteral("off"), [pin](MemoryPrefs& p) {
        if (pin) {
            p.setString("pinSalt", "s");
            p.setString("pinHash", ProfilesState::hashPin("2468", "s"));
        }
    }));
    QVERIFY(run.ready());
    QQuickWindow* w = run.window();
    ProfilesState& profiles = *run.startup->profiles();
    QCOMPARE(profiles.settingsLocked(), pin);

    QVERIFY(walkTo(w, run.inHome(QStringLiteral("grownUpsPill"))));
    QTest::keyClick(w, Qt::Key_Return);
    if (pin) {
        // Focus on a key of the pad shows that the dialog is open and ready for digits; which key
        // has it does not matter.
        QTRY_VERIFY(focusedName(w, "key-").startsWith(QStringLiteral("key-")));
        QVERIFY(!screenshot(w, kShots, QStringLiteral("grown-ups-pin")).isEmpty());
        // A wrong PIN keeps the dialog; leaving it keeps the child on the home page.
        for (const char* d = "1111"; *d; ++d)
            QTest::keyClick(w, *d);
        QTest::keyClick(w, Qt::Key_Escape);
        QTRY_COMPARE(focusedName(w, QStringLiteral("grownUpsPill")), QStringLiteral("grownUpsPill"));
        QCOMPARE(run.shellState()->index(), 0);
        QTest::keyClick(w, Qt::Key_Return);
        QTRY_VERIFY(focusedName(w, "key-").startsWith(QStringLiteral("key-")));
        // No Return follows the digits: the last one completes the entry by itself.
        for (const char* d = "2468"; *d; ++d)
            QTest::keyClick(w, *d);
    }
    // The settings tab, open to the grown-up.
    QTRY_COMPARE(run.shellState()->index(), 6);
    QVERIFY(!profiles.settingsLocked());
    // The lock may be hidden or not exist at all. The missing item is tested first, because the
    // second half follows the pointer.
    QTRY_VERIFY(!run.item(QStringLiteral("settingsLock")) || !run.item(QStringLiteral("settingsLock"))->isVisible());
}

void TestPlaygroundHome::narrowHome()
{
    StoppedClock clock(today("17:55"));
    const CatalogPtr c = catalogue(kids);
    Run run;
    QVERIFY(run.startHome(c, true, QStringLiteral("20:00")));
    run.window()->resize(600, 900);
    run.startup->app()->markWatched(c->series[0]);
    QVERIFY(run.ready());
    QQuickWindow* w = run.window();
    QTRY_VERIFY(!run.shellState()->wide());

    // The same 125 minutes as in the wide test, here in the short form without hours.
    QTRY_COMPARE(run.pillText(), QStringLiteral("125 min"));
    // No picks on a narrow page; the card above the grid.
    QVERIFY(!run.shown(QStringLiteral("playgroundPicks")));
    QQuickItem* cardItem = run.inHome(QStringLiteral("keepWatchingCard"));
    QQuickItem* grid = run.inHome(QStringLiteral("playTiles"));
    QCOMPARE(cardItem->property("label").toString(), QStringLiteral("Keep watching Bunny Club"));
    QTRY_VERIFY(grid->y() >= cardItem->y() + cardItem->height());
    QCOMPARE(grid->property("columns").toInt(), 2);
    QVERIFY(!screenshot(w, kShots, QStringLiteral("narrow")).isEmpty());

    // Walked down with the arrow keys, every tile comes into view.
    for (const QString& name : {QStringLiteral("keepWatchingCard"), QStringLiteral("playTile0"),
                                QStringLiteral("playTile3"), QStringLiteral("playTile5")}) {
        // Five tiles in two columns give the rows 0 1, 2 3 and 5, so the tiles named here stand
        // for the first, the middle and the last row. The name is printed when a walk fails.
        QVERIFY2(walkTo(w, run.inHome(name)), qPrintable(name));
        QTRY_VERIFY(run.focusInView());
    }
}

// No key is pressed here: the focus has to reach tile 0 by itself once the home is ready.
void TestPlaygroundHome::tvModeFocusesTheFirstTile()
{
    StoppedClock clock(today("17:55"));
    Run run;
    QVERIFY(run.startHome(catalogue(kids), true, QStringLiteral("20:00"),
                          [](MemoryPrefs& p) { p.setString("tvMode", "on"); }));
    QVERIFY(run.ready());
    QTRY_COMPARE(focusedName(run.window(), QStringLiteral("playTile")), QStringLiteral("playTile0"));
    QVERIFY(!screenshot(run.window(), kShots, QStringLiteral("tv")).isEmpty());
}

int main(int argc, char** argv)
{
    // Before anything reads the time zone: bedtime is a time of the local day.
    qputenv("TZ", "Europe/Madrid");
    QGuiApplication app(argc, argv);
    // With a fixed 96 DPI a font size in points gives the same pixels on every screen, so layouts
    // and screenshots depend less on the machine.
    app.setAttribute(Qt::AA_Use96Dpi, true);
    velmora::test::Guarded<TestPlaygroundHome> t;  // a throwing test function fails alone
    return QTest::qExec(&t, argc, argv);
}

#include "tst_playground_home.moc"
