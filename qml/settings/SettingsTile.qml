import QtQuick
import Velmora

// One focusable list row of a settings page: leading icon, label, optional second line and whatever the row
// puts on the right. Texts are shown exactly as given.
FocusSurface {
    id: tile

    property string icon
    property string text
    property string sub
    property color tint: Theme.palette.text
    property color iconTint: Theme.palette.muted
    property int subLines: 3
    default property alias trailing: trailingBox.data
    property bool selected: false
    // A profile row leads with the profile's avatar instead of an icon.
    property string avatarId: ""
    property string avatarName: ""

    width: parent ? parent.width : 0
    radius: 12
    label: text
    activeFocusOnTab: enabled
    opacity: enabled ? 1 : 0.45

    Rectangle {
        width: tile.width - 2 * tile.ringWidth
        implicitHeight: Math.max(56, column.implicitHeight + 20)
        radius: ViewKit.surfaceClipRadius(tile.radius)
        color: tile.selected ? Qt.alpha(Theme.palette.accent, 0.12)
                             : (tile.focused ? Theme.palette.wash(0.08) : "transparent")

        Icon {
            id: leading
            visible: tile.icon !== "" && tile.avatarId === ""
            x: 14
            anchors.verticalCenter: parent.verticalCenter
            name: tile.icon
            size: 22
            color: tile.iconTint
        }
        ProfileAvatar {
            id: avatar
            visible: tile.avatarId !== ""
            x: 10
            anchors.verticalCenter: parent.verticalCenter
            profileId: tile.avatarId
            name: tile.avatarName
            size: 40
        }
        Column {
            id: column
            anchors.left: avatar.visible ? avatar.right : (leading.visible ? leading.right : parent.left)
            anchors.leftMargin: avatar.visible || leading.visible ? 16 : 14
            anchors.right: trailingBox.left
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            Text {
                width: parent.width
                text: tile.text
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: tile.tint
                font.pixelSize: 16
                font.weight: Font.Medium
            }
            Text {
                width: parent.width
                visible: tile.sub !== ""
                text: tile.sub
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: tile.subLines
                elide: Text.ElideRight
                color: Theme.palette.muted
                font.pixelSize: 13
                lineHeight: 1.15
            }
        }
        Row {
            id: trailingBox
            anchors.right: parent.right
            anchors.rightMargin: 14
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
        }
    }
}
