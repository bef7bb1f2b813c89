import QtQuick

// A bento tile's heading: upper-case small type, with an optional red dot before it.
Row {
    id: heading
    property string text
    property bool dot: false
    property real maxWidth: 200
    spacing: 8
    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        visible: heading.dot
        width: 10
        height: 10
        radius: 5
        color: "#FFE0200F"
    }
    Text {
        width: Math.min(implicitWidth, heading.maxWidth - (heading.dot ? 18 : 0))
        text: heading.text.toUpperCase()
        textFormat: Text.PlainText
        color: "#FF17141F"
        font.pixelSize: 14
        font.weight: 800
        font.letterSpacing: 1.4
        elide: Text.ElideRight
        maximumLineCount: 1
    }
}
