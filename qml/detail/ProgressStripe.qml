import QtQuick
import Velmora

// A thin progress bar: the fraction (0 to 1) in the accent colour over a faint track.
Rectangle {
    id: stripe
    property real fraction: 0

    implicitHeight: 3
    height: 3
    radius: 2
    color: Theme.palette.wash(0.15)

    Rectangle {
        width: parent.width * Math.max(0, Math.min(1, stripe.fraction))
        height: parent.height
        radius: 2
        color: Theme.palette.accent
    }
}
