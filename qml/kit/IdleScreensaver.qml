import QtQuick
import QtQuick.Window
import Velmora

// Wraps the screens and lays the screensaver over them after `idleTime` milliseconds without input while
// nothing plays (IdleWatch holds the rules). A tap or the start of a drag on the screensaver wakes it.
Item {
    id: saver

    default property alias content: screens.data
    // Milliseconds without input; 0 turns the screensaver off (a preview still shows it).
    property int idleTime: 0
    // Milliseconds between two idle checks.
    property int step: 10000
    // Makes the screensaver view; it fills the whole area while it shows.
    property Component builder
    readonly property bool showing: watch.showing
    readonly property alias watch: watch

    IdleWatch {
        id: watch
        window: saver.Window.window
        idleTime: saver.idleTime
        step: saver.step
    }

    Item {
        id: screens
        anchors.fill: parent
    }

    Loader {
        id: view
        objectName: "screensaverView"
        anchors.fill: parent
        z: 1
        active: watch.showing && saver.builder !== null
        sourceComponent: saver.builder
    }

    // Catches every pointer on the screensaver, so nothing under it reacts.
    MouseArea {
        anchors.fill: parent
        z: 2
        visible: watch.showing
        hoverEnabled: false
        acceptedButtons: Qt.AllButtons
        onPressed: watch.wake()
        onWheel: (wheel) => wheel.accepted = true
    }
}
