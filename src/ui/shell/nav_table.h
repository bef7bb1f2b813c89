#pragma once

#include "models/ui_layout.h"
#include "ui/frame/qml_singletons.h"

#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <utility>

namespace velmora {

// The shell's nine tabs. The numbers are stable: settings, layouts and bars name tabs by number.
namespace ShellTab {
inline constexpr int home = 0;
inline constexpr int live = 1;
inline constexpr int guide = 2;
inline constexpr int movies = 3;
inline constexpr int series = 4;
inline constexpr int search = 5;
inline constexpr int settings = 6;
inline constexpr int anime = 7;
inline constexpr int lumbra = 8;
inline constexpr int count = 9;
}  // namespace ShellTab

// One destination of the bars: the outlined icon, the icon when selected and the English label (a text key).
struct Dest {
    QString icon;
    QString filledIcon;
    QString label;
};

// The destination of a tab in tab order; tabs outside 0..8 have none (empty names).
const Dest& destOf(int tab);

// The English key of a tab's label for a layout (per-layout Home names, cable's "Channels").
QString destLabelKey(UiLayout layout, int tab);
// The same, translated.
QString destLabel(UiLayout layout, int tab);
// The icon (a file name of qml/frame/icons/) of a tab for a layout.
QString destIcon(UiLayout layout, int tab, bool selected = false);

// The top bar's tabs (settings is drawn apart).
QList<int> topTabs(UiLayout layout, bool animeVisible, bool lumbraVisible);

// The phone bar's tabs before and after the visibility of the anime and companion tabs: (bar, more).
using TabLists = std::pair<QList<int>, QList<int>>;
TabLists phoneTabsRaw(UiLayout layout);
TabLists phoneTabs(UiLayout layout, bool animeVisible, bool lumbraVisible);
// The selected destination of the phone bar: the position of `index` in bar; otherwise the "More"
// destination (position bar.size()) when there is one, else 0.
int phoneSelection(const TabLists& tabs, int index);

// The side rail's tab order.
QList<int> railOrder(bool animeVisible, bool lumbraVisible);
// The selected rail destination: the position of `index`, or 0 when the tab is not on the rail.
int railSelection(const QList<int>& order, int index);

// The one navigation bar the shell shows, and where.
enum class NavBar { none, sideRail, topNav, hubBar, glassDock, phoneNav, glassPhoneNav, indexBackBar };
enum class BarPlace { none, left, top, bottom };

QString navBarName(NavBar bar);
BarPlace barPlace(NavBar bar);

// The bar for a layout, a wide or narrow window (TV mode counts as wide) and the current tab.
NavBar shellBar(UiLayout layout, bool wide, int index);
// Wide means TV mode or a window at least 800 units wide.
bool isWide(bool tv, qreal width);
// Back goes Home first in TV mode and in the layouts made for simple navigation.
bool backGuard(UiLayout layout, bool tv);
// glass and mosaic draw their own full-screen backdrop behind a transparent page scaffold.
bool transparentScaffold(UiLayout layout);
// The backdrop view that wraps the scaffold: "GlassBackdrop", "MosaicBackdrop" or "" for none.
QString frameBackdrop(UiLayout layout);

// The home view of a layout index: "marquee" and "control" are the host's own shelves, "SpotlightView" the
// spotlight sections, every other index one of the constant home views ("WallHome" also for any index
// outside the list).
QString homeViewFor(int layoutIndex);

// The icon names the shell, its bars and its tiles draw; each must exist in qml/frame/icons/.
QStringList shellIconNames();

// The tables above for views (QML singleton NavTable). Layouts are given by index.
class NavTable : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static NavTable* instance();
    static NavTable* create(QQmlEngine*, QJSEngine*) { return cppOwnedSingleton(instance()); }

    Q_INVOKABLE static QString label(int layout, int tab);
    // The English key of the label; views translate it with qsTranslate so that a language switch follows.
    Q_INVOKABLE static QString labelKey(int layout, int tab);
    Q_INVOKABLE static QString icon(int layout, int tab, bool selected = false);
    Q_INVOKABLE static QVariantList topTabs(int layout, bool animeVisible, bool lumbraVisible);
    Q_INVOKABLE static QVariantList phoneBar(int layout, bool animeVisible, bool lumbraVisible);
    Q_INVOKABLE static QVariantList phoneMore(int layout, bool animeVisible, bool lumbraVisible);
    Q_INVOKABLE static int phoneSelection(int layout, bool animeVisible, bool lumbraVisible, int index);
    Q_INVOKABLE static QVariantList railOrder(bool animeVisible, bool lumbraVisible);
    Q_INVOKABLE static int railSelection(bool animeVisible, bool lumbraVisible, int index);
    Q_INVOKABLE static QString homeView(int layout);
    Q_INVOKABLE static QString bar(int layout, bool wide, int index);

private:
    NavTable() = default;  // one instance, made by instance()
};

}  // namespace velmora
