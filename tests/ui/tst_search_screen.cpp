// The search tab: when a query searches, what the filters and the order make of the results, the texts shown
// instead of results, when results are computed again, recent searches, and the screen in the real shell.

#include "shell_fixture.h"

#include "services/library/languages.h"
#include "ui/browse/search_model.h"
#include "ui/routing/item_router.h"
#include "support/nav_guard_clock.h"

#include <QSignalSpy>
#include <QTest>

using namespace velmora;
using namespace velmora::test;

namespace {

MediaItem item(MediaKind kind, const QString& id, const QString& name, const QString& cat, const QString& rating = {})
{
    return makeItemIn(kind, id, name, cat, rating.isEmpty() ? std::nullopt : std::optional(rating));
}

CatalogPtr searchCatalog()
{
    auto c = std::make_shared<Catalog>();
    c->liveCategories = {{"1", "Spanish"}, {"2", "Misc"}};
    c->live = {item(MediaKind::live, "1", "Star News", "1"), item(MediaKind::live, "2", "Star Sport", "1"),
               item(MediaKind::live, "3", "Starlight", "2")};
    c->movieCategories = {{"10", "French Cinema"}, {"11", "Action"}};
    c->movies = {item(MediaKind::movie, "100", "Star Quest", "10", "8.4"),
                 item(MediaKind::movie, "101", "Star Runner", "11", "6.1"),
                 item(MediaKind::movie, "102", "Stars Above", "11", "7.2")};
    c->seriesCategories = {{"20", "Drama"}};
    c->series = {item(MediaKind::series, "200", "Star Family", "20", "7.9")};
    return c;
}

}  // namespace

class TestSearchScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void validity_data();
    void validity();
    void emptySentenceAndFilterCount_data();
    void emptySentenceAndFilterCount();
    void filtersAndOrder();
    void choicesOutliveASourceChange();
    void recomputedOnlyWhenItMatters();
    void recentSearches();
    void openingResults();
    void screenWithResults();
};

void TestSearchScreen::validity_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<bool>("valid");
    QTest::newRow("one letter") << "s" << false;
    QTest::newRow("one letter in spaces") << "  s  " << false;
    QTest::newRow("two letters in spaces") << " st " << true;
    QTest::newRow("two punctuation marks") << "!!" << true;
}

void TestSearchScreen::validity()
{
    QFETCH(QString, query);
    QFETCH(bool, valid);
    QCOMPARE(validQuery(query), valid);
}

void TestSearchScreen::emptySentenceAndFilterCount_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("order");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("sentence");
    QTest::newRow("no filter") << 0 << 0 << 0 << "Nothing matched \"zz\".";
    QTest::newRow("only the kind") << 1 << 0 << 0 << "Nothing matched \"zz\" with these filters.";
    QTest::newRow("A to Z alone counts") << 0 << 1 << 1 << "Nothing matched \"zz\" with these filters.";
}

void TestSearchScreen::emptySentenceAndFilterCount()
{
    QFETCH(int, kind);
    QFETCH(int, order);
    QFETCH(int, count);
    QFETCH(QString, sentence);
    SearchChoices choices;
    choices.kind = kind;
    choices.order = order;
    QCOMPARE(choices.filterCount(), count);
    QCOMPARE(nothingMatched("  zz ", choices), sentence);
}

void TestSearchScreen::filtersAndOrder()
{
    ShellRun run;
    QVERIFY(run.start({}, searchCatalog()));
    SearchModel search;
    search.componentComplete();

    search.setQuery("s");
    QVERIFY(!search.valid());
    QCOMPARE(search.resultCount(), 0);
    search.setQuery("!!");  // trims to two characters, normalises to none
    QVERIFY(search.valid());
    QCOMPARE(search.emptyText(), "Nothing matched \"!!\".");

    search.setQuery("star");
    QCOMPARE(search.resultCount(), 7);
    QCOMPARE(search.channels()->count(), 3);
    // Grouped rows: a header per kind, then rows of tiles.
    QCOMPARE(search.index(0).data(SearchModel::HeaderRole).toString(), "Channels  ·  3");

    // Kind and category; typing returns the category to "Any category" and keeps the rest.
    search.chooseKind(2);
    QCOMPARE(search.categoryLabels(), (QStringList{"Any category", "French Cinema", "Action"}));
    search.chooseCategory(2);
    search.chooseOrder(1);
    QCOMPARE(names(search.results()), (QStringList{"Star Runner", "Stars Above"}));
    QCOMPARE(search.filterLabel(), "Filters (2)");
    search.setQuery("sta");
    QCOMPARE(search.categoryChip(), 0);
    QCOMPARE(search.kindChoice(), 2);
    QCOMPARE(search.orderChoice(), 1);
    QCOMPARE(search.filterLabel(), "Filters (1)");

    // Rating and order.
    search.chooseRating(2);
    search.chooseOrder(2);
    QCOMPARE(names(search.results()), (QStringList{"Star Quest"}));
    search.chooseRating(0);
    search.chooseOrder(0);

    // "All" has no categories to offer.
    search.chooseKind(0);
    QVERIFY(search.categoryLabels().isEmpty());

    // A language keeps the results in it and drops those whose language cannot be told.
    bool offered = false;
    for (const QVariant& chip : search.languageChips())
        offered = offered || chip.toMap().value("code").toString() == "es";
    QVERIFY(offered);
    search.toggleLanguage("es");
    QCOMPARE(names(search.results()), (QStringList{"Star News", "Star Sport"}));
    search.toggleLanguage("es");
    QCOMPARE(search.resultCount(), 7);
}

// While another source loads, the shell and its search page are built again: the new page keeps the chosen
// kind, order, rating and languages (not the category, a name of the old catalogue) and orders the new
// catalogue's results by them.
void TestSearchScreen::choicesOutliveASourceChange()
{
    ShellRun run;
    QVERIFY(run.start({}, searchCatalog()));
    {
        SearchModel search;
        search.componentComplete();
        search.setQuery("star");
        search.chooseKind(2);
        search.chooseOrder(1);
        search.chooseRating(1);
        search.chooseCategory(2);
        QCOMPARE(names(search.results()), (QStringList{"Stars Above"}));
    }

    auto other = std::make_shared<Catalog>();
    other->movieCategories = {{"30", "Films"}};
    other->movies = {item(MediaKind::movie, "300", "Starfall", "30", "7.5"),
                     item(MediaKind::movie, "301", "Star Beach", "30", "9.0"),
                     item(MediaKind::movie, "302", "Star Ashes", "30", "5.0")};
    AppStateTestAccess::show(*run.startup->app(), other);
    SearchModel search;
    search.componentComplete();
    QCOMPARE(search.kindChoice(), 2);
    QCOMPARE(search.orderChoice(), 1);
    QCOMPARE(search.ratingChoice(), 1);
    QCOMPARE(search.categoryChip(), 0);
    search.setQuery("star");
    QCOMPARE(names(search.results()), (QStringList{"Star Beach", "Starfall"}));
}

void TestSearchScreen::recomputedOnlyWhenItMatters()
{
    ShellRun run;
    QVERIFY(run.start({}, searchCatalog()));
    AppState& app = *run.startup->app();
    SearchModel search;
    search.componentComplete();
    search.setQuery("star");
    const int once = search.computations();

    // A change that touches no input reuses the results; watching an item does not count either.
    app.setChannelFilter(app.channelFilter().copyWith([](ChannelFilter& f) { f.text = "x"; }));
    app.markWatched(app.shown()->movies.first());
    QCOMPARE(search.computations(), once);
    // A new favourite ranks higher: computed again.
    app.toggleFavorite(app.shown()->series.first());
    QCOMPARE(search.computations(), once + 1);
    QCOMPARE(search.results().first().name(), "Star Family");
}

void TestSearchScreen::recentSearches()
{
    ShellRun run;
    QVERIFY(run.start({}, searchCatalog()));
    SearchModel search;
    search.componentComplete();
    QSignalSpy recents(&search, &SearchModel::recentsChanged);

    search.remember("s");  // one letter: nothing
    QVERIFY(search.recents().isEmpty());
    search.remember("st");
    search.remember("news");
    search.remember("ST");  // the same search in another case: one entry, the later spelling, first
    QCOMPARE(search.recents(), (QStringList{"ST", "news"}));
    QVERIFY(recents.size() >= 3);
    search.clearRecents();
    QVERIFY(search.recents().isEmpty());
}

void TestSearchScreen::openingResults()
{
    ShellRun run;
    QVERIFY(run.start({}, searchCatalog()));
    SearchModel search;
    search.componentComplete();
    search.setQuery("star");
    QSignalSpy opened(ItemRouter::instance(), &ItemRouter::opened);

    // A channel opens with the channel group as its zapping list; the query is remembered.
    search.open(QVariant::fromValue(MediaItemRef(search.channels()->items().at(1))));
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.first().at(1).value<MediaQueue>().count(), 3);
    QCOMPARE(search.recents(), QStringList{"star"});

    // A film opens alone (once the navigation guard lets a second open through).
    test::passNavigationGuard();
    const MediaItem film = run.startup->app()->shown()->movies.first();
    search.open(QVariant::fromValue(MediaItemRef(film)));
    QCOMPARE(opened.size(), 2);
    QCOMPARE(opened.last().at(1).value<MediaQueue>().count(), 0);
}

void TestSearchScreen::screenWithResults()
{
    ShellRun run;
    QVERIFY(run.start({}, searchCatalog()));
    run.window()->resize(1280, 720);
    run.settle();
    run.startup->app()->rememberSearch("news");
    run.shellState()->select(5);
    QTRY_VERIFY(run.page(5));
    QTRY_VERIFY(findItem(run.page(5), "recentSearch", true));
    QVERIFY(!screenshot(run.window(), "tst_search_screen", "recent").isEmpty());

    // Picking the recent search fills the field and searches.
    click(findItem(run.page(5), "recentSearch", true));
    QTRY_VERIFY(findItem(run.page(5), "resultTile", true));
    auto* model = run.page(5)->findChild<SearchModel*>("searchModel");
    QVERIFY(model);
    QCOMPARE(model->query(), "news");

    QVERIFY(QMetaObject::invokeMethod(run.page(5), "pick", Q_ARG(QVariant, QVariant(QStringLiteral("star")))));
    QCOMPARE(model->query(), "star");
    QTRY_COMPARE(findItems(run.page(5), "resultTile").size() >= 7, true);
    QVERIFY(!screenshot(run.window(), "tst_search_screen", "results").isEmpty());
}

QTEST_MAIN(TestSearchScreen)
#include "tst_search_screen.moc"
