#include "ui/layouts/home_feed.h"

#include "state/app_state.h"
#include "state/settings_state.h"
#include "ui/shell/shell_data.h"

namespace velmora {

void HomeFeed::attach(QObject* owner, std::function<void()> changed, bool everyMinute)
{
    m_data = ShellData::active();
    if (m_data)
        QObject::connect(m_data, &ShellData::changed, owner, changed);
    if (everyMinute) {
        m_timer = TimerSource::current().create();
        m_timer->setSingleShot(false);
        QObject::connect(m_timer.get(), &Timer::timeout, owner, changed);
        m_timer->start(60'000);
    }
}

AppState* HomeFeed::app() const { return m_data ? &m_data->app() : nullptr; }

SettingsState* HomeFeed::settings() const { return m_data ? &m_data->settings() : nullptr; }

bool HomeFeed::use24h() const { return m_data ? m_data->settings().use24h() : true; }

void HomeFeed::requestGuide()
{
    if (m_requested || !app())
        return;
    m_requested = true;
    app()->loadGuide(false);
}

}  // namespace velmora
