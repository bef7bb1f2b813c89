import QtQuick
import Velmora

// Changes the sync account's password: show(). The two fields go to the sync state as typed (the length hint
// is not checked here: the server decides); its message stays in the dialog, success closes it and reports
// changed(). This device stays signed in.
ModalDialog {
    id: dialog

    property string message: ""
    property bool working: false

    signal changed()

    function show() {
        for (const field of [currentField, newField]) {
            field.value = ""
            field.input.text = ""
        }
        message = ""
        working = false
        open()
    }
    function submit() {
        if (working)
            return
        working = true
        message = ""
        SyncState.startChangePassword(currentField.value, newField.value)
    }

    title: qsTranslate("Velmora", "Change password")
    initialFocus: currentField

    Connections {
        target: SyncState
        function onChangePasswordDone(result) {
            if (!dialog.opened || !dialog.working)
                return
            dialog.working = false
            if (result === null || result === undefined) {
                dialog.close()
                dialog.changed()
            } else {
                dialog.message = String(result)
            }
        }
    }

    SetupField {
        id: currentField
        objectName: "syncCurrentPassword"
        label: qsTranslate("Velmora", "Current password")
        secret: true
        onEdited: (text) => value = text
    }
    SetupField {
        id: newField
        objectName: "syncNewPassword"
        label: qsTranslate("Velmora", "New password")
        secret: true
        onEdited: (text) => value = text
        onSubmitted: dialog.submit()
    }
    Text {
        width: parent.width
        text: qsTranslate("Velmora", "At least 8 characters")
        textFormat: Text.PlainText
        color: Theme.palette.muted
        font.pixelSize: 13
    }
    Text {
        objectName: "syncPasswordMessage"
        width: parent.width
        visible: dialog.message !== ""
        text: dialog.message
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: Theme.palette.accent
        font.pixelSize: 15
    }

    actions: [
        FlatButton {
            text: qsTranslate("Velmora", "Cancel")
            onClicked: dialog.close()
        },
        ActionButton {
            objectName: "syncPasswordSubmit"
            primary: true
            text: qsTranslate("Velmora", "Change")
            onClicked: dialog.submit()
        }
    ]
}
