import QtQuick
import QtQuick.Window
import Velmora

// The start-up error screen in a window of its own: it replaces the whole program.
Window {
    id: window

    // What failed, handed over by the start-up code.
    required property StartupErrorController controller

    width: 900
    height: 640
    visible: true
    title: "Velmora"
    color: "#141218"

    StartupError {
        anchors.fill: parent
        controller: window.controller
    }
}
