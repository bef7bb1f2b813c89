pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// One programme line of the cable banner: its label in a narrow column, the programme, and a muted tail.
Row {
    id: line
    property string caption
    property string text
    property string tail
    readonly property var palette: Theme.palette
    width: parent ? parent.width : 0
    Text {
        width: 62
        text: line.caption
        color: line.palette.accent2
        font.family: "monospace"
        font.pixelSize: 16
    }
    Text {
        objectName: "programmeText"
        width: line.width - 62 - tailText.width
        text: line.text
        textFormat: Text.PlainText
        color: line.palette.text
        font.family: "monospace"
        font.pixelSize: 16
        elide: Text.ElideRight
        maximumLineCount: 1
    }
    Text {
        id: tailText
        objectName: "programmeTail"
        text: line.tail
        color: line.palette.muted
        font.family: "monospace"
        font.pixelSize: 14
    }
}
