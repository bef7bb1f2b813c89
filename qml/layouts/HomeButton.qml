import QtQuick
import Velmora

// A pill button of the homes' feature cards: an icon and a label on a filled face.
FocusSurface {
    id: button

    property string iconName
    // The label as shown (already translated).
    property string text
    property color fill: Theme.palette.accent
    property color ink: Theme.palette.onAccent

    radius: 22
    label: text

    Rectangle {
        anchors.fill: parent
        implicitWidth: row.implicitWidth + 40
        implicitHeight: 44
        radius: 22
        color: button.fill
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 8
            Icon {
                anchors.verticalCenter: parent.verticalCenter
                name: button.iconName
                size: 20
                color: button.ink
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: button.text
                textFormat: Text.PlainText
                color: button.ink
                font.pixelSize: 16
                font.weight: 700
            }
        }
    }
}
