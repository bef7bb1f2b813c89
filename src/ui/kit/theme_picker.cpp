/*
 * Converts between hues and accent colours and backs the theme picker with the current settings.
 * Reads go straight to the settings object and fall back to defaults without one; picks are
 * written to it, and its changed signal is passed on to refresh the view. The picker keeps no copy
 * of the chosen accent or background, so a pick shows only once the settings report it.
 */
#include "ui/kit/theme_picker.h"

#include "state/settings_state.h"
#include "ui/frame/layout_palette.h"
#include "ui/frame/theme.h"

#include <algorithm>
#include <cmath>

namespace velmora {

const QList<quint32>& presetAccents()
{
    static const QList<quint32> accents{0xFFFF3D71, 0xFFFF6A3D, 0xFFFFB02E, 0xFF2FBF8F,
                                        0xFF14B8A6, 0xFF4C8DFF, 0xFF7D6DFF, 0xFFD946EF};
    return accents;
}

// Converts HSV to opaque ARGB with fixed saturation and value. Hue 30 gives chroma 0.78, secondary
// 0.39 and match 0.22, so red is 255, green 0.61 * 255 rounds to 156 and blue to 56: 0xFFFF9C38.
quint32 accentFromHue(double hue)
{
    // Clamping does not remove a NaN, so non-finite input is replaced first.
    if (!std::isfinite(hue))
        hue = 0;
    // 360 is allowed and lands in the last branch with a secondary of 0, which gives the same red
    // as hue 0.
    hue = std::clamp(hue, 0.0, 360.0);
    constexpr double saturation = 0.78;
    constexpr double value = 1.0;
    const double chroma = saturation * value;
    const double secondary = chroma * (1 - std::abs(std::fmod(hue / 60, 2.0) - 1));
    const double match = value - chroma;
    double r, g, b;
    if (hue < 60)
        r = chroma, g = secondary, b = 0;
    else if (hue < 120)
        r = secondary, g = chroma, b = 0;
    else if (hue < 180)
        r = 0, g = chroma, b = secondary;
    else if (hue < 240)
        r = 0, g = secondary, b = chroma;
    else if (hue < 300)
        r = secondary, g = 0, b = chroma;
    else
        r = chroma, g = 0, b = secondary;
    auto channel = [match](double c) { return quint32(std::lround((c + match) * 255)); };
    return 0xFF000000u | channel(r) << 16 | channel(g) << 8 | channel(b);
}

// Recovers only the hue; alpha, saturation and brightness are lost, so feeding the result to
// accentFromHue() need not return the same colour.
double hueOf(quint32 argb)
{
    const double r = qRed(argb) / 255.0;
    const double g = qGreen(argb) / 255.0;
    const double b = qBlue(argb) / 255.0;
    const double max = std::max({r, g, b});
    const double delta = max - std::min({r, g, b});
    // Black and greys have no hue and would divide by zero below, so they report 0.
    if (max == 0 || delta == 0)
        return 0;
    double hue;
    if (max == r) {
        // fmod keeps the sign, so reds with more blue than green come out negative and need a full
        // turn added. For 0xFFFF3D71, -52 / 194 is about -0.27, which becomes 5.73 and a hue of
        // about 344.
        const double turns = std::fmod((g - b) / delta, 6.0);
        hue = 60 * (turns < 0 ? turns + 6 : turns);
    } else if (max == g) {
        hue = 60 * ((b - r) / delta + 2);
    } else {
        hue = 60 * ((r - g) / delta + 4);
    }
    return std::isfinite(hue) ? hue : 0;
}

ThemePickerState::ThemePickerState(QObject* parent) : QObject(parent) {}

void ThemePickerState::setSettings(SettingsState* settings)
{
    if (settings == m_settings)
        return;
    // The old connection goes first; otherwise the previous settings object would keep triggering
    // updates here.
    disconnect(m_listen);
    m_settings = settings;
    if (settings)
        m_listen = connect(settings, &SettingsState::changed, this, &ThemePickerState::changed);
    Q_EMIT settingsChanged();
    Q_EMIT changed();
}

std::optional<quint32> ThemePickerState::accent() const
{
    // Empty both without settings and when the settings hold no accent; callers cannot tell the
    // two apart.
    return m_settings ? m_settings->accent() : std::nullopt;
}

QColor ThemePickerState::accentColor() const
{
    const auto a = accent();
    return a ? QColor::fromRgba(*a) : QColor();
}

double ThemePickerState::startHue() const
{
    const auto a = accent();
    return std::clamp(a ? hueOf(*a) : defaultHue, 0.0, 360.0);
}

int ThemePickerState::layoutIndex() const { return m_settings ? m_settings->layout().index() : 0; }

bool ThemePickerState::ownBackdrop() const
{
    return Marlo::ownBackdrop(UiLayout(UiLayout::Value(layoutIndex())));
}

QString ThemePickerState::background() const
{
    // The fallback is the key of the first entry in chips(), so that chip is the selected one when
    // there are no settings.
    return m_settings ? m_settings->background() : QStringLiteral("layout");
}

QVariantList ThemePickerState::presets() const
{
    QVariantList out;
    for (quint32 argb : presetAccents())
        out.append(QColor::fromRgba(argb));
    return out;
}

QVariantList ThemePickerState::chips() const
{
    const QString chosen = background();
    auto chip = [&chosen](const QString& key, const QString& label, QRgb bg, QRgb surface, QRgb text) {
        return QVariantMap{{QStringLiteral("key"), key},
                           {QStringLiteral("label"), label},
                           {QStringLiteral("bg"), QColor::fromRgba(bg)},
                           {QStringLiteral("surface"), QColor::fromRgba(surface)},
                           {QStringLiteral("text"), QColor::fromRgba(text)},
                           {QStringLiteral("selected"), chosen == key}};
    };
    // The first chip shows the current layout's own colours, whatever preset is active.
    const LayoutPalette& own = paletteFor(UiLayout(UiLayout::Value(layoutIndex())));
    QVariantList out{chip(QStringLiteral("layout"), QStringLiteral("Layout"), own.bg().rgba(),
                          own.surface().rgba(), own.text().rgba())};
    for (const BackgroundPreset& p : backgroundPresets())
        out.append(chip(p.key, p.label, p.bg, p.surface, p.text));
    return out;
}

std::optional<quint32> ThemePickerState::argbOf(const QVariant& color)
{
    // An invalid or null value from QML means no colour, and so does a value that does not convert
    // to a valid one.
    if (!color.isValid() || color.isNull())
        return std::nullopt;
    const QColor c = color.value<QColor>();
    if (!c.isValid())
        return std::nullopt;
    return c.rgba();
}

// Two empty values compare equal, so a swatch without a colour is selected while no accent is set.
// Otherwise all 32 bits must match, alpha included.
bool ThemePickerState::swatchSelected(const QVariant& color) const { return argbOf(color) == accent(); }

void ThemePickerState::pickAccent(const QVariant& color)
{
    const auto argb = argbOf(color);
    // The value is 64-bit because opaque ARGB exceeds a signed 32-bit integer: 0xFFFF3D71 is
    // stored as 4294917489. No colour is written as 0.
    write(QStringLiteral("accentColor"), argb ? qint64(*argb) : 0);
}

void ThemePickerState::pickHue(double hue) { write(QStringLiteral("accentColor"), qint64(accentFromHue(hue))); }

void ThemePickerState::pickBackground(const QString& key)
{
    if (!m_settings)
        return;
    // The key is stored without a check against the presets; with an unknown key, no chip in
    // chips() is selected.
    m_settings->set(QStringLiteral("background"), toJson(key));
}

void ThemePickerState::write(const QString& key, qint64 value)
{
    if (m_settings)
        m_settings->set(key, Json(value));
}

QColor ThemePickerState::colorFromHue(double hue) { return QColor::fromRgba(accentFromHue(hue)); }

QString ThemePickerState::swatchLabel(const QColor& color)
{
    // Always eight lowercase hex digits with alpha first and zeros padded, such as ffff3d71.
    return QStringLiteral("Accent color ") + QStringLiteral("%1").arg(color.rgba(), 8, 16, QLatin1Char('0'));
}

QColor ThemePickerState::checkColor(const QColor& color)
{
    return LayoutPalette::luminance(color.rgba()) > 0.5 ? QColor(Qt::black) : QColor(Qt::white);
}

}  // namespace velmora
