import QtQuick
import QtQuick.Window
import Velmora

// The root view: the frame placed around every screen, and the screen that the state calls for.
Window {
    id: window
    width: 1280
    height: 720
    minimumWidth: 480
    minimumHeight: 320
    visible: true
    title: "Velmora"
    color: Theme.palette.bg

    TvCanvas {
        id: canvas
        anchors.fill: parent
        tv: TvScope.tv
        logicalWidth: SettingsState.tvWidth

        // After the set number of idle minutes (checked every 10 s) the poster wall covers every screen.
        IdleScreensaver {
            id: frame
            objectName: "idleScreensaver"
            width: TvMetrics.width > 0 ? TvMetrics.width : canvas.width
            height: TvMetrics.height > 0 ? TvMetrics.height : canvas.height
            idleTime: SettingsState.screensaverMinutes * 60000
            step: 10000
            builder: Component {
                ScreensaverView {
                    images: Root.screensaverImages()
                    clock: function() { return ScreensaverWall.clockText(SettingsState.use24h) }
                }
            }

            // The screen; one that fails to build is replaced by the error panel.
            Loader {
                id: screen
                anchors.fill: parent
                focus: true
                source: {
                    switch (Root.screen) {
                    case "onboarding": return Views.url("OnboardingScreen")
                    case "profilePicker": return Views.url("ProfilePickerScreen")
                    case "setup": return Views.url("SetupScreen")
                    default: return Views.url("Shell")
                    }
                }
                onLoaded: (item as Item).forceActiveFocus()
            }
            ErrorPanel {
                anchors.fill: parent
                visible: screen.status === Loader.Error
                error: visible ? "The screen could not be built." : ""
            }

            // Pages opened over the screen (players, detail pages).
            PageStack {
                anchors.fill: parent
                onEmptied: if (screen.item) (screen.item as Item).forceActiveFocus()
            }

            // Thin bar while a saved catalogue is shown and its quiet refresh runs.
            RefreshBar {
                anchors.top: parent.top
                width: parent.width
                visible: AppState.refreshing
            }

            // Layers that later parts of the program fill: reminder banner, sync host, mini player.
            Item { id: reminderHost; anchors.fill: parent }
            Item { id: syncHost; anchors.fill: parent }
            Item { id: miniPlayerOverlay; anchors.fill: parent }
        }
    }
}
