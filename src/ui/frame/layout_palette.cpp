/*
 * Holds the colours of each layout and of the selectable backgrounds, and derives new palettes
 * from them by replacing, blending or customising colours. The derivations leave their inputs
 * alone and return a new palette, so the shared tables stay constant. A table row lists its values
 * in the constructor's order: background, surface, raised surface, accent, second accent, text,
 * muted text, line, brightness and the flat flag.
 */
#include "ui/frame/layout_palette.h"

#include <QtMath>
#include <array>
#include <cmath>

namespace velmora {

namespace {

using B = Brightness;

// Base palettes in layout order.
constexpr std::array<LayoutPalette, UiLayout::count> kPalettes{{
    // marquee
    {0xFF0B0B12, 0xFF15151F, 0xFF1F1F2E, 0xFFFF3D71, 0xFFFFB02E, 0xFFF2F2F7, 0xFF8C8CA1, 0x14FFFFFF, B::dark, false},
    // control
    {0xFF090D13, 0xFF0C121A, 0xFF1B2A3A, 0xFFFFB02E, 0xFFFF3D71, 0xFFEAF0F7, 0xFF8EA0B4, 0xFF1D2733, B::dark, false},
    // spotlight
    {0xFF140C1D, 0xFF1E1430, 0xFF2C1F42, 0xFFFF3D71, 0xFF7D6DFF, 0xFFF4EEFB, 0xFFB3A6C8, 0x1FFFFFFF, B::dark, false},
    // prime
    {0xFF0A1020, 0xFF101A33, 0xFF1A2A52, 0xFF4C8DFF, 0xFFFFD166, 0xFFEEF2FB, 0xFF93A3C8, 0xFF1B2748, B::dark, false},
    // hub
    {0xFF12131A, 0xFF1B1C26, 0xFF262836, 0xFF35D0BA, 0xFFFF5D8F, 0xFFF2F2F7, 0xFF9A9BB2, 0x14FFFFFF, B::dark, false},
    // daylight
    {0xFFECEFF3, 0xFFFFFFFF, 0xFFE2E7EE, 0xFF0E9F6E, 0xFF0B7A55, 0xFF111827, 0xFF566070, 0xFFDDE2EA, B::light, false},
    // cable
    {0xFF05070A, 0xFF0B1116, 0xFF16222B, 0xFFFFB000, 0xFF3DFF8A, 0xFFFFE0A3, 0xFFC99A3C, 0x66FFB000, B::dark, false},
    // indexList
    {0xFF1D33F0, 0xFF142BD0, 0xFF0B0F3A, 0xFFF7E733, 0xFFF7E733, 0xFFFFFFFF, 0xFFCBD2FF, 0x61FFFFFF, B::dark, false},
    // glass
    {0xFF0D2F4A, 0xFF16405F, 0xFF225778, 0xFFBFE9FF, 0xFFFFAA78, 0xFFFFFFFF, 0xFFB5D2E6, 0x52FFFFFF, B::dark, true},
    // bento
    {0xFF17141F, 0xFF2A2535, 0xFF3A3447, 0xFFFF5A3C, 0xFFFFD23F, 0xFFF6F4F1, 0xFFA8A2B5, 0xFF3A3447, B::dark, false},
    // mosaic
    {0xFF0F5B30, 0xFF0B3A20, 0xFF14693A, 0xFFFFD400, 0xFFF2F6EE, 0xFFF2F6EE, 0xFFCFE0C8, 0x4DF2F6EE, B::dark, false},
    // tonight
    {0xFFF1E8D4, 0xFFFFFAF0, 0xFFE9DCC0, 0xFFA83A20, 0xFF5B6B3A, 0xFF241D14, 0xFF7A6A4E, 0xFFD9CCB0, B::light, false},
    // globe
    {0xFF070B1D, 0xFF10163A, 0xFF1B2358, 0xFFFF6F61, 0xFF8FA4FF, 0xFFE8ECFF, 0xFF8F9BD6, 0xFF2B3570, B::dark, false},
    // playground
    {0xFFFFF4DC, 0xFFFFFFFF, 0xFFFFE4A3, 0xFF7C5CFF, 0xFFFF5A5F, 0xFF2B2350, 0xFF6D6590, 0x1F2B2350, B::light, false},
    // console
    {0xFF110C04, 0xFF1D1507, 0xFF2B2008, 0xFFFFB000, 0xFFC9A24D, 0xFFFFF0CC, 0xFF8F7231, 0xFF3B2F12, B::dark, false},
    // deck
    {0xFF1735D6, 0xFF2A4BFF, 0xFF0F2299, 0xFFFF7A1A, 0xFFFFB266, 0xFFFFF4E0, 0xFFCFD8FF, 0x66FFF4E0, B::dark, false},
    // lounge
    {0xFF17161A, 0xFF232228, 0xFF302F37, 0xFF2DD4BF, 0xFF99F0E4, 0xFFF2F1F4, 0xFF9C9AA6, 0xFF3A3942, B::dark, false},
    // madlib
    {0xFFF4EEFB, 0xFFFFFFFF, 0xFFE2D6F7, 0xFF7A3CFF, 0xFF5A22D6, 0xFF2A2340, 0xFF6F6296, 0xFFD9CCEF, B::light, false},
    // matchday
    {0xFF0D1114, 0xFF161D21, 0xFF1F2A1A, 0xFFC6FF3A, 0xFFFF4D3D, 0xFFF1F5F2, 0xFF8D9A94, 0xFF232D33, B::dark, false},
    // easy
    {0xFF000000, 0xFF1A1A1A, 0xFF2B2B2B, 0xFFFFE14D, 0xFF4DD2FF, 0xFFFFFFFF, 0xFFD0D0D0, 0xFFFFFFFF, B::dark, false},
    // wall
    {0xFF16110F, 0xFF241B16, 0xFF33261E, 0xFFFF9646, 0xFFFFB070, 0xFFF6EEE6, 0xFFA89684, 0xFF4A3A2E, B::dark, false},
}};

// Replaces the colour's alpha instead of scaling it. 0.5 gives 127.5, rounded to 128; values
// outside 0 to 1 are clamped.
QRgb withAlpha(QRgb color, double alpha)
{
    const int a = qRound(qBound(0.0, alpha, 1.0) * 255.0);
    return qRgba(qRed(color), qGreen(color), qBlue(color), a);
}

// Undoes the sRGB curve for one channel of 0 to 255, because luminance adds up light, not encoded
// values. 128 gives about 0.216, not 0.5. Very dark values lie on the curve's straight part.
double linearise(int component)
{
    const double c = component / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// `t` may lie outside 0 to 1, as with an overshooting animation: the result runs past the end and
// is held within a byte. From 10 to 20 at 0.25 gives 12.5, rounded to 13.
int lerpChannel(int a, int b, double t)
{
    return qBound(0, qRound(a + (b - a) * t), 255);
}

}  // namespace

// Blends alpha like the other channels, without premultiplying, so a transparent end colour still
// tints the steps in between.
QRgb lerpColor(QRgb a, QRgb b, double t)
{
    return qRgba(lerpChannel(qRed(a), qRed(b), t), lerpChannel(qGreen(a), qGreen(b), t),
                 lerpChannel(qBlue(a), qBlue(b), t), lerpChannel(qAlpha(a), qAlpha(b), t));
}

// Starts as the first row of the table, so a default-made palette is complete and usable.
LayoutPalette::LayoutPalette() : LayoutPalette(kPalettes[0]) {}

// Any alpha the text colour had is lost. Since it follows the text, the wash is light on dark
// palettes and dark on light ones.
QColor LayoutPalette::wash(double alpha) const
{
    return QColor::fromRgba(withAlpha(m_text, alpha));
}

// The weights add up to 1, so black gives 0 and white 1. Alpha is ignored, as if the colour were
// opaque.
double LayoutPalette::luminance(QRgb color)
{
    return 0.2126 * linearise(qRed(color)) + 0.7152 * linearise(qGreen(color)) +
           0.0722 * linearise(qBlue(color));
}

// Compares linear light, so the switch to black comes at a brighter accent than half the channel
// range: a grey of 128 has luminance 0.216 and gets white, pure green has 0.715 and gets black.
QColor LayoutPalette::onAccent() const
{
    return QColor::fromRgba(luminance(m_accent) > 0.5 ? 0xFF000000 : 0xFFFFFFFF);
}

// Light palettes use their text colour, as white would be lost on them; dark ones use plain white
// even when their text is tinted.
QColor LayoutPalette::ring() const
{
    return QColor::fromRgba(isLight() ? m_text : 0xFFFFFFFF);
}

// Fields without a value keep the current colour. The second accent and the flat flag are carried
// over as they are, so a new accent doesn't bring a matching second one.
LayoutPalette LayoutPalette::copyWith(const PaletteChanges& c) const
{
    LayoutPalette p = *this;
    auto put = [](QRgb& field, const std::optional<QColor>& v) {
        if (v)
            field = v->rgba();
    };
    put(p.m_bg, c.bg);
    put(p.m_surface, c.surface);
    put(p.m_surfaceHi, c.surfaceHi);
    put(p.m_accent, c.accent);
    put(p.m_text, c.text);
    put(p.m_muted, c.muted);
    put(p.m_line, c.line);
    if (c.brightness)
        p.m_brightness = *c.brightness;
    return p;
}

// Colours blend gradually, but brightness and the flat flag have no middle, so they jump to the
// other palette's at 0.5, that value included.
LayoutPalette LayoutPalette::lerp(const LayoutPalette& o, double t) const
{
    const bool second = t >= 0.5;
    return LayoutPalette(lerpColor(m_bg, o.m_bg, t), lerpColor(m_surface, o.m_surface, t),
                         lerpColor(m_surfaceHi, o.m_surfaceHi, t), lerpColor(m_accent, o.m_accent, t),
                         lerpColor(m_accent2, o.m_accent2, t), lerpColor(m_text, o.m_text, t),
                         lerpColor(m_muted, o.m_muted, t), lerpColor(m_line, o.m_line, t),
                         second ? o.m_brightness : m_brightness, second ? o.m_flat : m_flat);
}

LayoutPalette LayoutPalette::lerp(const QVariant& other, double t) const
{
    // Only a variant holding exactly this type is blended. An empty one or another type leaves the
    // palette as it is, whatever `t` is.
    if (other.metaType() != QMetaType::fromType<LayoutPalette>())
        return *this;
    return lerp(other.value<LayoutPalette>(), t);
}

// Applies the user's choices on top of a layout's palette: first the background, then the accent.
// With `ownBackdrop` the background is ignored but the accent still counts, and an unknown
// background key changes nothing.
LayoutPalette LayoutPalette::customized(const LayoutPalette& base, std::optional<QColor> accent,
                                        std::optional<QString> background, bool ownBackdrop)
{
    LayoutPalette p = base;
    if (!ownBackdrop && background) {
        if (const BackgroundPreset* preset = backgroundPreset(*background)) {
            // The accent is left unset here, so the layout's own stays. The named fields must
            // follow their order of declaration in PaletteChanges, or this doesn't compile.
            p = p.copyWith({.bg = QColor::fromRgba(preset->bg),
                            .surface = QColor::fromRgba(preset->surface),
                            .surfaceHi = QColor::fromRgba(preset->surfaceHi),
                            .text = QColor::fromRgba(preset->text),
                            .muted = QColor::fromRgba(preset->muted),
                            .line = QColor::fromRgba(preset->line),
                            .brightness = preset->brightness});
        }
    }
    if (accent)
        p = p.copyWith({.accent = *accent});
    return p;
}

const QList<BackgroundPreset>& backgroundPresets()
{
    // Built on the first call and constant afterwards, which keeps the pointers from
    // backgroundPreset() valid until the program ends.
    static const QList<BackgroundPreset> presets{
        {QStringLiteral("black"), QStringLiteral("Black"), 0xFF000000, 0xFF0B0B0B, 0xFF181818, 0xFFF2F2F2,
         0xFF8A8A8A, 0x1FFFFFFF, B::dark},
        {QStringLiteral("charcoal"), QStringLiteral("Charcoal"), 0xFF121212, 0xFF1C1C1E, 0xFF2A2A2D, 0xFFF2F2F2,
         0xFF9A9AA0, 0x1FFFFFFF, B::dark},
        {QStringLiteral("midnight"), QStringLiteral("Midnight"), 0xFF0A0F1F, 0xFF111A33, 0xFF1B2850, 0xFFEEF2FB,
         0xFF93A3C8, 0x1FFFFFFF, B::dark},
        {QStringLiteral("forest"), QStringLiteral("Forest"), 0xFF08120D, 0xFF0F1F17, 0xFF18362A, 0xFFEAF5EE,
         0xFF8DAA9A, 0x1FFFFFFF, B::dark},
        {QStringLiteral("plum"), QStringLiteral("Plum"), 0xFF140A18, 0xFF21122A, 0xFF341C42, 0xFFF6EEFA,
         0xFFB6A3C4, 0x1FFFFFFF, B::dark},
        {QStringLiteral("paper"), QStringLiteral("Paper"), 0xFFF7F5F0, 0xFFFFFFFF, 0xFFECE8DF, 0xFF1B1B1F,
         0xFF6B6B76, 0x1A000000, B::light},
    };
    return presets;
}

// Keys are compared exactly, case included. Callers must expect null for an unknown key, such as a
// stored one whose preset is gone.
const BackgroundPreset* backgroundPreset(QStringView key)
{
    for (const BackgroundPreset& preset : backgroundPresets())
        if (preset.key == key)
            return &preset;
    return nullptr;
}

const LayoutPalette& paletteFor(UiLayout layout)
{
    // The rows are found by position alone, so their order must match the layouts' indices:
    // inserting or moving a layout means doing the same in the table. The reference stays valid
    // for the whole run.
    return kPalettes[size_t(layout.index())];
}

}  // namespace velmora
