/*
 * Keeps a clock text current: the periodic timer and the settings' change signal both lead to
 * update(), which formats the time and notifies only when the text differs.
 */
#include "ui/shell/nav_clock.h"

#include "services/guide/time_format.h"
#include "state/settings_state.h"
#include "ui/shell/shell_data.h"

namespace velmora {

NavClockText::NavClockText(QObject* parent) : QObject(parent) {}

NavClockText::~NavClockText() = default;

void NavClockText::componentComplete()
{
    // Settings bound before completion are kept; the application's are a fallback.
    if (!m_settings)
        if (ShellData* data = ShellData::active())
            bindSettings(&data->settings());
    m_timer = TimerSource::current().create();
    connect(m_timer.get(), &Timer::timeout, this, &NavClockText::update);
    m_timer->start(tickMs);
    update();
}

void NavClockText::bindSettings(SettingsState* settings)
{
    // Otherwise the replaced settings would go on triggering update().
    if (m_settings)
        disconnect(m_settings, nullptr, this, nullptr);
    m_settings = settings;
    if (settings)
        connect(settings, &SettingsState::changed, this, &NavClockText::update);
    update();
}

void NavClockText::update()
{
    const bool use24h = m_settings ? m_settings->use24h() : true;
    const QString text = fmtTime(Clock::current().now(), use24h);
    if (text == m_text)
        return;
    m_text = text;
    Q_EMIT textChanged();
}

}  // namespace velmora
