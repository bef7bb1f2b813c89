import QtQuick
import Velmora

// An action of the detail pages: an icon and a label on a pill, filled in the accent colour for the main
// action, outlined otherwise. Select or a click runs `clicked`.
FocusSurface {
    id: button
    property string text
    property string icon
    property bool filled: false
    property bool flat: false  // a text button: no fill and no outline
    property real iconSize: 20
    signal clicked()

    radius: 22
    label: text
    onTapped: clicked()

    Rectangle {
        implicitWidth: row.implicitWidth + 36
        implicitHeight: 44
        radius: 22 - button.ringWidth
        color: button.filled ? Theme.palette.accent : "transparent"
        border.width: button.filled || button.flat ? 0 : 1
        border.color: Theme.palette.line

        Row {
            id: row
            anchors.centerIn: parent
            spacing: 8
            Icon {
                anchors.verticalCenter: parent.verticalCenter
                visible: button.icon !== ""
                name: button.icon
                size: button.iconSize
                color: button.filled ? Theme.palette.onAccent : Theme.palette.text
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: button.text
                textFormat: Text.PlainText
                color: button.filled ? Theme.palette.onAccent : Theme.palette.text
                font.pixelSize: 15
                font.weight: Font.DemiBold
            }
        }
    }
}
