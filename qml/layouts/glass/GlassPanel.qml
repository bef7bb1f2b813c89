import QtQuick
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

    GradientBox {
        objectName: "glassFill"
        anchors.fill: parent
        radius: panel.radius
        from: Qt.rgba(1, 1, 1, 0.24)
        to: Qt.rgba(1, 1, 1, 0.09)
        borderWidth: 1
        borderColor: Qt.rgba(1, 1, 1, 0.3)
    }
    Item {
        id: inner
        anchors.fill: parent
        anchors.margins: panel.padding
    }
}
