/*
 * Follows the colours of the program from a layout's base palette, through the user's accent and
 * background preset, to the finished theme and the fade between two themes. Marlo::palette and
 * Marlo::theme are fed the same layout, preset and accent, so their results can be checked against
 * each other. Later tests cover the looks built on a palette, the scaled TV canvas, the TV switch
 * and the mapping of remote keys. Colours are written as 0xAARRGGBB and compared exactly, while
 * opacities given as fractions get a small tolerance.
 */
#include "ui/frame/layout_palette.h"
#include "ui/frame/theme.h"
#include "ui/frame/tv_scope.h"
#include "ui/kit/remote_keys.h"
#include "ui/kit/view_kit.h"
#include "ui/kit/layout_list.h"

#include <QSignalSpy>
#include <QTest>
#include <limits>

using namespace velmora;

namespace {

// fromRgba() keeps the alpha byte; the QColor constructor that takes a QRgb would drop it and make
// the colour opaque.
QColor argb(QRgb v)
{
    return QColor::fromRgba(v);
}

}  // namespace

// The class has no fields, so the tests share nothing through it and do not depend on their order.
// A function ending in _data fills the table for the test of the same name, which then runs once
// per row.
class TestPaletteTheme : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void layoutGroups();
    void layoutTexts();
    void basePalettes_data();
    void basePalettes();
    void defaultPaletteIsMarquee();
    void wash();
    void onAccent_data();
    void onAccent();
    void ringFollowsBrightness();
    void customized();
    void copyWithKeepsAccent2();
    void lerp();
    void theme_data();
    void theme();
    void themeComponentsOutsideTv();
    void themeComponentsOnTv();
    void themeNavBarOnlyFlatForGlass();
    void themeFadesBetweenLayouts();
    void focusRing_data();
    void focusRing();
    void cardAndChipLooks();
    void softKeys();
    void tvCanvas_data();
    void tvCanvas();
    void tvScopeNotifiesOnFlipOnly();
    void remoteKeys_data();
    void remoteKeys();
};

void TestPaletteTheme::layoutGroups()
{
    QList<int> sizes;
    int total = 0;
    for (LayoutGroup g : LayoutGroup::values()) {
        sizes.append(int(g.layouts().size()));
        total += int(g.layouts().size());
        // Each layout must name the group it was found in, so one listed in two groups fails for
        // one of them. Together with the total, 7 + 6 + 4 + 4 = 21 = UiLayout::count, this ties
        // the groups to the full set of layouts. A new layout changes the sizes below.
        for (UiLayout l : g.layouts())
            QCOMPARE(layoutGroup(l), g);
    }
    QCOMPARE(sizes, (QList<int>{7, 6, 4, 4}));
    QCOMPARE(total, UiLayout::count);
    QCOMPARE(LayoutGroup(LayoutGroup::suggest).layouts(),
             (QList<UiLayout>{UiLayout::tonight, UiLayout::console, UiLayout::deck, UiLayout::madlib}));
    QCOMPARE(LayoutGroup(LayoutGroup::suggest).title(), QStringLiteral("Decide for me"));
    QCOMPARE(LayoutGroup(LayoutGroup::simple).subtitle(), QStringLiteral("Few things on screen, easy to learn."));
}

void TestPaletteTheme::layoutTexts()
{
    // The titles are not derived from the enum names: indexList is shown as "Index" and control as
    // "Control Room".
    QCOMPARE(layoutTitle(UiLayout::indexList), QStringLiteral("Index"));
    QCOMPARE(layoutTitle(UiLayout::control), QStringLiteral("Control Room"));
    QCOMPARE(layoutTitle(UiLayout::cable), QStringLiteral("Cable Box"));
    QVERIFY(layoutDescription(UiLayout::madlib)
                .contains(QStringLiteral("\"Tonight I feel like a movie that is funny, under 2 hours.\"")));
    QCOMPARE(layoutDescription(UiLayout::wall),
             QStringLiteral("One big poster wall you move across. The focused poster grows and shows its details; "
                            "hold OK to zoom out."));

    LayoutList list;
    QCOMPARE(list.indexOf(QStringLiteral("indexList")), int(UiLayout::indexList));
    // Keys are matched by exact case, so "IndexList" is unknown and falls back to marquee. An
    // index out of range, such as 99, gets marquee's title in the same way.
    QCOMPARE(list.indexOf(QStringLiteral("IndexList")), int(UiLayout::marquee));
    QCOMPARE(list.title(99), QStringLiteral("Marquee"));
    // The numbers are UiLayout values in ascending order. There are six of them, so this is the
    // group counted as 6 in layoutGroups().
    QCOMPARE(list.layoutsIn(LayoutGroup::liveTv),
             (QVariantList{3, 6, 10, 12, 16, 18}));
}

void TestPaletteTheme::basePalettes_data()
{
    QTest::addColumn<int>("layout");
    // Colour columns have the type QRgb, an unsigned int, and Qt Test wants the value in a row to
    // have exactly the column's type. That is why the literals end in "u": 0x14FFFFFF fits an int
    // and would be one without the suffix.
    QTest::addColumn<QRgb>("bg");
    QTest::addColumn<QRgb>("accent");
    QTest::addColumn<QRgb>("accent2");
    QTest::addColumn<QRgb>("text");
    QTest::addColumn<QRgb>("line");
    QTest::addColumn<bool>("light");
    QTest::addColumn<bool>("flat");

    // The last colour, the line, is often see-through: 0x14 is 20 of 255, about 8 percent white
    // over the background.
    QTest::newRow("marquee") << int(UiLayout::marquee) << 0xFF0B0B12u << 0xFFFF3D71u << 0xFFFFB02Eu
                             << 0xFFF2F2F7u << 0x14FFFFFFu << false << false;
    QTest::newRow("daylight") << int(UiLayout::daylight) << 0xFFECEFF3u << 0xFF0E9F6Eu << 0xFF0B7A55u
                              << 0xFF111827u << 0xFFDDE2EAu << true << false;
    QTest::newRow("indexList") << int(UiLayout::indexList) << 0xFF1D33F0u << 0xFFF7E733u << 0xFFF7E733u
                               << 0xFFFFFFFFu << 0x61FFFFFFu << false << false;
    QTest::newRow("glass") << int(UiLayout::glass) << 0xFF0D2F4Au << 0xFFBFE9FFu << 0xFFFFAA78u << 0xFFFFFFFFu
                           << 0x52FFFFFFu << false << true;
    QTest::newRow("mosaic") << int(UiLayout::mosaic) << 0xFF0F5B30u << 0xFFFFD400u << 0xFFF2F6EEu << 0xFFF2F6EEu
                            << 0x4DF2F6EEu << false << false;
    QTest::newRow("tonight") << int(UiLayout::tonight) << 0xFFF1E8D4u << 0xFFA83A20u << 0xFF5B6B3Au
                             << 0xFF241D14u << 0xFFD9CCB0u << true << false;
    QTest::newRow("playground") << int(UiLayout::playground) << 0xFFFFF4DCu << 0xFF7C5CFFu << 0xFFFF5A5Fu
                                << 0xFF2B2350u << 0x1F2B2350u << true << false;
    QTest::newRow("madlib") << int(UiLayout::madlib) << 0xFFF4EEFBu << 0xFF7A3CFFu << 0xFF5A22D6u
                            << 0xFF2A2340u << 0xFFD9CCEFu << true << false;
    QTest::newRow("easy") << int(UiLayout::easy) << 0xFF000000u << 0xFFFFE14Du << 0xFF4DD2FFu << 0xFFFFFFFFu
                          << 0xFFFFFFFFu << false << false;
    QTest::newRow("wall") << int(UiLayout::wall) << 0xFF16110Fu << 0xFFFF9646u << 0xFFFFB070u << 0xFFF6EEE6u
                          << 0xFF4A3A2Eu << false << false;
}

void TestPaletteTheme::basePalettes()
{
    QFETCH(int, layout);
    QFETCH(QRgb, bg);
    QFETCH(QRgb, accent);
    QFETCH(QRgb, accent2);
    QFETCH(QRgb, text);
    QFETCH(QRgb, line);
    QFETCH(bool, light);
    QFETCH(bool, flat);
    // The table holds plain ints, so the number goes back to the enum value first and from there
    // to UiLayout.
    const LayoutPalette& p = paletteFor(UiLayout(UiLayout::Value(layout)));
    QCOMPARE(p.bg().rgba(), bg);
    QCOMPARE(p.accent().rgba(), accent);
    QCOMPARE(p.accent2().rgba(), accent2);
    QCOMPARE(p.text().rgba(), text);
    QCOMPARE(p.line().rgba(), line);
    QCOMPARE(p.isLight(), light);
    QCOMPARE(p.flat(), flat);

    // The table covers only some layouts, so this loop goes over all of them: exactly four are
    // light (daylight, tonight, playground and madlib) and only glass is flat. A new light layout
    // needs a new count.
    int lightCount = 0;
    for (UiLayout l : UiLayout::values()) {
        lightCount += paletteFor(l).isLight() ? 1 : 0;
        QCOMPARE(paletteFor(l).flat(), l == UiLayout::glass);
    }
    QCOMPARE(lightCount, 4);
}

void TestPaletteTheme::defaultPaletteIsMarquee()
{
    const LayoutPalette p;
    // Equality alone would still hold if the default and marquee's entry changed together, so some
    // colours are also pinned to literals.
    QCOMPARE(p, paletteFor(UiLayout::marquee));
    QCOMPARE(p.bg().rgba(), 0xFF0B0B12u);
    QCOMPARE(p.surface().rgba(), 0xFF15151Fu);
    QCOMPARE(p.surfaceHi().rgba(), 0xFF1F1F2Eu);
    QCOMPARE(p.muted().rgba(), 0xFF8C8CA1u);
    QVERIFY(p.isDark());
    QVERIFY(!p.flat());
    // An unknown stored layout name is marquee's palette as well.
    QCOMPARE(paletteFor(UiLayout::fromKey(u"gone")), p);
}

void TestPaletteTheme::wash()
{
    const LayoutPalette& daylight = paletteFor(UiLayout::daylight);
    // The wash is the text colour at a given opacity, 0.1 unless told otherwise. 0.1 * 255 = 25.5
    // rounds to 26, and 0.18 * 255 = 45.9 to 46.
    QCOMPARE(daylight.wash().rgba(), qRgba(0x11, 0x18, 0x27, qRound(0.1 * 255)));
    QCOMPARE(daylight.wash(0.18).rgba(), qRgba(0x11, 0x18, 0x27, qRound(0.18 * 255)));
    // The text colour's own opacity does not count.
    const LayoutPalette seeThrough(0xFF000000, 0xFF000000, 0xFF000000, 0xFFFF0000, 0xFFFF0000, 0x40FFFFFF,
                                   0xFF808080, 0x14FFFFFF, Brightness::dark, false);
    // The text here has alpha 0x40, which is 64. The wash still gets 26, not a tenth of 64, so the
    // opacity replaces the alpha and does not multiply it; with 1 the result is fully opaque.
    QCOMPARE(seeThrough.wash().rgba(), qRgba(255, 255, 255, qRound(0.1 * 255)));
    QCOMPARE(seeThrough.wash(1).rgba(), 0xFFFFFFFFu);
}

// The label on an accent is black when the accent's luminance is above one half and white when it
// is below. The first two rows sit close to that limit on either side, at 0.525 and 0.494, so a
// shifted limit or a simpler brightness formula is likely to show there.
void TestPaletteTheme::onAccent_data()
{
    QTest::addColumn<QRgb>("accent");
    QTest::addColumn<double>("luminance");
    QTest::addColumn<QRgb>("on");
    QTest::newRow("amber, just above half") << 0xFFFFB02Eu << 0.525 << 0xFF000000u;
    QTest::newRow("teal, just below half") << 0xFF35D0BAu << 0.494 << 0xFFFFFFFFu;
    QTest::newRow("pink") << 0xFFFF3D71u << 0.25 << 0xFFFFFFFFu;
    QTest::newRow("yellow") << 0xFFF7E733u << 0.77 << 0xFF000000u;
    QTest::newRow("black") << 0xFF000000u << 0.0 << 0xFFFFFFFFu;
    QTest::newRow("white") << 0xFFFFFFFFu << 1.0 << 0xFF000000u;
}

void TestPaletteTheme::onAccent()
{
    QFETCH(QRgb, accent);
    QFETCH(double, luminance);
    QFETCH(QRgb, on);
    // The expected luminances are rounded, hence the tolerance of 0.01; the message prints the
    // value that was computed.
    QVERIFY2(qAbs(LayoutPalette::luminance(accent) - luminance) < 0.01,
             qPrintable(QString::number(LayoutPalette::luminance(accent))));
    // Only the accent is replaced, so the label colour must be worked out from the new accent and
    // not carried over from the default palette.
    const LayoutPalette p = LayoutPalette().copyWith({.accent = argb(accent)});
    QCOMPARE(p.onAccent().rgba(), on);
}

void TestPaletteTheme::ringFollowsBrightness()
{
    // A dark palette gets a white ring, a light one a ring in its text colour.
    QCOMPARE(LayoutPalette().ring().rgba(), 0xFFFFFFFFu);
    QCOMPARE(paletteFor(UiLayout::daylight).ring().rgba(), 0xFF111827u);
    const LayoutPalette paper =
        LayoutPalette::customized(paletteFor(UiLayout::marquee), std::nullopt, QStringLiteral("paper"), false);
    // Marquee is dark, but the paper preset makes it light, so the ring is paper's text colour.
    // The brightness after the preset decides, not that of the layout.
    QCOMPARE(paper.ring().rgba(), 0xFF1B1B1Fu);
}

void TestPaletteTheme::customized()
{
    const LayoutPalette& base = paletteFor(UiLayout::hub);

    // The paper preset makes a dark palette light but keeps its accents and flatness.
    const LayoutPalette paper = LayoutPalette::customized(base, std::nullopt, QStringLiteral("paper"), false);
    QVERIFY(paper.isLight());
    QCOMPARE(paper.bg().rgba(), 0xFFF7F5F0u);
    QCOMPARE(paper.surface().rgba(), 0xFFFFFFFFu);
    QCOMPARE(paper.surfaceHi().rgba(), 0xFFECE8DFu);
    QCOMPARE(paper.text().rgba(), 0xFF1B1B1Fu);
    QCOMPARE(paper.muted().rgba(), 0xFF6B6B76u);
    QCOMPARE(paper.line().rgba(), 0x1A000000u);
    // Whole QColor values are compared from here on, against the base palette the preset was laid
    // over.
    QCOMPARE(paper.accent(), base.accent());
    QCOMPARE(paper.accent2(), base.accent2());
    QCOMPARE(paper.flat(), base.flat());

    // A layout that paints its own backdrop keeps its colours; only the accent applies.
    const LayoutPalette& glass = paletteFor(UiLayout::glass);
    // The last argument marks a layout with its own backdrop. With true the preset key is ignored,
    // so without an accent the palette comes back unchanged.
    QCOMPARE(LayoutPalette::customized(glass, std::nullopt, QStringLiteral("paper"), true), glass);
    const LayoutPalette glassAccent = LayoutPalette::customized(glass, argb(0xFF14B8A6), QStringLiteral("paper"), true);
    QCOMPARE(glassAccent, glass.copyWith({.accent = argb(0xFF14B8A6)}));

    // "layout", unknown keys and no key change nothing but the accent.
    const LayoutPalette accentOnly = LayoutPalette::customized(base, argb(0xFF14B8A6), QStringLiteral("layout"), false);
    QCOMPARE(accentOnly, base.copyWith({.accent = argb(0xFF14B8A6)}));
    // "Paper" with a capital is not the key "paper"; it counts as unknown and leaves the palette
    // alone, as a missing key does on the next line.
    QCOMPARE(LayoutPalette::customized(base, std::nullopt, QStringLiteral("Paper"), false), base);
    QCOMPARE(LayoutPalette::customized(base, std::nullopt, std::nullopt, false), base);

    // Dark presets in order.
    QStringList keys;
    for (const BackgroundPreset& p : backgroundPresets())
        keys.append(p.key);
    // The order is part of the check, so adding or moving a preset means changing this list.
    QCOMPARE(keys, (QStringList{"black", "charcoal", "midnight", "forest", "plum", "paper"}));
    // This is the opposite direction to the paper case above: a light layout turns dark under a
    // dark preset, and its background and muted text are replaced.
    const LayoutPalette midnight =
        LayoutPalette::customized(paletteFor(UiLayout::daylight), std::nullopt, QStringLiteral("midnight"), false);
    QVERIFY(midnight.isDark());
    QCOMPARE(midnight.bg().rgba(), 0xFF0A0F1Fu);
    QCOMPARE(midnight.muted().rgba(), 0xFF93A3C8u);
}

void TestPaletteTheme::copyWithKeepsAccent2()
{
    // Index is used because its two accents are the same colour. Only with such a palette would it
    // show if a new accent also pulled accent2 along.
    const LayoutPalette& index = paletteFor(UiLayout::indexList);
    QCOMPARE(index.accent(), index.accent2());
    const LayoutPalette changed = index.copyWith({.accent = argb(0xFF00FF00)});
    QCOMPARE(changed.accent().rgba(), 0xFF00FF00u);
    QCOMPARE(changed.accent2().rgba(), 0xFFF7E733u);
    QCOMPARE(changed.bg(), index.bg());
    // An empty set of changes gives back an equal palette, since a field that is not set keeps its
    // old value.
    QCOMPARE(index.copyWith({}), index);
}

void TestPaletteTheme::lerp()
{
    // These two differ in brightness and in flatness, so a single fade shows both flags switching.
    const LayoutPalette& glass = paletteFor(UiLayout::glass);       // dark, flat
    const LayoutPalette& daylight = paletteFor(UiLayout::daylight); // light, not flat

    // Flags cannot be mixed, so they jump. At 0.49 they still come from the palette the fade
    // starts at, at 0.5 already from the one it goes to.
    const LayoutPalette early = glass.lerp(daylight, 0.49);
    QVERIFY(early.isDark());
    QVERIFY(early.flat());
    const LayoutPalette half = glass.lerp(daylight, 0.5);
    QVERIFY(half.isLight());
    QVERIFY(!half.flat());

    // Both ends must match exactly, or a finished fade would leave colours slightly off the real
    // palette.
    QCOMPARE(glass.lerp(daylight, 0), glass);
    QCOMPARE(glass.lerp(daylight, 1), daylight);
    // Alpha and every channel move on their own.
    QCOMPARE(lerpColor(0x00000000, 0xFFFF8040, 0.5), qRgba(0x80, 0x40, 0x20, 0x80));
    // In the call above, half of 0xFF is 127.5 and comes out as 0x80, and the channels are not
    // weighted by alpha. Here the palette's own colours must agree with lerpColor() on the two
    // base values; for the line that includes the alpha, from 0x52 to 0xFF.
    QCOMPARE(half.bg().rgba(), lerpColor(0xFF0D2F4A, 0xFFECEFF3, 0.5));
    QCOMPARE(half.line().rgba(), lerpColor(0x52FFFFFF, 0xFFDDE2EA, 0.5));

    // Anything but a palette leaves it unchanged.
    QCOMPARE(glass.lerp(QVariant(QColor(Qt::red)), 0.7), glass);
    // An empty QVariant is treated like one of the wrong type. 0.7 lies past the switching point,
    // so a change of flags would show as well.
    QCOMPARE(glass.lerp(QVariant(), 0.7), glass);
    // A palette wrapped in a QVariant gives the same result as one passed directly.
    QCOMPARE(glass.lerp(QVariant::fromValue(daylight), 0.5), half);
}

void TestPaletteTheme::theme_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("background");
    QTest::addColumn<QRgb>("accent");  // 0: none
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QRgb>("page");
    QTest::addColumn<QRgb>("primary");
    QTest::addColumn<QRgb>("secondary");
    QTest::addColumn<QRgb>("text");

    QTest::newRow("daylight as it is") << "daylight" << "layout" << 0u << false << 0xFFECEFF3u << 0xFF0E9F6Eu
                                       << 0xFF0B7A55u << 0xFF111827u;
    // The preset sets the page, the text and the brightness, while primary and secondary stay the
    // layout's accents. A light layout thus gives a dark theme.
    QTest::newRow("daylight on black") << "daylight" << "black" << 0u << true << 0xFF000000u << 0xFF0E9F6Eu
                                       << 0xFF0B7A55u << 0xFFF2F2F2u;
    QTest::newRow("marquee on paper") << "marquee" << "paper" << 0u << false << 0xFFF7F5F0u << 0xFFFF3D71u
                                      << 0xFFFFB02Eu << 0xFF1B1B1Fu;
    // Glass and mosaic keep their own page and text under any preset, so these rows show base
    // colours although a preset is chosen.
    QTest::newRow("glass ignores paper") << "glass" << "paper" << 0u << true << 0xFF0D2F4Au << 0xFFBFE9FFu
                                         << 0xFFFFAA78u << 0xFFFFFFFFu;
    // The accent replaces the primary colour only; the secondary one stays mosaic's accent2.
    QTest::newRow("mosaic ignores presets, not the accent")
        << "mosaic" << "plum" << 0xFF14B8A6u << true << 0xFF0F5B30u << 0xFF14B8A6u << 0xFFF2F6EEu << 0xFFF2F6EEu;
    QTest::newRow("easy with a teal accent") << "easy" << "layout" << 0xFF14B8A6u << true << 0xFF000000u
                                             << 0xFF14B8A6u << 0xFF4DD2FFu << 0xFFFFFFFFu;
    // "retro" is no layout key, so fromKey() falls back and the row expects marquee's colours.
    QTest::newRow("unknown layout name") << "retro" << "layout" << 0u << true << 0xFF0B0B12u << 0xFFFF3D71u
                                         << 0xFFFFB02Eu << 0xFFF2F2F7u;
}

void TestPaletteTheme::theme()
{
    QFETCH(QString, layout);
    QFETCH(QString, background);
    QFETCH(QRgb, accent);
    QFETCH(bool, dark);
    QFETCH(QRgb, page);
    QFETCH(QRgb, primary);
    QFETCH(QRgb, secondary);
    QFETCH(QRgb, text);

    // Each row runs with and without TV, as none of the colours checked here may depend on it.
    for (bool tv : {false, true}) {
        // A 0 in the accent column becomes an empty optional, so the layout's own accent is used.
        const AppTheme t = Marlo::theme(accent ? std::optional(argb(accent)) : std::nullopt, background,
                                        UiLayout::fromKey(layout), tv);
        QCOMPARE(t.tv(), tv);
        QCOMPARE(t.dark(), dark);
        QCOMPARE(t.pageBackground().rgba(), page);
        QCOMPARE(t.primary().rgba(), primary);
        QCOMPARE(t.secondary().rgba(), secondary);
        QCOMPARE(t.textColor().rgba(), text);
        // Focus and hover are the primary colour made see-through. rgb() leaves out the alpha,
        // which is compared separately: one step of an 8-bit alpha is about 0.004, so a tolerance
        // of 0.005 allows for the rounding.
        QCOMPARE(t.focusColor().rgb(), argb(primary).rgb());
        QVERIFY(qAbs(t.focusColor().alphaF() - 0.28) < 0.005);
        QCOMPARE(t.hoverColor().rgb(), argb(primary).rgb());
        QVERIFY(qAbs(t.hoverColor().alphaF() - 0.10) < 0.005);
        QCOMPARE(t.rail().selectedIcon().rgba(), primary);
        QCOMPARE(t.rail().selectedLabel().rgba(), primary);
        QCOMPARE(t.rail().indicator().rgb(), argb(primary).rgb());
        // Light palettes fill the secondary container with surfaceHi and write on it in the text colour.
        QCOMPARE(t.secondaryContainer().has_value(), !dark);
        if (!dark) {
            // The check above ends the test on a mismatch, so the optional is known to hold a
            // value here.
            QCOMPARE(t.secondaryContainer()->rgba(), t.palette().surfaceHi().rgba());
            QCOMPARE(t.onSecondaryContainer()->rgba(), text);
        }
        QCOMPARE(t.textField().fill(), t.palette().surfaceHi());
        QCOMPARE(t.textField().radius(), 12.0);
        QVERIFY(!t.textField().borderVisible());
    }
    // This applies to the "marquee on paper" row alone. The container must take paper's surfaceHi,
    // not the 0xFF1F1F2E of marquee itself.
    if (layout == QLatin1String("marquee"))
        QCOMPARE(Marlo::theme(std::nullopt, background, UiLayout::marquee, false).secondaryContainer()->rgba(),
                 0xFFECE8DFu);
}

void TestPaletteTheme::themeComponentsOutsideTv()
{
    const AppTheme t = Marlo::theme(std::nullopt, QStringLiteral("layout"), UiLayout::marquee, false);
    // Outside TV mode these five control themes carry no overrides: the optional sizes are empty
    // and even the focused border is a default BorderSide. labelSizeValue() then gives an invalid
    // value and not a 0 that could be taken for a size.
    for (const ControlTheme& c : {t.filledButton(), t.outlinedButton(), t.textButton(), t.iconButton(), t.chip()}) {
        QVERIFY(!c.hasFocusBorder());
        QCOMPARE(c.border(true), BorderSide{});
        QVERIFY(!c.labelSize);
        QVERIFY(!c.minHeight);
        QVERIFY(!c.labelSizeValue().isValid());
    }
    // Outside TV mode the rail is filled with the surface colour and leaves its sizes unset; on a
    // TV it is transparent and sets them, as the next test shows.
    QCOMPARE(t.rail().background(), t.palette().surface());
    QVERIFY(!t.rail().m_minWidth);
    QVERIFY(!t.rail().m_selectedIconSize);
}

void TestPaletteTheme::themeComponentsOnTv()
{
    const AppTheme dark = Marlo::theme(std::nullopt, QStringLiteral("layout"), UiLayout::marquee, true);
    const ControlTheme filled = dark.filledButton();
    // The argument of border() says whether the control has the focus. A filled button has a
    // border only then, 3 wide and white on a dark palette.
    QCOMPARE(filled.border(true), (BorderSide{3, QColor(Qt::white)}));
    QCOMPARE(filled.border(false), BorderSide{});
    QCOMPARE(*filled.labelSize, 18);
    QCOMPARE(*filled.labelWeight, 700);
    QCOMPARE(*filled.paddingH, 26.0);
    QCOMPARE(*filled.paddingV, 14.0);
    QCOMPARE(*filled.minHeight, 52.0);

    // Outlined buttons and chips also keep a thin border without focus, in a see-through colour:
    // 0.38 for the button and 0.24 for the chip. Focus replaces it with the strong one.
    const BorderSide outlined = dark.outlinedButton().border(false);
    QCOMPARE(outlined.width(), 1.0);
    QCOMPARE(outlined.color().rgb(), dark.palette().text().rgb());
    QVERIFY(qAbs(outlined.color().alphaF() - 0.38) < 0.005);
    QCOMPARE(dark.outlinedButton().border(true).color(), QColor(Qt::white));
    QCOMPARE(dark.chip().border(false).width(), 1.0);
    QVERIFY(qAbs(dark.chip().border(false).color().alphaF() - 0.24) < 0.005);
    QCOMPARE(dark.textButton().border(false), BorderSide{});
    QCOMPARE(dark.iconButton().border(true).width(), 3.0);

    const RailTheme rail = dark.rail();
    QCOMPARE(rail.background().alpha(), 0);
    // Both icon sizes are 30, so selecting an entry does not change its size; unselected ones
    // differ by their opacity of 0.8.
    QCOMPARE(*rail.m_selectedIconSize, 30.0);
    QCOMPARE(*rail.m_unselectedIconSize, 30.0);
    QCOMPARE(*rail.m_minWidth, 96.0);
    QVERIFY(qAbs(rail.m_unselectedIcon->alphaF() - 0.8) < 0.005);

    // On a light palette the focus border takes the text colour.
    const AppTheme light = Marlo::theme(std::nullopt, QStringLiteral("layout"), UiLayout::daylight, true);
    QCOMPARE(light.filledButton().border(true).color().rgba(), 0xFF111827u);
    QCOMPARE(light.palette().ring().rgba(), 0xFF111827u);
}

void TestPaletteTheme::themeNavBarOnlyFlatForGlass()
{
    for (UiLayout layout : UiLayout::values()) {
        // "paper" is tried as well because a preset must neither make another layout's bar flat
        // nor take the flat look away from glass.
        for (const char* background : {"layout", "paper"}) {
            const NavBarTheme bar = Marlo::theme(std::nullopt, QString::fromLatin1(background), layout, false).navBar();
            QCOMPARE(bar.flat(), layout == UiLayout::glass);
            if (layout == UiLayout::glass) {
                // The glass bar is white at 0.12 with an elevation set to 0 and no tint. The other
                // layouts leave the elevation unset, which is not the same as 0.
                QCOMPARE(bar.background().rgb(), QColor(Qt::white).rgb());
                QVERIFY(qAbs(bar.background().alphaF() - 0.12) < 0.005);
                QCOMPARE(*bar.m_elevation, 0.0);
                QVERIFY(!bar.surfaceTint());
            } else {
                // The expected colour comes from the palette after the preset. On paper that is
                // paper's surface, but mosaic, which ignores presets, keeps its own.
                QCOMPARE(bar.background(), Marlo::palette(std::nullopt, QString::fromLatin1(background), layout).surface());
                QVERIFY(!bar.m_elevation);
            }
            QVERIFY(qAbs(bar.indicator().alphaF() - 0.25) < 0.005);
        }
    }
}

void TestPaletteTheme::themeFadesBetweenLayouts()
{
    const AppTheme from = Marlo::theme(std::nullopt, QStringLiteral("layout"), UiLayout::marquee, false);
    const AppTheme to = Marlo::theme(std::nullopt, QStringLiteral("layout"), UiLayout::daylight, true);

    // Halfway the brightness and the TV looks switch; colours keep moving.
    const AppTheme early = ThemeController::between(from, to, 0.49);
    QVERIFY(early.dark());
    QVERIFY(!early.tv());
    // The colours are already 49 percent on their way while brightness and TV looks are still the
    // old ones. A theme fade thus mixes its palettes with the same lerp() as above.
    QCOMPARE(early.palette(), from.palette().lerp(to.palette(), 0.49));
    const AppTheme half = ThemeController::between(from, to, 0.5);
    QVERIFY(!half.dark());
    QVERIFY(half.tv());
    QCOMPARE(half.pageBackground().rgba(), lerpColor(0xFF0B0B12, 0xFFECEFF3, 0.5));

    ThemeController controller(nullptr);
    // A new controller starts on marquee without accent, preset or TV. The fade below relies on
    // that as its starting point.
    QCOMPARE(controller.current(), from);
    // The spy is connected before the inputs change, so the first steps are counted too.
    QSignalSpy spy(&controller, &ThemeController::changed);
    controller.setInputs({.accent = std::nullopt, .background = QStringLiteral("layout"),
                          .layout = UiLayout::daylight, .tv = true});
    // target() is the new theme at once, while current() gets there over the length of the fade.
    QCOMPARE(controller.target(), to);
    QVERIFY(controller.animating());
    // The fade runs for 200 ms and ends exactly on the new theme, with steps on the way.
    QTRY_VERIFY_WITH_TIMEOUT(!controller.animating(), 2000);
    QCOMPARE(controller.current(), to);
    // Only a lower bound, since the number of steps depends on how fast the machine runs. A jump
    // with a single signal would fail it.
    QVERIFY(spy.size() >= 3);

    // The same inputs again change nothing.
    spy.clear();
    // Handing back the inputs the controller already has must not send a signal or start another
    // fade.
    controller.setInputs(controller.inputs());
    QCOMPARE(spy.size(), 0);

    // Without a duration the change is at once.
    controller.setDuration(0);
    controller.setInputs({.accent = QColor::fromRgba(0xFF14B8A6), .background = QStringLiteral("paper"),
                          .layout = UiLayout::easy, .tv = false});
    // Read straight after setInputs() without waiting, so the new theme has to be in place when
    // the call returns.
    QVERIFY(!controller.animating());
    QCOMPARE(controller.palette().accent().rgba(), 0xFF14B8A6u);
    // Easy does not ignore presets, so paper turns this dark layout light. The accent is the one
    // given, and accent2 is still easy's own.
    QVERIFY(controller.palette().isLight());
    QCOMPARE(controller.palette().accent2().rgba(), 0xFF4DD2FFu);
}

void TestPaletteTheme::focusRing_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("background");
    QTest::addColumn<bool>("tv");
    QTest::addColumn<QRgb>("ring");

    // Outside TV mode the ring is the accent, whatever the brightness. On a TV it is the palette's
    // ring: white on dark, the text colour on light.
    QTest::newRow("desktop dark: accent") << "marquee" << "layout" << false << 0xFFFF3D71u;
    QTest::newRow("desktop light: accent") << "daylight" << "layout" << false << 0xFF0E9F6Eu;
    QTest::newRow("tv dark: white") << "marquee" << "layout" << true << 0xFFFFFFFFu;
    QTest::newRow("tv light: text") << "daylight" << "layout" << true << 0xFF111827u;
    QTest::newRow("tv paper: text") << "hub" << "paper" << true << 0xFF1B1B1Fu;
    // The ring is pure white here and not the black preset's text colour, which is 0xFFF2F2F2.
    QTest::newRow("tv daylight on black: white") << "daylight" << "black" << true << 0xFFFFFFFFu;
}

void TestPaletteTheme::focusRing()
{
    QFETCH(QString, layout);
    QFETCH(QString, background);
    QFETCH(bool, tv);
    QFETCH(QRgb, ring);
    const LayoutPalette p = Marlo::palette(std::nullopt, background, UiLayout::fromKey(layout));
    QCOMPARE(ViewKit::ringColor(p, tv, true).rgba(), ring);
    // Without focus the ring is fully transparent.
    QCOMPARE(ViewKit::ringColor(p, tv, false).alpha(), 0);
    // The glow is the accent, only on a TV and only while focused.
    QCOMPARE(ViewKit::surfaceGlow(p, tv, true).alpha(), tv ? qRound(0.35 * 255) : 0);
    QCOMPARE(ViewKit::cardGlow(p, tv, true).alpha(), tv ? qRound(0.55 * 255) : 0);
    QCOMPARE(ViewKit::surfaceGlow(p, tv, false).alpha(), 0);
    if (tv)
        QCOMPARE(ViewKit::surfaceGlow(p, tv, true).rgb(), p.accent().rgb());
}

void TestPaletteTheme::cardAndChipLooks()
{
    QCOMPARE(ViewKit::surfaceRingWidth(), 3.0);
    QCOMPARE(ViewKit::cardRingWidth(false), 3.0);
    QCOMPARE(ViewKit::cardRingWidth(true), 4.0);
    // The second argument decides whether a card grows at all: with false the scale stays at 1.0.
    // With true the first argument chooses between 1.06 and 1.12.
    QCOMPARE(ViewKit::cardScale(false, true), 1.06);
    QCOMPARE(ViewKit::cardScale(true, true), 1.12);
    QCOMPARE(ViewKit::cardScale(true, false), 1.0);
    // The clip radius is smaller than the radius given, 20 for 22, but stops at zero: a radius of
    // 1 must not turn negative.
    QCOMPARE(ViewKit::surfaceClipRadius(1), 0.0);
    QCOMPARE(ViewKit::surfaceClipRadius(22), 20.0);

    // A light accent carries a black label; unselected chips sit on the wash in the text colour.
    const LayoutPalette amber = paletteFor(UiLayout::control);
    QCOMPARE(ViewKit::chipFill(amber, true), amber.accent());
    QCOMPARE(ViewKit::chipLabel(amber, true).rgba(), 0xFF000000u);
    QCOMPARE(ViewKit::chipWeight(true), 700);
    QCOMPARE(ViewKit::chipFill(amber, false), amber.wash(0.1));
    QCOMPARE(ViewKit::chipLabel(amber, false), amber.text());
    QCOMPARE(ViewKit::chipWeight(false), 500);
    // The label follows the luminance rule from onAccent(): marquee's pink has about 0.25, below
    // one half, so the text on it is white.
    QCOMPARE(ViewKit::chipLabel(paletteFor(UiLayout::marquee), true).rgba(), 0xFFFFFFFFu);
}

void TestPaletteTheme::softKeys()
{
    QStringList labels;
    QList<int> tabs;
    for (const ViewKit::SoftKey& k : ViewKit::softKeys()) {
        labels.append(k.label);
        tabs.append(k.tab);
    }
    QCOMPARE(labels, (QStringList{"GUIDE", "CHANNELS", "MOVIES", "SERIES", "SEARCH", "SETTINGS"}));
    // The keys are not in tab order: GUIDE comes first but opens tab 2, and CHANNELS opens tab 1.
    // No key leads to tab 0.
    QCOMPARE(tabs, (QList<int>{2, 1, 3, 4, 5, 6}));
}

void TestPaletteTheme::tvCanvas_data()
{
    // Infinity stands for an axis without a limit.
    const qreal inf = std::numeric_limits<qreal>::infinity();
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<qreal>("logicalWidth");
    QTest::addColumn<qreal>("maxW");
    QTest::addColumn<qreal>("maxH");
    QTest::addColumn<bool>("scaled");
    QTest::addColumn<qreal>("width");
    QTest::addColumn<qreal>("height");
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<qreal>("dpr");

    // The scale is the window width over the logical width: 1920 / 1280 = 1.5. The height follows
    // as 1080 / 1.5 = 720, and the pixel ratio as 2 * 1.5 = 3.
    QTest::newRow("full HD at 1280") << true << 1280.0 << 1920.0 << 1080.0 << true << 1280.0 << 720.0 << 1.5 << 3.0;
    // A window narrower than the canvas scales down: 1280 / 1600 = 0.8, and 1024 / 0.8 = 1280
    // makes the canvas taller than the window.
    QTest::newRow("5:4 at 1600") << true << 1600.0 << 1280.0 << 1024.0 << true << 1600.0 << 1280.0 << 0.8 << 1.6;
    QTest::newRow("off") << false << 1280.0 << 1920.0 << 1080.0 << false << 1920.0 << 1080.0 << 1.0 << 2.0;
    // A zero or unbounded axis gives no usable scale, so the canvas stays unscaled with a scale of
    // 1 and the pixel ratio untouched. An unbounded axis comes back as 0 and not as infinity; the
    // other axis keeps its size.
    QTest::newRow("zero width") << true << 1280.0 << 0.0 << 1080.0 << false << 0.0 << 1080.0 << 1.0 << 2.0;
    QTest::newRow("zero height") << true << 1280.0 << 1920.0 << 0.0 << false << 1920.0 << 0.0 << 1.0 << 2.0;
    QTest::newRow("unbounded width") << true << 1280.0 << inf << 1080.0 << false << 0.0 << 1080.0 << 1.0 << 2.0;
    QTest::newRow("unbounded height") << true << 1280.0 << 1920.0 << inf << false << 1920.0 << 0.0 << 1.0 << 2.0;
}

void TestPaletteTheme::tvCanvas()
{
    QFETCH(bool, enabled);
    QFETCH(qreal, logicalWidth);
    QFETCH(qreal, maxW);
    QFETCH(qreal, maxH);
    QFETCH(bool, scaled);
    QFETCH(qreal, width);
    QFETCH(qreal, height);
    QFETCH(qreal, scale);
    QFETCH(qreal, dpr);
    // A device pixel ratio of 2: the scaled canvas multiplies it.
    const TvCanvasMetrics m = TvCanvasMetrics::compute(enabled, logicalWidth, maxW, maxH, 2.0);
    QCOMPARE(m.scaled, scaled);
    // QCOMPARE allows doubles a tiny relative difference, so a scale like 0.8 need not match to
    // the last bit. An expected 0 has to be exactly 0.
    QCOMPARE(m.width, width);
    QCOMPARE(m.height, height);
    QCOMPARE(m.scale, scale);
    QCOMPARE(m.devicePixelRatio, dpr);
    if (scaled) {
        // Both axes stretch by the same factor, filling the window.
        QCOMPARE(m.width * m.scale, maxW);
        QCOMPARE(m.height * m.scale, maxH);
    }
}

void TestPaletteTheme::tvScopeNotifiesOnFlipOnly()
{
    TvScope scope(nullptr);
    // Created before the switch on purpose: the margins read further down must follow the scope
    // and not a value taken at construction.
    TvMetrics metrics(&scope);
    QSignalSpy flips(&scope, &TvScope::tvChanged);
    QCOMPARE(scope.tv(), false);
    QCOMPARE(metrics.safeHorizontal(), 0.0);
    scope.setTv(false);
    QCOMPARE(flips.size(), 0);
    scope.setTv(true);
    // The second call with the same value must stay silent; four signals or two would mean that
    // listeners react without a change.
    scope.setTv(true);
    QCOMPARE(flips.size(), 1);
    QCOMPARE(metrics.safeHorizontal(), 44.0);
    QCOMPARE(metrics.safeVertical(), 28.0);
}

void TestPaletteTheme::remoteKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("logical");
    QTest::addColumn<bool>("longPress");
    QTest::addColumn<bool>("activation");
    QTest::addColumn<int>("digit");

    // The enum value is cast to int because the "logical" column is an int, and Qt Test does not
    // convert between types.
    auto row = [](const char* name, int key, RemoteKeys::Logical l, bool longPress, bool activation, int digit) {
        QTest::newRow(name) << key << int(l) << longPress << activation << digit;
    };
    // Menu, Info and Yellow are the keys that stand in for a long press. The other colour keys are
    // not, as the rows below show.
    row("context menu", Qt::Key_Menu, RemoteKeys::ContextMenu, true, false, -1);
    row("info", Qt::Key_Info, RemoteKeys::Info, true, false, -1);
    row("yellow", Qt::Key_Yellow, RemoteKeys::Yellow, true, false, -1);
    row("red", Qt::Key_Red, RemoteKeys::Red, false, false, -1);
    row("green", Qt::Key_Green, RemoteKeys::Green, false, false, -1);
    row("blue", Qt::Key_Blue, RemoteKeys::Blue, false, false, -1);
    row("select", Qt::Key_Select, RemoteKeys::Select, false, true, -1);
    row("enter", Qt::Key_Return, RemoteKeys::Select, false, true, -1);
    row("numpad enter", Qt::Key_Enter, RemoteKeys::Select, false, true, -1);
    // Space presses a button but is not reported as Select, so code that looks only at logical()
    // does not react to it.
    row("space activates, is no select", Qt::Key_Space, RemoteKeys::None, false, true, -1);
    row("back", Qt::Key_Back, RemoteKeys::Back, false, false, -1);
    // Escape on a keyboard and Back on a remote are the same logical key. Backspace, further down,
    // is not one of them.
    row("escape", Qt::Key_Escape, RemoteKeys::Back, false, false, -1);
    row("up", Qt::Key_Up, RemoteKeys::Up, false, false, -1);
    row("left", Qt::Key_Left, RemoteKeys::Left, false, false, -1);
    // The digit 0 is a valid result, so "no digit" is -1 and callers must not test the value for
    // zero.
    row("0", Qt::Key_0, RemoteKeys::Digit0, false, false, 0);
    row("7", Qt::Key_7, RemoteKeys::Digit7, false, false, 7);
    row("9", Qt::Key_9, RemoteKeys::Digit9, false, false, 9);
    row("play/pause", Qt::Key_MediaTogglePlayPause, RemoteKeys::PlayPause, false, false, -1);
    row("play", Qt::Key_MediaPlay, RemoteKeys::Play, false, false, -1);
    row("pause", Qt::Key_MediaPause, RemoteKeys::Pause, false, false, -1);
    row("stop", Qt::Key_MediaStop, RemoteKeys::Stop, false, false, -1);
    row("next track", Qt::Key_MediaNext, RemoteKeys::NextTrack, false, false, -1);
    row("previous track", Qt::Key_MediaPrevious, RemoteKeys::PreviousTrack, false, false, -1);
    row("fast forward", Qt::Key_AudioForward, RemoteKeys::FastForward, false, false, -1);
    row("rewind", Qt::Key_AudioRewind, RemoteKeys::Rewind, false, false, -1);
    row("channel up", Qt::Key_ChannelUp, RemoteKeys::ChannelUp, false, false, -1);
    row("channel down", Qt::Key_ChannelDown, RemoteKeys::ChannelDown, false, false, -1);
    row("letter F", Qt::Key_F, RemoteKeys::None, false, false, -1);
    row("backspace", Qt::Key_Backspace, RemoteKeys::None, false, false, -1);
    // A code without a mapping must fall through to None, with no digit and no activation.
    row("unknown code", 0x7FFFFFFF, RemoteKeys::None, false, false, -1);
}

void TestPaletteTheme::remoteKeys()
{
    QFETCH(int, key);
    QFETCH(int, logical);
    QFETCH(bool, longPress);
    QFETCH(bool, activation);
    QFETCH(int, digit);
    QCOMPARE(int(RemoteKeys::logical(key)), logical);
    QCOMPARE(RemoteKeys::isLongPress(key), longPress);
    QCOMPARE(RemoteKeys::isActivation(key), activation);
    QCOMPARE(RemoteKeys::digit(key), digit);
    // There is no column for arrows; the expected value comes from the enum order. Up to Right
    // must therefore stay next to each other in RemoteKeys, with nothing but arrows between them.
    QCOMPARE(RemoteKeys::isArrow(key), logical >= RemoteKeys::Up && logical <= RemoteKeys::Right);
}

// The moc output for the class above is included below, because a Q_OBJECT class in a source file
// has no header from which it would be built.
QTEST_MAIN(TestPaletteTheme)
#include "tst_palette_theme.moc"
