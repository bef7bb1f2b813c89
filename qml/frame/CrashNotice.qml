import QtQuick
import QtQuick.Controls.Basic
import Velmora

// Stand-in for the crash notice until the settings part provides it: what happened, what was changed and
// the last lines of the journal; OK (focused first) closes it.
Popup {
    id: notice
    objectName: "crashNotice"

    property string message
    property string lastStep
    property bool duringStartup: false
    // "software" when decoding was just switched to software; "" when nothing was changed.
    property string change: ""
    property bool wasSoftware: false
    property string tail
    property string journal

    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape
    width: Math.min(640, parent ? parent.width - 32 : 640)
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0
    padding: 24
    background: Rectangle { color: Theme.palette.surface; radius: 16; border.width: 1; border.color: Theme.palette.line }

    contentItem: Column {
        spacing: 12
        Text {
            width: notice.availableWidth
            text: qsTranslate("Velmora", "Playback closed unexpectedly")
            color: Theme.palette.text
            font.pixelSize: 22
            font.weight: 800
            wrapMode: Text.Wrap
        }
        Text {
            objectName: "crashMessage"
            width: notice.availableWidth
            text: notice.message
            textFormat: Text.PlainText
            color: Theme.palette.text
            font.pixelSize: 15
            wrapMode: Text.Wrap
        }
        Text {
            text: qsTranslate("Velmora", "Last recorded:")
            color: Theme.palette.muted
            font.pixelSize: 12
        }
        Text {
            width: notice.availableWidth
            text: notice.tail
            textFormat: Text.PlainText
            color: Theme.palette.muted
            font.pixelSize: 12
            font.family: "DejaVu Sans Mono"
            wrapMode: Text.WrapAnywhere
            maximumLineCount: 14
        }
        ActionButton {
            objectName: "crashOk"
            anchors.right: parent.right
            text: qsTranslate("Velmora", "OK")
            primary: true
            autofocus: true
            onClicked: notice.close()
        }
    }
}
