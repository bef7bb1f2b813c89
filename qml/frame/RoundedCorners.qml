import QtQuick
import Velmora

// Paints the four corners outside a rounded rectangle in the colour behind it, so that square content (an
// image) looks clipped to the rounded shape. A thick rounded border drawn outside the box does it in one
// plain rectangle; the parent must clip, so that only the corners show.
Item {
    id: corners
    property real radius: 20
    property color color: Theme.palette.bg

    Rectangle {
        readonly property real extent: Math.max(1, corners.radius)
        anchors.fill: parent
        anchors.margins: -extent
        radius: corners.radius + extent
        color: "transparent"
        border.width: extent
        border.color: corners.color
    }
}
