/*
 * Switches a TV text field between a passive display and an editor, and works out the keys,
 * snapping and step size of a TV slider. A key goes through RemoteKeys in displayKey or
 * editingKey, which call start or stop; these change the state through setEditing, which signals
 * only real changes. The slider functions keep no state between calls.
 */
#include "ui/kit/tv_text_field.h"

#include "ui/kit/remote_keys.h"

#include <algorithm>
#include <cmath>

namespace velmora {

void TvFieldState::setTv(bool tv)
{
    if (tv == m_tv)
        return;
    m_tv = tv;
    // Editing belongs to TV mode only: leaving it drops the state, entering it starts on the display.
    m_editing = false;
    // Both flags are set before either signal, so handlers read the final state. editingChanged
    // also notifies displayed, which follows the mode even when editing was already false.
    Q_EMIT tvChanged();
    Q_EMIT editingChanged();
}

bool TvFieldState::isSelectKey(int qtKey) { return RemoteKeys::logical(qtKey) == RemoteKeys::Select; }

bool TvFieldState::isLeaveKey(int qtKey) { return RemoteKeys::logical(qtKey) == RemoteKeys::Back; }

QString TvFieldState::displayText(const QString& text, bool obscure)
{
    if (!obscure)
        return text;
    // One dot per character as the user typed it: a character outside the BMP is one, not two.
    const qsizetype characters = text.toUcs4().size();
    return QString(characters, QChar(0x2022));
}

bool TvFieldState::displayKey(int qtKey)
{
    if (!displayed() || !isSelectKey(qtKey))
        return false;
    start();
    return true;
}

bool TvFieldState::editingKey(int qtKey)
{
    if (!m_tv || !m_editing || !isLeaveKey(qtKey))
        return false;
    stop();
    return true;
}

void TvFieldState::start()
{
    if (m_tv && !m_editing)
        setEditing(true);
}

void TvFieldState::stop()
{
    if (!m_editing)
        return;
    // Editing ends before the focus is handed back, so a focus loss reported during returnFocus
    // finds nothing left to close in fieldFocusChanged.
    setEditing(false);
    Q_EMIT returnFocus();
}

void TvFieldState::fieldFocusChanged(bool focused)
{
    if (!focused && m_editing)
        setEditing(false);
}

void TvFieldState::setEditing(bool editing)
{
    if (editing == m_editing)
        return;
    m_editing = editing;
    Q_EMIT editingChanged();
}

// ---------------------------------------------------------------- slider

TvSliderKeys* TvSliderKeys::instance()
{
    static TvSliderKeys* keys = new TvSliderKeys;
    return keys;
}

TvSliderKeys::Action TvSliderKeys::keyDown(int qtKey, bool autoRepeat)
{
    const RemoteKeys::Logical key = RemoteKeys::logical(qtKey);
    if (key != RemoteKeys::Up && key != RemoteKeys::Down)
        return Pass;
    if (autoRepeat)
        return Swallow;
    return key == RemoteKeys::Up ? MoveUp : MoveDown;
}

double TvSliderKeys::snap(double value, double min, double max, int divisions)
{
    // The negated test also catches a NaN bound, and std::clamp needs min not above max.
    if (!(max > min))
        return min;
    value = std::clamp(value, min, max);
    if (divisions <= 0)
        return value;
    const double unit = (max - min) / divisions;
    // From 0 to 10 in 4 divisions the unit is 2.5: a value of 6 is 2.4 units, rounds to 2 and
    // gives 5.
    return std::clamp(min + std::round((value - min) / unit) * unit, min, max);
}

double TvSliderKeys::keyStep(double min, double max, int divisions)
{
    const double range = std::max(0.0, max - min);
    return divisions > 0 ? range / divisions : range * 0.05;
}

}  // namespace velmora
