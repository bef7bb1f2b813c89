import QtQuick
import QtQuick.Shapes
import Velmora

// A box with rounded corners filled with a diagonal gradient: from `from` at the top-left corner (or at the
// top-right one with `fromTopRight`) to `to` at the opposite corner. Drawn as a path, so that what lies
// behind the corners shows through.
Item {
    id: box

    property color from
    property color to
    property bool fromTopRight: false
    property real radius: 0

    readonly property real r: Math.max(0, Math.min(radius, width / 2, height / 2))

    Shape {
        anchors.fill: parent
        antialiasing: true
        ShapePath {
            strokeWidth: -1
            strokeColor: "transparent"
            fillGradient: LinearGradient {
                x1: box.fromTopRight ? box.width : 0
                y1: 0
                x2: box.fromTopRight ? 0 : box.width
                y2: box.height
                GradientStop { position: 0; color: box.from }
                GradientStop { position: 1; color: box.to }
            }
            startX: box.r; startY: 0
            PathLine { x: box.width - box.r; y: 0 }
            PathArc { x: box.width; y: box.r; radiusX: box.r; radiusY: box.r }
            PathLine { x: box.width; y: box.height - box.r }
            PathArc { x: box.width - box.r; y: box.height; radiusX: box.r; radiusY: box.r }
            PathLine { x: box.r; y: box.height }
            PathArc { x: 0; y: box.height - box.r; radiusX: box.r; radiusY: box.r }
            PathLine { x: 0; y: box.r }
            PathArc { x: box.r; y: 0; radiusX: box.r; radiusY: box.r }
        }
    }
}
