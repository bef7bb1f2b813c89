import QtQuick
import Velmora

// A source's library on its way: a spinner and one line, nothing else.
Column {
    spacing: 20
    Spinner {
        anchors.horizontalCenter: parent.horizontalCenter
        size: 44
    }
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        text: qsTranslate("Velmora", "Loading your library…")
        textFormat: Text.PlainText
        color: Theme.palette.text
        font.pixelSize: 18
    }
}
