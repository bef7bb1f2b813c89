import QtQuick
import Velmora

// Deletes the sync account after the user typed its password: show(). The server's message (a wrong
// password) stays in the dialog and the device stays signed in; success signs this device out and closes it.
ModalDialog {
    id: dialog

    property string message: ""
    property bool working: false

    function show() {
        field.value = ""
        field.input.text = ""
        message = ""
        working = false
        open()
    }
    function submit() {
        if (working)
            return
        working = true
        message = ""
        SyncState.startDeleteAccount(field.value)
    }

    title: qsTranslate("Velmora", "Delete the account?")
    initialFocus: field

    Connections {
        target: SyncState
        function onDeleteAccountDone(result) {
            if (!dialog.opened || !dialog.working)
                return
            dialog.working = false
            if (result === null || result === undefined)
                dialog.close()
            else
                dialog.message = String(result)
        }
    }

    Text {
        width: parent.width
        text: qsTranslate("Velmora", "Your account and everything the server keeps for it are deleted for good. Your devices keep their own data. Type your password to confirm.")
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: Theme.palette.muted
        font.pixelSize: 16
        lineHeight: 1.3
    }
    SetupField {
        id: field
        objectName: "syncDeletePassword"
        label: qsTranslate("Velmora", "Password")
        secret: true
        onEdited: (text) => value = text
        onSubmitted: dialog.submit()
    }
    Text {
        objectName: "syncDeleteMessage"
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
            objectName: "syncDeleteSubmit"
            primary: true
            text: qsTranslate("Velmora", "Delete")
            onClicked: dialog.submit()
        }
    ]
}
