// Models built from the catalogue away from the GUI thread: large work runs on a worker and is swapped in
// whole on the GUI thread, a newer build wins over an older one (which is skipped when it has not started),
// a build whose owner is gone applies nothing; the shown catalogue with its anime lists, the browse, surf and
// search models build on workers and show nothing wrong meanwhile; and the shell keeps one focused item in
// view while a layout's models arrive.

#include "shell_fixture.h"
#include "support/job_threads.h"

#include "platform/json.h"
#include "state/app_state.h"
#include "state/settings_state.h"
#include "ui/browse/browse_model.h"
#include "ui/browse/channel_filter_bar.h"
#include "ui/browse/search_model.h"
#include "platform/model_builder.h"
#include "ui/layouts/live_home_models.h"
#include "ui/shell/home_model.h"

#include <QMutex>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QThreadPool>
#include <atomic>

using namespace velmora;
using namespace velmora::test;

namespace {

bool buildsDone() { return ModelBuilder::pendingBuilds() == 0; }

// Holds every build that `owner` starts on its worker until release(), and records the threads they ran on.
class HeldBuilds {
public:
    explicit HeldBuilds(const QObject* owner)
    {
        ModelBuilder::setJobHook([this, owner](const QObject* from) {
            if (from != owner)
                return;
            {
                QMutexLocker locked(&m_lock);
                m_ran << QThread::currentThread();
            }
            m_gate.acquire();
        });
    }
    // A failed check leaves no worker held, and no worker in the hook once this is gone.
    ~HeldBuilds()
    {
        release();
        (void)QTest::qWaitFor(buildsDone, kOutcomeWaitMs);
        ModelBuilder::setJobHook({});
    }
    HeldBuilds(const HeldBuilds&) = delete;
    HeldBuilds& operator=(const HeldBuilds&) = delete;

    void release() { m_gate.release(100); }
    QList<QThread*> ran() const
    {
        QMutexLocker locked(&m_lock);
        return m_ran;
    }

private:
    QSemaphore m_gate;
    mutable QMutex m_lock;
    QList<QThread*> m_ran;
};

// 60 channels in three categories (20 each, "Channel 1".."Channel 60"), 30 films and 10 series.
CatalogPtr groupedCatalog()
{
    auto c = std::make_shared<Catalog>();
    c->liveCategories = {{"1", "News"}, {"2", "Sport"}, {"3", "Music"}};
    for (int i = 0; i < 60; ++i)
        c->live << makeItemIn(MediaKind::live, QString::number(i + 1), QStringLiteral("Channel %1").arg(i + 1),
                              QString::number(1 + i / 20));
    c->movieCategories = {{"10", "Drama"}};
    for (int i = 0; i < 30; ++i)
        c->movies << makeItemIn(MediaKind::movie, QString::number(100 + i), QStringLiteral("Film %1").arg(i + 1), "10");
    c->seriesCategories = {{"20", "Drama"}};
    for (int i = 0; i < 10; ++i)
        c->series << makeItemIn(MediaKind::series, QString::number(200 + i), QStringLiteral("Series %1").arg(i + 1), "20");
    return c;
}

// Channels in a news, an adult and an anime category (`tag` in every name), and films of which some are anime.
CatalogPtr mixedCatalog(const QString& tag)
{
    auto c = std::make_shared<Catalog>();
    c->liveCategories = {{"1", "News"}, {"2", "XXX Adult"}, {"3", "Anime"}};
    for (int i = 0; i < 12; ++i)
        c->live << makeItemIn(MediaKind::live, QString::number(i + 1), QStringLiteral("%1 %2").arg(tag).arg(i + 1),
                              QString::number(1 + i % 3));
    c->movieCategories = {{"10", "Drama"}};
    for (int i = 0; i < 6; ++i)
        c->movies << makeItemIn(MediaKind::movie, QString::number(100 + i),
                                QStringLiteral("%1 film %2%3").arg(tag).arg(i + 1).arg(i < 2 ? " (Anime)" : ""), "10");
    return c;
}

QStringList namesOf(const QList<MediaItem>& items)
{
    QStringList out;
    for (const MediaItem& item : items)
        out << item.name();
    return out;
}

class Owner : public QObject {
public:
    ModelBuilder builder{this};
};

}  // namespace

class TestModelBuilds : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void runsWhereTheSizeSays_data();
    void runsWhereTheSizeSays();
    void newerBuildWins();
    void supersededJobNeverStarts();
    void goneOwnerAppliesNothing();
    void shownCatalogueSwapsInWhole_data();
    void shownCatalogueSwapsInWhole();
    void browseModelSwapsInWhole();
    void surfAndSearchBuildOnWorkers();
    void searchIndexFollowsTheShownCatalogue();
    void filterSheetCountsOnAWorkerWhenOpen();
    void layoutSwitchKeepsOneFocusInView_data();
    void layoutSwitchKeepsOneFocusInView();
};

void TestModelBuilds::cleanup()
{
    QTRY_VERIFY(buildsDone());
    ModelBuilder::setWorkerThreshold(0);
    ModelBuilder::setJobHook({});
}

void TestModelBuilds::runsWhereTheSizeSays_data()
{
    QTest::addColumn<qsizetype>("items");
    QTest::addColumn<bool>("onWorker");
    QTest::newRow("below the threshold: at once") << qsizetype(9) << false;
    QTest::newRow("at the threshold: on a worker") << qsizetype(10) << true;
    QTest::newRow("far above it") << qsizetype(100'000) << true;
}

void TestModelBuilds::runsWhereTheSizeSays()
{
    QFETCH(qsizetype, items);
    QFETCH(bool, onWorker);
    ModelBuilder::setWorkerThreshold(10);
    JobThreads threads;
    Owner owner;
    QThread* appliedOn = nullptr;
    int applied = -1;
    owner.builder.build(items, [] { return 7; }, [&](int v) {
        applied = v;
        appliedOn = QThread::currentThread();
    });
    // Small work is done when build returns; large work runs on a worker and comes back to the GUI thread.
    if (!onWorker)
        QCOMPARE(applied, 7);
    QTRY_COMPARE(applied, 7);
    QCOMPARE(appliedOn, QCoreApplication::instance()->thread());
    QCOMPARE(onlyWorkers(threads.of(&owner)), onWorker);
    QVERIFY(!owner.builder.busy());
}

void TestModelBuilds::newerBuildWins()
{
    ModelBuilder::setWorkerThreshold(1);
    Owner owner;
    QSemaphore gate;
    std::atomic<bool> olderRunning{false};
    QList<int> applied;
    owner.builder.build(5, [&] {
        olderRunning = true;
        gate.acquire();  // held until the newer build was applied
        return 1;
    }, [&](int v) { applied << v; });
    QTRY_VERIFY(olderRunning.load());
    owner.builder.build(5, [] { return 2; }, [&](int v) { applied << v; });
    QTRY_COMPARE(applied, QList<int>{2});
    gate.release();
    QTRY_VERIFY(buildsDone());
    QCOMPARE(applied, QList<int>{2});  // the older result came back and was dropped
    QVERIFY(!owner.builder.busy());
}

void TestModelBuilds::supersededJobNeverStarts()
{
    ModelBuilder::setWorkerThreshold(1);
    QThreadPool* pool = QThreadPool::globalInstance();
    const int threads = pool->maxThreadCount();
    pool->setMaxThreadCount(1);  // the second job waits behind the first
    Owner blocker;
    QSemaphore gate;
    std::atomic<bool> blocking{false};
    blocker.builder.build(5, [&] {
        blocking = true;
        gate.acquire();
        return 0;
    }, [](int) {});
    QTRY_VERIFY(blocking.load());

    Owner owner;
    std::atomic<int> runs{0};
    QList<int> applied;
    owner.builder.build(5, [&] { return ++runs, 1; }, [&](int v) { applied << v; });
    owner.builder.build(5, [&] { return ++runs, 2; }, [&](int v) { applied << v; });
    gate.release();
    QTRY_COMPARE(applied, QList<int>{2});
    QTRY_VERIFY(buildsDone());
    pool->setMaxThreadCount(threads);
    QCOMPARE(runs.load(), 1);
}

void TestModelBuilds::goneOwnerAppliesNothing()
{
    ModelBuilder::setWorkerThreshold(1);
    auto* owner = new Owner;
    QSemaphore gate;
    std::atomic<bool> running{false};
    auto applied = std::make_shared<bool>(false);
    owner->builder.build(5, [&] {
        running = true;
        gate.acquire();
        return 1;
    }, [applied](int) { *applied = true; });
    QTRY_VERIFY(running.load());
    delete owner;
    gate.release();
    QTRY_VERIFY(buildsDone());
    QVERIFY(!*applied);
}

void TestModelBuilds::shownCatalogueSwapsInWhole_data()
{
    QTest::addColumn<bool>("newCatalogue");
    QTest::addColumn<bool>("hideAdult");
    QTest::addColumn<QString>("firstLive");
    QTest::addColumn<int>("liveCount");
    QTest::newRow("a new catalogue") << true << false << "New 1" << 12;
    QTest::newRow("a setting that shapes it") << false << true << "Old 1" << 8;
    QTest::newRow("both in a row: the later build has both") << true << true << "New 1" << 8;
}

void TestModelBuilds::shownCatalogueSwapsInWhole()
{
    QFETCH(bool, newCatalogue);
    QFETCH(bool, hideAdult);
    QFETCH(QString, firstLive);
    QFETCH(int, liveCount);
    ShellRun run;
    QVERIFY(run.start({}, mixedCatalog("Old")));
    run.settle();
    QTRY_VERIFY(buildsDone());
    AppState& app = *run.startup->app();
    const CatalogPtr before = app.shown();
    QCOMPARE(before->live.size(), 12);
    ModelBuilder::setWorkerThreshold(10);
    // The state's builds are held on their worker until the test lets them go.
    HeldBuilds held(&app);
    QSignalSpy changes(&app, &AppState::changed);

    if (hideAdult)
        run.startup->settings()->set(QStringLiteral("hideAdult"), Json(true));
    if (newCatalogue)
        AppStateTestAccess::show(app, mixedCatalog("New"));
    // Until the new view is in, the screens read the previous one whole, anime included.
    QCOMPARE(app.shown(), before);
    QCOMPARE(namesOf(app.animeFor(MediaKind::movie).items), (QStringList{"Old film 1 (Anime)", "Old film 2 (Anime)"}));
    const qsizetype announced = changes.size();
    held.release();
    QTRY_VERIFY(buildsDone());
    QCOMPARE(app.shown()->live.size(), liveCount);
    QCOMPARE(app.shown()->live.first().name(), firstLive);
    const QString tag = firstLive.section(u' ', 0, 0);
    QCOMPARE(namesOf(app.animeFor(MediaKind::movie).items),
             (QStringList{tag + " film 1 (Anime)", tag + " film 2 (Anime)"}));
    QCOMPARE(app.animeFor(MediaKind::live).items.size(), 4);
    QVERIFY(changes.size() > announced);  // the view's arrival is announced
    QVERIFY(onlyWorkers(held.ran()));
    // Reading again builds nothing more.
    const qsizetype builds = held.ran().size();
    QCOMPARE(app.shown(), app.shown());
    QVERIFY(buildsDone());
    QCOMPARE(held.ran().size(), builds);
}

void TestModelBuilds::browseModelSwapsInWhole()
{
    ShellRun run;
    QVERIFY(run.start({}, groupedCatalog()));
    ModelBuilder::setWorkerThreshold(10);
    JobThreads threads;

    BrowseModel live;
    live.setKind("live");
    QSignalSpy resets(live.items(), &QAbstractItemModel::modelReset);
    live.componentComplete();
    // Until the build arrives (a quick worker may be done before the request returns) the view keeps what it
    // had (nothing) and says nothing about emptiness.
    if (live.building()) {
        QCOMPARE(live.visibleCount(), 0);
        QCOMPARE(live.emptyText(), QString());
    }
    QTRY_COMPARE(live.visibleCount(), 60);
    QCOMPARE(resets.size(), 1);  // swapped in whole
    QCOMPARE(live.chipLabels(), (QStringList{"All", "News", "Sport", "Music"}));
    QVERIFY(onlyWorkers(threads.of(&live)));

    // Two choices in a row: the later one is what the list shows.
    live.chooseCategory(2);
    live.chooseCategory(3);
    QTRY_VERIFY(!live.building());
    QCOMPARE(live.selectedChip(), 3);
    QCOMPARE(live.visibleCount(), 20);
    QCOMPARE(live.items()->items().first().name(), "Channel 41");

    // A change that leaves the list as it is swaps nothing in.
    resets.clear();
    run.startup->app()->toggleFavorite(run.startup->app()->shown()->live.first());
    QTRY_VERIFY(!live.building());
    QCOMPARE(resets.size(), 0);

    // Spotlight sections of a browse tab: the sections of the kind arrive from a worker too.
    HomeShelves sections;
    sections.setMode("browse");
    sections.setKind("live");
    sections.componentComplete();
    QTRY_COMPARE(sections.count(), 4);
    QCOMPARE(sections.firstCount(), 60);
    QVERIFY(onlyWorkers(threads.of(&sections)));
    // Whether a section holds only channels comes with it, so the picker never walks "All" itself.
    SectionPicker picker;
    picker.setSections(&sections);
    QVERIFY(sections.index(0).data(HomeShelves::AllLiveRole).toBool());
    QVERIFY(picker.allLive());
    HomeShelves spotlight;  // "All" mixes films, series and channels
    spotlight.setMode("spotlight");
    spotlight.componentComplete();
    QTRY_VERIFY(spotlight.count() > 0);
    QVERIFY(!spotlight.index(0).data(HomeShelves::AllLiveRole).toBool());
    picker.setSections(&spotlight);
    QVERIFY(!picker.allLive());
}

void TestModelBuilds::surfAndSearchBuildOnWorkers()
{
    ShellRun run;
    QVERIFY(run.start({}, groupedCatalog()));
    ModelBuilder::setWorkerThreshold(10);
    JobThreads threads;

    SurfModel surf;
    surf.componentComplete();
    QTRY_COMPARE(surf.count(), 60);
    QCOMPARE(surf.categoryNames(), (QStringList{"News", "Sport", "Music"}));
    surf.pickCategory(0);
    surf.pickCategory(1);
    QTRY_COMPARE(surf.chosenCategory(), 1);
    QTRY_VERIFY(buildsDone());
    QCOMPARE(surf.count(), 20);
    QCOMPARE(surf.current().value<MediaItemRef>().name(), "Channel 21");
    QVERIFY(onlyWorkers(threads.of(&surf)));

    // Each keystroke searches on a worker; the results answer the last one and replace the rows in one reset.
    SearchModel search;
    search.componentComplete();
    QTRY_VERIFY(buildsDone());  // the first build (empty query) is in
    QSignalSpy resets(&search, &QAbstractItemModel::modelReset);
    search.setQuery("Fi");
    search.setQuery("Film 2");
    QCOMPARE(search.emptyText(), QString());  // nothing is said about a query not answered yet
    QTRY_VERIFY(buildsDone());
    QTRY_VERIFY(search.resultCount() > 0);
    for (const MediaItem& item : search.results())
        QVERIFY2(item.name().startsWith("Film 2"), qPrintable(item.name()));
    // One reset per answer drawn: the older keystroke's answer is drawn only if it was back before the newer
    // keystroke (the order is pinned down by newerBuildWins).
    QVERIFY(resets.size() == 1 || resets.size() == 2);
    QVERIFY(onlyWorkers(threads.of(&search)));

    search.setQuery("zzzz");
    QTRY_COMPARE(search.emptyText(), QString("Nothing matched \"zzzz\"."));
    QCOMPARE(search.resultCount(), 0);
}

void TestModelBuilds::searchIndexFollowsTheShownCatalogue()
{
    ShellRun run;
    QVERIFY(run.start({}, groupedCatalog()));
    run.settle();
    QTRY_VERIFY(buildsDone());
    AppState& app = *run.startup->app();
    ModelBuilder::setWorkerThreshold(10);
    const auto names = [&app](const QString& query) { return namesOf(app.searchIndex().search(query, {}, {}, {})); };
    // Nothing was indexed before: there is nothing to answer with meanwhile, so the first index is built at once.
    QCOMPARE(app.searchIndex().length(), 100);

    // A search page open on a query that both catalogues answer.
    SearchModel search;
    search.componentComplete();
    search.setQuery("film 2");
    QTRY_VERIFY(buildsDone());
    QTRY_VERIFY(search.resultCount() > 0);
    QCOMPARE(search.results().first().name(), "Film 2");

    // The state's builds are held on their worker until the test lets them go.
    HeldBuilds held(&app);
    QSignalSpy arrivals(&app, &AppState::searchIndexChanged);
    AppStateTestAccess::show(app, mixedCatalog("New"));
    // Until the new index is in, the previous one answers.
    QCOMPARE(names("Channel 7"), QStringList{"Channel 7"});
    QCOMPARE(arrivals.size(), 0);
    held.release();

    // The new index arrives on its own (nobody reads it meanwhile), is announced, and answers for the new
    // catalogue only; the open search page answers from it.
    QTRY_COMPARE(arrivals.size(), 1);
    QTRY_VERIFY(buildsDone());
    QCOMPARE(app.searchIndex().length(), 18);
    QCOMPARE(names("Channel 7"), QStringList());
    QCOMPARE(names("New film 2"), QStringList{"New film 2 (Anime)"});
    QTRY_VERIFY(search.resultCount() > 0 && search.results().first().name() == "New film 2 (Anime)");
    QVERIFY(onlyWorkers(held.ran()));
    // Reading it again builds nothing more.
    const int before = arrivals.size();
    QVERIFY(app.searchIndex().isSharedWith(app.searchIndex()));
    QVERIFY(buildsDone());
    QCOMPARE(arrivals.size(), before);
}

namespace {

QStringList optionLabels(const QVariantList& options)
{
    QStringList out;
    for (const QVariant& o : options)
        out << o.toMap().value("label").toString();
    return out;
}

// Channels of two countries, their categories naming both: France 3 (French), Germany 2 (German), and one
// channel of neither.
CatalogPtr countryCatalog(int french)
{
    auto c = std::make_shared<Catalog>();
    c->liveCategories = {{"1", "FR | News"}, {"2", "DE | Sport"}, {"3", "Music"}};
    int id = 1;
    const auto add = [&](const QString& cat, int n) {
        for (int i = 0; i < n; ++i, ++id)
            c->live << makeItemIn(MediaKind::live, QString::number(id), QStringLiteral("Channel %1").arg(id), cat);
    };
    add("1", french);
    add("2", 2);
    add("3", 1);
    return c;
}

}  // namespace

void TestModelBuilds::filterSheetCountsOnAWorkerWhenOpen()
{
    ShellRun run;
    QVERIFY(run.start({}, countryCatalog(3)));
    ModelBuilder::setWorkerThreshold(1);
    JobThreads threads;
    ChannelFilterSheetModel sheet;
    sheet.setApp(run.startup->app());
    // A closed sheet counts nothing, whatever changes.
    run.startup->app()->toggleFavorite(run.startup->app()->shown()->live.first());
    QTRY_VERIFY(buildsDone());
    QVERIFY(threads.of(&sheet).isEmpty());
    QVERIFY(sheet.countries().isEmpty());

    sheet.setOpen(true);
    QTRY_COMPARE(optionLabels(sheet.countries()), (QStringList{"All", "France  3", "Germany  2"}));
    QCOMPARE(optionLabels(sheet.languages()), (QStringList{"All", "French  3", "German  2"}));
    QVERIFY(onlyWorkers(threads.of(&sheet)));

    // Other changes leave the counts alone; a new catalogue is counted again while the sheet is open.
    sheet.chooseCountry("FR");
    QTRY_VERIFY(buildsDone());
    QCOMPARE(threads.of(&sheet).size(), 1);
    AppStateTestAccess::show(*run.startup->app(), countryCatalog(1));
    QTRY_COMPARE(optionLabels(sheet.countries()), (QStringList{"All", "Germany  2", "France  1"}));
    QCOMPARE(optionLabels(sheet.languages()), (QStringList{"All", "German  2", "French  1"}));
    QCOMPARE(sheet.countries().at(2).toMap().value("selected").toBool(), true);
    QCOMPARE(threads.of(&sheet).size(), 2);
}

void TestModelBuilds::layoutSwitchKeepsOneFocusInView_data()
{
    QTest::addColumn<QString>("layout");
    for (const char* layout : {"control", "cable", "spotlight", "prime", "glass", "marquee"})
        QTest::newRow(layout) << QString::fromLatin1(layout);
}

void TestModelBuilds::layoutSwitchKeepsOneFocusInView()
{
    QFETCH(QString, layout);
    ShellRun run;
    ModelBuilder::setWorkerThreshold(10);
    QVERIFY(run.start({}, groupedCatalog()));
    run.settle();
    QTRY_VERIFY(buildsDone());

    run.startup->settings()->set(QStringLiteral("layout"), Json(layout.toStdString()));
    QTRY_VERIFY(buildsDone());
    QVERIFY(waitForFrame(run.window()));
    // One item holds the focus, it is shown, it lies in the window, and it is not the bare window.
    QTRY_VERIFY(run.focused() && run.focused() != run.root());
    QVERIFY(run.focused()->isVisible());
    QVERIFY(run.focusInView());
}

QTEST_MAIN(TestModelBuilds)
#include "tst_model_builds.moc"
