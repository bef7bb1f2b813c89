pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// Stand-in for the mosaic layout's striped full-screen backdrop.
Rectangle {
    id: backdrop
    objectName: "MosaicBackdrop"
    color: Theme.palette.bg
    clip: true
    Repeater {
        model: Math.ceil(backdrop.width / 48)
        Rectangle {
            required property int index
            x: index * 48
            width: 24
            height: backdrop.height
            color: Theme.palette.surface
            opacity: 0.35
        }
    }
    Text {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 8
        text: "MosaicBackdrop"
        color: Theme.palette.muted
        opacity: 0.5
        font.pixelSize: 11
    }
}
