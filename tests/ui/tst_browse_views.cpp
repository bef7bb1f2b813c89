// The browse tabs: which view each layout shows, what the channel-first, poster and spotlight views list after
// filters and categories, the short guides of the channel list, the film and series filter sheet, and a walk
// through the real shell with the keys alone.

#include "shell_fixture.h"
#include "support/memory_prefs.h"

#include "platform/clock.h"
#include "support/fake_clock.h"
#include "support/player/fake_engine.h"
#include "ui/browse/browse_model.h"
#include "ui/browse/channel_filter_bar.h"
#include "ui/browse/short_guides.h"
#include "ui/player/live_preview.h"
#include "ui/routing/item_router.h"
#include "ui/shell/home_model.h"
#include "ui/shell/shell_data.h"

#include <QSignalSpy>
#include <QTest>

using namespace velmora;
using namespace velmora::test;

namespace {

MediaItem item(MediaKind kind, const QString& id, const QString& name, const QString& cat,
               std::optional<QString> rating = std::nullopt, std::optional<QString> plot = std::nullopt)
{
    return makeItemIn(kind, id, name, cat, std::move(rating), std::move(plot));
}

// Channels in two categories, films in two categories (one left empty), no series.
CatalogPtr browseCatalog()
{
    auto c = std::make_shared<Catalog>();
    c->liveCategories = {{"1", "News"}, {"2", "Sport"}, {"3", "Music"}};
    c->live = {item(MediaKind::live, "1", "BBC News", "1"), item(MediaKind::live, "2", "Sky News", "1"),
               item(MediaKind::live, "3", "Eurosport", "2"), item(MediaKind::live, "4", "Arena Sport", "2")};
    c->movieCategories = {{"10", "Drama"}, {"11", "Empty"}};
    c->movies = {item(MediaKind::movie, "100", "Old Film (1994)", "10", "6.5", "A plot."),
                 item(MediaKind::movie, "101", "New Film (2021)", "10", "8.1"),
                 item(MediaKind::movie, "102", "No Year Film", "10", "0")};
    return c;
}

EpgEntry entry(const QString& title, const QDateTime& start, qint64 seconds)
{
    return EpgEntry{title, start, start.addSecs(seconds)};
}

}  // namespace

class TestBrowseViews : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void viewByLayout_data();
    void viewByLayout();
    void sliceAndEmptyTexts_data();
    void sliceAndEmptyTexts();
    void timeLeftAndProgress_data();
    void timeLeftAndProgress();
    void modelFollowsFiltersAndCategories();
    void staleCategoryStaysChosen();
    void spotlightSections();
    void shortGuidesAskOncePerChannel();
    void vodSheetKeepsPagesApart();
    void notWatchedYetDropsWatchedTitles();
    void keysReachAChannelAndItsPreview();
    void reusedChannelRowsShowTheirChannel();
    void screenshotsOfTheViews();
};

void TestBrowseViews::cleanup()
{
    ShortGuides::setFetch({});
    LivePreviewState::setEngineFactory({});
}

void TestBrowseViews::viewByLayout_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<QString>("live");
    QTest::addColumn<QString>("films");
    // marquee 0, control 1, spotlight 2, prime 3, hub 4, cable 6, lounge 16, matchday 18, easy 19, wall 20.
    QTest::newRow("marquee") << 0 << "MarqueeBrowse" << "MarqueeBrowse";
    QTest::newRow("control") << 1 << "ControlView" << "ControlView";
    QTest::newRow("spotlight") << 2 << "SpotlightView" << "SpotlightView";
    QTest::newRow("prime") << 3 << "ControlView" << "MarqueeBrowse";
    QTest::newRow("hub") << 4 << "MarqueeBrowse" << "MarqueeBrowse";
    QTest::newRow("cable") << 6 << "ControlView" << "MarqueeBrowse";
    QTest::newRow("lounge") << 16 << "ControlView" << "MarqueeBrowse";
    QTest::newRow("matchday") << 18 << "ControlView" << "MarqueeBrowse";
    QTest::newRow("easy") << 19 << "MarqueeBrowse" << "MarqueeBrowse";
    QTest::newRow("wall") << 20 << "MarqueeBrowse" << "MarqueeBrowse";
    QTest::newRow("outside the list") << 99 << "MarqueeBrowse" << "MarqueeBrowse";
}

void TestBrowseViews::viewByLayout()
{
    QFETCH(int, layout);
    QFETCH(QString, live);
    QFETCH(QString, films);
    QCOMPARE(browseViewFor(layout, MediaKind::live), live);
    QCOMPARE(browseViewFor(layout, MediaKind::movie), films);
    QCOMPARE(browseViewFor(layout, MediaKind::series), films);
}

void TestBrowseViews::sliceAndEmptyTexts_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("filtered");  // the first n items pass the filters
    QTest::addColumn<QString>("category");
    QTest::addColumn<int>("visible");
    QTest::addColumn<QString>("text");

    QTest::newRow("nothing of the kind") << "live" << "control" << 0 << 0 << "" << 0 << "Nothing here yet.";
    QTest::newRow("filters leave no channel") << "live" << "control" << 4 << 0 << "" << 0
                                              << "No channels match the filters.";
    QTest::newRow("empty film category, no filter: empty grid") << "movie" << "control" << 3 << 3 << "11" << 0 << "";
    QTest::newRow("empty film category in the poster view") << "movie" << "marquee" << 3 << 3 << "11" << 0
                                                            << "No titles match the filters.";
    QTest::newRow("filters leave no film") << "movie" << "control" << 3 << 0 << "" << 0
                                           << "No titles match the filters.";
    QTest::newRow("a category narrows") << "live" << "control" << 4 << 4 << "2" << 2 << "";
    QTest::newRow("an unknown id narrows to nothing") << "live" << "control" << 4 << 4 << "9" << 0
                                                      << "No channels match the filters.";
}

void TestBrowseViews::sliceAndEmptyTexts()
{
    QFETCH(QString, kind);
    QFETCH(QString, mode);
    QFETCH(int, total);
    QFETCH(int, filtered);
    QFETCH(QString, category);
    QFETCH(int, visible);
    QFETCH(QString, text);

    const CatalogPtr c = browseCatalog();
    const MediaKind k = *mediaKindFromName(kind);
    const QList<MediaItem> all = itemsOf(*c, k).first(total);
    const BrowseSlice slice = browseSlice(categoriesOf(*c, k), total, all.first(filtered),
                                          category.isEmpty() ? std::nullopt : std::optional(category));
    QCOMPARE(slice.visible.size(), visible);
    QCOMPARE(browseEmptyText(slice, k, mode), text);
    // Every category keeps its row, with the count of the filtered items in it.
    QCOMPARE(slice.categories.size(), categoriesOf(*c, k).size());
    int counted = 0;
    for (const CategoryCount& row : slice.categories)
        counted += row.count;
    QCOMPARE(counted, filtered);
    const bool known = category == "2" || category == "11";
    QCOMPARE(slice.selectedChip > 0, known);
}

void TestBrowseViews::timeLeftAndProgress_data()
{
    QTest::addColumn<qint64>("fromStart");  // seconds from the start to now
    QTest::addColumn<qint64>("length");
    QTest::addColumn<QString>("left");
    QTest::addColumn<double>("progress");

    QTest::newRow("shorter than a second") << qint64(0) << qint64(0) << "ending" << 0.0;
    QTest::newRow("ending in 40 seconds") << qint64(3560) << qint64(3600) << "ending" << 3560.0 / 3600;
    QTest::newRow("12 minutes left") << qint64(1080) << qint64(1800) << "12 min left" << 0.6;
    QTest::newRow("exactly an hour left") << qint64(0) << qint64(3600) << "1h 0m left" << 0.0;
    QTest::newRow("two hours and five left") << qint64(600) << qint64(600 + 7500) << "2h 5m left" << 600.0 / 8100;
    QTest::newRow("not started") << qint64(-60) << qint64(600) << "11 min left" << 0.0;
}

void TestBrowseViews::timeLeftAndProgress()
{
    QFETCH(qint64, fromStart);
    QFETCH(qint64, length);
    QFETCH(QString, left);
    QFETCH(double, progress);
    const QDateTime start = QDateTime::fromSecsSinceEpoch(1'800'000'000);
    const EpgEntry e = entry("Show", start, length);
    const QDateTime now = start.addSecs(fromStart);
    QCOMPARE(timeLeftText(e, now), left);
    QVERIFY(qAbs(elapsedFraction(e, now) - progress) < 1e-9);
}

void TestBrowseViews::modelFollowsFiltersAndCategories()
{
    ShellRun run;
    QVERIFY(run.start({}, browseCatalog()));
    AppState& app = *run.startup->app();

    BrowseModel live;
    live.setKind("live");
    live.componentComplete();
    QCOMPARE(live.visibleCount(), 4);
    QCOMPARE(live.chipLabels(), (QStringList{"All", "News", "Sport", "Music"}));
    QCOMPARE(live.selected().value<MediaItemRef>().name(), "BBC News");

    // The preview follows the focused row, and stays on it while the same record is listed.
    live.focusRow(2);
    QCOMPARE(live.selected().value<MediaItemRef>().name(), "Eurosport");
    app.setChannelFilter(app.channelFilter().copyWith([](ChannelFilter& f) { f.text = "sport"; }));
    QCOMPARE(live.visibleCount(), 2);
    QCOMPARE(live.selected().value<MediaItemRef>().name(), "Eurosport");
    QCOMPARE(live.categories()->index(0).data(CategoryListModel::CountRole).toInt(), 2);  // "All"
    QCOMPARE(live.categories()->index(3).data(CategoryListModel::CountRole).toInt(), 0);  // Music stays, empty

    // Choosing a category clears the chosen item: the first of the new list is previewed.
    live.chooseCategory(2);
    QCOMPARE(live.selectedChip(), 2);
    QCOMPARE(live.visibleCount(), 2);
    QCOMPARE(live.selected().value<MediaItemRef>().name(), "Eurosport");
    live.focusRow(1);
    live.chooseCategory(0);
    QCOMPARE(live.selected().value<MediaItemRef>().name(), "Eurosport");
    QCOMPARE(live.selectedRow(), 0);

    // Filters that leave nothing: the message, the "All" row counting 0, no selection.
    app.setChannelFilter(app.channelFilter().copyWith([](ChannelFilter& f) { f.text = "nothing like it"; }));
    QCOMPARE(live.emptyText(), "No channels match the filters.");
    QCOMPARE(live.selectedRow(), -1);
    QVERIFY(!live.selected().value<MediaItemRef>().valid());
    app.setChannelFilter(ChannelFilter());

    // An unrelated change keeps the list model as it is (no reset: focus and scroll stay).
    QSignalSpy resets(live.items(), &QAbstractItemModel::modelReset);
    app.toggleFavorite(app.shown()->live.first());
    QCOMPARE(resets.size(), 0);

    // Films: the film filter of the "movie" page; the series page keeps its own.
    BrowseModel films;
    films.setKind("movie");
    films.setMode("control");
    films.componentComplete();
    QCOMPARE(films.pageKey(), "movie");
    QCOMPARE(films.noun(), "movies");
    films.chooseCategory(2);  // the empty category
    QCOMPARE(films.emptyText(), "");
    app.setVodFilter("movie", VodFilter{.minRating = 8.0});
    QCOMPARE(films.emptyText(), "No titles match the filters.");
    films.chooseCategory(0);
    QCOMPARE(films.visibleCount(), 1);
    QCOMPARE(films.selected().value<MediaItemRef>().name(), "New Film (2021)");

    // A catalogue without series says so and nothing else.
    BrowseModel series;
    series.setKind("series");
    series.componentComplete();
    QCOMPARE(series.totalCount(), 0);
    QCOMPARE(series.emptyText(), "Nothing here yet.");
}

void TestBrowseViews::staleCategoryStaysChosen()
{
    ShellRun run;
    QVERIFY(run.start({}, browseCatalog()));
    BrowseModel live;
    live.setKind("live");
    live.componentComplete();
    live.chooseCategory(2);  // Sport
    QCOMPARE(live.visibleCount(), 2);
    const QString sport = *live.chosenCategory();

    // The provider drops the category but not its channels: the choice stays and still narrows the list;
    // the column highlights no row and the chips fall back to "All".
    auto changed = std::make_shared<Catalog>(*browseCatalog());
    changed->liveCategories.removeAt(1);
    AppStateTestAccess::show(*run.startup->app(), changed);
    QCOMPARE(live.chosenCategory(), std::optional(sport));
    QCOMPARE(live.selectedChip(), 0);
    QCOMPARE(live.visibleCount(), 2);
    for (int row = 0; row < live.categories()->rowCount(); ++row)
        QVERIFY2(!live.categories()->index(row).data(CategoryListModel::SelectedRole).toBool(), qPrintable(QString::number(row)));

    // The channels go too: the chosen category now lists nothing, and "All" brings the whole list back.
    changed = std::make_shared<Catalog>(*changed);
    changed->live.removeIf([&sport](const MediaItem& item) { return item.cat() == sport; });
    AppStateTestAccess::show(*run.startup->app(), changed);
    QCOMPARE(live.chosenCategory(), std::optional(sport));
    QCOMPARE(live.visibleCount(), 0);
    QCOMPARE(live.emptyText(), "No channels match the filters.");
    live.chooseCategory(0);
    QCOMPARE(live.visibleCount(), 2);
    QVERIFY(live.categories()->index(0).data(CategoryListModel::SelectedRole).toBool());
}

void TestBrowseViews::spotlightSections()
{
    ShellRun run;
    QVERIFY(run.start({}, browseCatalog()));
    AppState& app = *run.startup->app();
    // The channel filter does not apply here; the film filter does, to every row.
    app.setChannelFilter(app.channelFilter().copyWith([](ChannelFilter& f) { f.text = "sport"; }));
    app.setVodFilter("movie", VodFilter{.minRating = 8.0});

    HomeShelves live;
    live.setMode("browse");
    live.setKind("live");
    live.componentComplete();
    QCOMPARE(live.rowCount(), 4);  // All, News, Sport, Music (empty, still a row)
    QCOMPARE(live.firstCount(), 4);
    QCOMPARE(live.index(3).data(HomeShelves::CountRole).toInt(), 0);

    SectionPicker picker;
    picker.setSections(&live);
    QCOMPARE(picker.labels(), (QStringList{"All", "News", "Sport", "Music"}));
    QVERIFY(picker.allLive());
    QVERIFY(!picker.empty());
    picker.focusRow(3);
    QCOMPARE(picker.selected().value<MediaItemRef>().name(), "Arena Sport");
    picker.setIndex(2);  // a section change clears the selection
    QCOMPARE(picker.selected().value<MediaItemRef>().name(), "Eurosport");
    picker.setIndex(3);  // the empty section
    QCOMPARE(picker.selectedRow(), -1);
    picker.setIndex(40);  // beyond the sections: the last one shows, the index stays
    QCOMPARE(picker.currentIndex(), 3);
    QCOMPARE(picker.index(), 40);

    HomeShelves films;
    films.setMode("browse");
    films.setKind("movie");
    films.componentComplete();
    QCOMPARE(films.firstCount(), 1);
    QCOMPARE(films.index(1).data(HomeShelves::CountRole).toInt(), 1);
    QCOMPARE(films.index(2).data(HomeShelves::CountRole).toInt(), 0);
    // The count of the filter bar follows the filter.
    QSignalSpy rebuilt(&films, &HomeShelves::rebuilt);
    app.setVodFilter("movie", VodFilter());
    QCOMPARE(films.firstCount(), 3);
    QVERIFY(!rebuilt.isEmpty());
}

void TestBrowseViews::shortGuidesAskOncePerChannel()
{
    FakeClockScope clock;  // the times left are read against a clock that stands still
    int asked = 0;
    ShortGuides::setFetch([&asked](MediaItem item) -> QCoro::Task<QList<EpgEntry>> {
        ++asked;
        if (item.id() == "2")
            throw std::runtime_error("no guide");
        const QDateTime now = Clock::current().now();
        co_return QList<EpgEntry>{entry("Earlier", now.addSecs(-7200), 3600), entry("Now On", now.addSecs(-600), 1800),
                                  entry("Next", now.addSecs(1200), 1800), entry("Later", now.addSecs(3000), 1800),
                                  entry("Later Still", now.addSecs(4800), 1800), entry("Last", now.addSecs(6600), 1800)};
    });
    const CatalogPtr c = browseCatalog();
    const QVariant bbc = QVariant::fromValue(MediaItemRef(c->live[0]));
    const QVariant sky = QVariant::fromValue(MediaItemRef(c->live[1]));

    ShortGuides guides;
    // The row and the preview of one channel share one request.
    guides.now(bbc);
    guides.upcoming(bbc);
    guides.now(bbc);
    QCOMPARE(asked, 1);
    QTRY_COMPARE(guides.revision(), 1);  // announced once, on the next turn of the event loop
    const QVariantMap now = guides.now(bbc);
    QCOMPARE(now.value("title").toString(), "Now On");
    QCOMPARE(now.value("left").toString(), "20 min left");
    const QVariantList next = guides.upcoming(bbc);
    QCOMPARE(next.size(), 3);
    QCOMPARE(next.first().toMap().value("title").toString(), "Next");

    // A failure is an empty guide, and is not asked again.
    QCOMPARE(guides.now(sky).value("pending").toBool(), false);
    QCOMPARE(guides.now(sky).value("title").toString(), "");
    guides.now(sky);
    QCOMPARE(asked, 2);
    QCOMPARE(guides.requests(), 2);

    // Films have no short guide.
    QCOMPARE(guides.now(QVariant::fromValue(MediaItemRef(c->movies[0]))).value("title").toString(), "");
    QCOMPARE(asked, 2);
}

void TestBrowseViews::vodSheetKeepsPagesApart()
{
    ShellRun run;
    QVERIFY(run.start({}, browseCatalog()));
    AppState& app = *run.startup->app();
    VodFilterSheetModel sheet;
    sheet.setApp(&app);
    sheet.setPageKey("movie");

    sheet.chooseRating(2);  // 7+
    QCOMPARE(app.vodFilter("movie").minRating, 7.0);
    QCOMPARE(app.vodFilter("series"), VodFilter());
    QCOMPARE(app.vodFilter("anime"), VodFilter());
    // The chip of 7 is the one selected.
    const QVariantList ratings = sheet.ratings();
    QCOMPARE(ratings.size(), 4);
    QCOMPARE(ratings[0].toMap().value("label").toString(), "Any rating");
    QCOMPARE(ratings[2].toMap().value("label").toString(), "7+");
    for (int i = 0; i < 4; ++i)
        QCOMPARE(ratings[i].toMap().value("selected").toBool(), i == 2);

    // "1990s and older" keeps the 1994 film and drops the one without a year.
    sheet.chooseRating(0);
    sheet.chooseEra(4);
    const QList<MediaItem> older = app.filterVod("movie", app.shown()->movies);
    QCOMPARE(older.size(), 1);
    QCOMPARE(older.first().name(), "Old Film (1994)");

    // Every choice back at its default, in any order, removes the page's entry.
    sheet.chooseOrder(1);
    sheet.chooseShowOnly(1);
    sheet.chooseEra(0);
    sheet.chooseShowOnly(1);
    QVERIFY(sheet.active());
    sheet.chooseOrder(0);
    QVERIFY(!sheet.active());
    QCOMPARE(app.vodFilter("movie"), VodFilter());

    // The bar on a page key: typed text lands in that page's filter after the pause; Clear resets it.
    FakeClockScope clock;
    ChannelFilterBarModel bar;
    bar.setApp(&app);
    bar.setPageKey("series");
    bar.typed("drama");
    clock->advance(200);
    QCOMPARE(app.vodFilter("series").text, "drama");
    QCOMPARE(app.channelFilter(), ChannelFilter());
    QCOMPARE(bar.chipLabel(), "Filters · 1");
    bar.clear();
    QCOMPARE(app.vodFilter("series"), VodFilter());
}

void TestBrowseViews::notWatchedYetDropsWatchedTitles()
{
    ShellRun run;
    QVERIFY(run.start({}, browseCatalog()));
    AppState& app = *run.startup->app();
    const QList<MediaItem> films = app.shown()->movies;
    app.setVodFilter("movie", VodFilter{.unwatchedOnly = true});
    QCOMPARE(app.filterVod("movie", films).size(), 3);
    // Marked watched (its position is dropped then): no longer "not watched yet".
    app.setWatched({films[1]}, true);
    const QList<MediaItem> left = app.filterVod("movie", films);
    QCOMPARE(left.size(), 2);
    QVERIFY(std::none_of(left.cbegin(), left.cend(), [&](const MediaItem& i) { return i.isSameAs(films[1]); }));
}

// The channel list reuses its rows while it scrolls: a row taken for another channel shows that channel's
// name, favourite mark and programme, never what it showed before, and follows a favourite and a guide answer.
void TestBrowseViews::reusedChannelRowsShowTheirChannel()
{
    FakeClockScope clock;
    LivePreviewState::setEngineFactory([](const EngineRecipe&) -> std::unique_ptr<Engine> {
        return std::make_unique<FakeEngine>();
    });
    // Channel n is on "Show n", except every fifth, which has no guide.
    ShortGuides::setFetch([](MediaItem item) -> QCoro::Task<QList<EpgEntry>> {
        if (item.id().toInt() % 5 == 0)
            co_return QList<EpgEntry>();
        co_return QList<EpgEntry>{entry("Show " + item.id(), Clock::current().now().addSecs(-600), 1800)};
    });
    auto c = std::make_shared<Catalog>();
    c->liveCategories = {{"1", "All of them"}};
    for (int i = 1; i <= 300; ++i)
        c->live << item(MediaKind::live, QString::number(i), QStringLiteral("Channel %1").arg(i), "1");
    ShellRun run;
    QVERIFY(run.start([](MemoryPrefs& p) { p.setString("layout", "control"); }, c));
    run.window()->resize(1280, 720);
    run.settle();
    AppState& app = *run.startup->app();
    const QList<MediaItem> live = app.shown()->live;
    app.toggleFavorite(live[2]);  // "Channel 3", at the top
    QTest::keyClick(run.window(), Qt::Key_Escape);  // to the tab bar
    QTRY_VERIFY(run.focused() && run.focused()->property("selected").toBool());
    QTest::keyClick(run.window(), Qt::Key_Right);
    QTest::keyClick(run.window(), Qt::Key_Return);
    QTRY_COMPARE(run.shellState()->index(), 1);
    QTRY_VERIFY(run.item("channelList") != nullptr);
    QQuickItem* list = run.item("channelList");

    const auto textOf = [](QQuickItem* row, const char* name) {
        QQuickItem* t = findItem(row, QString::fromLatin1(name), true);
        return t ? t->property("text").toString() : QStringLiteral("<none>");
    };
    const auto heartOf = [](QQuickItem* row) {
        bool shown = false;
        forEachItem(row, [&shown](QQuickItem* i) {
            if (i->property("name").toString() == "favorite" && i->isVisible())
                shown = true;
        });
        return shown;
    };
    // Every row on screen against the channel of its place in the list; empty when all agree.
    const auto mismatches = [&] {
        QStringList out;
        for (QQuickItem* row : findItems(list, QStringLiteral("channelRow"))) {
            if (!row->isVisible())
                continue;  // pooled
            const MediaItem& channel = live.at(row->property("index").toInt());
            const int id = channel.id().toInt();
            const QString now = id % 5 == 0 ? QStringLiteral("No guide data") : "Show " + channel.id();
            const bool favorite = app.isFavorite(channel);
            if (textOf(row, "channelName") != channel.name() || textOf(row, "nowTitle") != now
                || heartOf(row) != favorite)
                out << QStringLiteral("%1: %2 / %3 / %4").arg(channel.name(), textOf(row, "channelName"),
                                                              textOf(row, "nowTitle"), QString::number(heartOf(row)));
        }
        return out;
    };
    QTRY_COMPARE(mismatches(), QStringList());

    // Far down and back: rows are reused both ways.
    for (const char* where : {"positionViewAtEnd", "positionViewAtBeginning"}) {
        QMetaObject::invokeMethod(list, where);
        QVERIFY(waitForFrame(run.window()));
        QTRY_COMPARE(mismatches(), QStringList());
    }
    // A favourite changed while its row is on screen shows at once.
    app.toggleFavorite(live[2]);
    app.toggleFavorite(live[3]);
    QTRY_COMPARE(mismatches(), QStringList());
    QVERIFY(!app.isFavorite(live[2]) && app.isFavorite(live[3]));
}

void TestBrowseViews::keysReachAChannelAndItsPreview()
{
    QList<FakeEngine*> previews;
    LivePreviewState::setEngineFactory([&previews](const EngineRecipe&) -> std::unique_ptr<Engine> {
        auto engine = std::make_unique<FakeEngine>();
        previews << engine.get();
        return engine;
    });
    ShortGuides::setFetch([](MediaItem) -> QCoro::Task<QList<EpgEntry>> { co_return QList<EpgEntry>(); });
    ShellRun run;
    QVERIFY(run.start([](MemoryPrefs& p) { p.setString("layout", "control"); }, browseCatalog()));
    run.window()->resize(1280, 720);
    run.settle();

    // From the tab bar: right to the Live tab, Enter opens it.
    QQuickItem* homeTab = run.focused();
    QVERIFY(homeTab);
    QTest::keyClick(run.window(), Qt::Key_Escape);  // to the tab bar
    QTRY_VERIFY(run.focused() && run.focused()->property("selected").toBool());
    QTest::keyClick(run.window(), Qt::Key_Right);
    QTest::keyClick(run.window(), Qt::Key_Return);
    QTRY_COMPARE(run.shellState()->index(), 1);
    QTRY_VERIFY(run.item("channelRow") != nullptr);

    // Into the page and down to the channel list: the focused row is a channel, and its preview starts.
    auto focusedRow = [&run]() -> QQuickItem* {
        for (QQuickItem* p = run.focused(); p; p = p->parentItem())
            if (p->objectName() == "channelRow")
                return p;
        return nullptr;
    };
    for (int i = 0; i < 12 && !focusedRow(); ++i) {
        QTest::keyClick(run.window(), i % 2 == 0 ? Qt::Key_Right : Qt::Key_Down);
        (void)waitForFrame(run.window());
    }
    QQuickItem* row = focusedRow();
    QVERIFY2(row, "arrows reach a channel row");
    QVERIFY(run.focusInView());
    QTest::keyClick(run.window(), Qt::Key_Down);
    QTRY_VERIFY(focusedRow() && focusedRow() != row);
    const QString channel = focusedRow()->property("label").toString();
    QTRY_COMPARE(run.item("previewName")->property("text").toString(), channel);
    QTRY_VERIFY_WITH_TIMEOUT(!previews.isEmpty(), 3000);
    QTRY_VERIFY(!previews.last()->opened().isEmpty());
    const QList<MediaItem>& live = run.startup->app()->shown()->live;
    const auto shown = std::find_if(live.cbegin(), live.cend(), [&](const MediaItem& i) { return i.name() == channel; });
    QVERIFY(shown != live.cend());
    QCOMPARE(previews.last()->opened().last().url, *shown->url());

    // Back leaves the page for the tab bar.
    QTest::keyClick(run.window(), Qt::Key_Escape);
    QTRY_VERIFY(run.focused() && run.focused()->property("selected").toBool());
    QCOMPARE(run.shellState()->index(), 1);
}

void TestBrowseViews::screenshotsOfTheViews()
{
    LivePreviewState::setEngineFactory([](const EngineRecipe&) -> std::unique_ptr<Engine> {
        return std::make_unique<FakeEngine>();
    });
    ShortGuides::setFetch([](MediaItem item) -> QCoro::Task<QList<EpgEntry>> {
        const QDateTime now = Clock::current().now();
        co_return QList<EpgEntry>{entry(item.name() + " Tonight", now.addSecs(-900), 3600),
                                  entry("The Late Show", now.addSecs(2700), 3600),
                                  entry("Night News", now.addSecs(6300), 1800)};
    });
    for (const QString layout : {QStringLiteral("control"), QStringLiteral("spotlight"), QStringLiteral("marquee")}) {
        ShellRun run;
        QVERIFY(run.start([&layout](MemoryPrefs& p) { p.setString("layout", layout); }, browseCatalog()));
        run.window()->resize(1280, 720);
        run.settle();
        for (const int tab : {1, 3}) {
            run.shellState()->select(tab);
            QTRY_VERIFY(run.page(tab));
            const QString expected = layout == "control" ? "ControlView" : layout == "spotlight" ? "SpotlightBrowse" : "MarqueeBrowse";
            QTRY_VERIFY(findItem(run.page(tab), expected, true));
            QVERIFY(!screenshot(run.window(), "tst_browse_views", layout + (tab == 1 ? "-live" : "-films")).isEmpty());
        }
    }
}

QTEST_MAIN(TestBrowseViews)
#include "tst_browse_views.moc"
