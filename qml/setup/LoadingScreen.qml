import QtQuick
import Velmora

// The screen while a source loads that the setup screen did not start (the start's own source, a switch of
// sources): only what the load shows, so that the library comes up without building a form first.
FocusScope {
    Rectangle {
        anchors.fill: parent
        color: Theme.palette.bg
    }
    LoadingView {
        objectName: "startLoading"
        anchors.centerIn: parent
    }
}
