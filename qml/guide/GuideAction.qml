import QtQuick
import Velmora

// An action of the guide's preview card: an icon and, when there is room, its bold label. The primary action
// is filled with the accent.
FocusSurface {
    id: action

    property string icon
    property bool showLabel: true
    property bool primary: false

    radius: 12

    Rectangle {
        implicitWidth: actionRow.implicitWidth + 28
        implicitHeight: 42
        radius: ViewKit.surfaceClipRadius(action.radius)
        color: action.primary ? Theme.palette.accent : Theme.palette.wash(0.1)
        Row {
            id: actionRow
            anchors.centerIn: parent
            spacing: 8
            Icon {
                anchors.verticalCenter: parent.verticalCenter
                name: action.icon
                size: 20
                color: action.primary ? Theme.palette.onAccent : Theme.palette.text
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                visible: action.showLabel
                text: action.label
                color: action.primary ? Theme.palette.onAccent : Theme.palette.text
                font.pixelSize: 15
                font.weight: Font.Bold
            }
        }
    }
}
