import QtQuick
import Velmora

// One line of the index: a huge upper-case word (English in every language) with its count beside it,
// filled with the accent colour while it has the focus or is the selected line.
FocusSurface {
    id: row

    property string text
    // -1: no count.
    property int count: -1
    property bool selected: false
    property real size: 64
    property int countSize: 20

    readonly property bool highlighted: focused || selected
    readonly property color ink: highlighted ? Theme.palette.surfaceHi
                                             : Qt.rgba(Theme.palette.text.r, Theme.palette.text.g, Theme.palette.text.b, 0.78)

    label: text
    implicitHeight: word.height + 2 * 0.04 * size + 2 * ringWidth

    Rectangle {
        anchors.fill: parent
        color: row.highlighted ? Theme.palette.accent : "transparent"

        Text {
            id: word
            x: 0.3 * row.size
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, parent.width - 0.6 * row.size - (row.count >= 0 ? number.implicitWidth + 12 : 0))
            height: implicitHeight
            text: row.text.toUpperCase()
            textFormat: Text.PlainText
            color: row.ink
            font.pixelSize: row.size
            font.weight: 900
            font.letterSpacing: -1
            lineHeight: 1.05
            maximumLineCount: 1
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 12
        }
        Text {
            id: number
            visible: row.count >= 0
            anchors.left: word.right
            anchors.leftMargin: 12
            anchors.baseline: word.baseline
            text: String(row.count)
            color: row.ink
            font.pixelSize: row.countSize
            font.weight: 700
        }
    }
}
