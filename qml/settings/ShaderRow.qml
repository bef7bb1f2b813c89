pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// One shader of the shader screen: a drag handle, the name with its description (or "Custom"), a delete
// button for a custom shader and the switch. Selecting the row flips the switch; selecting the handle lifts
// the row for moving with the arrows; dragging the handle moves it by as many rows as it travelled.
Item {
    id: item

    property var row: ({})
    property int position: 0
    property bool lifted: false
    property color accent: Theme.palette.accent
    readonly property alias handle: handle
    readonly property alias body: body

    signal toggled(string id, bool on)
    signal removed(string id)
    signal lift()
    signal dropped(int from, int to)

    implicitHeight: 68
    objectName: "shaderRow-" + (item.row.id || "")
    z: dragArea.pressed ? 2 : 0

    transform: Translate { y: dragArea.pressed ? dragArea.offset : 0 }

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: item.lifted ? Theme.palette.wash(0.16) : Theme.palette.wash(0.05)
        border.width: item.lifted ? 2 : 0
        border.color: item.accent
    }

    FocusSurface {
        id: handle
        objectName: "handle"
        x: 4
        anchors.verticalCenter: parent.verticalCenter
        width: 44
        height: 44
        radius: 22
        label: item.row.name || ""
        onTapped: item.lift()
        Icon {
            anchors.centerIn: parent
            name: "format_list_bulleted"
            color: Theme.palette.muted
        }
        MouseArea {
            id: dragArea
            property real startY: 0
            property real offset: 0
            anchors.fill: parent
            preventStealing: true
            onPressed: (mouse) => { startY = mapToItem(null, mouse.x, mouse.y).y; offset = 0 }
            onPositionChanged: (mouse) => offset = mapToItem(null, mouse.x, mouse.y).y - startY
            onReleased: {
                const by = Math.round(offset / (item.height + 6))
                offset = 0
                if (by !== 0)
                    item.dropped(item.position, item.position + by)
            }
        }
    }

    FocusSurface {
        id: body
        objectName: "body"
        anchors.left: handle.right
        anchors.leftMargin: 8
        anchors.right: remove.visible ? remove.left : parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        height: 56
        radius: 10
        label: item.row.name || ""
        onTapped: item.toggled(item.row.id, !item.row.on)

        Column {
            x: 8
            width: parent.width - 80
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            Text {
                width: parent.width
                text: item.row.name || ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: Theme.palette.text
                font.pixelSize: 16
            }
            Text {
                width: parent.width
                text: item.row.custom ? qsTranslate("Velmora", "Custom") : (item.row.sub || "")
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: Theme.palette.muted
                font.pixelSize: 13
            }
        }
        // The switch, its knob in the screen's accent while on.
        Rectangle {
            objectName: "switch"
            readonly property bool on: item.row.on === true
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            width: 44
            height: 24
            radius: 12
            color: on ? Qt.rgba(1, 0.24, 0.44, 0.45) : Theme.palette.wash(0.18)
            Rectangle {
                x: parent.on ? parent.width - width - 3 : 3
                anchors.verticalCenter: parent.verticalCenter
                width: 18
                height: 18
                radius: 9
                color: parent.on ? item.accent : Theme.palette.text
            }
        }
    }

    FocusSurface {
        id: remove
        objectName: "delete"
        visible: item.row.custom === true
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        width: 44
        height: 44
        radius: 22
        label: qsTranslate("Velmora", "Delete")
        onTapped: item.removed(item.row.id)
        Icon {
            anchors.centerIn: parent
            name: "delete"
            color: Theme.palette.text
        }
    }
}
