import QtQuick
import Velmora

// The name dialog of collections (and of a channel's own name): ask(title, initial, callback) calls back
// with the entered name trimmed (possibly empty) on "Save" or Enter in the field, with null on "Cancel",
// Escape, Back or a click outside. At most 30 characters.
ModalDialog {
    id: dialog
    objectName: "collectionNameDialog"

    property var callback: null
    readonly property alias field: field

    function ask(title, initial, callback) {
        dialog.title = title !== "" ? title : "New collection"
        dialog.callback = callback
        field.text = initial
        // Over every sheet, which lie on the whole screen.
        let frame = dialog.parent
        while (frame && frame.objectName !== "tvFrame")
            frame = frame.parent
        if (frame && dialog.parent !== frame)
            dialog.parent = frame
        open()
    }

    function answer(result) {
        const done = callback
        callback = null
        close()
        if (done)
            done(result)
    }

    initialFocus: field
    z: 1100
    onDismissed: answer(null)

    TvTextField {
        id: field
        objectName: "collectionNameField"
        width: parent.width
        hint: qsTranslate("Velmora", "Friday movie night")
        maxLength: 30
        inputMethodHints: Qt.ImhNoPredictiveText
        onSubmitted: (text) => dialog.answer(text.trim())
    }

    actions: [
        FlatButton {
            objectName: "nameCancel"
            text: qsTranslate("Velmora", "Cancel")
            onClicked: dialog.answer(null)
        },
        ActionButton {
            objectName: "nameSave"
            primary: true
            text: qsTranslate("Velmora", "Save")
            onClicked: dialog.answer(field.text.trim())
        }
    ]
}
