import QtQuick
import Velmora

// Stand-in for the glass layout's frosted panel around a child.
Item {
    id: panel
    default property alias content: inner.data
    property real padding: 0
    property real radius: 30

    implicitWidth: (inner.children.length > 0 ? inner.children[0].implicitWidth : 0) + 2 * padding
    implicitHeight: (inner.children.length > 0 ? inner.children[0].implicitHeight : 0) + 2 * padding

    Rectangle {
        anchors.fill: parent
        radius: panel.radius
        color: Qt.rgba(1, 1, 1, 0.12)
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, 0.25)
    }
    Item {
        id: inner
        anchors.fill: parent
        anchors.margins: panel.padding
    }
}
