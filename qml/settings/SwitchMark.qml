import QtQuick
import Velmora

// The drawn switch of a row: a track with a knob, in the accent colour when on.
Rectangle {
    property bool on

    width: 44
    height: 24
    radius: 12
    color: on ? Theme.palette.accent : Theme.palette.wash(0.18)
    Rectangle {
        x: parent.on ? parent.width - width - 3 : 3
        anchors.verticalCenter: parent.verticalCenter
        width: 18
        height: 18
        radius: 9
        color: parent.on ? Theme.palette.onAccent : Theme.palette.text
    }
}
