import QtQuick
import Velmora

// Hands the program's lifecycle to the sync state: coming back to the program and leaving it both sync
// (when signed in with "Sync by itself" on). Draws nothing.
Item {
    id: host

    Connections {
        target: Qt.application
        function onStateChanged() {
            const state = Qt.application.state
            if (state === Qt.ApplicationActive || state === Qt.ApplicationSuspended || state === Qt.ApplicationHidden)
                SyncState.lifecycle()
        }
    }
}
