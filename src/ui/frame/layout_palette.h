#pragma once

#include "models/ui_layout.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QVariant>
#include <optional>

namespace velmora {

enum class Brightness { dark, light };

struct PaletteChanges;

// The colours of the current layout. An immutable value: palettes are constants of the table, or are made
// from them by copyWith, lerp and customized. A default-made palette is marquee's, which is also what a
// view gets when no theme carries a palette.
class LayoutPalette {
    Q_GADGET
    QML_VALUE_TYPE(layoutPalette)
    Q_PROPERTY(QColor bg READ bg CONSTANT)
    Q_PROPERTY(QColor surface READ surface CONSTANT)
    Q_PROPERTY(QColor surfaceHi READ surfaceHi CONSTANT)
    Q_PROPERTY(QColor accent READ accent CONSTANT)
    Q_PROPERTY(QColor accent2 READ accent2 CONSTANT)
    Q_PROPERTY(QColor text READ text CONSTANT)
    Q_PROPERTY(QColor muted READ muted CONSTANT)
    Q_PROPERTY(QColor line READ line CONSTANT)
    Q_PROPERTY(bool dark READ isDark CONSTANT)
    Q_PROPERTY(bool light READ isLight CONSTANT)
    Q_PROPERTY(bool flat READ flat CONSTANT)
    Q_PROPERTY(QColor onAccent READ onAccent CONSTANT)
    Q_PROPERTY(QColor ring READ ring CONSTANT)

public:
    LayoutPalette();
    constexpr LayoutPalette(QRgb bg, QRgb surface, QRgb surfaceHi, QRgb accent, QRgb accent2, QRgb text,
                            QRgb muted, QRgb line, Brightness brightness, bool flat)
        : m_bg(bg),
          m_surface(surface),
          m_surfaceHi(surfaceHi),
          m_accent(accent),
          m_accent2(accent2),
          m_text(text),
          m_muted(muted),
          m_line(line),
          m_brightness(brightness),
          m_flat(flat)
    {
    }

    QColor bg() const { return QColor::fromRgba(m_bg); }
    QColor surface() const { return QColor::fromRgba(m_surface); }
    QColor surfaceHi() const { return QColor::fromRgba(m_surfaceHi); }
    QColor accent() const { return QColor::fromRgba(m_accent); }
    QColor accent2() const { return QColor::fromRgba(m_accent2); }
    QColor text() const { return QColor::fromRgba(m_text); }
    QColor muted() const { return QColor::fromRgba(m_muted); }
    QColor line() const { return QColor::fromRgba(m_line); }
    Brightness brightness() const { return m_brightness; }
    bool isDark() const { return m_brightness == Brightness::dark; }
    bool isLight() const { return m_brightness == Brightness::light; }
    bool flat() const { return m_flat; }

    // The text colour with its opacity replaced by alpha (0 to 1): neutral fills for dark and light palettes.
    Q_INVOKABLE QColor wash(double alpha = 0.1) const;
    // Black when the accent's relative luminance is above 0.5, else white.
    QColor onAccent() const;
    // The focus ring of TV mode: the text colour on light palettes, white on dark ones.
    QColor ring() const;

    // Given values replace their fields; accent2 and flat always stay.
    LayoutPalette copyWith(const PaletteChanges& changes) const;

    // Component-wise interpolation of the eight colours; brightness and flat are this palette's below 0.5
    // and other's from 0.5 on.
    LayoutPalette lerp(const LayoutPalette& other, double t) const;
    // The same for a value of any kind: anything that is not a palette gives this palette unchanged.
    LayoutPalette lerp(const QVariant& other, double t) const;

    // A layout's base palette with the two colour settings applied: a background preset (unless the layout
    // paints its own backdrop) replaces the background colours and the brightness; an accent replaces the
    // accent. accent2 and flat stay the base's.
    static LayoutPalette customized(const LayoutPalette& base, std::optional<QColor> accent,
                                    std::optional<QString> background, bool ownBackdrop);

    // sRGB relative luminance of an opaque colour (its alpha is ignored).
    static double luminance(QRgb color);

    bool operator==(const LayoutPalette&) const = default;

private:
    QRgb m_bg, m_surface, m_surfaceHi, m_accent, m_accent2, m_text, m_muted, m_line;
    Brightness m_brightness;
    bool m_flat;
};

struct PaletteChanges {
    std::optional<QColor> bg = std::nullopt;
    std::optional<QColor> surface = std::nullopt;
    std::optional<QColor> surfaceHi = std::nullopt;
    std::optional<QColor> accent = std::nullopt;
    std::optional<QColor> text = std::nullopt;
    std::optional<QColor> muted = std::nullopt;
    std::optional<QColor> line = std::nullopt;
    std::optional<Brightness> brightness = std::nullopt;
};

// One of the six background presets of the "background" setting.
struct BackgroundPreset {
    QString key;
    QString label;  // English text key
    QRgb bg, surface, surfaceHi, text, muted, line;
    Brightness brightness;
};

// The presets in their display order.
const QList<BackgroundPreset>& backgroundPresets();
// The preset with exactly this key; none for "layout" and every other text.
const BackgroundPreset* backgroundPreset(QStringView key);

// The base palette of a layout.
const LayoutPalette& paletteFor(UiLayout layout);

// Component-wise (alpha, red, green, blue) interpolation of two colours.
QRgb lerpColor(QRgb a, QRgb b, double t);

}  // namespace velmora

Q_DECLARE_METATYPE(velmora::LayoutPalette)
