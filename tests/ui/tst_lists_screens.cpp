#include "shell_fixture.h"
#include "support/memory_secret_store.h"
#include "support/memory_prefs.h"

#include "platform/sqlite_prefs.h"
#include "support/loopback_server.h"
#include "support/nav_guard_clock.h"
#include "services/guide/xmltv.h"
#include "state/settings_state.h"
#include "ui/channel/channel_details_model.h"
#include "ui/lists/anime_model.h"
#include "ui/lists/lists_models.h"
#include "ui/routing/navigator.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace velmora;
using namespace velmora::test;

namespace {

const QString shots = QStringLiteral("tst_lists_screens");

// A catalogue with channels of two categories, films and series, two of them anime.
CatalogPtr listsCatalog()
{
    auto c = std::make_shared<Catalog>(*makeCatalog(4, 4, 3));
    c->liveCategories << Category{QStringLiteral("2"), QStringLiteral("UK: Sport")};
    auto& live = c->live;
    MediaItem::Fields sport;
    sport.id = QStringLiteral("9");
    sport.name = QStringLiteral("Sport FHD");
    sport.kind = MediaKind::live;
    sport.url = QStringLiteral("http://127.0.0.1:9/9");
    sport.cat = QStringLiteral("2");
    live << MediaItem(sport);
    return c;
}

// Presses a key in the window and lets queued calls run.
void press(QQuickWindow* w, int key)
{
    QTest::keyClick(w, Qt::Key(key));
    (void)waitForFrame(w);
}

QString focusedName(const ShellRun& run) { return run.focused() ? run.focused()->objectName() : QString(); }

// Moves the focus down with the arrow key until the named item has it (at most `steps` presses).
bool downTo(const ShellRun& run, const QString& name, int steps = 14)
{
    for (int i = 0; i < steps && focusedName(run) != name; ++i)
        press(run.window(), Qt::Key_Down);
    return focusedName(run) == name;
}

// Types text into the focused text field (the dialog's field opens its editor with Enter).
void typeText(QQuickWindow* w, const QString& text)
{
    for (const QChar ch : text)
        QTest::keyClick(w, ch.toLatin1());
    (void)waitForFrame(w);
}

// The program with the shell on screen and the catalogue shown, its start actions done.
bool startShell(ShellRun& run, CatalogPtr catalog)
{
    if (!run.start(nullptr, std::move(catalog)))
        return false;
    run.settle();
    return true;
}

}  // namespace

class TestListsScreens : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void editedChannelRows();
    void clockTimes_data();
    void clockTimes();
    void scheduleWindow();
    void collectionsSurviveARestart();
    void myListsEntriesAndNames();
    void animeKindsAndCategories();

    void channelSheetChangesTheListsAndUndoes();
    void peekSheetFromAFilmTile();
    void collectionScreensWithKeys();
    void channelDetailsPage();
    void animeTab();

private:
    std::unique_ptr<test::ScopedAppRoot> m_root;
};

void TestListsScreens::init() { m_root = std::make_unique<test::ScopedAppRoot>(); }

void TestListsScreens::cleanup()
{
    Navigator::instance()->clear();
    m_root.reset();
}

// ------------------------------------------------------------------ rules without a view

void TestListsScreens::editedChannelRows()
{
    ChannelEdits edits;
    edits.setEdit("live:r", ChannelEdit("Provider R", QStringLiteral("Mine")));
    edits.setEdit("live:h", ChannelEdit("Provider H", std::nullopt, true));
    edits.setEdit("live:p2", ChannelEdit("Provider P2", QStringLiteral("Pin two")));
    edits.setPins({"live:p1", "live:p2", "live:p3"});
    // Pins first in their order, then the other edits in the order they were made.
    QCOMPARE(editedChannelKeys(edits), QStringList({"live:p1", "live:p2", "live:p3", "live:r", "live:h"}));
    QCOMPARE(editedChannelStatus(edits, "live:p1"), QString("Pinned (1)"));
    QCOMPARE(editedChannelStatus(edits, "live:p2"), QString("Pinned (2)  ·  Was \"Provider P2\""));
    QCOMPARE(editedChannelStatus(edits, "live:h"), QString("Hidden"));
    QCOMPARE(editedChannelStatus(edits, "live:r"), QString("Was \"Provider R\""));
}

void TestListsScreens::clockTimes_data()
{
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("text");
    QTest::newRow("evening") << QTime(21, 5) << "9:05 PM";
    QTest::newRow("midnight") << QTime(0, 7) << "12:07 AM";
    QTest::newRow("noon") << QTime(12, 0) << "12:00 PM";
    QTest::newRow("morning") << QTime(11, 59) << "11:59 AM";
}

void TestListsScreens::clockTimes()
{
    QFETCH(QTime, time);
    QFETCH(QString, text);
    QCOMPARE(clockTime(QDateTime(QDate(2026, 3, 1), time)), text);
}

void TestListsScreens::scheduleWindow()
{
    const QDateTime now(QDate(2026, 3, 1), QTime(12, 0));
    const auto at = [&](int minutes) { return now.addSecs(minutes * 60); };
    const QList<Programme> guide{
        {"ended 3:01 ago", at(-300), at(-181), {}},
        {"ended 2:59 ago", at(-300), at(-179), {}},
        {"on now", at(-30), at(30), {}},
        {"starts in 23:59", at(24 * 60 - 1), at(24 * 60 + 30), {}},
        {"starts in 24:00", at(24 * 60), at(24 * 60 + 30), {}},
    };
    QStringList titles;
    for (const Programme& p : channelSchedule(guide, now))
        titles << p.title;
    QCOMPARE(titles, QStringList({"ended 2:59 ago", "on now", "starts in 23:59"}));

    QList<Programme> many;
    for (int i = 0; i < 60; ++i)
        many << Programme{QString::number(i), at(i * 10), at(i * 10 + 10), {}};
    const QList<Programme> shown = channelSchedule(many, now);
    QCOMPARE(shown.size(), 48);
    QCOMPARE(shown.first().title, QString("0"));
}

// The collections live in the preference file: created, renamed, reordered and removed, they come back in
// their order after the program starts again.
void TestListsScreens::collectionsSurviveARestart()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("preferences.sqlite");
    const CatalogPtr catalog = listsCatalog();
    const MediaItem film1 = catalog->movies.at(0), film2 = catalog->movies.at(1), film3 = catalog->movies.at(2);
    {
        SqlitePrefs prefs(file);
        MemorySecretStore secrets;
        AppState app(prefs, secrets);
        test::await(app.init());
        AppStateTestAccess::show(app, catalog);
        CollectionsModel model;
        model.setApp(&app);
        QSignalSpy messages(&model, &CollectionsModel::message);
        QVERIFY(model.create("Kids"));
        QVERIFY(model.create("Friday movie night"));
        QVERIFY(model.create("Temp"));
        QVERIFY(!model.create("  kids "));
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.at(0).at(0).toString(), QString("That name is taken."));
        QVERIFY(!model.create("   "));
        QCOMPARE(messages.size(), 1);  // a blank name is ignored, as the dialog's callers do

        const QVariant ref1 = QVariant::fromValue(MediaItemRef(film1));
        model.toggle("Kids", ref1);
        model.toggle("Kids", QVariant::fromValue(MediaItemRef(film2)));
        QVERIFY(model.createWith("Cartoons", QVariant::fromValue(MediaItemRef(film3))));
        QCOMPARE(model.sheetRows(ref1).at(0).toMap().value("ticked").toBool(), true);
        QCOMPARE(model.sheetRows(ref1).at(0).toMap().value("subtitle").toString(), QString("2 items"));
        QCOMPARE(model.sheetRows(ref1).at(3).toMap().value("subtitle").toString(), QString("1 item"));

        // Renaming moves the collection to the end; the last title moves to the top; Temp goes.
        QVERIFY(model.rename("Kids", "Little ones"));
        MyListsModel lists;
        lists.setApp(&app);
        lists.choose(app.collectionNames().indexOf("Little ones") + 1);
        QCOMPARE(lists.current(), QString("Little ones"));
        QCOMPARE(names(lists.titles()->items()), QStringList({film1.name(), film2.name()}));
        lists.act("top", 1);
        model.remove("Temp");
    }
    SqlitePrefs prefs(file);
    MemorySecretStore secrets;
    AppState app(prefs, secrets);
    test::await(app.init());
    AppStateTestAccess::show(app, catalog);
    QCOMPARE(app.collectionNames(), QStringList({"Friday movie night", "Cartoons", "Little ones"}));
    QCOMPARE(names(app.collectionItems("Little ones")), QStringList({film2.name(), film1.name()}));
    QCOMPARE(names(app.collectionItems("Cartoons")), QStringList({film3.name()}));
    CollectionsModel model;
    model.setApp(&app);
    QCOMPARE(model.rows().at(2).toMap().value("subtitle").toString(), QString("2 here · 2 saved"));
}

void TestListsScreens::myListsEntriesAndNames()
{
    MemoryPrefs prefs;
    MemorySecretStore secrets;
    AppState app(prefs, secrets);
    test::await(app.init());
    const CatalogPtr catalog = listsCatalog();
    AppStateTestAccess::show(app, catalog);
    for (const MediaItem& item : {catalog->movies.at(2), catalog->movies.at(0), catalog->live.at(1), catalog->live.at(0)})
        app.toggleFavorite(item);

    MyListsModel lists;
    lists.setApp(&app);
    QSignalSpy messages(&lists, &MyListsModel::message);
    QCOMPARE(lists.title(), QString("My lists"));
    QCOMPARE(lists.chips(), QStringList({"My list  4"}));
    const auto ids = [&](int row) {
        QStringList out;
        for (const QVariant& e : lists.entries(row))
            out << e.toMap().value("id").toString();
        return out;
    };
    QCOMPARE(ids(0), QStringList({"down", "remove"}));
    QCOMPARE(ids(3), QStringList({"top", "up", "remove"}));
    QCOMPARE(ids(1), QStringList({"top", "up", "down", "remove"}));
    lists.setAlphabetical(true);
    QCOMPARE(ids(1), QStringList({"remove"}));
    QCOMPARE(names(lists.titles()->items()), QStringList({"Channel 1", "Channel 2", "Film 1", "Film 3"}));
    lists.setAlphabetical(false);

    // A channel opens with the list's channels as its zapping list; the title sheet removes.
    lists.act("remove", 0);
    QCOMPARE(lists.chips(), QStringList({"My list  3"}));

    // New list: a name taken in another letter case is refused; a new one becomes the current list, empty.
    QVERIFY(app.createCollection("Kids"));
    QVERIFY(!lists.create("KIDS"));
    QCOMPARE(messages.size(), 1);
    QVERIFY(lists.create("Cartoons"));
    QCOMPARE(lists.current(), QString("Cartoons"));
    QCOMPARE(lists.chipIndex(), 2);
    QCOMPARE(lists.titles()->count(), 0);
    QCOMPARE(lists.emptyText(), QString("Nothing here yet. Open a movie or series and choose Add to collection."));
    // Renaming to another case of the same name succeeds; deleting returns to My list.
    QVERIFY(lists.renameCurrent("CARTOONS"));
    QCOMPARE(lists.current(), QString("CARTOONS"));
    QCOMPARE(lists.deleteTitle(), QString("Delete \"CARTOONS\"?"));
    lists.deleteCurrent();
    QCOMPARE(lists.current(), QString());
    QCOMPARE(lists.titles()->count(), 3);
    // A chosen collection deleted elsewhere falls back to My list.
    lists.choose(1);
    QCOMPARE(lists.current(), QString("Kids"));
    app.deleteCollection("Kids");
    QCOMPARE(lists.current(), QString());
}

void TestListsScreens::animeKindsAndCategories()
{
    MemoryPrefs prefs;
    MemorySecretStore secrets;
    SettingsState settings(prefs, secrets);
    test::await(settings.init());
    AppState app(prefs, secrets);
    app.bindSettings(settings);
    test::await(app.init());
    auto c = std::make_shared<Catalog>(*makeCatalog(2, 2, 2));
    c->seriesCategories << Category{"a1", "Anime"} << Category{"a2", "Anime Classics"};
    c->movieCategories << Category{"m1", "Anime Movies"};
    const auto add = [](QList<MediaItem>& list, MediaKind kind, const QString& id, const QString& name, const QString& cat) {
        MediaItem item = makeItem(kind, id, name);
        MediaItem::Fields f{item.id(), item.name(), kind, item.url(), {}, cat, {}, {}, {}, {}, 0, {}};
        list << MediaItem(f);
    };
    add(c->series, MediaKind::series, "s1", "Ninja Days", "a1");
    add(c->series, MediaKind::series, "s2", "Old Robots", "a2");
    add(c->series, MediaKind::series, "s3", "Space Kids (Anime)", "1");
    add(c->movies, MediaKind::movie, "f1", "Spirit Film", "m1");
    AppStateTestAccess::show(app, c);

    AnimeModel anime;
    anime.setApp(&app);
    QVERIFY(!anime.empty());
    QCOMPARE(anime.kind(), QString("series"));
    QCOMPARE(anime.kindChips(), QStringList({"Series  3", "Movies  1"}));
    QCOMPARE(anime.categoryChips(), QStringList({"All", "Anime", "Anime Classics"}));
    QCOMPARE(anime.titles()->count(), 3);
    // A category chip narrows to its own titles; a title marked anime outside the categories is only under All.
    anime.chooseCategory(2);
    QCOMPARE(names(anime.titles()->items()), QStringList({"Old Robots"}));
    QCOMPARE(anime.categoryIndex(), 2);
    // Films have one anime category: no category chips. Choosing a kind clears the category.
    anime.chooseKind(1);
    QCOMPARE(anime.kind(), QString("movie"));
    QCOMPARE(anime.categoryChips(), QStringList());
    QCOMPARE(anime.chosenCategory(), QString());

    // A chosen category that leaves the catalogue is dropped: "All" again, with all the kind's titles.
    anime.chooseKind(0);
    anime.chooseCategory(2);
    auto changed = std::make_shared<Catalog>(*c);
    changed->seriesCategories.removeLast();
    changed->series.removeIf([](const MediaItem& i) { return i.cat() == "a2"; });
    changed->seriesCategories << Category{"a3", "Manga Stories"};
    add(changed->series, MediaKind::series, "s4", "Paper Hearts", "a3");
    AppStateTestAccess::show(app, changed);
    QCOMPARE(anime.chosenCategory(), QString());
    QCOMPARE(anime.categoryIndex(), 0);
    QCOMPARE(anime.titles()->count(), 3);
}

// ------------------------------------------------------------------ the views in the running program

// The channel sheet opened from a tile with the menu key: My list, a collection, a name of one's own, a pin and
// hiding change the channel list the screens show; the edited channels page undoes each.
void TestListsScreens::channelSheetChangesTheListsAndUndoes()
{
    ShellRun run;
    const CatalogPtr catalog = listsCatalog();
    QVERIFY(startShell(run, catalog));
    AppState& app = *run.startup->app();
    QQuickWindow* w = run.window();
    const auto shownLive = [&] { return names(app.shown()->live); };
    const QStringList before = shownLive();

    // A channel tile of the home page, focused; the menu key opens its sheet.
    QQuickItem* tile = nullptr;
    for (QQuickItem* t : findItems(run.root(), "art")) {
        QQuickItem* card = t->parentItem() ? t->parentItem()->parentItem() : nullptr;
        while (card && !card->property("item").isValid())
            card = card->parentItem();
        if (card && card->isVisible() && card->property("live").toBool()) {
            tile = card;
            break;
        }
    }
    QVERIFY2(tile, "a channel tile on the home page");
    tile->forceActiveFocus();
    const QString channelName = tile->property("item").value<MediaItemRef>().name();
    const MediaItem channel = *MediaItemRef::from(tile->property("item"));
    press(w, Qt::Key_Menu);
    QQuickItem* sheet = run.item("channelSheet");
    QVERIFY(sheet && sheet->isVisible());
    QCOMPARE(focusedName(run), QString("detailsEntry"));
    QCOMPARE(run.item("channelSheetTitle")->property("text").toString(), channelName);
    QVERIFY(!run.item("resetEntry")->isVisible());
    screenshot(w, shots, "channel-sheet");

    // My list: the sheet stays open, the entry turns.
    QVERIFY(downTo(run, "favoriteEntry"));
    press(w, Qt::Key_Return);
    QVERIFY(sheet->isVisible());
    QVERIFY(app.isFavorite(channel));
    QCOMPARE(run.item("favoriteEntry")->property("title").toString(), QString("Remove from My list"));

    // Pin to the top: the only pin shows "Unpin" and no moves; the channel comes first.
    QVERIFY(downTo(run, "pinEntry"));
    press(w, Qt::Key_Return);
    QVERIFY(app.isPinned(channel.key()));
    QVERIFY(run.item("unpinEntry")->isVisible());
    QVERIFY(!run.item("moveUpEntry")->isVisible() && !run.item("moveDownEntry")->isVisible());
    QCOMPARE(shownLive().first(), channelName);
    QVERIFY(run.item("resetEntry")->isVisible());

    // Add to a collection: the collections sheet over this one; "New collection" has the focus (none yet).
    press(w, Qt::Key_Up);
    for (int i = 0; i < 8 && focusedName(run) != "collectionEntry"; ++i)
        press(w, Qt::Key_Up);
    QCOMPARE(focusedName(run), QString("collectionEntry"));
    press(w, Qt::Key_Return);
    QQuickItem* collections = run.item("collectionsSheet");
    QVERIFY(collections->isVisible());
    QCOMPARE(focusedName(run), QString("newCollectionRow"));
    press(w, Qt::Key_Return);
    QQuickItem* dialog = run.item("collectionNameDialog");
    QVERIFY(dialog->isVisible());
    QVERIFY(run.focused() && run.item("collectionNameField")->isAncestorOf(run.focused()));
    typeText(w, "  Evening news  ");
    press(w, Qt::Key_Return);  // submits
    QTRY_VERIFY(!dialog->isVisible());
    QCOMPARE(app.collectionNames(), QStringList({"Evening news"}));
    QCOMPARE(names(app.collectionItems("Evening news")), QStringList({channelName}));
    QVERIFY(collections->isVisible());
    screenshot(w, shots, "collections-sheet");
    press(w, Qt::Key_Escape);
    QVERIFY(!collections->isVisible());
    QVERIFY(sheet->isVisible());
    QCOMPARE(focusedName(run), QString("collectionEntry"));

    // Rename: the dialog holds the name; a new one shows in the lists and the sheet closes.
    QVERIFY(downTo(run, "renameEntry"));
    press(w, Qt::Key_Return);
    QVERIFY(dialog->isVisible());
    QCOMPARE(run.item("collectionNameField")->property("text").toString(), channelName);
    QCOMPARE(dialog->property("title").toString(), QString("Rename channel"));
    for (int i = 0; i < channelName.size(); ++i)
        press(w, Qt::Key_Backspace);
    typeText(w, "My news");
    press(w, Qt::Key_Return);
    QTRY_VERIFY(!sheet->isVisible());
    QVERIFY2(shownLive().contains("My news"), qPrintable(shownLive().join(',')));
    QVERIFY(!shownLive().contains(channelName));

    // Hide another channel through its sheet (opened by Sheets, as the player's menu does).
    const MediaItem other = app.shown()->live.last();
    Sheets::instance()->channelSheet(QVariant::fromValue(MediaItemRef(other)), false);
    QVERIFY(sheet->isVisible());
    QVERIFY(!run.item("detailsEntry")->isVisible());
    QCOMPARE(focusedName(run), QString("favoriteEntry"));
    QVERIFY(downTo(run, "hideEntry"));
    press(w, Qt::Key_Return);
    QVERIFY(!sheet->isVisible());
    QVERIFY(!shownLive().contains(other.name()));

    // The edited channels page lists the pinned channel first, then the hidden one.
    Navigator::instance()->open("EditedChannelsScreen");
    QTRY_VERIFY(run.item("EditedChannelsScreen"));
    QTRY_COMPARE(findItems(run.root(), "editedRow").size(), 2);
    const auto rowTexts = [&](const QString& name) {
        QStringList out;
        for (QQuickItem* t : findItems(run.root(), name))
            out << t->property("text").toString();
        return out;
    };
    QCOMPARE(rowTexts("editedTitle"), QStringList({"My news", other.name()}));
    QCOMPARE(rowTexts("editedStatus"), QStringList({QString("Pinned (1)  ·  Was \"%1\"").arg(channelName), "Hidden"}));
    screenshot(w, shots, "edited-channels");

    // Undo all asks first; cancelling changes nothing.
    QQuickItem* undoAll = run.item("undoAll");
    QVERIFY(undoAll->isVisible());
    undoAll->forceActiveFocus();
    press(w, Qt::Key_Return);
    QCOMPARE(focusedName(run), QString("confirmCancel"));
    press(w, Qt::Key_Return);
    QCOMPARE(findItems(run.root(), "editedRow").size(), 2);

    // Undo, row by row, with the keys: the hidden channel first (the second row), then the pinned one.
    QList<QQuickItem*> undos = findItems(run.root(), "editedUndo");
    undos.last()->forceActiveFocus();
    press(w, Qt::Key_Return);
    QTRY_COMPARE(findItems(run.root(), "editedRow").size(), 1);
    QVERIFY(shownLive().contains(other.name()));
    QVERIFY(run.focused() && run.focused()->isVisible());
    findItems(run.root(), "editedUndo").first()->forceActiveFocus();
    press(w, Qt::Key_Return);
    QTRY_VERIFY(run.item("editedEmpty")->isVisible());
    QVERIFY(!run.item("undoAll")->isVisible());
    QCOMPARE(shownLive(), before);
    screenshot(w, shots, "edited-channels-empty");
    // My list and the collection are not channel edits: they stay.
    QVERIFY(app.isFavorite(channel));
    press(w, Qt::Key_Escape);
    QTRY_COMPARE(Navigator::instance()->depth(), 0);
}

void TestListsScreens::peekSheetFromAFilmTile()
{
    ShellRun run;
    QVERIFY(run.start([](MemoryPrefs& p) { p.setString("positions", R"({"movie:1000":600000})"); }, listsCatalog()));
    run.settle();
    AppState& app = *run.startup->app();
    QQuickWindow* w = run.window();
    const MediaItem film = app.shown()->movies.first();

    Sheets::instance()->itemMenu(QVariant::fromValue(MediaItemRef(film)));
    QQuickItem* sheet = run.item("peekSheet");
    QVERIFY(sheet->isVisible());
    QCOMPARE(focusedName(run), QString("peekPlay"));
    QCOMPARE(run.item("peekPlay")->property("text").toString(), QString("Resume 10:00"));
    QTRY_COMPARE(run.item("peekPlot")->property("text").toString(), QString("No description from your provider."));
    screenshot(w, shots, "peek-film");

    // Mark watched: the resume position goes, the play button says "Watch again"; the sheet stays.
    run.item("peekWatched")->forceActiveFocus();
    press(w, Qt::Key_Return);
    QVERIFY(sheet->isVisible());
    QVERIFY(app.isWatched(film));
    QCOMPARE(run.item("peekPlay")->property("text").toString(), QString("Watch again"));
    press(w, Qt::Key_Escape);
    QVERIFY(!sheet->isVisible());

    // A series: "Episodes" first, the chip "Series", no play or watched buttons.
    Sheets::instance()->itemMenu(QVariant::fromValue(MediaItemRef(app.shown()->series.first())));
    QVERIFY(sheet->isVisible());
    QCOMPARE(focusedName(run), QString("peekEpisodes"));
    QVERIFY(!run.item("peekPlay")->isVisible() && !run.item("peekWatched")->isVisible());
    QVERIFY(run.item("peekChips")->property("texts").toStringList().contains("Series"));
    screenshot(w, shots, "peek-series");
    // Episodes closes the sheet and opens the series page.
    press(w, Qt::Key_Return);
    QVERIFY(!sheet->isVisible());
    QTRY_COMPARE(Navigator::instance()->depth(), 1);
    QCOMPARE(Navigator::instance()->top()->screen, QString("SeriesScreen"));
    // The series page's collection button opens the collections sheet.
    QTRY_VERIFY(run.item("collection"));
    QQuickItem* collection = findItem(run.root(), "collection", true);
    QCOMPARE(collection->property("text").toString(), QString("Collection"));
    collection->forceActiveFocus();
    press(w, Qt::Key_Return);
    QVERIFY(run.item("collectionsSheet")->isVisible());
    press(w, Qt::Key_Escape);
    press(w, Qt::Key_Escape);
    QTRY_COMPARE(Navigator::instance()->depth(), 0);

    // Play always goes to the full-screen player (the watch page is on here), at the resume position.
    QVERIFY(run.startup->settings()->watchPage());
    app.setWatched({film}, false);
    app.savePosition(film, std::chrono::minutes(5), std::chrono::minutes(90), true);
    test::passNavigationGuard();  // it lets a second navigation through only after its window
    Sheets::instance()->peek(QVariant::fromValue(MediaItemRef(film)));
    QTRY_COMPARE(run.item("peekPlay")->property("text").toString(), QString("Resume 5:00"));
    press(w, Qt::Key_Return);
    QVERIFY(!sheet->isVisible());
    QTRY_COMPARE(Navigator::instance()->depth(), 1);
    QCOMPARE(Navigator::instance()->top()->screen, QString("PlayerScreen"));
    Navigator::instance()->clear();
}

void TestListsScreens::collectionScreensWithKeys()
{
    ShellRun run;
    const CatalogPtr catalog = listsCatalog();
    QVERIFY(startShell(run, catalog));
    AppState& app = *run.startup->app();
    QQuickWindow* w = run.window();
    QVERIFY(app.createCollection("Friday movie night"));
    for (const MediaItem& film : {catalog->movies.at(1), catalog->movies.at(0)})
        app.toggleInCollection("Friday movie night", film);
    app.toggleFavorite(catalog->movies.at(2));
    app.toggleFavorite(catalog->live.at(0));

    // The collections page: a row per collection, "New collection" last.
    Navigator::instance()->open("CollectionsScreen");
    QTRY_VERIFY(run.item("CollectionsScreen"));
    QTRY_COMPARE(focusedName(run), QString("collectionRow"));
    QCOMPARE(run.focused()->property("subtitle").toString(), QString("2 here · 2 saved"));
    screenshot(w, shots, "collections");
    // Enter opens the collection's page; a long press (the menu key) on a tile takes it out.
    press(w, Qt::Key_Return);
    QTRY_COMPARE(Navigator::instance()->top()->screen, QString("CollectionScreen"));
    QTRY_COMPARE(focusedName(run), QString("titleTile"));
    screenshot(w, shots, "collection");
    press(w, Qt::Key_Menu);
    QCOMPARE(names(app.collectionItems("Friday movie night")), QStringList({catalog->movies.at(0).name()}));
    QTRY_COMPARE(run.item("messages")->property("text").toString(),
                 QString("Removed \"%1\" from Friday movie night").arg(catalog->movies.at(1).name()));
    press(w, Qt::Key_Escape);
    QTRY_COMPARE(Navigator::instance()->depth(), 1);

    // The My lists page starts on My list; its chips switch to the collection.
    Navigator::instance()->open("MyListsScreen");
    QTRY_VERIFY(run.item("MyListsScreen"));
    QTRY_COMPARE(focusedName(run), QString("titleTile"));
    QCOMPARE(findItem(run.root(), "pageTitle", true)->property("text").toString(), QString("My lists"));
    screenshot(w, shots, "my-lists");
    // The title sheet of the first title: "Move later" and the removal.
    press(w, Qt::Key_Menu);
    QQuickItem* titleSheet = run.item("titleSheet");
    QVERIFY(titleSheet->isVisible());
    QCOMPARE(focusedName(run), QString("entry_down"));
    QVERIFY(!run.item("entry_top"));
    screenshot(w, shots, "my-lists-title-sheet");
    press(w, Qt::Key_Return);
    QVERIFY(!titleSheet->isVisible());
    QCOMPARE(app.favoriteKeys().first(), catalog->live.at(0).key());
    // The moved title keeps the focus in its new place.
    QTRY_COMPARE(run.focused()->property("item").value<MediaItemRef>().key(), catalog->movies.at(2).key());
    Navigator::instance()->pop();
    QTRY_COMPARE(Navigator::instance()->depth(), 1);
    Navigator::instance()->pop();
    QTRY_COMPARE(Navigator::instance()->depth(), 0);
}

void TestListsScreens::channelDetailsPage()
{
    // A guide on loopback: for Channel 1 a programme that ended, one on now and one later.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const qint64 hour = 3'600'000;
    const auto time = [](qint64 ms) -> QByteArray {
        return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).toString("yyyyMMddhhmmss").toLatin1() + " +0000";
    };
    const auto programme = [&](qint64 start, qint64 stop, const QByteArray& title) -> QByteArray {
        return "<programme start=\"" + time(start) + "\" stop=\"" + time(stop) + "\" channel=\"one.test\"><title>"
            + title + "</title></programme>\n";
    };
    test::LoopbackServer server;
    server.serve("/guide.xml",
                 test::LoopbackResponse::text(QByteArray("<?xml version=\"1.0\"?>\n<tv>\n<channel id=\"one.test\"><display-name>Channel 1"
                                              "</display-name></channel>\n")
                                              + programme(now - 3 * hour, now - 2 * hour, "Earlier")
                                              + programme(now - 2 * hour, now + hour, "Morning News")
                                              + programme(now + hour, now + 2 * hour, "Late News")
                                              + "</tv>\n"));
    auto catalog = std::make_shared<Catalog>(*listsCatalog());
    catalog->epgUrl = server.base() + "/guide.xml";

    ShellRun run;
    QVERIFY(startShell(run, catalog));
    test::await(run.startup->app()->loadGuide(true));
    QVERIFY(run.startup->app()->guideLoaded());
    QQuickWindow* w = run.window();
    const MediaItem channel = catalog->live.at(0);
    Sheets::instance()->itemMenu(QVariant::fromValue(MediaItemRef(channel)));
    QCOMPARE(focusedName(run), QString("detailsEntry"));
    press(w, Qt::Key_Return);
    QTRY_COMPARE(Navigator::instance()->top()->screen, QString("ChannelDetailsScreen"));
    QTRY_COMPARE(focusedName(run), QString("watchLive"));
    // On now: the live block with its end and the next programme; no archive here, so no "From the start".
    QVERIFY(findItem(run.root(), "liveBlock", true));
    QCOMPARE(findItem(run.root(), "nowTitle", true)->property("text").toString(), QString("Morning News"));
    const QString line = findItem(run.root(), "nowLine", true)->property("text").toString();
    QVERIFY2(line.startsWith("until ") && line.contains("  ·  Next: Late News ") && line.endsWith("M"), qPrintable(line));
    QVERIFY(!findItem(run.root(), "fromStart", true));
    QVERIFY(!findItem(run.root(), "noGuide", true));
    QStringList markers;
    for (QQuickItem* row : findItems(run.root(), "scheduleRow"))
        markers << row->property("label").toString();
    QCOMPARE(markers, QStringList({"Earlier", "Morning News", "Late News"}));
    QVERIFY(findItem(run.root(), "nowMarker", true));
    QVERIFY(findItem(run.root(), "marker_future", true));
    screenshot(w, shots, "channel-details");

    // A later programme opens the programme sheet; Back closes it.
    QQuickItem* later = findItems(run.root(), "scheduleRow").last();
    later->forceActiveFocus();
    press(w, Qt::Key_Return);
    QTRY_VERIFY(findItem(run.root(), "programmeSheet", true));
    press(w, Qt::Key_Escape);
    QVERIFY(!findItem(run.root(), "programmeSheet", true));

    // "Channel options" opens the channel sheet without its details entry.
    QQuickItem* options = findItem(run.root(), "channelOptions", true);
    options->forceActiveFocus();
    press(w, Qt::Key_Return);
    QVERIFY(run.item("channelSheet")->isVisible());
    QVERIFY(!run.item("detailsEntry")->isVisible());
    press(w, Qt::Key_Escape);
    QCOMPARE(focusedName(run), QString("channelOptions"));

    // The tabs: Details shows the facts, Similar channels the other channel of its category.
    press(w, Qt::Key_Down);
    const auto toTab = [&](const QString& label) {
        for (int i = 0; i < 4; ++i)
            press(w, Qt::Key_Left);
        for (int i = 0; i < 4 && run.focused()->property("label").toString() != label; ++i)
            press(w, Qt::Key_Right);
        QCOMPARE(run.focused()->property("label").toString(), label);
        press(w, Qt::Key_Return);
    };
    toTab("Details");
    QTRY_VERIFY(findItem(run.root(), "channelFacts", true));
    // Only the facts that are known: no own name, country, language, quality mark or dead channel here.
    QStringList labels;
    for (const QVariant& row : findItem(run.root(), "channelFacts", true)->property("rows").toList()) {
        QVERIFY2(!row.toMap().value("value").toString().isEmpty(), qPrintable(row.toMap().value("label").toString()));
        labels << row.toMap().value("label").toString();
    }
    for (const char* known : {"Name", "Category", "Catch-up", "In My list"})
        QVERIFY2(labels.contains(known), qPrintable(labels.join(", ")));
    for (const char* unknown : {"Provider name", "Country", "Language", "Picture", "Last check", "Pinned"})
        QVERIFY2(!labels.contains(unknown), qPrintable(labels.join(", ")));
    screenshot(w, shots, "channel-details-facts");
    toTab("Similar channels");
    QList<QString> similar;
    for (QQuickItem* t : findItems(run.root(), "channelTile"))
        if (t->isVisible())
            similar << t->property("name").toString();
    QCOMPARE(similar, QStringList({"Channel 2", "Channel 3", "Channel 4"}));
    press(w, Qt::Key_Escape);
    QTRY_COMPARE(Navigator::instance()->depth(), 0);
}

void TestListsScreens::animeTab()
{
    ShellRun run;
    auto c = std::make_shared<Catalog>(*listsCatalog());
    c->seriesCategories << Category{"a1", "Anime"};
    MediaItem::Fields f;
    f.id = "s1";
    f.name = "Ninja Days";
    f.kind = MediaKind::series;
    f.cat = "a1";
    c->series << MediaItem(f);
    QVERIFY(run.start([](MemoryPrefs& p) { p.setString("animePage", "on"); }, c));
    run.settle();
    run.shellState()->select(7);
    QTRY_VERIFY(run.page(7));
    QQuickItem* page = run.page(7);
    QCOMPARE(page->objectName(), QString("AnimeScreen"));
    QTRY_VERIFY(findItem(page, "animeGrid", true));
    QCOMPARE(findItem(page, "animeKinds")->isVisible(), false);
    screenshot(run.window(), shots, "anime");

    // The page's own filter: a text that matches nothing leaves the bar and says so; the films tab's filter
    // is not touched.
    QQuickItem* bar = findItem(page, "vodFilterBar", true);
    QVERIFY(bar);
    AppState& app = *run.startup->app();
    QQuickItem* field = findItem(bar, "filterField");
    QMetaObject::invokeMethod(field, "changed", Q_ARG(QString, QStringLiteral("zzz")));
    QTRY_VERIFY(findItem(page, "animeNoMatch", true));
    QVERIFY(bar->isVisible());
    QVERIFY(app.filterVod("movie", c->movies).size() == c->movies.size());
    QMetaObject::invokeMethod(field, "changed", Q_ARG(QString, QString()));
    QTRY_VERIFY(findItem(page, "animeGrid", true));

    // Without anime: the explanation and "Browse series", which opens the series tab.
    AppStateTestAccess::show(*run.startup->app(), listsCatalog());
    QTRY_VERIFY(findItem(page, "animeEmpty", true));
    screenshot(run.window(), shots, "anime-empty");
    QQuickItem* browse = findItem(page, "browseSeries", true);
    browse->forceActiveFocus();
    press(run.window(), Qt::Key_Return);
    QTRY_COMPARE(run.shellState()->index(), 4);
}

QTEST_MAIN(TestListsScreens)
#include "tst_lists_screens.moc"
