/*
 * Checks the live channel filter at three levels: the chip's label computed from a filter value,
 * the bar and sheet models working on a started app without their visual items, and the whole
 * shell driven by keys and mouse. The filter kept by AppState is the shared state: bar and sheet
 * both write to it, and the tests read it back together with the number of channels it leaves. A
 * shell has to be started with a catalogue before a model is given its app, and a page has to be
 * shown before its items are looked up.
 */
#include "shell_fixture.h"
#include "platform/clock.h"
#include "support/fake_clock.h"
#include "ui/browse/channel_filter_bar.h"
#include "ui/frame/tv_scope.h"
#include "ui/shell/shell_data.h"

#include <QSignalSpy>
#include <QTest>

using namespace velmora;
using namespace velmora::test;

// Lets a ChannelFilter travel in a QVariant, which the test table's column and QFETCH need. The
// macro has to stand outside any namespace.
Q_DECLARE_METATYPE(velmora::ChannelFilter)

namespace {

// Channels of two countries and one without: France 2, Germany 1, none 1.
CatalogPtr countriesCatalog()
{
    auto c = std::make_shared<Catalog>();
    // The country comes from the category's prefix: TF1 counts as French through "FR | News",
    // though nothing in its own name says so. "Music" has no prefix, so Radio adds to the total of
    // 4 but to no country.
    c->liveCategories = {{"1", "FR | News"}, {"2", "DE | Sport"}, {"3", "Music"}};
    const QList<std::pair<QString, QString>> channels = {{"TF1", "1"}, {"France 2", "1"}, {"ZDF", "2"}, {"Radio", "3"}};
    int id = 1;
    for (const auto& [name, cat] : channels) {
        MediaItem::Fields f;
        f.id = QString::number(id++);
        f.name = name;
        f.kind = MediaKind::live;
        f.url = "http://127.0.0.1:9/" + f.id;
        f.cat = cat;
        c->live << MediaItem(f);
    }
    return c;
}

// Labels in the order of the options. An option without a "selected" entry reads as false, so it
// is left out when only the selected ones are wanted.
QStringList labels(const QVariantList& options, bool selectedOnly = false)
{
    QStringList out;
    for (const QVariant& o : options)
        if (!selectedOnly || o.toMap().value("selected").toBool())
            out << o.toMap().value("label").toString();
    return out;
}

}  // namespace

// The channel filter bar and sheet: what the bar reads off the filter, the typing pause, the sheet's choices
// narrowing the live list, and the bar and sheet walked with the keys in the running program.
class TestChannelFilterBar : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void look_data();
    void look();
    void toggledLeavesTheGivenSet();
    void typingSetsTheFilterOnceAfterAPause();
    void clearingEmptiesTheField();
    void sheetChoicesNarrowTheList();
    void noCountryOrLanguageSections();
    void barAndSheetWithTheKeys();
    void eachBarOpensItsSheet_data();
    void eachBarOpensItsSheet();

private:
    std::unique_ptr<test::ScopedAppRoot> m_root;
};

void TestChannelFilterBar::init()
{
    m_root = std::make_unique<test::ScopedAppRoot>();
    TvScope::instance()->setTv(false);
}

// The test's own ShellRun has gone out of scope by now, so the root outlives the shell that ran on
// it.
void TestChannelFilterBar::cleanup() { m_root.reset(); }

void TestChannelFilterBar::look_data()
{
    QTest::addColumn<ChannelFilter>("filter");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("active");
    QTest::addColumn<QString>("chip");
    QTest::addColumn<QString>("spoken");
    const ChannelFilter none;
    QTest::newRow("default") << none << 0 << false << "Filters" << "Filters";
    // A changed order makes the filter active but is not counted, so the chip keeps its plain
    // label.
    QTest::newRow("only the order") << none.copyWith([](ChannelFilter& f) { f.sort = ChannelSort::name; }) << 0 << true
                                    << "Filters" << "Filters";
    QTest::newRow("blank text") << none.copyWith([](ChannelFilter& f) { f.text = "   "; }) << 0 << false << "Filters"
                                << "Filters";
    QTest::newRow("favourites and two countries")
        << none.copyWith([](ChannelFilter& f) {
               // Criteria are counted, not values: favourites are one and the two countries
               // together are one, which gives 2.
               f.favoritesOnly = true;
               f.countries = {"FR", "DE"};
           })
        << 2 << true << "Filters · 2" << "Filters, 2 on";
    // The order stays at its default here, so the six fields set below give exactly 6; text counts
    // once it is more than blanks.
    QTest::newRow("every criterion") << none.copyWith([](ChannelFilter& f) {
        f.text = "news";
        f.quality = QualityFilter::uhd;
        f.countries = {"FR"};
        f.languages = {"fr"};
        f.favoritesOnly = true;
        f.guideOnly = true;
    }) << 6 << true << "Filters · 6" << "Filters, 6 on";
}

void TestChannelFilterBar::look()
{
    QFETCH(ChannelFilter, filter);
    QFETCH(int, count);
    QFETCH(bool, active);
    QFETCH(QString, chip);
    QFETCH(QString, spoken);
    const ChannelFilterLook look = ChannelFilterLook::of(filter);
    QCOMPARE(look.count, count);
    QCOMPARE(look.active, active);
    QCOMPARE(look.chipLabel, chip);
    QCOMPARE(look.accessibleName, spoken);
}

void TestChannelFilterBar::toggledLeavesTheGivenSet()
{
    const QSet<QString> given{"FR", "DE"};
    QCOMPARE(toggled(given, "DE"), QSet<QString>{"FR"});
    // The extra parentheses keep the commas inside the braces from being read as further macro
    // arguments.
    QCOMPARE(toggled(given, "IT"), (QSet<QString>{"FR", "DE", "IT"}));
    QCOMPARE(given, (QSet<QString>{"FR", "DE"}));
}

void TestChannelFilterBar::typingSetsTheFilterOnceAfterAPause()
{
    ShellRun run;
    QVERIFY(run.start({}, countriesCatalog()));
    AppState& app = *run.startup->app();
    FakeClockScope clock;
    // Held by pointer so that the test can destroy the bar while a pause is still running.
    auto bar = std::make_unique<ChannelFilterBarModel>();
    bar->setApp(&app);
    // The spy starts after setApp, so it counts just the changes made from here on.
    QSignalSpy changes(&app, &AppState::changed);

    // Each key restarts a pause of 200 ms. By the third key 240 ms have passed since the first,
    // and 199 ms later there is still no change; the last millisecond below completes the pause.
    bar->typed("f");
    clock->advance(120);
    bar->typed("fr");
    clock->advance(120);
    bar->typed("fra");
    clock->advance(199);
    QCOMPARE(changes.size(), 0);
    QCOMPARE(bar->fieldText(), "fra");
    // A choice in the sheet meanwhile survives the typed text.
    app.setChannelFilter(app.channelFilter().copyWith([](ChannelFilter& f) { f.favoritesOnly = true; }));
    QCOMPARE(bar->fieldText(), "fra");  // not overwritten while the pause runs
    clock->advance(1);
    // One change is the favourites choice, the other the typed text. Three keys with no restart of
    // the pause would give more.
    QCOMPARE(changes.size(), 2);
    // The text is merged into the filter as it stands when the pause ends. A copy taken at the
    // first key would lose favoritesOnly.
    QCOMPARE(app.channelFilter().text, "fra");
    QVERIFY(app.channelFilter().favoritesOnly);

    // A bar that goes within the pause applies nothing.
    bar->typed("zdf");
    bar.reset();
    // Five times the pause, so a timer that outlived the bar would have fired by now.
    clock->advance(1000);
    QCOMPARE(app.channelFilter().text, "fra");
}

void TestChannelFilterBar::clearingEmptiesTheField()
{
    ShellRun run;
    QVERIFY(run.start({}, countriesCatalog()));
    AppState& app = *run.startup->app();
    ChannelFilterBarModel bar;
    bar.setApp(&app);
    bar.voice("tf1");  // at once
    QCOMPARE(app.channelFilter().text, "tf1");
    // "tf1" finds TF1, so letter case does not matter.
    QCOMPARE(run.startup->app()->filterChannels(app.shown()->live).size(), 1);
    bar.clear();
    // The whole filter is back to its default, not just the text.
    QCOMPARE(app.channelFilter(), ChannelFilter());
    QCOMPARE(bar.fieldText(), "");

    // Cleared elsewhere (another channel view): the field follows.
    bar.voice("zdf");
    // No typing is pending here, so the field takes the filter's text; during a pause it keeps
    // what was typed.
    app.setChannelFilter(ChannelFilter());
    QCOMPARE(bar.fieldText(), "");
}

void TestChannelFilterBar::sheetChoicesNarrowTheList()
{
    ShellRun run;
    QVERIFY(run.start({}, countriesCatalog()));
    AppState& app = *run.startup->app();
    ShellData* data = ShellData::active();
    ChannelFilterSheetModel sheet;
    sheet.setApp(&app);
    sheet.setOpen(true);
    // A label is the country's name, two spaces and its number of channels.
    QCOMPARE(labels(sheet.countries()), (QStringList{"All", "France  2", "Germany  1"}));
    QCOMPARE(labels(sheet.countries(), true), QStringList{"All"});
    QCOMPARE(labels(sheet.qualities()), (QStringList{"Any quality", "HD and up", "Full HD and up", "4K"}));
    QCOMPARE(labels(sheet.orders(), true), QStringList{"Provider order"});
    QCOMPARE(data->filteredLiveCount(), 4);

    // Countries add up: FR leaves 2 channels, FR with DE 2 + 1 = 3, and DE alone 1. Radio, which
    // has no country, drops out as soon as one is chosen.
    sheet.chooseCountry("FR");
    QCOMPARE(data->filteredLiveCount(), 2);
    sheet.chooseCountry("DE");
    QCOMPARE(data->filteredLiveCount(), 3);
    QCOMPARE(labels(sheet.countries(), true), (QStringList{"France  2", "Germany  1"}));
    sheet.chooseCountry("FR");  // chosen again: out
    QCOMPARE(data->filteredLiveCount(), 1);
    // The empty code stands for "All" and empties the set instead of being added to it.
    sheet.chooseCountry("");  // All
    QCOMPARE(app.channelFilter().countries, QSet<QString>());
    QCOMPARE(data->filteredLiveCount(), 4);

    // Index 1 sorts by name, which puts "France 2" first; the provider's order would begin with
    // TF1.
    sheet.chooseOrder(1);
    QVERIFY(sheet.active());
    QCOMPARE(app.filterChannels(app.shown()->live).first().name(), "France 2");
    sheet.chooseShowOnly(0);
    QCOMPARE(data->filteredLiveCount(), 0);  // no favourites yet
    // This has to reset the order as well, since a changed order alone keeps the sheet active.
    sheet.clearAll();
    QVERIFY(!sheet.active());

    // A choice equal to the current one notifies nobody.
    QSignalSpy changes(&app, &AppState::changed);
    // Index 0 is already current in both lists after clearAll. The spy is made after that call, so
    // the clearing itself is not counted.
    sheet.chooseQuality(0);
    sheet.chooseOrder(0);
    QCOMPARE(changes.size(), 0);
}

void TestChannelFilterBar::noCountryOrLanguageSections()
{
    ShellRun run;
    QVERIFY(run.start({}, makeCatalog(3, 0, 0)));
    ChannelFilterSheetModel sheet;
    sheet.setApp(run.startup->app());
    sheet.setOpen(true);
    // Without any country the list is empty altogether; not even "All" is offered.
    QVERIFY(sheet.countries().isEmpty());
    QVERIFY(sheet.languages().isEmpty());
}

void TestChannelFilterBar::barAndSheetWithTheKeys()
{
    ShellRun run;
    QVERIFY(run.start({}, countriesCatalog()));
    run.settle();
    AppState& app = *run.startup->app();
    run.shellState()->select(1);  // the live tab
    // The chip and the other items are looked up once the live page exists.
    QTRY_VERIFY(run.page(1));
    QQuickItem* chip = run.item("filtersChip");
    QVERIFY(chip);
    QVERIFY(!run.item("clearFilters")->isVisible());

    // The Filters chip opens the sheet over the whole screen, the focus on the chosen quality.
    chip->forceActiveFocus();
    QTest::keyClick(run.window(), Qt::Key_Return);
    QQuickItem* sheet = run.item("channelFilterSheet");
    QTRY_VERIFY(sheet->isVisible());
    QCOMPARE(sheet->height(), run.window()->contentItem()->height());
    // Down to the countries, right from "All" to France, select.
    QTest::keyClick(run.window(), Qt::Key_Down);
    // "All" comes first and France second, so one step to the right is enough.
    QTest::keyClick(run.window(), Qt::Key_Right);
    QTest::keyClick(run.window(), Qt::Key_Return);
    QCOMPARE(app.channelFilter().countries, QSet<QString>{"FR"});
    QVERIFY(!screenshot(run.window(), "tst_channel_filter_bar", "sheet").isEmpty());

    // Back closes the sheet; the bar shows the count of the list and the chip the number of criteria.
    QTest::keyClick(run.window(), Qt::Key_Escape);
    QTRY_VERIFY(!sheet->isVisible());
    QVERIFY(chip->hasActiveFocus());
    QCOMPARE(run.item("filtersChipLabel")->property("text").toString(), "Filters · 1");
    // TF1 and France 2 are the two channels left by FR.
    QCOMPARE(run.item("shownCount")->property("text").toString(), "2");
    QVERIFY(run.item("clearFilters")->isVisible());
    QVERIFY(!screenshot(run.window(), "tst_channel_filter_bar", "bar").isEmpty());

    // Typed text filters after the pause; "Clear filters" empties the field too.
    QQuickItem* field = run.item("filterField");
    field->forceActiveFocus();
    QTest::keyClick(run.window(), Qt::Key_T);
    QTest::keyClick(run.window(), Qt::Key_F);
    // This runs on the real clock, so the check waits for the typing pause to pass.
    QTRY_COMPARE(app.channelFilter().text, QString("tf"));
    // FR is still chosen, so the text narrows those two channels further: "tf" matches TF1 but not
    // France 2.
    QCOMPARE(run.item("shownCount")->property("text").toString(), "1");
    // The click needs window coordinates, so a point inside the button is mapped to the scene
    // first.
    QTest::mouseClick(run.window(), Qt::LeftButton, Qt::NoModifier,
                      run.item("clearFilters")->mapToScene(QPointF(20, 20)).toPoint());
    // The country chosen in the sheet goes together with the text.
    QCOMPARE(app.channelFilter(), ChannelFilter());
    QCOMPARE(field->property("text").toString(), "");
    QVERIFY(!run.item("clearFilters")->isVisible());
}

// A bar's sheet is built when its Filters chip is first pressed, not with the view; it opens over the whole
// screen with the focus inside, and Back returns the focus to the chip. Films and series open their page's sheet.
void TestChannelFilterBar::eachBarOpensItsSheet_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("sheetName");
    QTest::addColumn<QString>("title");
    QTest::newRow("channels") << 1 << "channelFilterSheet" << "Filter channels";
    // Films and series use the same sheet name, so only the title tells which page's sheet has
    // opened.
    QTest::newRow("films") << 3 << "vodFilterSheet" << "Filter movies";
    QTest::newRow("series") << 4 << "vodFilterSheet" << "Filter series";
}

void TestChannelFilterBar::eachBarOpensItsSheet()
{
    QFETCH(int, tab);
    QFETCH(QString, sheetName);
    QFETCH(QString, title);
    ShellRun run;
    QVERIFY(run.start({}, makeCatalog(3, 3, 3)));
    run.settle();
    run.shellState()->select(tab);
    QTRY_VERIFY(run.page(tab));
    // The search stays within this tab's page, because the chip's name is not unique to one bar.
    QQuickItem* chip = findItem(run.page(tab), "filtersChip", true);
    QVERIFY(chip);
    QVERIFY(!run.item(sheetName));

    chip->forceActiveFocus();
    QTest::keyClick(run.window(), Qt::Key_Return);
    QQuickItem* sheet = run.item(sheetName);
    QVERIFY(sheet);
    QTRY_VERIFY(sheet->isVisible());
    QCOMPARE(sheet->height(), run.window()->contentItem()->height());
    QTRY_VERIFY(sheet->isAncestorOf(run.focused()));
    bool titled = false;
    // Goes through the sheet's items and keeps an earlier match; an item without a text property
    // gives an empty string and never matches.
    forEachItem(sheet, [&](QQuickItem* i) { titled = titled || i->property("text").toString() == title; });
    QVERIFY2(titled, qPrintable(title));
    // The row's tag is part of the picture's name, so the three rows do not overwrite each other's
    // picture.
    QVERIFY(!screenshot(run.window(), "tst_channel_filter_bar", "sheet-" + QString::fromLatin1(QTest::currentDataTag())).isEmpty());

    QTest::keyClick(run.window(), Qt::Key_Escape);
    QTRY_VERIFY(!sheet->isVisible());
    QTRY_VERIFY(chip->hasActiveFocus());
    // Opened again, the same sheet comes back.
    QTest::keyClick(run.window(), Qt::Key_Return);
    QTRY_VERIFY(sheet->isVisible());
    // A second press that built another sheet would leave two items of this name under the root.
    QCOMPARE(findItems(run.root(), sheetName).size(), 1);
}

QTEST_MAIN(TestChannelFilterBar)
#include "tst_channel_filter_bar.moc"
