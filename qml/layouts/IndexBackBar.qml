import QtQuick
import Velmora

// Stand-in for the back bar of the index, easy and playground layouts on narrow screens: tapping it goes Home.
Rectangle {
    id: bar
    objectName: "IndexBackBar"
    property int index: 0
    property int layout: 7
    // onSelect
    signal select(int tab)

    implicitHeight: 56
    color: Theme.palette.surfaceHi
    Row {
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10
        Icon { anchors.verticalCenter: parent.verticalCenter; name: "arrow_back"; size: 22; color: Theme.palette.text }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTranslate("Velmora", NavTable.labelKey(bar.layout, 0)) + "  ·  "
                  + qsTranslate("Velmora", NavTable.labelKey(bar.layout, bar.index))
            textFormat: Text.PlainText
            color: Theme.palette.text
            font.pixelSize: 16
            font.weight: 700
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: "IndexBackBar"
            color: Theme.palette.muted
            font.pixelSize: 11
        }
    }
    MouseArea {
        anchors.fill: parent
        onClicked: bar.select(0)
    }
}
