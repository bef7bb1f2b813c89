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

    // Every move of the focus, by key or by code, scrolls the views around the focused item to show it; so
    // does a new window size, once the views are laid out again.
    function revealFocus() { FormKit.revealItem(window.activeFocusItem) }
    onActiveFocusItemChanged: revealFocus()
    // A focus whose control goes away (removed, hidden, disabled, rebuilt) returns to it found again.
    Component.onCompleted: FocusKeeper.watch(window)
    // Qt.callLater is a method; the qmllint of Qt 6.4 takes it for a property.
    onWidthChanged: Qt.callLater(window.revealFocus) // qmllint disable type
    onHeightChanged: Qt.callLater(window.revealFocus) // qmllint disable type

    TvCanvas {
        id: canvas
        anchors.fill: parent
        tv: TvScope.tv
        logicalWidth: SettingsState.tvWidth
        textScale: SettingsState.uiScale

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

            // The screen; one that fails to build is replaced by the error panel. While pages lie over it,
            // it is hidden: a page under the top one never takes keys, focus or clicks.
            Loader {
                id: screen
                anchors.fill: parent
                focus: true
                visible: pages.depth === 0
                source: {
                    switch (Root.screen) {
                    case "onboarding": return Views.url("OnboardingScreen")
                    case "profilePicker": return Views.url("ProfilePickerScreen")
                    case "setup": return Views.url("SetupScreen")
                    case "loading": return Views.url("LoadingScreen")
                    default: return Views.url("Shell")
                    }
                }
                onLoaded: if (pages.depth === 0) (item as Item).forceActiveFocus()
            }
            ErrorPanel {
                objectName: "screenError"
                anchors.fill: parent
                visible: screen.status === Loader.Error
                // The component of a failed load carries its errors (the engine keeps it).
                error: visible ? Qt.createComponent(screen.source).errorString() : ""
            }

            // Pages opened over the screen (players, detail pages).
            PageStack {
                id: pages
                objectName: "pageStack"
                anchors.fill: parent
                // After the screen is shown again (its visibility follows the depth).
                onEmptied: Qt.callLater(() => { // qmllint disable type
                    if (!screen.item || pages.depth > 0)
                        return
                    (screen.item as Item).forceActiveFocus()
                    // Back on the item that opened the page; the first item when there was none (a page covered
                    // the screen from the start).
                    pages.restoreFocus(screen.item)
                })
            }


            // Thin bar while a saved catalogue is shown and its quiet refresh runs.
            RefreshBar {
                anchors.top: parent.top
                width: parent.width
                visible: AppState.refreshing
            }

            // The item menu's sheets (channel, peek, collections) over every screen and page.
            SheetHost { anchors.fill: parent }
            SyncHost { id: syncHost; objectName: "syncHost"; anchors.fill: parent }

            // The mini player's floating window, above everything else.
            MiniPlayerOverlay { id: miniPlayerOverlay; objectName: "miniPlayerOverlay"; anchors.fill: parent }
        }

        // Brief messages of the program's services, over every screen, sheet and dialog (they answer what
        // was done in them); they stay clear of the focused control.
        Toast {
            id: messages
            objectName: "messages"
            z: 1900
        }
        Connections {
            target: Messages
            function onShown(text) { messages.show(text) }
        }
        // The banner of a reminder that came due takes the focus: it lies above every sheet and dialog.
        ReminderHost { anchors.fill: parent; z: 2000 }
    }
}
