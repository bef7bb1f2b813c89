import QtQuick
import Velmora

// One row of a sheet or list page: an icon in the accent colour, a title, an optional subtitle and, for a
// checkbox row, its tick at the end.
FocusSurface {
    id: tile

    property string icon
    property string title
    property string subtitle
    // A checkbox row shows its tick; -1: not a checkbox row.
    property int checked: -1

    width: parent ? parent.width : 0
    radius: 12
    label: title

    Rectangle {
        implicitHeight: Math.max(56, texts.implicitHeight + 20)
        width: tile.width
        radius: ViewKit.surfaceClipRadius(tile.radius)
        color: tile.focused ? Theme.palette.wash(0.1) : Theme.palette.wash(0.04)

        Icon {
            id: glyph
            x: 14
            anchors.verticalCenter: parent.verticalCenter
            visible: tile.icon !== ""
            name: tile.icon
            size: 24
            color: Theme.palette.accent
        }
        Column {
            id: texts
            anchors.left: glyph.visible ? glyph.right : parent.left
            anchors.leftMargin: 14
            anchors.right: tick.visible ? tick.left : parent.right
            anchors.rightMargin: 14
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            Text {
                width: parent.width
                text: tile.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: Theme.palette.text
                font.pixelSize: 16
                font.weight: Font.DemiBold
            }
            Text {
                width: parent.width
                visible: text !== ""
                text: tile.subtitle
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.palette.muted
                font.pixelSize: 13
            }
        }
        Icon {
            id: tick
            anchors.right: parent.right
            anchors.rightMargin: 14
            anchors.verticalCenter: parent.verticalCenter
            visible: tile.checked >= 0
            name: tile.checked > 0 ? "check_box" : "check_box_blank"
            size: 24
            color: tile.checked > 0 ? Theme.palette.accent : Theme.palette.muted
        }
    }
}
