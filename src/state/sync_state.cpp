#include "state/sync_state.h"

#include "platform/clock.h"
#include "platform/prefs.h"
#include "platform/secret_store.h"

namespace velmora {

SyncState::SyncState(Prefs& prefs, SecretStore& secrets, QObject* parent)
    : QObject(parent)
    , m_store(prefs)
    , m_secrets(secrets)
    , m_periodic(TimerSource::current().create())
    , m_delayed(TimerSource::current().create())
{
    m_delayed->setSingleShot(true);
    connect(m_periodic.get(), &Timer::timeout, this, [this] { syncNow(true); });
    connect(m_delayed.get(), &Timer::timeout, this, [this] { syncNow(true); });
}

SyncState::~SyncState() = default;

QCoro::Task<> SyncState::init()
{
    m_prefs = &m_store;
    m_server = m_prefs->getString(QStringLiteral("syncServer")).value_or(QString());
    m_email = m_prefs->getString(QStringLiteral("syncEmail")).value_or(QString());
    m_auto = m_prefs->getBool(QStringLiteral("syncAuto")).value_or(true);
    m_lastMs = m_prefs->getInt(QStringLiteral("syncLast"));
    // A failed read of the token counts as no token.
    m_token = co_await m_secrets.read(QStringLiteral("sync:token"));
    armPeriodic();
    Q_EMIT changedSignal();
}

void SyncState::armPeriodic()
{
    if (signedIn() && m_auto)
        m_periodic->start(periodicMs);
    else
        m_periodic->stop();
}

bool SyncState::delayedPending() const { return m_delayed->isActive(); }

void SyncState::changed()
{
    if (signedIn() && m_auto && !m_delayed->isActive())
        m_delayed->start(delayedMs);
}

QCoro::Task<> SyncState::syncNow(bool quiet)
{
    if (!signedIn() || m_busy)
        co_return;
    m_busy = true;
    if (!quiet)
        m_error.reset();
    Q_EMIT changedSignal();
    // No sync client is part of this build yet: nothing is exchanged and nothing is applied.
    m_error = QStringLiteral("Sync is not available in this version.");
    m_busy = false;
    Q_EMIT changedSignal();
}

void SyncState::retire()
{
    m_periodic->stop();
    m_delayed->stop();
    m_prefs = nullptr;
    onApplied = [] {};
}

}  // namespace velmora
