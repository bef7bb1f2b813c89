/*
 * Derives a whole theme from a palette and a TV flag, and fades the interface from one theme to
 * the next. A settings change is read into ThemeInputs, setInputs() turns these into m_target, and
 * the animation's ticks pass through stepLater() to step(), which mixes m_from and m_target into
 * m_shown and emits changed(). A negative m_pendingStep means that no step is waiting.
 */
#include "ui/frame/theme.h"

#include "state/settings_state.h"

#include <utility>

namespace velmora {

namespace {

// Replaces the colour's alpha and does not multiply it: a half-transparent colour given 0.28 ends
// at 0.28, not 0.14.
QColor alpha(const QColor& color, double a)
{
    QColor c = color;
    c.setAlphaF(float(a));
    return c;
}

// An empty optional becomes an invalid QVariant, which QML reads as undefined, so a binding can
// tell "not set" from a real zero.
template <typename T>
QVariant optionalValue(const std::optional<T>& v)
{
    return v ? QVariant::fromValue(*v) : QVariant();
}

}  // namespace

BorderSide ControlTheme::border(bool focused) const
{
    // build() sets focusBorder for a TV only; without one a focused control keeps its base border.
    return focused && focusBorder ? *focusBorder : base;
}

QVariant ControlTheme::labelSizeValue() const { return optionalValue(labelSize); }
QVariant ControlTheme::labelWeightValue() const { return optionalValue(labelWeight); }
QVariant ControlTheme::paddingHValue() const { return optionalValue(paddingH); }
QVariant ControlTheme::paddingVValue() const { return optionalValue(paddingV); }
QVariant ControlTheme::minHeightValue() const { return optionalValue(minHeight); }

QVariant RailTheme::selectedIconSizeValue() const { return optionalValue(m_selectedIconSize); }
QVariant RailTheme::unselectedIconValue() const { return optionalValue(m_unselectedIcon); }
QVariant RailTheme::unselectedIconSizeValue() const { return optionalValue(m_unselectedIconSize); }
QVariant RailTheme::minWidthValue() const { return optionalValue(m_minWidth); }

QVariant AppTheme::secondaryContainerValue() const { return optionalValue(m_secondaryContainer); }
QVariant AppTheme::onSecondaryContainerValue() const { return optionalValue(m_onSecondaryContainer); }

// The result depends on the two arguments alone. between() relies on this: it mixes only palettes
// and has every derived colour worked out again here.
AppTheme AppTheme::build(const LayoutPalette& p, bool tv)
{
    AppTheme t{Built{}};
    t.m_palette = p;
    t.m_tv = tv;
    // With a dark palette both optionals stay empty and their Value() getters return an invalid
    // QVariant.
    if (p.isLight()) {
        t.m_secondaryContainer = p.surfaceHi();
        t.m_onSecondaryContainer = p.text();
    }
    t.m_focusColor = alpha(p.accent(), 0.28);
    t.m_hoverColor = alpha(p.accent(), 0.10);

    t.m_navBar.m_flat = p.flat();
    t.m_navBar.m_background = p.flat() ? alpha(p.text(), 0.12) : p.surface();
    if (p.flat()) {
        t.m_navBar.m_elevation = 0;
        t.m_navBar.m_surfaceTint = false;
    }
    t.m_navBar.m_indicator = alpha(p.accent(), 0.25);

    if (tv) {
        // On a TV the focused control must be found from across the room: a thick ring in the ring colour.
        const BorderSide focus{3, p.ring()};
        t.m_filledButton.focusBorder = focus;
        t.m_filledButton.labelSize = 18;
        t.m_filledButton.labelWeight = 700;
        t.m_filledButton.paddingH = 26;
        t.m_filledButton.paddingV = 14;
        t.m_filledButton.minHeight = 52;
        t.m_outlinedButton.focusBorder = focus;
        t.m_outlinedButton.base = BorderSide{1, alpha(p.text(), 0.38)};
        t.m_textButton.focusBorder = focus;
        t.m_iconButton.focusBorder = focus;
        t.m_chip.focusBorder = focus;
        t.m_chip.base = BorderSide{1, alpha(p.text(), 0.24)};
    }

    t.m_rail.m_selectedLabel = p.accent();
    t.m_rail.m_selectedIcon = p.accent();
    t.m_rail.m_indicator = alpha(p.accent(), 0.25);
    // Off a TV the icon sizes, the unselected icon colour and the minimum width are not set here.
    if (tv) {
        t.m_rail.m_background = QColor(Qt::transparent);
        t.m_rail.m_selectedIconSize = 30;
        t.m_rail.m_unselectedIcon = alpha(p.text(), 0.8);
        t.m_rail.m_unselectedIconSize = 30;
        t.m_rail.m_minWidth = 96;
    } else {
        t.m_rail.m_background = p.surface();
    }

    t.m_textField.m_fill = p.surfaceHi();
    t.m_textField.m_radius = 12;
    t.m_textField.m_borderVisible = false;
    return t;
}

bool Marlo::ownBackdrop(UiLayout layout)
{
    return layout == UiLayout::glass || layout == UiLayout::mosaic;
}

LayoutPalette Marlo::palette(std::optional<QColor> accent, std::optional<QString> background, UiLayout layout)
{
    return LayoutPalette::customized(paletteFor(layout), accent, background, ownBackdrop(layout));
}

AppTheme Marlo::theme(std::optional<QColor> accent, std::optional<QString> background, UiLayout layout, bool isTv)
{
    return AppTheme::build(palette(accent, background, layout), isTv);
}

ThemeController::ThemeController(QObject* parent) : QObject(parent)
{
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(1.0);
    m_animation.setDuration(defaultDurationMs);
    connect(&m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& v) { stepLater(v.toDouble()); });
    // Asks for the end value once more, so that the fade lands exactly on m_target; a step still
    // waiting is simply overwritten.
    connect(&m_animation, &QVariantAnimation::finished, this, [this] { stepLater(1.0); });
}

ThemeController* ThemeController::instance()
{
    static ThemeController* controller = new ThemeController(nullptr);
    return controller;
}

bool ThemeController::animating() const
{
    // A waiting step counts too: the animation may have stopped while its last colours are not
    // shown yet.
    return m_animation.state() == QAbstractAnimation::Running || m_pendingStep >= 0;
}

AppTheme ThemeController::between(const AppTheme& from, const AppTheme& to, double t)
{
    // Both ends return the given theme itself, so a finished fade equals m_target without rounding
    // from the mix.
    if (t <= 0)
        return from;
    if (t >= 1)
        return to;
    // The TV flag cannot be mixed and flips halfway: at 0.49 sizes and borders still follow the
    // old theme, at 0.5 the new one.
    return AppTheme::build(from.palette().lerp(to.palette(), t), t < 0.5 ? from.tv() : to.tv());
}

void ThemeController::setInputs(const ThemeInputs& inputs)
{
    // SettingsState::changed also reports settings that have no part in the theme; equal inputs
    // must not restart a fade.
    if (inputs == m_inputs)
        return;
    m_inputs = inputs;
    const AppTheme next = Marlo::theme(inputs.accent, inputs.background, inputs.layout, inputs.tv);
    // Different inputs can still give the same theme. The comparison is with the target, not with
    // what is shown, so a fade already heading there runs on.
    if (next == m_target)
        return;
    m_animation.stop();
    // A step left from the old fade would be applied to the new pair of themes. Its queued call
    // still arrives, but does nothing unless the new fade has stored a step by then.
    m_pendingStep = -1;
    // A change during a fade starts from what is on screen, so colours never jump.
    m_from = m_shown;
    m_target = next;
    // Without a duration the new theme is applied at once, and step() emits the signal.
    if (m_animation.duration() <= 0) {
        step(1.0);
        return;
    }
    m_animation.start();
    // The colours are still the old ones here, but the target and animating() have changed.
    Q_EMIT changed();
}

void ThemeController::bindSettings(SettingsState& settings)
{
    // The captured reference is used only by this call and by the connection, which Qt drops when
    // the settings object is destroyed.
    auto read = [this, &settings] {
        ThemeInputs in;
        // fromRgba keeps the alpha of the stored value, which the plain QRgb constructor of QColor
        // would ignore.
        if (auto a = settings.accent())
            in.accent = QColor::fromRgba(*a);
        in.background = settings.background();
        in.layout = settings.layout();
        in.tv = settings.isTv();
        setInputs(in);
    };
    connect(&settings, &SettingsState::changed, this, read);
    // The signal reports only later changes, so the present settings are read once here.
    read();
}

void ThemeController::setDuration(int ms)
{
    // Zero or less makes setInputs() skip the fade.
    m_animation.setDuration(qMax(0, ms));
}

void ThemeController::stepLater(double t)
{
    // Any animation that starts advances every running one at once, this fade too: a focus ring's colour
    // animation started from inside a binding that reads the palette would change the palette under that
    // binding (a binding loop). The fade's steps are applied from the event loop instead, a frame later at most.
    const bool queued = m_pendingStep >= 0;
    // The latest value wins: if 0.2 and then 0.3 arrive before the event loop runs, one queued
    // call applies 0.3.
    m_pendingStep = t;
    if (queued)
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The slot is emptied before step() emits changed(), so a handler that causes another
            // step gets a new queued call.
            const double next = std::exchange(m_pendingStep, -1.0);
            if (next >= 0)
                step(next);
        },
        Qt::QueuedConnection);
}

void ThemeController::step(double t)
{
    AppTheme shown = between(m_from, m_target, t);
    // A step that changes nothing stays silent, except the last: it always signals, so that
    // readers of animating() learn that the fade is over.
    if (shown == m_shown && t < 1.0)
        return;
    m_shown = shown;
    Q_EMIT changed();
}

}  // namespace velmora
