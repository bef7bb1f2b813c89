import QtQuick
import Velmora

// Asks the user to confirm: ask(title, message, confirmLabel, callback) calls back with true only when the
// filled button was chosen; "Cancel" (focused first), Escape, Back or a click outside give false. The texts
// are shown exactly as passed: callers translate them.
ModalDialog {
    id: dialog

    property string message
    property string confirmLabel
    property var callback: null

    function ask(title, message, confirmLabel, callback) {
        dialog.title = title
        dialog.message = message
        dialog.confirmLabel = confirmLabel
        dialog.callback = callback
        open()
    }

    function answer(result) {
        const done = callback
        callback = null
        close()
        if (done)
            done(result)
    }

    initialFocus: cancel
    onDismissed: answer(false)

    Text {
        width: parent.width
        text: dialog.message
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: Theme.palette.muted
        font.pixelSize: 16
        lineHeight: 1.3
    }

    actions: [
        FlatButton {
            id: cancel
            objectName: "confirmCancel"
            text: qsTranslate("Velmora", "Cancel")
            onClicked: dialog.answer(false)
        },
        ActionButton {
            objectName: "confirmAccept"
            primary: true
            text: dialog.confirmLabel
            onClicked: dialog.answer(true)
        }
    ]
}
