import QtQuick
import Velmora

// Stands in for a view that another part of the program provides: its name and what it was given.
Rectangle {
    id: holder
    property string name
    property string detail: ""

    color: "transparent"
    implicitWidth: column.implicitWidth + 32
    implicitHeight: column.implicitHeight + 16

    Column {
        id: column
        anchors.centerIn: parent
        spacing: 6
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: holder.name
            textFormat: Text.PlainText
            color: Theme.palette.text
            font.pixelSize: 22
            font.weight: 700
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: text !== ""
            text: holder.detail
            textFormat: Text.PlainText
            color: Theme.palette.muted
            font.pixelSize: 14
        }
    }
}
