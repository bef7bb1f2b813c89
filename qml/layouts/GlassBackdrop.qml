import QtQuick
import Velmora

// Stand-in for the glass layout's full-screen backdrop: a soft gradient behind the transparent scaffold.
Rectangle {
    objectName: "GlassBackdrop"
    gradient: Gradient {
        GradientStop { position: 0; color: Qt.lighter(Theme.palette.bg, 1.6) }
        GradientStop { position: 1; color: Theme.palette.bg }
    }
    Text {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 8
        text: "GlassBackdrop"
        color: Theme.palette.muted
        opacity: 0.5
        font.pixelSize: 11
    }
}
