import QtQuick
import QtQuick.Window
import Velmora

// The start-up error screen in a window of its own: it replaces the whole program.
Window {
    width: 900
    height: 640
    visible: true
    title: "Velmora"
    color: "#141218"

    StartupError {
        anchors.fill: parent
        controller: StartupFailure
    }
}
