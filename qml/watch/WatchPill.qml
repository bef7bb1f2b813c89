import QtQuick
import Velmora

// A rounded button of the watch page's panels: an icon and a label, tinted in the accent colour when
// selected.
FocusSurface {
    id: pill

    property string icon
    property string text
    property bool selected: false
    signal clicked()

    radius: 20
    label: text
    onTapped: clicked()

    Rectangle {
        implicitWidth: row.implicitWidth + 28
        implicitHeight: 40
        radius: 20 - pill.ringWidth
        color: pill.selected ? DetailsKit.fade(Theme.palette.accent, 0.18) : Theme.palette.wash(0.08)
        border.width: 1
        border.color: pill.selected ? Theme.palette.accent : Theme.palette.line

        Row {
            id: row
            anchors.centerIn: parent
            spacing: 8
            Icon {
                anchors.verticalCenter: parent.verticalCenter
                visible: pill.icon !== ""
                name: pill.icon
                size: 18
                color: pill.selected ? Theme.palette.accent : Theme.palette.text
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: pill.text
                textFormat: Text.PlainText
                color: Theme.palette.text
                font.pixelSize: 14
                font.weight: Font.DemiBold
            }
        }
    }
}
