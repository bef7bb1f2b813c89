/*
 * Checks the shell's navigation on two levels. Table functions such as destLabelKey, topTabs and
 * shellBar are compared with expected values written out here, and a real shell is driven through
 * layouts, widths and tabs while its item tree is searched for the bar that results. One Startup,
 * built in initTestCase, serves the whole run, so settings, window size and selected tab carry
 * over from test to test. Tests that inspect the window therefore call showShell first, which sets
 * that state and waits until the shell has taken it over.
 */
#include "shell_fixture.h"

#include "l10n/l10n.h"
#include "platform/clock.h"
#include "support/fake_clock.h"
#include "state/settings_state.h"
#include "ui/frame/icons.h"
#include "ui/frame/root_controller.h"
#include "ui/frame/theme.h"
#include "ui/frame/tv_scope.h"
#include "ui/shell/nav_clock.h"
#include "ui/shell/nav_table.h"
#include "ui/shell/shell_state.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace velmora;
using namespace velmora::test;

namespace {

UiLayout layoutNamed(const QString& name) { return UiLayout::fromKey(name); }

QStringList layoutNames()
{
    QStringList names;
    for (UiLayout l : UiLayout::values())
        names << l.name();
    return names;
}

}  // namespace

// Qt Test runs initTestCase first and cleanupTestCase last, and calls a slot whose name ends in
// _data before the test of the same name, which then runs once per row. The names of these pairs
// must stay matched.
class TestNavBars : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void homeDestination_data();
    void homeDestination();
    void otherDestinations();
    void everyIconExists();
    void iconsTheViewsNameExist();
    void topTabs_data();
    void topTabs();
    void phoneTabs_data();
    void phoneTabs();
    void phoneVisibility_data();
    void phoneVisibility();
    void phoneSelection_data();
    void phoneSelection();
    void railOrder();
    void homeViews();
    void barTable_data();
    void barTable();
    void tvRail();
    void moreSheet();
    void topBarStyles();
    void screenshots();
    void clockTicks();

private:
    void showShell(const QString& layout, bool tv, int width, int tab);

    // Members are destroyed in reverse order, so m_startup goes before the stores its options were
    // taken from, and m_root goes last. Keep this order when adding members.
    std::unique_ptr<test::ScopedAppRoot> m_root;
    ShellStores m_stores;
    std::unique_ptr<Startup> m_startup;
};

void TestNavBars::initTestCase()
{
    m_root = std::make_unique<test::ScopedAppRoot>();
    // Written before Startup is built from these stores, because the wait at the end expects the
    // shell as the screen.
    m_stores.prefs.setBool("onboarded", true);
    m_startup = std::make_unique<Startup>(m_stores.options());
    test::await(m_startup->start());
    QVERIFY(m_startup->app());
    // The catalog decides which optional tabs the live shell offers. Later tests count on the
    // result: tvRail expects the labels of railOrder(false, true), meaning no anime tab but a
    // companion tab.
    AppStateTestAccess::show(*m_startup->app(), makeCatalog(12, 12, 12));
    // The screen changes through the event loop, so the check is polled until it holds or times
    // out.
    QTRY_VERIFY(m_startup->root()->screen() == RootController::Screen::shell);
}

void TestNavBars::cleanupTestCase()
{
    // TvScope is reached through instance() and not held by this class, so a TV flag left by a
    // test is cleared by hand. After that the Startup goes before the app root that was made ahead
    // of it.
    TvScope::instance()->setTv(false);
    m_startup.reset();
    m_root.reset();
}

// ---------------------------------------------------------------- destination table

void TestNavBars::homeDestination_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("selectedIcon");

    // The layout serves both as the row's tag and as its first column, so a failure names the
    // layout.
    const auto row = [](const char* layout, const char* label, const char* icon, const char* selected) {
        QTest::newRow(layout) << QString(layout) << QString(label) << QString(icon) << QString(selected);
    };
    row("prime", "Guide", "view_list_outlined", "view_list");
    row("hub", "Hub", "apps_outlined", "apps");
    row("indexList", "Index", "format_list_bulleted", "format_list_bulleted");
    row("cable", "Live", "live_tv_outlined", "live_tv");
    row("mosaic", "Mosaic", "grid_view", "grid_view_rounded");
    row("tonight", "Tonight", "event_note_outlined", "event_note");
    row("globe", "Globe", "public_outlined", "public");
    row("playground", "Playground", "child_care_outlined", "child_care");
    row("console", "Console", "terminal", "terminal");
    row("deck", "Picks", "style_outlined", "style");
    row("lounge", "Lounge", "weekend_outlined", "weekend");
    row("madlib", "Madlib", "edit_note", "edit_note");
    row("matchday", "Matchday", "sports_soccer_outlined", "sports_soccer");
    row("easy", "Easy", "accessibility_new", "accessibility_new");
    row("wall", "Wall", "grid_view", "grid_view_rounded");
    // These six share the plain home destination; the rows above each give tab 0 a label of their
    // own.
    for (const char* l : {"marquee", "control", "spotlight", "daylight", "glass", "bento"})
        row(l, "Home", "home_outlined", "home");
}

void TestNavBars::homeDestination()
{
    QFETCH(QString, layout);
    QFETCH(QString, label);
    QFETCH(QString, icon);
    QFETCH(QString, selectedIcon);
    const UiLayout l = layoutNamed(layout);
    // Comparing the name back catches a key that fromKey turns into some other layout, which would
    // otherwise be checked against the wrong row.
    QCOMPARE(l.name(), layout);
    QCOMPARE(destLabelKey(l, 0), label);
    QCOMPARE(destIcon(l, 0), icon);
    // The third argument asks for the selected icon; left out, as on the line before, it gives the
    // unselected one. For some layouts, such as console and easy, the two are the same.
    QCOMPARE(destIcon(l, 0, true), selectedIcon);
}

void TestNavBars::otherDestinations()
{
    // The position in this list is the tab number used throughout the tests, so 3 is Movies, 6 is
    // Settings and 7 is Anime. Entry 0 is not compared, because the loop starts at 1 and the home
    // label depends on the layout.
    const QStringList labels{"Home", "Live", "Guide", "Movies", "Series", "Search", "Settings", "Anime", "Lumbra"};
    for (UiLayout l : UiLayout::values())
        for (int tab = 1; tab < 9; ++tab) {
            // Cable's home is already labelled "Live", so its tab 1 becomes "Channels" with a list
            // icon in both states. It is the one exception to the shared table for tabs 1 to 8.
            if (l == UiLayout::cable && tab == 1) {
                QCOMPARE(destLabelKey(l, 1), QString("Channels"));
                QCOMPARE(destIcon(l, 1), QString("list"));
                QCOMPARE(destIcon(l, 1, true), QString("list"));
                continue;
            }
            QCOMPARE(destLabelKey(l, tab), labels[tab]);
            QCOMPARE(destIcon(l, tab, true), destOf(tab).filledIcon);
        }
    // The loop compares selected icons apart from cable's tab 1; these two samples cover the
    // unselected form.
    QCOMPARE(destIcon(UiLayout::wall, 5), QString("search"));
    QCOMPARE(destIcon(UiLayout::wall, 6), QString("settings_outlined"));
    // Labels are translated through the current language's table.
    L10n::use("es");
    QCOMPARE(destLabel(UiLayout::marquee, 0), QString("Inicio"));
    QCOMPARE(destLabel(UiLayout::cable, 1), QString("Canales"));
    // The language is global state. It goes back to English because later tests compare English
    // text, such as the "Guide" label in topBarStyles.
    L10n::use("en");
    QCOMPARE(destLabel(UiLayout::marquee, 0), QString("Home"));
}

void TestNavBars::everyIconExists()
{
    const QStringList names = shellIconNames();
    // A lower bound, so that an empty or badly shortened list cannot pass the loop below without
    // testing much.
    QVERIFY(names.size() > 30);
    for (const QString& name : names)
        QVERIFY2(!Icons::instance()->path(name).isEmpty(), qPrintable(name));
    // The counter-check for the loop: an unknown name has to give an empty path, or a non-empty
    // one would prove nothing.
    QVERIFY(Icons::instance()->path("no_such_icon").isEmpty());
    // Material paths fill by the non-zero rule; the error icon asks for even-odd.
    QVERIFY(!Icons::instance()->evenOdd("home"));
    QVERIFY(Icons::instance()->evenOdd("error"));
}

// The icon names the views and their models write out: an icon property's text values in QML (an Icon's
// name too) and the names models hand to views in C++ (beside an "icon" key or field, or as a menu entry's
// last value). A name without its file draws nothing where the user expects a symbol.
void TestNavBars::iconsTheViewsNameExist()
{
    // Inserting a name again replaces its value, so a name used in several files is reported with
    // the last one scanned. The map also keeps the names sorted for the failure message.
    QMap<QString, QString> used;  // name -> where
    // Walks a directory below the source root and passes the text of each readable file to
    // namesOf, which returns the icon names found in it. The two calls below differ in their file
    // filters and in how they recognise a name.
    const auto scan = [&used](const QString& dir, const QStringList& filters, const auto& namesOf) {
        QDirIterator it(QStringLiteral(VELMORA_SOURCE_DIR) + dir, filters, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            for (const QString& name : namesOf(QString::fromUtf8(file.readAll())))
                used.insert(name, QFileInfo(path).fileName());
        }
    };
    // Takes whole string literals made of lower-case letters, digits and underscores. From fav ?
    // "star" : "star_border" it yields both names, while "Guide" or a path with slashes does not
    // match.
    static const QRegularExpression quoted(QStringLiteral(R"re("([a-z][a-z0-9_]*)")re"));
    const auto quotedIn = [](QStringView text) {
        QStringList out;
        for (auto m = quoted.globalMatch(text); m.hasNext();)
            out << m.next().captured(1);
        return out;
    };
    scan(QStringLiteral("/qml"), {QStringLiteral("*.qml")}, [&quotedIn](const QString& text) {
        static const QRegularExpression iconProperty(
            QStringLiteral(R"re(^\s*(\w*[iI]con\w*)\s*:\s*(.*)$)re"), QRegularExpression::MultilineOption);
        // Reads the name inside an Icon block, which may stand on a later line than the opening
        // brace. The search stops at any brace, so it stays out of nested items, and the value
        // ends at a line break, semicolon or closing brace: Icon { name: "tune"; size: 20 } gives
        // tune.
        static const QRegularExpression iconName(QStringLiteral(R"re(\bIcon\s*\{[^{}]*?\bname\s*:\s*([^\n;}]*))re"));
        // Properties such as iconColor or iconSize match the first pattern too, but their strings
        // are not icon names, so they are dropped by property name.
        static const QRegularExpression notAName(QStringLiteral("(?i)color|size|width|height|visible|opacity|source"));
        QStringList names;
        for (auto m = iconProperty.globalMatch(text); m.hasNext();) {
            const QRegularExpressionMatch p = m.next();
            if (!notAName.match(p.captured(1)).hasMatch())
                names << quotedIn(p.captured(2));
        }
        for (auto m = iconName.globalMatch(text); m.hasNext();)
            names << quotedIn(m.next().captured(1));
        return names;
    });
    scan(QStringLiteral("/src/ui"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, [](const QString& text) {
        // Not the keys of a map ({"icon", ...} or insert("icon", ...)).
        static const QRegularExpression literal(
            QStringLiteral(R"re((?<![{(])QStringLiteral\("([a-z][a-z0-9_]*)"\))re"));
        // Takes the last argument of an entry(...) call that ends the statement. The arguments may
        // run over several lines but may not contain a semicolon, which keeps a match within one
        // statement.
        static const QRegularExpression menuEntry(
            QStringLiteral(R"re(\bentry\((?:[^;]*?),\s*QStringLiteral\("([a-z][a-z0-9_]*)"\)\);)re"));
        QStringList names;
        // Literals count only on lines that mention "icon" in any case, since most other strings
        // would look like names too. In {QStringLiteral("icon"), QStringLiteral("tune")} the first
        // literal follows a brace and is skipped as the key; the second follows a space and gives
        // tune.
        for (const QString& line : text.split(u'\n')) {
            if (!line.contains(QStringLiteral("icon"), Qt::CaseInsensitive))
                continue;
            for (auto m = literal.globalMatch(line); m.hasNext();)
                names << m.next().captured(1);
        }
        // Run on the whole text rather than by line, because a menu entry can span lines and need
        // not contain the word "icon".
        for (auto m = menuEntry.globalMatch(text); m.hasNext();)
            names << m.next().captured(1);
        return names;
    });
    // Two known names and a minimum count prove that the patterns still find something. Without
    // them, a pattern that stopped matching would leave nothing missing and the test would pass.
    QVERIFY(used.contains(QStringLiteral("delete_outline")));
    QVERIFY(used.contains(QStringLiteral("tune")));
    QVERIFY(used.size() > 60);
    // Collected first and reported together, so one run lists every missing icon with a file that
    // uses it.
    QStringList missing;
    for (auto it = used.cbegin(); it != used.cend(); ++it)
        if (Icons::instance()->path(it.key()).isEmpty())
            missing << it.key() + QStringLiteral(" (") + it.value() + u')';
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
}

// ---------------------------------------------------------------- tab lists

void TestNavBars::topTabs_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<bool>("anime");
    QTest::addColumn<bool>("lumbra");
    QTest::addColumn<QList<int>>("tabs");

    // Anime (7) goes between Series and Search, and the companion (8) goes at the end. Prime has
    // no tab 2, since its home is already the guide, and Settings (6) is in none of these lists.
    QTest::newRow("prime, companion only") << "prime" << false << true << QList<int>{0, 1, 3, 4, 5, 8};
    QTest::newRow("prime, both") << "prime" << true << true << QList<int>{0, 1, 3, 4, 7, 5, 8};
    QTest::newRow("wall, both") << "wall" << true << true << QList<int>{0, 1, 2, 3, 4, 7, 5, 8};
    QTest::newRow("bento, none") << "bento" << false << false << QList<int>{0, 1, 2, 3, 4, 5};
    QTest::newRow("spotlight, anime") << "spotlight" << true << false << QList<int>{0, 1, 2, 3, 4, 7, 5};
}

void TestNavBars::topTabs()
{
    QFETCH(QString, layout);
    QFETCH(bool, anime);
    QFETCH(bool, lumbra);
    QFETCH(QList<int>, tabs);
    // The velmora:: prefix is needed: inside the class the test slot of the same name hides the
    // free function. The same goes for phoneTabs, phoneSelection and railOrder below.
    QCOMPARE(velmora::topTabs(layoutNamed(layout), anime, lumbra), tabs);
}

void TestNavBars::phoneTabs_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QList<int>>("bar");
    QTest::addColumn<QList<int>>("more");

    // Makes one row per layout from a shared pair of lists: the tabs on the bar, then those behind
    // "More".
    const auto rows = [](QStringList layouts, QList<int> bar, QList<int> more) {
        for (const QString& l : layouts)
            QTest::newRow(qPrintable(l)) << l << bar << more;
    };
    rows({"marquee", "globe", "console", "matchday"}, {0, 1, 2, 3}, {4, 7, 5, 6});
    rows({"control"}, {0, 1, 2, 5}, {3, 4, 7, 6});
    rows({"prime"}, {0, 1, 3, 4}, {7, 5, 6});
    // With an empty second list these layouts have no "More" at all, which phoneSelection has to
    // allow for.
    rows({"hub", "indexList", "playground", "easy"}, {0, 5, 6}, {});
    rows({"daylight", "glass", "bento", "mosaic"}, {0, 1, 3}, {2, 4, 7, 5, 6});
    rows({"cable"}, {0, 2, 3}, {1, 4, 7, 5, 6});
    rows({"lounge"}, {0, 2, 3, 4}, {1, 7, 5, 6});
    rows({"spotlight", "tonight", "deck", "madlib", "wall"}, {0, 1, 3, 4}, {2, 7, 5, 6});
}

void TestNavBars::phoneTabs()
{
    QFETCH(QString, layout);
    QFETCH(QList<int>, bar);
    QFETCH(QList<int>, more);
    // Guards against a misspelt layout in the table above before its lists are compared.
    QVERIFY(layoutNames().contains(layout));
    const TabLists raw = phoneTabsRaw(layoutNamed(layout));
    QCOMPARE(raw.first, bar);
    QCOMPARE(raw.second, more);
}

void TestNavBars::phoneVisibility_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<bool>("anime");
    QTest::addColumn<bool>("lumbra");
    QTest::addColumn<QList<int>>("bar");
    QTest::addColumn<QList<int>>("more");

    // Visibility filters the raw lists: cable's {1, 4, 7, 5, 6} loses 7 when anime is hidden, and
    // gains 8 just before Settings when the companion is visible. An empty "More" list stays
    // empty, as the hub row shows.
    QTest::newRow("cable, both visible") << "cable" << true << true << QList<int>{0, 2, 3} << QList<int>{1, 4, 7, 5, 8, 6};
    QTest::newRow("cable, none visible") << "cable" << false << false << QList<int>{0, 2, 3} << QList<int>{1, 4, 5, 6};
    QTest::newRow("hub never reaches the companion") << "hub" << true << true << QList<int>{0, 5, 6} << QList<int>{};
    QTest::newRow("prime, companion") << "prime" << false << true << QList<int>{0, 1, 3, 4} << QList<int>{5, 8, 6};
}

void TestNavBars::phoneVisibility()
{
    QFETCH(QString, layout);
    QFETCH(bool, anime);
    QFETCH(bool, lumbra);
    QFETCH(QList<int>, bar);
    QFETCH(QList<int>, more);
    const TabLists lists = velmora::phoneTabs(layoutNamed(layout), anime, lumbra);
    QCOMPARE(lists.first, bar);
    QCOMPARE(lists.second, more);
}

void TestNavBars::phoneSelection_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("selected");

    // The expected value is a position on the bar, not a tab number, and "More" comes right after
    // the last bar tab. Cable's bar is {0, 2, 3}, so tab 1 selects position 3. A tab in neither
    // list also falls to "More", or to position 0 if the layout has none.
    QTest::newRow("marquee on series: More") << "marquee" << 4 << 4;
    QTest::newRow("marquee on guide") << "marquee" << 2 << 2;
    QTest::newRow("hidden anime: More") << "wall" << 7 << 4;
    QTest::newRow("hub without More: first") << "hub" << 3 << 0;
    QTest::newRow("cable on channels: More") << "cable" << 1 << 3;
}

void TestNavBars::phoneSelection()
{
    QFETCH(QString, layout);
    QFETCH(int, index);
    QFETCH(int, selected);
    QCOMPARE(velmora::phoneSelection(velmora::phoneTabs(layoutNamed(layout), false, false), index), selected);
}

void TestNavBars::railOrder()
{
    QCOMPARE(velmora::railOrder(false, false), (QList<int>{0, 1, 2, 3, 4, 5, 6}));
    QCOMPARE(velmora::railOrder(true, true), (QList<int>{0, 1, 2, 3, 4, 7, 5, 8, 6}));
    QCOMPARE(velmora::railOrder(false, true), (QList<int>{0, 1, 2, 3, 4, 5, 8, 6}));
    // This too returns a position: a tab missing from the rail falls back to 0, while Settings (6)
    // is the last of nine entries in the full rail and gives 8.
    QCOMPARE(railSelection(velmora::railOrder(false, false), 7), 0);
    QCOMPARE(railSelection(velmora::railOrder(true, true), 6), 8);
}

void TestNavBars::homeViews()
{
    // The order matters: each view's position is the index passed to homeViewFor.
    const QStringList views{"marquee",     "control",     "SpotlightView", "PrimeHome",      "HubHome",
                            "DaylightHome", "CableHome",  "IndexHome",     "GlassHome",      "BentoHome",
                            "MosaicHome",  "TonightHome", "GlobeHome",     "PlaygroundHome", "ConsoleHome",
                            "DeckHome",    "LoungeHome",  "MadlibHome",    "MatchdayHome",   "EasyHome",
                            "WallHome"};
    for (int i = 0; i < views.size(); ++i)
        QCOMPARE(homeViewFor(i), views[i]);
    // An index past either end of the list gives the last view, so 21 and -1 both yield the wall.
    QCOMPARE(homeViewFor(21), QString("WallHome"));
    QCOMPARE(homeViewFor(-1), QString("WallHome"));
}

// ---------------------------------------------------------------- the bar a shell shows

void TestNavBars::showShell(const QString& layout, bool tv, int width, int tab)
{
    // Brings the shared shell into a given state. Settings, size and tab are set first, then the
    // waits below let the shell catch up, so callers can read the item tree straight away.
    m_startup->settings()->set("layout", Json(layout.toStdString()));
    m_startup->settings()->set("tvMode", Json(tv ? "on" : "off"));
    QQuickWindow* w = windowOf(*m_startup);
    w->resize(width, 720);
    ShellState* state = qobject_cast<ShellState*>(shellStateIn(w->contentItem()));
    QVERIFY(state);
    state->select(tab);
    // The shell is wide from 800 pixels on, or at any width in TV mode: 1000 is wide, 700 is
    // narrow.
    QTRY_COMPARE(state->wide(), tv || width >= 800);
    QTRY_COMPARE(state->layout().name(), layout);
    // A frame has to pass before item positions and sizes can be relied on.
    QVERIFY(test::waitForFrame(w));
}

void TestNavBars::barTable_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("bar");

    // The tables of the shell: wide (a window of 1000 or TV mode) and narrow (700).
    const auto wideBar = [](const QString& l, int tab) -> QString {
        if (l == "marquee")
            return "sideRail";
        // At home these layouts show no bar when wide and get one on other tabs. That is why the
        // rows use tab 0 and tab 3.
        if (QStringList{"hub", "indexList", "cable", "easy", "playground", "mosaic"}.contains(l))
            return tab == 0 ? "none" : "hubBar";
        if (l == "glass")
            return "glassDock";
        return "topNav";
    };
    const auto narrowBar = [](const QString& l, int tab) -> QString {
        // A smaller group than the wide one: hub, cable and mosaic switch to the ordinary phone
        // bar when narrow, even at home.
        if (QStringList{"indexList", "easy", "playground"}.contains(l))
            return tab == 0 ? "none" : "indexBackBar";
        if (l == "glass")
            return "glassPhoneNav";
        return "phoneNav";
    };
    for (const QString& l : layoutNames())
        for (int tab : {0, 3}) {
            QTest::addRow("%s 1000 tab %d", qPrintable(l), tab) << l << "1000" << tab << wideBar(l, tab);
            QTest::addRow("%s 700 tab %d", qPrintable(l), tab) << l << "700" << tab << narrowBar(l, tab);
            // TV rows reuse the wide table, since TV mode counts as wide.
            QTest::addRow("%s tv tab %d", qPrintable(l), tab) << l << "tv" << tab << wideBar(l, tab);
        }
}

void TestNavBars::barTable()
{
    QFETCH(QString, layout);
    QFETCH(QString, mode);
    QFETCH(int, tab);
    QFETCH(QString, bar);

    const bool tv = mode == "tv";
    // "tv" has no number to convert, so TV rows get a fixed width.
    const int width = tv ? 1280 : mode.toInt();
    // The table function is checked before the window, so a failure shows whether the choice or
    // its display is wrong.
    QCOMPARE(navBarName(shellBar(layoutNamed(layout), isWide(tv, width), tab)), bar);

    showShell(layout, tv, width, tab);
    QQuickItem* root = windowOf(*m_startup)->contentItem();
    // The shown bar is the table's, and no other bar is there.
    const QHash<QString, QString> objects{{"sideRail", "sideRail"},   {"topNav", "topNav"},
                                          {"hubBar", "HubBar"},       {"glassDock", "GlassDock"},
                                          {"phoneNav", "phoneNav"},   {"glassPhoneNav", "glassPhoneNav"},
                                          {"indexBackBar", "IndexBackBar"}};
    for (auto it = objects.begin(); it != objects.end(); ++it) {
        QQuickItem* item = findItem(root, it.value(), true);
        // The glass phone bar is the one case with two matches: an item named phoneNav is present
        // along with it.
        const bool expected = it.key() == bar || (bar == "glassPhoneNav" && it.key() == "phoneNav");
        QVERIFY2((item != nullptr) == expected, qPrintable(it.key()));
    }
    // Glass and mosaic: a transparent scaffold over the layout's backdrop.
    const bool ownBackdrop = layout == "glass" || layout == "mosaic";
    // Layouts other than glass and mosaic are searched for the mosaic backdrop and must not have
    // it; the next line likewise expects their scaffold not to be fully transparent.
    QCOMPARE(findItem(root, layout == "glass" ? "GlassBackdrop" : "MosaicBackdrop", true) != nullptr, ownBackdrop);
    QCOMPARE(findItem(root, "scaffold")->property("color").value<QColor>().alpha() == 0, ownBackdrop);
    // The page shown fills what the bar leaves.
    QQuickItem* pages = findItem(root, "pages");
    QVERIFY(pages->width() > 0 && pages->height() > 0);
}

void TestNavBars::tvRail()
{
    showShell("marquee", true, 1280, 3);
    QQuickItem* root = windowOf(*m_startup)->contentItem();
    QQuickItem* rail = findItem(root, "sideRail", true);
    QVERIFY(rail);
    // 44 x 28 safe margins around rail and pages.
    const QPointF railAt = rail->mapToItem(findItem(root, "shell"), QPointF(0, 0));
    QCOMPARE(railAt, QPointF(44, 28));
    QQuickItem* pages = findItem(root, "pages");
    QCOMPARE(pages->mapToItem(findItem(root, "shell"), QPointF(0, pages->height())).y(),
             findItem(root, "shell")->height() - 28);
    // Only the selected destination shows its label.
    int labels = 0;
    // Counts visible items whose class is exactly QQuickText, so a Text type extended in QML,
    // which has a class name of its own, would not be counted.
    forEachItem(rail, [&](QQuickItem* item) {
        if (item->isVisible() && item->metaObject()->className() == QByteArray("QQuickText"))
            ++labels;
    });
    QCOMPARE(labels, 1);

    showShell("marquee", false, 1000, 3);
    // Looked up again rather than reusing the old pointer, because leaving TV mode may have
    // replaced the rail.
    rail = findItem(root, "sideRail", true);
    labels = 0;
    forEachItem(rail, [&](QQuickItem* item) {
        if (item->isVisible() && item->metaObject()->className() == QByteArray("QQuickText"))
            ++labels;
    });
    // Outside TV mode each destination shows its label: {0, 1, 2, 3, 4, 5, 8, 6} makes eight.
    QCOMPARE(labels, velmora::railOrder(false, true).size());
}

void TestNavBars::moreSheet()
{
    showShell("marquee", false, 700, 4);
    QQuickItem* root = windowOf(*m_startup)->contentItem();
    // On series, which the bar does not hold, "More" is the selected destination.
    QQuickItem* more = findItem(root, "phoneMore", true);
    QVERIFY(more);
    QCOMPARE(more->property("chosen").toBool(), true);
    QCOMPARE(findItem(root, "phoneTab0", true)->property("chosen").toBool(), false);
    click(more);
    QQuickItem* seriesRow = nullptr;
    // The sheet opens after the click has been handled, so the lookup is repeated until the row
    // exists, and the pointer from the successful try is kept.
    QTRY_VERIFY((seriesRow = findItem(windowOf(*m_startup)->contentItem(), "moreRow4", true)));
    QVERIFY(seriesRow->property("current").toBool());
    screenshot(windowOf(*m_startup), "tst_nav_bars", "marquee-700-more-sheet");
    // A row closes the sheet and selects its tab.
    QQuickItem* searchRow = findItem(windowOf(*m_startup)->contentItem(), "moreRow5", true);
    click(searchRow);
    ShellState* state = qobject_cast<ShellState*>(shellStateIn(root));
    QTRY_COMPARE(state->index(), 5);
    QTRY_VERIFY(!findItem(windowOf(*m_startup)->contentItem(), "moreRow5", true));
    // The bar's own destinations select directly.
    click(findItem(root, "phoneTab2", true));
    QTRY_COMPARE(state->index(), 2);
}

void TestNavBars::topBarStyles()
{
    QQuickItem* root = windowOf(*m_startup)->contentItem();
    showShell("bento", false, 1000, 3);
    QQuickItem* films = findItem(root, "navTab3", true);
    QVERIFY(films);
    QVERIFY(films->property("square").toBool());
    // Polled, because the fill need not have its final colour right after the tab is selected.
    QTRY_COMPARE(films->property("fill").value<QColor>(), ThemeController::instance()->palette().text());
    showShell("spotlight", false, 1000, 3);
    films = findItem(root, "navTab3", true);
    QVERIFY(films->property("pill").toBool());
    QCOMPARE(films->property("radius").toReal(), 40.0);
    // The search starts at the top bar, so a clock elsewhere in the window would not count.
    QVERIFY(!findItem(findItem(root, "topNav", true), "navClock", true));
    showShell("prime", false, 1000, 0);
    QVERIFY(!findItem(root, "navTab2", true));  // prime's top bar has no guide tab
    QVERIFY(findItem(root, "navTab8", true));   // the companion tab is visible
    QCOMPARE(findItem(root, "navTab0", true)->property("label").toString(), QString("Guide"));
}

void TestNavBars::screenshots()
{
    struct Shot {
        const char* layout;
        bool tv;
        int width;
        int tab;
    };
    const Shot shots[] = {
        {"marquee", false, 1000, 0}, {"marquee", false, 700, 0}, {"marquee", true, 1280, 0},
        {"prime", false, 1000, 0},   {"prime", false, 700, 3},   {"cable", false, 1000, 0},
        {"cable", false, 1000, 3},   {"cable", false, 700, 0},   {"spotlight", false, 1000, 0},
        {"glass", false, 1000, 0},   {"mosaic", false, 1000, 4}, {"bento", false, 1000, 1},
        {"control", false, 1000, 0}, {"daylight", false, 1000, 0}, {"indexList", false, 700, 3},
    };
    for (const Shot& s : shots) {
        showShell(s.layout, s.tv, s.width, s.tab);
        // Gives names such as marquee-tv-tab0 or prime-700-tab3. The width is left out for TV,
        // which has a single size here.
        const QString name = QStringLiteral("%1-%2-tab%3").arg(s.layout, s.tv ? QStringLiteral("tv") : QString::number(s.width)).arg(s.tab);
        QVERIFY(!screenshot(windowOf(*m_startup), "tst_nav_bars", name).isEmpty());
    }
    // Leaves the shell wide, at home and out of TV mode after the last shot.
    showShell("marquee", false, 1000, 0);
}

void TestNavBars::clockTicks()
{
    // Starts at 13:07:50 local time, ten seconds before the minute changes. The fake clock is
    // installed before the text object exists, so the object does not start from the real time.
    FakeClockScope clock(QDateTime(QDate(2024, 5, 1), QTime(13, 7, 50)).toMSecsSinceEpoch());
    NavClockText text;
    text.bindSettings(m_startup->settings());
    m_startup->settings()->set("use24h", Json(true));
    // The QML engine normally makes this call; an object created in C++ needs it made by hand,
    // here once its settings are bound.
    text.componentComplete();
    // Created after the setup, so the first text is not counted as a change.
    QSignalSpy changed(&text, &NavClockText::textChanged);
    QCOMPARE(text.text(), QString("13:07"));
    // The minute changes 10 s later; the next tick (20 s) shows it.
    clock->advance(10'000);
    QCOMPARE(text.text(), QString("13:07"));
    clock->advance(10'000);
    QCOMPARE(text.text(), QString("13:08"));
    // The 24-hour setting changes it at once.
    m_startup->settings()->set("use24h", Json(false));
    QCOMPARE(text.text(), QString("1:08 PM"));
    // One signal for 13:07 to 13:08 and one for 13:08 to 1:08 PM. The first ten seconds changed
    // nothing and must not have sent one.
    QCOMPARE(changed.size(), 2);
    // The settings belong to the shared Startup, so the 24-hour form is put back after the signals
    // have been counted.
    m_startup->settings()->set("use24h", Json(true));
}

// Supplies main() for the test program. As the Q_OBJECT class is defined in a .cpp file, moc's
// output for it is included below, after the class.
QTEST_MAIN(TestNavBars)
#include "tst_nav_bars.moc"
