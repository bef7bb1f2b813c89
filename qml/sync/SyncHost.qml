import QtQuick
import Velmora

// The sync layer of the root frame: hands the program's lifecycle to the sync state (coming back to the
// program and leaving it both sync, when signed in with "Sync by itself" on). Draws nothing.
Item {
    id: host

    SyncLifecycle {
        objectName: "syncLifecycle"
        sync: SyncState
    }
}
