import QtQuick
import QtQuick.Controls.Basic
import Velmora

// After a playback that did not end: what happened, what was changed and the last lines of the journal.
// "Copy log" copies the whole journal; OK (focused first) closes the notice.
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

    contentItem: Item {
        implicitWidth: column.implicitWidth
        implicitHeight: column.implicitHeight

        Column {
            id: column
            width: parent.width
            spacing: 12
            Text {
                width: parent.width
                text: qsTranslate("Velmora", "Playback closed unexpectedly")
                color: Theme.palette.text
                font.pixelSize: 22
                font.weight: 800
                wrapMode: Text.Wrap
            }
            Text {
                objectName: "crashMessage"
                width: parent.width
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
            // The tail scrolls when it does not fit.
            Flickable {
                id: tailView
                width: parent.width
                height: Math.min(tailText.implicitHeight, 260)
                contentWidth: width
                contentHeight: tailText.implicitHeight
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                TextEdit {
                    id: tailText
                    objectName: "crashTail"
                    width: tailView.width
                    readOnly: true
                    selectByMouse: true
                    text: notice.tail
                    textFormat: TextEdit.PlainText
                    color: Theme.palette.muted
                    font.pixelSize: 12
                    font.family: "DejaVu Sans Mono"
                    wrapMode: TextEdit.WrapAnywhere
                }
            }
            Row {
                anchors.right: parent.right
                spacing: 8
                FlatButton {
                    id: copyButton
                    objectName: "crashCopy"
                    text: qsTranslate("Velmora", "Copy log")
                    KeyNavigation.right: okButton
                    onClicked: {
                        SettingsKit.copyText(notice.journal)
                        if (notice.opened)
                            copied.show(qsTranslate("Velmora", "Copied"))
                    }
                }
                ActionButton {
                    id: okButton
                    objectName: "crashOk"
                    text: qsTranslate("Velmora", "OK")
                    primary: true
                    autofocus: true
                    KeyNavigation.left: copyButton
                    onClicked: notice.close()
                }
            }
        }
        Toast {
            id: copied
            objectName: "crashToast"
        }
    }
}
