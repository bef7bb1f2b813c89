#pragma once

#include "state/settings_state.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <optional>

namespace velmora {


// The eight preset accents, in their display order.
const QList<quint32>& presetAccents();
// The opaque colour of a hue (degrees, clamped to 0 to 360) at saturation 0.78 and full value, as ARGB.
quint32 accentFromHue(double hue);
// The hue (degrees, 0 to 360) of a colour in the HSV model; 0 for greys.
double hueOf(quint32 argb);

// The rules of the theme picker (QML type ThemePickerState): which swatch and which background chip are
// selected, where the hue slider starts, and the writes of "accentColor" and "background".
class ThemePickerState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velmora::SettingsState* settings READ settings WRITE setSettings NOTIFY settingsChanged)
    Q_PROPERTY(bool hasAccent READ hasAccent NOTIFY changed)
    // The accent override; invalid when there is none.
    Q_PROPERTY(QColor accent READ accentColor NOTIFY changed)
    Q_PROPERTY(double startHue READ startHue NOTIFY changed)
    Q_PROPERTY(int layout READ layoutIndex NOTIFY changed)
    Q_PROPERTY(bool ownBackdrop READ ownBackdrop NOTIFY changed)
    Q_PROPERTY(QString background READ background NOTIFY changed)
    Q_PROPERTY(QVariantList presets READ presets CONSTANT)
    // The background chips in order: maps with "key", "label" (English key), "bg", "surface", "text",
    // "selected"; the first is the current layout's own background.
    Q_PROPERTY(QVariantList chips READ chips NOTIFY changed)

public:
    static constexpr double defaultHue = 330;

    explicit ThemePickerState(QObject* parent = nullptr);

    SettingsState* settings() const { return m_settings; }
    void setSettings(SettingsState* settings);

    std::optional<quint32> accent() const;
    bool hasAccent() const { return accent().has_value(); }
    QColor accentColor() const;
    // The hue of the override, or 330 without one; always within 0 to 360.
    double startHue() const;
    int layoutIndex() const;
    bool ownBackdrop() const;
    QString background() const;
    QVariantList presets() const;
    QVariantList chips() const;

    // Whether a swatch is selected: the override equals its colour, no colour (null) equals no override.
    Q_INVOKABLE bool swatchSelected(const QVariant& color) const;
    // Writes "accentColor": the colour's ARGB value, or 0 for no colour (null).
    Q_INVOKABLE void pickAccent(const QVariant& color);
    // Writes "accentColor" from a hue of the slider.
    Q_INVOKABLE void pickHue(double hue);
    // Writes "background".
    Q_INVOKABLE void pickBackground(const QString& key);

    Q_INVOKABLE static QColor colorFromHue(double hue);
    // "Accent color " and the colour's eight lower-case hexadecimal digits (untranslated).
    Q_INVOKABLE static QString swatchLabel(const QColor& color);
    // The check drawn on a selected swatch: black on light colours, white on dark ones.
    Q_INVOKABLE static QColor checkColor(const QColor& color);

Q_SIGNALS:
    void settingsChanged();
    void changed();

private:
    static std::optional<quint32> argbOf(const QVariant& color);
    void write(const QString& key, qint64 value);

    QPointer<SettingsState> m_settings;
    QMetaObject::Connection m_listen;
};

}  // namespace velmora
