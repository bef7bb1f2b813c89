pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// One channel of the globe's list: its number, name, what is on now and the live mark.
FocusSurface {
    id: row

    required property var item
    required property int index
    required property string subtitle
    property bool wide: true

    label: item.name
    radius: 10
    height: wide ? 60 : 56

    Row {
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 12
        spacing: 12
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 40
            height: 40
            radius: 8
            color: Theme.palette.text
            Text {
                anchors.centerIn: parent
                text: row.index + 1
                color: Theme.palette.bg
                font.pixelSize: 15
                font.weight: Font.ExtraBold
            }
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 40 - live.width - 2 * parent.spacing
            Text {
                width: parent.width
                text: row.item.name
                textFormat: Text.PlainText
                color: Theme.palette.text
                font.pixelSize: 16
                font.weight: Font.DemiBold
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Text {
                objectName: "globeRowSubtitle"
                width: parent.width
                text: row.subtitle
                textFormat: Text.PlainText
                color: Theme.palette.muted
                font.pixelSize: 13
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
        Text {
            id: live
            anchors.verticalCenter: parent.verticalCenter
            text: qsTranslate("Velmora", "LIVE")
            color: Theme.palette.accent
            font.pixelSize: 12
            font.weight: Font.ExtraBold
        }
    }
}
