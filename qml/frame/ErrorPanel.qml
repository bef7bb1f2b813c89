import QtQuick
import Velmora

// Shown in place of a view that failed to build: the error, with its links cut, on a dark panel.
Rectangle {
    property string error

    color: "#14161D"
    clip: true

    Text {
        anchors.fill: parent
        anchors.margins: 12
        text: ErrorText.redacted(parent.error)
        textFormat: Text.PlainText
        color: Qt.rgba(1, 1, 1, 0.7)
        font.pixelSize: 12
        wrapMode: Text.Wrap
        elide: Text.ElideRight
    }
}
