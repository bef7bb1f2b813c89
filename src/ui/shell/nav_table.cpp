/*
 * Decides, per layout, which navigation bar a window shows, which tabs stand in it and with what
 * labels and icons. All of it is fixed tables and functions without changing state, keyed by
 * layout and tab number. The numbers in the tab lists are tab numbers, while the selection
 * functions return positions within such a list. Labels and icons go through destFor(), which
 * tries a layout's own entry before the common table. The NavTable methods at the end take the
 * layout as a plain number from QML, and nearly all turn it into a UiLayout with layoutAt() before
 * calling the free function.
 */
#include "ui/shell/nav_table.h"

#include "l10n/l10n.h"

#include <array>

namespace velmora {

namespace {

// The position in the table is the tab number, from 0 for Home to 8 for Lumbra, and the tab lists
// below use these numbers as literals. Entries must not be reordered on their own. The array size
// is fixed by ShellTab::count, so a missing entry would still compile and leave a blank tab at the
// end.
const std::array<Dest, ShellTab::count>& dests()
{
    static const std::array<Dest, ShellTab::count> table{{
        {QStringLiteral("home_outlined"), QStringLiteral("home"), QStringLiteral("Home")},
        {QStringLiteral("live_tv_outlined"), QStringLiteral("live_tv"), QStringLiteral("Live")},
        {QStringLiteral("view_list_outlined"), QStringLiteral("view_list"), QStringLiteral("Guide")},
        {QStringLiteral("movie_outlined"), QStringLiteral("movie"), QStringLiteral("Movies")},
        {QStringLiteral("tv_outlined"), QStringLiteral("tv"), QStringLiteral("Series")},
        {QStringLiteral("search"), QStringLiteral("search"), QStringLiteral("Search")},
        {QStringLiteral("settings_outlined"), QStringLiteral("settings"), QStringLiteral("Settings")},
        {QStringLiteral("auto_awesome_outlined"), QStringLiteral("auto_awesome"), QStringLiteral("Anime")},
        {QStringLiteral("explore_outlined"), QStringLiteral("explore"), QStringLiteral("Lumbra")},
    }};
    return table;
}

// The Home tab of the layouts that name it after themselves; none for the layouts that keep "Home".
const Dest* homeDest(UiLayout layout)
{
    // Takes the label first, whereas Dest begins with the two icons.
    static const auto make = [](const char* label, const char* icon, const char* selected) {
        return Dest{QString::fromLatin1(icon), QString::fromLatin1(selected), QString::fromLatin1(label)};
    };
    // The entries are static because destFor() hands out references to them. The label is not
    // always the layout's name: prime shows "Guide", cable "Live" and deck "Picks".
    static const Dest prime = make("Guide", "view_list_outlined", "view_list");
    static const Dest hub = make("Hub", "apps_outlined", "apps");
    static const Dest index = make("Index", "format_list_bulleted", "format_list_bulleted");
    static const Dest cable = make("Live", "live_tv_outlined", "live_tv");
    static const Dest mosaic = make("Mosaic", "grid_view", "grid_view_rounded");
    static const Dest tonight = make("Tonight", "event_note_outlined", "event_note");
    static const Dest globe = make("Globe", "public_outlined", "public");
    static const Dest playground = make("Playground", "child_care_outlined", "child_care");
    static const Dest console = make("Console", "terminal", "terminal");
    static const Dest deck = make("Picks", "style_outlined", "style");
    static const Dest lounge = make("Lounge", "weekend_outlined", "weekend");
    static const Dest madlib = make("Madlib", "edit_note", "edit_note");
    static const Dest matchday = make("Matchday", "sports_soccer_outlined", "sports_soccer");
    static const Dest easy = make("Easy", "accessibility_new", "accessibility_new");
    static const Dest wall = make("Wall", "grid_view", "grid_view_rounded");
    switch (layout) {
    case UiLayout::prime: return &prime;
    case UiLayout::hub: return &hub;
    case UiLayout::indexList: return &index;
    case UiLayout::cable: return &cable;
    case UiLayout::mosaic: return &mosaic;
    case UiLayout::tonight: return &tonight;
    case UiLayout::globe: return &globe;
    case UiLayout::playground: return &playground;
    case UiLayout::console: return &console;
    case UiLayout::deck: return &deck;
    case UiLayout::lounge: return &lounge;
    case UiLayout::madlib: return &madlib;
    case UiLayout::matchday: return &matchday;
    case UiLayout::easy: return &easy;
    case UiLayout::wall: return &wall;
    // Marquee, control, spotlight, daylight, glass and bento end here and use the common "Home"
    // entry.
    default: return nullptr;
    }
}

const Dest& destFor(UiLayout layout, int tab)
{
    if (tab == ShellTab::home) {
        if (const Dest* own = homeDest(layout))
            return *own;
    }
    // Cable already calls its Home tab "Live", so its Live tab gets another name: tab 0 reads
    // "Live" and tab 1 "Channels".
    if (tab == ShellTab::live && layout == UiLayout::cable) {
        static const Dest channels{QStringLiteral("list"), QStringLiteral("list"), QStringLiteral("Channels")};
        return channels;
    }
    return destOf(tab);
}

QList<int> without(QList<int> tabs, int tab, bool keep)
{
    // A tab that is not in the list is no error; the list comes back as it was.
    if (!keep)
        tabs.removeAll(tab);
    return tabs;
}

QVariantList toVariant(const QList<int>& tabs)
{
    QVariantList out;
    out.reserve(tabs.size());
    for (int t : tabs)
        out << t;
    return out;
}

UiLayout layoutAt(int index)
{
    // The number comes from QML, so it is checked before it is used as an index.
    if (index < 0 || index >= UiLayout::count)
        return UiLayout::marquee;
    return UiLayout::values()[index];
}

}  // namespace

const Dest& destOf(int tab)
{
    // Stands in for a tab number out of range: its label and icons are empty strings, and callers
    // get a valid reference without a check of their own.
    static const Dest none;
    if (tab < 0 || tab >= ShellTab::count)
        return none;
    return dests()[tab];
}

// The untranslated key; destLabel() gives the text in the current language.
QString destLabelKey(UiLayout layout, int tab) { return destFor(layout, tab).label; }

QString destLabel(UiLayout layout, int tab) { return tr(destLabelKey(layout, tab)); }

QString destIcon(UiLayout layout, int tab, bool selected)
{
    const Dest& d = destFor(layout, tab);
    // Some entries have the same name for both states, such as "search", so the icon alone does
    // not always tell the selected tab.
    return selected ? d.filledIcon : d.icon;
}

QList<int> topTabs(UiLayout layout, bool animeVisible, bool lumbraVisible)
{
    // Prime leaves out tab 2, the Guide, since its Home tab carries that label. Settings (6) is in
    // neither list. With Anime and Lumbra both hidden, the marquee gets 0, 1, 2, 3, 4, 5.
    QList<int> tabs = layout == UiLayout::prime ? QList<int>{0, 1, 3, 4, 7, 5, 8} : QList<int>{0, 1, 2, 3, 4, 7, 5, 8};
    return without(without(tabs, ShellTab::anime, animeVisible), ShellTab::lumbra, lumbraVisible);
}

TabLists phoneTabsRaw(UiLayout layout)
{
    // First the tabs in the bar, then those behind "More". Lumbra (8) is in none of the lists,
    // because phoneTabs() puts it in.
    switch (layout) {
    case UiLayout::marquee:
    case UiLayout::globe:
    case UiLayout::console:
    case UiLayout::matchday: return {{0, 1, 2, 3}, {4, 7, 5, 6}};
    case UiLayout::control: return {{0, 1, 2, 5}, {3, 4, 7, 6}};
    case UiLayout::prime: return {{0, 1, 3, 4}, {7, 5, 6}};
    case UiLayout::hub:
    case UiLayout::indexList:
    case UiLayout::playground:
    // Home, Search and Settings are all these layouts offer on a phone, and the empty second list
    // means there is no "More".
    case UiLayout::easy: return {{0, 5, 6}, {}};
    case UiLayout::daylight:
    case UiLayout::glass:
    case UiLayout::bento:
    case UiLayout::mosaic: return {{0, 1, 3}, {2, 4, 7, 5, 6}};
    case UiLayout::cable: return {{0, 2, 3}, {1, 4, 7, 5, 6}};
    case UiLayout::lounge: return {{0, 2, 3, 4}, {1, 7, 5, 6}};
    case UiLayout::spotlight:
    case UiLayout::tonight:
    case UiLayout::deck:
    case UiLayout::madlib:
    case UiLayout::wall: return {{0, 1, 3, 4}, {2, 7, 5, 6}};
    }
    // Reached only by a value without a case above; it gets the lists of spotlight.
    return {{0, 1, 3, 4}, {2, 7, 5, 6}};
}

TabLists phoneTabs(UiLayout layout, bool animeVisible, bool lumbraVisible)
{
    auto [bar, more] = phoneTabsRaw(layout);
    bar = without(bar, ShellTab::anime, animeVisible);
    more = without(more, ShellTab::anime, animeVisible);
    if (lumbraVisible) {
        // Lumbra goes right before Settings. The marquee's "More" is 4, 7, 5, 8, 6 with both
        // optional tabs visible and 4, 5, 6 with both hidden. A layout whose "More" has no
        // Settings does not get Lumbra.
        const qsizetype at = more.indexOf(ShellTab::settings);
        if (at >= 0)
            more.insert(at, ShellTab::lumbra);
    }
    return {bar, more};
}

int phoneSelection(const TabLists& tabs, int index)
{
    // Returns the position in the bar, not the tab number. A tab that is not in the bar selects
    // "More", which comes right after the last tab: Search (5) on the marquee's bar 0, 1, 2, 3
    // gives 4. Without a "More" the first entry is selected, so Movies (3) on hub gives 0.
    const qsizetype at = tabs.first.indexOf(index);
    if (at >= 0)
        return int(at);
    return tabs.second.isEmpty() ? 0 : int(tabs.first.size());
}

QList<int> railOrder(bool animeVisible, bool lumbraVisible)
{
    // Settings stays last whatever is visible: 0, 1, 2, 3, 4, 5, 6 with both optional tabs hidden,
    // and 0, 1, 2, 3, 4, 7, 5, 8, 6 with both shown.
    QList<int> order{0, 1, 2, 3, 4};
    if (animeVisible)
        order << ShellTab::anime;
    order << ShellTab::search;
    if (lumbraVisible)
        order << ShellTab::lumbra;
    order << ShellTab::settings;
    return order;
}

// indexOf() gives -1 for a tab that is not on the rail, for example Anime while it is hidden; the
// maximum turns that into the first entry.
int railSelection(const QList<int>& order, int index) { return std::max(0, int(order.indexOf(index))); }

QString navBarName(NavBar bar)
{
    // Without a default label, the compiler can warn when a new bar has no case. The return below
    // the switch covers values that are no enumerator.
    switch (bar) {
    case NavBar::none: return QStringLiteral("none");
    case NavBar::sideRail: return QStringLiteral("sideRail");
    case NavBar::topNav: return QStringLiteral("topNav");
    case NavBar::hubBar: return QStringLiteral("hubBar");
    case NavBar::glassDock: return QStringLiteral("glassDock");
    case NavBar::phoneNav: return QStringLiteral("phoneNav");
    case NavBar::glassPhoneNav: return QStringLiteral("glassPhoneNav");
    case NavBar::indexBackBar: return QStringLiteral("indexBackBar");
    }
    return QStringLiteral("none");
}

BarPlace barPlace(NavBar bar)
{
    // The glass dock belongs at the bottom even though shellBar() uses it in wide windows only.
    switch (bar) {
    case NavBar::none: return BarPlace::none;
    case NavBar::sideRail: return BarPlace::left;
    case NavBar::topNav:
    case NavBar::hubBar: return BarPlace::top;
    case NavBar::glassDock:
    case NavBar::phoneNav:
    case NavBar::glassPhoneNav:
    case NavBar::indexBackBar: return BarPlace::bottom;
    }
    return BarPlace::none;
}

NavBar shellBar(UiLayout layout, bool wide, int index)
{
    const bool home = index == ShellTab::home;
    // In a wide window six layouts show no bar on their home and the hub bar on the other tabs. On
    // a narrow one only indexList, easy and playground hide it: hub at Home gives none when wide
    // but phoneNav when narrow.
    if (wide) {
        switch (layout) {
        case UiLayout::marquee: return NavBar::sideRail;
        case UiLayout::hub:
        case UiLayout::indexList:
        case UiLayout::cable:
        case UiLayout::easy:
        case UiLayout::playground:
        case UiLayout::mosaic: return home ? NavBar::none : NavBar::hubBar;
        case UiLayout::glass: return NavBar::glassDock;
        default: return NavBar::topNav;
        }
    }
    switch (layout) {
    case UiLayout::indexList:
    case UiLayout::easy:
    case UiLayout::playground: return home ? NavBar::none : NavBar::indexBackBar;
    case UiLayout::glass: return NavBar::glassPhoneNav;
    default: return NavBar::phoneNav;
    }
}

// A TV is wide at any width. Elsewhere the limit itself counts: 800 is wide, 799 is not.
bool isWide(bool tv, qreal width) { return tv || width >= 800; }

bool backGuard(UiLayout layout, bool tv)
{
    return tv || layout == UiLayout::indexList || layout == UiLayout::cable || layout == UiLayout::easy
           || layout == UiLayout::playground;
}

// These are exactly the layouts frameBackdrop() has a backdrop for; a change to one of the two
// functions has to be made in the other.
bool transparentScaffold(UiLayout layout) { return layout == UiLayout::glass || layout == UiLayout::mosaic; }

QString frameBackdrop(UiLayout layout)
{
    if (layout == UiLayout::glass)
        return QStringLiteral("GlassBackdrop");
    if (layout == UiLayout::mosaic)
        return QStringLiteral("MosaicBackdrop");
    return {};
}

QString homeViewFor(int layoutIndex)
{
    // Indexed by layout number, so the names must keep the order of the UiLayout values. An entry
    // left out would compile and leave a null pointer at the end of the array.
    static const std::array<const char*, UiLayout::count> views{
        "marquee",   "control",   "SpotlightView", "PrimeHome",      "HubHome",     "DaylightHome", "CableHome",
        "IndexHome", "GlassHome", "BentoHome",     "MosaicHome",     "TonightHome", "GlobeHome",    "PlaygroundHome",
        "ConsoleHome", "DeckHome", "LoungeHome",   "MadlibHome",     "MatchdayHome", "EasyHome",    "WallHome",
    };
    if (layoutIndex < 0 || layoutIndex >= UiLayout::count)
        return QStringLiteral("WallHome");
    return QString::fromLatin1(views[layoutIndex]);
}

QStringList shellIconNames()
{
    QStringList names;
    // Keeps the first occurrence of each name: "search" is both the plain and the selected icon of
    // its tab and is listed once.
    const auto add = [&names](const QString& n) {
        if (!n.isEmpty() && !names.contains(n))
            names << n;
    };
    for (UiLayout layout : UiLayout::values())
        for (int tab = 0; tab < ShellTab::count; ++tab) {
            // Asking destIcon() for each layout and both states picks up the layouts' own icons as
            // well, such as "list" for cable's channels, so a new entry in the tables needs no
            // second listing here.
            add(destIcon(layout, tab, false));
            add(destIcon(layout, tab, true));
        }
    // "More", the tiles' kind icons and heart, the hero's buttons, the back bar's arrow.
    for (const char* n : {"keyboard_control", "tv", "movie", "live_tv", "favorite", "play_arrow", "check", "add",
                          "arrow_back", "settings_outlined"})
        add(QString::fromLatin1(n));
    return names;
}

// ---------------------------------------------------------------- QML

NavTable* NavTable::instance()
{
    // Made on the first call and not deleted here, so later calls return the same object.
    static NavTable* table = new NavTable;
    return table;
}

QString NavTable::label(int layout, int tab) { return destLabel(layoutAt(layout), tab); }

QString NavTable::labelKey(int layout, int tab) { return destLabelKey(layoutAt(layout), tab); }

QString NavTable::icon(int layout, int tab, bool selected) { return destIcon(layoutAt(layout), tab, selected); }

QVariantList NavTable::topTabs(int layout, bool animeVisible, bool lumbraVisible)
{
    // The velmora:: prefix is required: inside the class the plain name finds this method and
    // hides the free function.
    return toVariant(velmora::topTabs(layoutAt(layout), animeVisible, lumbraVisible));
}

QVariantList NavTable::phoneBar(int layout, bool animeVisible, bool lumbraVisible)
{
    return toVariant(velmora::phoneTabs(layoutAt(layout), animeVisible, lumbraVisible).first);
}

QVariantList NavTable::phoneMore(int layout, bool animeVisible, bool lumbraVisible)
{
    return toVariant(velmora::phoneTabs(layoutAt(layout), animeVisible, lumbraVisible).second);
}

int NavTable::phoneSelection(int layout, bool animeVisible, bool lumbraVisible, int index)
{
    // The lists are worked out again from the flags, so QML has to pass the same ones as to
    // phoneBar(), or the position belongs to another list.
    return velmora::phoneSelection(velmora::phoneTabs(layoutAt(layout), animeVisible, lumbraVisible), index);
}

QVariantList NavTable::railOrder(bool animeVisible, bool lumbraVisible)
{
    return toVariant(velmora::railOrder(animeVisible, lumbraVisible));
}

int NavTable::railSelection(bool animeVisible, bool lumbraVisible, int index)
{
    // The position depends on the flags: Settings (6) is at 6 with both optional tabs hidden and
    // at 8 with both shown.
    return velmora::railSelection(velmora::railOrder(animeVisible, lumbraVisible), index);
}

QString NavTable::homeView(int layout) { return homeViewFor(layout); }

// `index` is the selected tab, so the answer can change with each tab switch: hub in a wide window
// gives "none" for 0 and "hubBar" for 3.
QString NavTable::bar(int layout, bool wide, int index) { return navBarName(shellBar(layoutAt(layout), wide, index)); }

}  // namespace velmora
