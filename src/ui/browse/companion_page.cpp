/*
 * Keeps the parsed address of the settings' lumbraUrl and opens it on request; setting the
 * settings object and each change of it lead to reread(), which replaces the address and signals.
 */
#include "ui/browse/companion_page.h"

#include "services/metadata/detail_logic.h"
#include "state/settings_state.h"
#include "ui/detail/details_kit.h"

namespace velmora {

CompanionPage::CompanionPage(QObject* parent) : QObject(parent) {}

QObject* CompanionPage::settingsObject() const { return m_settings; }

void CompanionPage::setSettingsObject(QObject* settings)
{
    if (m_settings)
        disconnect(m_settings, nullptr, this, nullptr);
    m_settings = qobject_cast<SettingsState*>(settings);
    if (m_settings)
        connect(m_settings, &SettingsState::changed, this, &CompanionPage::reread);
    reread();
}

void CompanionPage::reread()
{
    const std::optional<QUrl> address = m_settings ? lumbraAddress(m_settings->lumbraUrl()) : std::nullopt;
    const QUrl now = address.value_or(QUrl());
    // Without settings the signal goes out even when the address was empty before.
    if (now == m_address && m_settings)
        return;
    m_address = now;
    Q_EMIT changed();
}

void CompanionPage::open() const
{
    if (m_address.isValid())
        DetailsKit::openExternal(m_address);
}

}  // namespace velmora
