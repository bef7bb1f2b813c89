import QtQuick
import Velmora

// A text button without a fill, reachable by the remote; `text` is shown as given (callers translate it).
FocusSurface {
    id: button

    property string text
    property string icon: ""
    property color tint: Theme.palette.accent
    signal clicked()

    radius: 10
    label: text
    onTapped: clicked()

    Rectangle {
        implicitWidth: row.implicitWidth + 28
        implicitHeight: 44
        radius: ViewKit.surfaceClipRadius(button.radius)
        color: button.focused ? Theme.palette.wash(0.08) : "transparent"
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 8
            Icon {
                visible: button.icon !== ""
                anchors.verticalCenter: parent.verticalCenter
                name: button.icon
                size: 20
                color: button.tint
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: button.text
                textFormat: Text.PlainText
                color: button.tint
                font.pixelSize: 16
                font.weight: Font.DemiBold
            }
        }
    }
}
