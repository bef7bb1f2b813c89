/*
 * Holds the glass dock's tab order and some layout arithmetic as free functions, and a singleton
 * that repackages the results as variants for QML. The functions keep no state, so C++ code can
 * call them without the singleton.
 */
#include "ui/layouts/shell_bars.h"

#include "models/ui_layout.h"
#include "ui/shell/nav_table.h"

#include <QVariantMap>
#include <algorithm>
#include <cmath>

namespace velmora {

QList<int> glassDockTabs(bool animeVisible, bool lumbraVisible)
{
    QList<int> tabs{ShellTab::home, ShellTab::live, ShellTab::guide, ShellTab::movies, ShellTab::series};
    if (animeVisible)
        tabs << ShellTab::anime;
    tabs << ShellTab::search;
    if (lumbraVisible)
        tabs << ShellTab::lumbra;
    tabs << ShellTab::settings;
    return tabs;
}

double fitScale(double available, double needed)
{
    // Written as a negation so that NaN is caught along with zero and negative needs. These cases,
    // and an unbounded width, give scale 1. Otherwise 300 available for 400 needed gives 0.75.
    if (!(needed > 0) || !std::isfinite(available))
        return 1;
    return std::clamp(available / needed, 0.0, 1.0);
}

QPointF boxPoint(QPointF relative, QSizeF box)
{
    // In a box 200 wide, -1 lands on 0, 0 on 100 and +1 on 200.
    return {(relative.x() + 1) / 2 * box.width(), (relative.y() + 1) / 2 * box.height()};
}

QList<Band> mosaicBands(double width)
{
    static const QColor light = QColor::fromRgba(0xFF14693Au);
    static const QColor dark = QColor::fromRgba(0xFF116132u);
    QList<Band> bands;
    const double w = std::max(0.0, width);
    for (int i = 0; i < 8; ++i) {
        // Both edges come from the same formula, so a band ends exactly where the next begins. At
        // width 100 the edges are 0, 13, 25, 38, 50 and so on, giving widths of 13 and 12 in turn.
        const double from = std::round(w * i / 8);
        const double to = std::round(w * (i + 1) / 8);
        bands.append(Band{from, to - from, i % 2 == 0 ? light : dark});
    }
    return bands;
}

ShellBars* ShellBars::instance()
{
    static ShellBars* bars = new ShellBars;
    return bars;
}

int ShellBars::glassLayout() const { return UiLayout(UiLayout::glass).index(); }

QVariantList ShellBars::dockTabs(bool animeVisible, bool lumbraVisible)
{
    QVariantList out;
    for (int tab : glassDockTabs(animeVisible, lumbraVisible))
        out << tab;
    return out;
}

QVariantList ShellBars::bands(double width)
{
    QVariantList out;
    for (const Band& b : mosaicBands(width))
        out << QVariantMap{{QStringLiteral("x"), b.x}, {QStringLiteral("width"), b.width}, {QStringLiteral("color"), b.color}};
    return out;
}

}  // namespace velmora
