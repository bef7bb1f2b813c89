#pragma once

#include "models/ui_layout.h"
#include "ui/frame/layout_palette.h"
#include "ui/frame/qml_singletons.h"

#include <QColor>
#include <QObject>
#include <QQmlEngine>
#include <QVariant>
#include <QVariantAnimation>
#include <optional>

namespace velmora {

class SettingsState;

// One side of a control's border; width 0 draws nothing.
class BorderSide {
    Q_GADGET
    QML_VALUE_TYPE(borderSide)
    Q_PROPERTY(qreal width READ width CONSTANT)
    Q_PROPERTY(QColor color READ color CONSTANT)
public:
    qreal m_width = 0;
    QColor m_color = QColor(Qt::transparent);

    qreal width() const { return m_width; }
    QColor color() const { return m_color; }
    bool operator==(const BorderSide&) const = default;
};

// What the theme changes on one kind of control. Absent values keep the control's own default look; in
// QML they read as undefined.
class ControlTheme {
    Q_GADGET
    QML_VALUE_TYPE(controlTheme)
    Q_PROPERTY(bool hasFocusBorder READ hasFocusBorder CONSTANT)
    Q_PROPERTY(velmora::BorderSide baseBorder READ baseBorder CONSTANT)
    Q_PROPERTY(QVariant labelSize READ labelSizeValue CONSTANT)
    Q_PROPERTY(QVariant labelWeight READ labelWeightValue CONSTANT)
    Q_PROPERTY(QVariant paddingH READ paddingHValue CONSTANT)
    Q_PROPERTY(QVariant paddingV READ paddingVValue CONSTANT)
    Q_PROPERTY(QVariant minHeight READ minHeightValue CONSTANT)
public:
    // While the control has focus this border replaces baseBorder; none outside TV mode.
    std::optional<BorderSide> focusBorder;
    BorderSide base;
    std::optional<int> labelSize;
    std::optional<int> labelWeight;
    std::optional<qreal> paddingH;
    std::optional<qreal> paddingV;
    std::optional<qreal> minHeight;

    bool hasFocusBorder() const { return focusBorder.has_value(); }
    BorderSide baseBorder() const { return base; }
    // The border to draw in the given focus state.
    Q_INVOKABLE BorderSide border(bool focused) const;

    QVariant labelSizeValue() const;
    QVariant labelWeightValue() const;
    QVariant paddingHValue() const;
    QVariant paddingVValue() const;
    QVariant minHeightValue() const;
    bool operator==(const ControlTheme&) const = default;
};

class NavBarTheme {
    Q_GADGET
    QML_VALUE_TYPE(navBarTheme)
    Q_PROPERTY(QColor background READ background CONSTANT)
    Q_PROPERTY(bool flat READ flat CONSTANT)
    Q_PROPERTY(QVariant elevation READ elevationValue CONSTANT)
    Q_PROPERTY(bool surfaceTint READ surfaceTint CONSTANT)
    Q_PROPERTY(QColor indicator READ indicator CONSTANT)
public:
    QColor m_background;
    bool m_flat = false;
    std::optional<qreal> m_elevation;
    bool m_surfaceTint = true;
    QColor m_indicator;

    QColor background() const { return m_background; }
    bool flat() const { return m_flat; }
    QVariant elevationValue() const { return m_elevation ? QVariant(*m_elevation) : QVariant(); }
    bool surfaceTint() const { return m_surfaceTint; }
    QColor indicator() const { return m_indicator; }
    bool operator==(const NavBarTheme&) const = default;
};

class RailTheme {
    Q_GADGET
    QML_VALUE_TYPE(railTheme)
    Q_PROPERTY(QColor background READ background CONSTANT)
    Q_PROPERTY(QColor selectedLabel READ selectedLabel CONSTANT)
    Q_PROPERTY(QColor selectedIcon READ selectedIcon CONSTANT)
    Q_PROPERTY(QVariant selectedIconSize READ selectedIconSizeValue CONSTANT)
    Q_PROPERTY(QVariant unselectedIcon READ unselectedIconValue CONSTANT)
    Q_PROPERTY(QVariant unselectedIconSize READ unselectedIconSizeValue CONSTANT)
    Q_PROPERTY(QColor indicator READ indicator CONSTANT)
    Q_PROPERTY(QVariant minWidth READ minWidthValue CONSTANT)
public:
    QColor m_background;
    QColor m_selectedLabel;
    QColor m_selectedIcon;
    std::optional<qreal> m_selectedIconSize;
    std::optional<QColor> m_unselectedIcon;
    std::optional<qreal> m_unselectedIconSize;
    QColor m_indicator;
    std::optional<qreal> m_minWidth;

    QColor background() const { return m_background; }
    QColor selectedLabel() const { return m_selectedLabel; }
    QColor selectedIcon() const { return m_selectedIcon; }
    QVariant selectedIconSizeValue() const;
    QVariant unselectedIconValue() const;
    QVariant unselectedIconSizeValue() const;
    QColor indicator() const { return m_indicator; }
    QVariant minWidthValue() const;
    bool operator==(const RailTheme&) const = default;
};

class FieldTheme {
    Q_GADGET
    QML_VALUE_TYPE(fieldTheme)
    Q_PROPERTY(QColor fill READ fill CONSTANT)
    Q_PROPERTY(qreal radius READ radius CONSTANT)
    Q_PROPERTY(bool borderVisible READ borderVisible CONSTANT)
public:
    QColor m_fill;
    qreal m_radius = 12;
    bool m_borderVisible = false;

    QColor fill() const { return m_fill; }
    qreal radius() const { return m_radius; }
    bool borderVisible() const { return m_borderVisible; }
    bool operator==(const FieldTheme&) const = default;
};

// The application's theme: the palette of the current layout with the two colour settings applied, the
// colour roles derived from it and the looks of the shared controls, which change in TV mode. Roles this
// theme does not set are absent and keep the control's default.
class AppTheme {
    Q_GADGET
    QML_VALUE_TYPE(appTheme)
    Q_PROPERTY(velmora::LayoutPalette palette READ palette CONSTANT)
    Q_PROPERTY(bool tv READ tv CONSTANT)
    Q_PROPERTY(bool dark READ dark CONSTANT)
    Q_PROPERTY(QColor pageBackground READ pageBackground CONSTANT)
    Q_PROPERTY(QColor primary READ primary CONSTANT)
    Q_PROPERTY(QColor secondary READ secondary CONSTANT)
    Q_PROPERTY(QColor surface READ surface CONSTANT)
    Q_PROPERTY(QVariant secondaryContainer READ secondaryContainerValue CONSTANT)
    Q_PROPERTY(QVariant onSecondaryContainer READ onSecondaryContainerValue CONSTANT)
    Q_PROPERTY(QColor textColor READ textColor CONSTANT)
    Q_PROPERTY(QColor focusColor READ focusColor CONSTANT)
    Q_PROPERTY(QColor hoverColor READ hoverColor CONSTANT)
    Q_PROPERTY(velmora::NavBarTheme navBar READ navBar CONSTANT)
    Q_PROPERTY(velmora::ControlTheme filledButton READ filledButton CONSTANT)
    Q_PROPERTY(velmora::ControlTheme outlinedButton READ outlinedButton CONSTANT)
    Q_PROPERTY(velmora::ControlTheme textButton READ textButton CONSTANT)
    Q_PROPERTY(velmora::ControlTheme iconButton READ iconButton CONSTANT)
    Q_PROPERTY(velmora::ControlTheme chip READ chip CONSTANT)
    Q_PROPERTY(velmora::RailTheme rail READ rail CONSTANT)
    Q_PROPERTY(velmora::FieldTheme textField READ textField CONSTANT)

public:
    AppTheme() : AppTheme(build(LayoutPalette(), false)) {}

    // The theme of a finished palette.
    static AppTheme build(const LayoutPalette& palette, bool tv);

    const LayoutPalette& palette() const { return m_palette; }
    bool tv() const { return m_tv; }
    bool dark() const { return m_palette.isDark(); }
    QColor pageBackground() const { return m_palette.bg(); }
    QColor primary() const { return m_palette.accent(); }
    QColor secondary() const { return m_palette.accent2(); }
    QColor surface() const { return m_palette.surface(); }
    std::optional<QColor> secondaryContainer() const { return m_secondaryContainer; }
    std::optional<QColor> onSecondaryContainer() const { return m_onSecondaryContainer; }
    QVariant secondaryContainerValue() const;
    QVariant onSecondaryContainerValue() const;
    QColor textColor() const { return m_palette.text(); }
    QColor focusColor() const { return m_focusColor; }
    QColor hoverColor() const { return m_hoverColor; }
    NavBarTheme navBar() const { return m_navBar; }
    ControlTheme filledButton() const { return m_filledButton; }
    ControlTheme outlinedButton() const { return m_outlinedButton; }
    ControlTheme textButton() const { return m_textButton; }
    ControlTheme iconButton() const { return m_iconButton; }
    ControlTheme chip() const { return m_chip; }
    RailTheme rail() const { return m_rail; }
    FieldTheme textField() const { return m_textField; }

    bool operator==(const AppTheme&) const = default;

private:
    struct Built {};
    explicit AppTheme(Built) {}

    LayoutPalette m_palette;
    bool m_tv = false;
    std::optional<QColor> m_secondaryContainer;
    std::optional<QColor> m_onSecondaryContainer;
    QColor m_focusColor;
    QColor m_hoverColor;
    NavBarTheme m_navBar;
    ControlTheme m_filledButton;
    ControlTheme m_outlinedButton;
    ControlTheme m_textButton;
    ControlTheme m_iconButton;
    ControlTheme m_chip;
    RailTheme m_rail;
    FieldTheme m_textField;
};

// Turns the layout, the two colour settings and the TV flag into the application's theme.
class Marlo {
public:
    // glass and mosaic paint their own backdrop: background presets do not apply to them.
    static bool ownBackdrop(UiLayout layout);
    static LayoutPalette palette(std::optional<QColor> accent, std::optional<QString> background, UiLayout layout);
    static AppTheme theme(std::optional<QColor> accent, std::optional<QString> background, UiLayout layout,
                          bool isTv);
};

// What the theme is made from.
struct ThemeInputs {
    std::optional<QColor> accent;
    std::optional<QString> background;
    UiLayout layout = UiLayout::marquee;
    bool tv = false;
    bool operator==(const ThemeInputs&) const = default;
};

// The theme the views read (QML singleton Theme). A change of inputs fades the palette from what is shown to
// the new theme over 200 ms through LayoutPalette::lerp; brightness, flat and the TV looks switch halfway.
class ThemeController : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Theme)
    QML_SINGLETON
    Q_PROPERTY(velmora::LayoutPalette palette READ palette NOTIFY changed)
    Q_PROPERTY(velmora::AppTheme current READ current NOTIFY changed)
    Q_PROPERTY(bool dark READ dark NOTIFY changed)
    Q_PROPERTY(bool animating READ animating NOTIFY changed)

public:
    static constexpr int defaultDurationMs = 200;

    // Needs its parent named: QML must never make its own (the program has one, see instance()).
    explicit ThemeController(QObject* parent);

    // The process-wide instance behind the QML singleton.
    static ThemeController* instance();
    static ThemeController* create(QQmlEngine*, QJSEngine*) { return cppOwnedSingleton(instance()); }

    const LayoutPalette& palette() const { return m_shown.palette(); }
    const AppTheme& current() const { return m_shown; }
    // The theme the running animation ends on.
    const AppTheme& target() const { return m_target; }
    bool dark() const { return m_shown.dark(); }
    bool animating() const;
    const ThemeInputs& inputs() const { return m_inputs; }

    void setInputs(const ThemeInputs& inputs);
    // Follows the settings' accent, background, layout and TV flag from now on.
    void bindSettings(SettingsState& settings);
    // 0 applies changes at once.
    void setDuration(int ms);

    // The theme shown at fraction t of a change from one theme to another.
    static AppTheme between(const AppTheme& from, const AppTheme& to, double t);

Q_SIGNALS:
    void changed();

private:
    void stepLater(double t);
    void step(double t);

    ThemeInputs m_inputs;
    AppTheme m_from;
    AppTheme m_target;
    AppTheme m_shown;
    QVariantAnimation m_animation;
    // The fade's step waiting for the event loop, or -1.
    double m_pendingStep = -1;
};

}  // namespace velmora

Q_DECLARE_METATYPE(velmora::BorderSide)
Q_DECLARE_METATYPE(velmora::ControlTheme)
Q_DECLARE_METATYPE(velmora::NavBarTheme)
Q_DECLARE_METATYPE(velmora::RailTheme)
Q_DECLARE_METATYPE(velmora::FieldTheme)
Q_DECLARE_METATYPE(velmora::AppTheme)
