import QtQuick
import Velmora

// The bottom bar of the index, easy and playground layouts away from Home on narrow pages: the whole bar is
// one target that leads back to Home, naming Home on the left and the open tab on the right.
FocusSurface {
    id: bar
    objectName: "IndexBackBar"
    property int index: 0
    property int layout: 7
    // onSelect
    signal select(int tab)

    implicitHeight: 56
    label: qsTranslate("Velmora", NavTable.labelKey(bar.layout, 0))
    onTapped: bar.select(0)

    Rectangle {
        anchors.fill: parent
        color: bar.colors.surfaceHi
        Icon {
            id: arrow
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            name: "arrow_back"
            size: 22
            color: bar.colors.accent
        }
        Text {
            objectName: "backHome"
            anchors.left: arrow.right
            anchors.leftMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            text: qsTranslate("Velmora", NavTable.labelKey(bar.layout, 0))
            textFormat: Text.PlainText
            color: bar.colors.accent
            font.pixelSize: 18
            font.weight: 800
        }
        Text {
            objectName: "backOpenTab"
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            text: qsTranslate("Velmora", NavTable.labelKey(bar.layout, bar.index))
            textFormat: Text.PlainText
            color: bar.colors.text
            font.pixelSize: 16
        }
    }
}
