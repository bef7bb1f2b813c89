import QtQuick
import Velmora

// Asks for the password of a saved source that lacks it on this device: ask(name). "Save" with a non-empty
// password reports saved(name, password); "Cancel", Escape, Back or a click outside change nothing.
ModalDialog {
    id: dialog

    property string sourceName
    signal saved(string name, string password)

    function ask(name) {
        sourceName = name
        field.value = ""
        field.input.text = ""
        open()
    }

    title: qsTranslate("Velmora", "Password for \"{name}\"").replace("{name}", sourceName)
    initialFocus: field

    Text {
        width: parent.width
        text: qsTranslate("Velmora", "Passwords are not synced. Enter this source's password to use it on this device.")
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: Theme.palette.muted
        font.pixelSize: 16
        lineHeight: 1.3
    }
    SetupField {
        id: field
        objectName: "sourcePassword"
        label: qsTranslate("Velmora", "Password")
        secret: true
        onEdited: (text) => value = text
    }

    actions: [
        FlatButton {
            objectName: "sourcePasswordCancel"
            text: qsTranslate("Velmora", "Cancel")
            onClicked: dialog.close()
        },
        ActionButton {
            objectName: "sourcePasswordSave"
            primary: true
            text: qsTranslate("Velmora", "Save")
            onClicked: {
                const password = field.value
                dialog.close()
                if (password !== "")
                    dialog.saved(dialog.sourceName, password)
            }
        }
    ]
}
