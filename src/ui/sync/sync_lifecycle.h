#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>

namespace velmora {

class SyncState;

// Hands the program's lifecycle to the sync state: coming back to the program (active) and leaving it
// (hidden or suspended) each ask for a quiet sync; becoming inactive is ignored.
class SyncLifecycle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* sync READ syncObject WRITE setSyncObject NOTIFY syncChanged)

public:
    explicit SyncLifecycle(QObject* parent = nullptr);

    QObject* syncObject() const;
    void setSyncObject(QObject* sync);

    // Whether a change to this application state syncs.
    static bool syncsOn(Qt::ApplicationState state);

Q_SIGNALS:
    void syncChanged();

private:
    QPointer<SyncState> m_sync;
};

}  // namespace velmora
