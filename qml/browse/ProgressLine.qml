import QtQuick
import Velmora

// The thin bar of how much of a programme has passed, in the accent colour on a faint wash.
Rectangle {
    property real value: 0
    height: 3
    radius: 1.5
    color: Theme.palette.wash(0.12)
    Rectangle {
        width: parent.width * Math.max(0, Math.min(1, parent.value))
        height: parent.height
        radius: parent.radius
        color: Theme.palette.accent
    }
}
