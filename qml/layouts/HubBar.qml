import QtQuick
import Velmora

// Stand-in for the hub bar of the shelf layouts: Home, the current tab's name and the clock.
Rectangle {
    id: bar
    objectName: "HubBar"
    property int index: 0
    property int layout: 4
    // onSelect
    signal select(int tab)

    implicitHeight: 60
    color: "transparent"
    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: Theme.palette.line
    }
    Row {
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 14
        NavTab {
            objectName: "hubHome"
            label: qsTranslate("Velmora", NavTable.labelKey(bar.layout, 0))
            icon: NavTable.icon(bar.layout, 0, false)
            onTapped: bar.select(0)
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTranslate("Velmora", NavTable.labelKey(bar.layout, bar.index))
            textFormat: Text.PlainText
            color: Theme.palette.text
            font.pixelSize: 22
            font.weight: 800
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: "HubBar"
            color: Theme.palette.muted
            font.pixelSize: 11
        }
    }
    NavClock {
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
    }
}
