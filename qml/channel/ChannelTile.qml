import QtQuick
import Velmora

// A channel of the channel page's lists: a live-TV icon, the name and, for another copy, its picture quality.
FocusSurface {
    id: tile
    property string name
    property string quality
    width: 260
    height: 64
    radius: 12
    label: name

    Rectangle {
        width: tile.width
        height: tile.height
        radius: 12
        color: tile.focused ? Theme.palette.wash(0.1) : Theme.palette.wash(0.06)
        Icon {
            id: tvIcon
            x: 12
            anchors.verticalCenter: parent.verticalCenter
            name: "live_tv"
            size: 24
            color: Theme.palette.accent
        }
        Column {
            anchors.left: tvIcon.right
            anchors.leftMargin: 12
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            Text {
                width: parent.width
                text: tile.name
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: Theme.palette.text
                font.pixelSize: 15
                font.weight: Font.Bold
            }
            Text {
                width: parent.width
                visible: text !== ""
                text: tile.quality
                textFormat: Text.PlainText
                color: Theme.palette.muted
                font.pixelSize: 13
            }
        }
    }
}
