import QtQuick
import Velmora

// The top bar of the hub, index, cable, easy, playground and mosaic layouts away from Home on wide pages: the
// one way home, the open tab's name as the title and the clock.
Item {
    id: bar
    objectName: "HubBar"
    property int index: 0
    property int layout: 4
    // onSelect
    signal select(int tab)

    implicitHeight: 60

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
            objectName: "hubTitle"
            // The settings page names itself in its own heading: the bar does not say it again.
            visible: bar.index !== 6
            anchors.verticalCenter: parent.verticalCenter
            text: qsTranslate("Velmora", NavTable.labelKey(bar.layout, bar.index))
            textFormat: Text.PlainText
            color: Theme.palette.text
            font.pixelSize: 22
            font.weight: 800
        }
    }
    NavClock {
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
    }
}
