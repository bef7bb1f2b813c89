/*
 * Connects the application's state signal to the attached sync state: syncsOn() filters the
 * states, and the weak pointer skips a sync object that is gone.
 */
#include "ui/sync/sync_lifecycle.h"

#include "state/sync_state.h"

#include <QGuiApplication>

namespace velmora {

SyncLifecycle::SyncLifecycle(QObject* parent) : QObject(parent)
{
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (m_sync && syncsOn(state))
            m_sync->lifecycle();
    });
}

bool SyncLifecycle::syncsOn(Qt::ApplicationState state)
{
    return state == Qt::ApplicationActive || state == Qt::ApplicationHidden || state == Qt::ApplicationSuspended;
}

QObject* SyncLifecycle::syncObject() const { return m_sync.data(); }

void SyncLifecycle::setSyncObject(QObject* sync)
{
    auto* state = qobject_cast<SyncState*>(sync);
    // An object of another type casts to null, so passing one detaches the current sync state.
    if (m_sync == state)
        return;
    m_sync = state;
    Q_EMIT syncChanged();
}

}  // namespace velmora
