pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// A button of the deck's key legend and end panel: a key badge with its symbol, then the label.
FocusSurface {
    id: button

    property string symbol
    property string text
    property bool primary: false
    // The dark ink of the deck's own look.
    readonly property color ink: "#10142E"

    label: text
    radius: 14
    height: 52
    implicitWidth: row.implicitWidth + 32

    Rectangle {
        anchors.fill: parent
        radius: 14
        color: button.primary ? Theme.palette.accent : Theme.palette.wash(0.12)
        border.width: 1
        border.color: button.primary ? Theme.palette.accent : Theme.palette.wash(0.4)

        Row {
            id: row
            x: 14
            anchors.verticalCenter: parent.verticalCenter
            spacing: 12
            Rectangle {
                width: Math.max(30, badge.implicitWidth + 12)
                height: 30
                radius: 8
                color: button.primary ? button.ink : Theme.palette.text
                Text {
                    id: badge
                    anchors.centerIn: parent
                    text: button.symbol
                    color: button.primary ? Theme.palette.accent2 : Theme.palette.bg
                    font.pixelSize: 14
                    font.weight: Font.ExtraBold
                }
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, button.width - 30 - 12 - 32)
                text: button.text
                color: button.primary ? button.ink : Theme.palette.text
                font.pixelSize: 16
                font.bold: true
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
    }
}
