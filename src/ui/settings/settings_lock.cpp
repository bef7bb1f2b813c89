/*
 * Decides whether the settings are locked by asking the profiles state, and keeps a timer going
 * while that answer can change through time alone. A new profiles object, its changed signal, a
 * new interval and the timer all lead to reread(), which sets the timer again and signals a
 * difference.
 */
#include "ui/settings/settings_lock.h"

#include "platform/clock.h"
#include "state/profiles_state.h"

namespace velmora {

SettingsLockWatch::SettingsLockWatch(QObject* parent)
    : QObject(parent), m_timer(makeTimer(this, false, [this] { reread(); }))
{
}

SettingsLockWatch::~SettingsLockWatch() = default;

bool SettingsLockWatch::watching() const { return m_timer->isActive(); }

QObject* SettingsLockWatch::profilesObject() const { return m_profiles; }

void SettingsLockWatch::setProfilesObject(QObject* profiles)
{
    if (m_profiles)
        disconnect(m_profiles, nullptr, this, nullptr);
    m_profiles = qobject_cast<ProfilesState*>(profiles);
    if (m_profiles)
        connect(m_profiles, &ProfilesState::changed, this, &SettingsLockWatch::reread);
    Q_EMIT profilesChanged();
    reread();
}

void SettingsLockWatch::setIntervalMs(int ms)
{
    if (ms <= 0 || ms == m_intervalMs)
        return;
    m_intervalMs = ms;
    Q_EMIT intervalChanged();
    reread();
}

void SettingsLockWatch::reread()
{
    const bool wasWatching = m_timer->isActive();
    const bool locked = m_profiles && m_profiles->settingsLocked();
    // Re-armed at every reading while the settings are open to a Kids profile with a PIN.
    m_timer->stop();
    if (m_profiles && !locked && m_profiles->hasPin() && m_profiles->currentKids())
        m_timer->start(m_intervalMs);
    // `watching` shares this signal, so a timer that starts or stops emits it even when `locked`
    // stays the same.
    if (locked != m_locked || wasWatching != m_timer->isActive()) {
        m_locked = locked;
        Q_EMIT lockedChanged();
    }
}

}  // namespace velmora
