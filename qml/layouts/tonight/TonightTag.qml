import QtQuick
import Velmora

// The small pill of a tonight line: accent for what is on now, accent2 for My List, neutral otherwise.
Rectangle {
    id: tag
    property string text
    property bool live: false
    property bool saved: false

    implicitWidth: caption.implicitWidth + 16
    implicitHeight: caption.implicitHeight + 6
    width: implicitWidth
    height: implicitHeight
    radius: height / 2
    color: tag.live ? Theme.palette.accent : tag.saved ? Theme.palette.accent2 : Theme.palette.surfaceHi
    Text {
        id: caption
        anchors.centerIn: parent
        text: tag.text
        textFormat: Text.PlainText
        color: tag.live || tag.saved ? "white" : Theme.palette.muted
        font.pixelSize: 11
        font.weight: Font.ExtraBold
        font.letterSpacing: 1.2
    }
}
