import QtQuick
import QtQuick.Shapes
import Velmora

// The glass layout's frosted panel around one child: a rounded box with a diagonal white gradient and a thin
// white border, `padding` around the child. Outside TV mode the panel clips what it holds.
Item {
    id: panel
    objectName: "GlassPanel"
    default property alias content: inner.data
    property real padding: 0
    property real radius: 30
    readonly property bool tv: TvScope.tv

    implicitWidth: (inner.children.length > 0 ? inner.children[0].implicitWidth : 0) + 2 * padding
    implicitHeight: (inner.children.length > 0 ? inner.children[0].implicitHeight : 0) + 2 * padding
    clip: !tv

    Shape {
        id: glass
        objectName: "glassFill"
        anchors.fill: parent
        layer.enabled: true
        layer.samples: 4
        readonly property real r: Math.max(0, Math.min(panel.radius, width / 2, height / 2))
        ShapePath {
            strokeWidth: 1
            strokeColor: Qt.rgba(1, 1, 1, 0.3)
            fillGradient: LinearGradient {
                x1: 0; y1: 0
                x2: glass.width; y2: glass.height
                GradientStop { position: 0; color: Qt.rgba(1, 1, 1, 0.24) }
                GradientStop { position: 1; color: Qt.rgba(1, 1, 1, 0.09) }
            }
            startX: glass.r + 0.5; startY: 0.5
            PathLine { x: glass.width - glass.r - 0.5; y: 0.5 }
            PathArc { x: glass.width - 0.5; y: glass.r + 0.5; radiusX: glass.r; radiusY: glass.r }
            PathLine { x: glass.width - 0.5; y: glass.height - glass.r - 0.5 }
            PathArc { x: glass.width - glass.r - 0.5; y: glass.height - 0.5; radiusX: glass.r; radiusY: glass.r }
            PathLine { x: glass.r + 0.5; y: glass.height - 0.5 }
            PathArc { x: 0.5; y: glass.height - glass.r - 0.5; radiusX: glass.r; radiusY: glass.r }
            PathLine { x: 0.5; y: glass.r + 0.5 }
            PathArc { x: glass.r + 0.5; y: 0.5; radiusX: glass.r; radiusY: glass.r }
        }
    }
    Item {
        id: inner
        anchors.fill: parent
        anchors.margins: panel.padding
    }
}
