import QtQuick
import Velmora

// The sync account's sign-in dialog as far as this build has it: the server (prefilled from the sync state),
// e-mail and password fields. The sync client that signs in is not part of this build yet, so "Sign in"
// only says so; "Cancel", Escape, Back or a click outside close it.
ModalDialog {
    id: dialog

    property string message: ""

    function show() {
        message = ""
        const server = SyncState.server
        serverField.value = server.startsWith("https://") ? server.substring(8) : server
        passwordField.value = ""
        open()
    }

    title: qsTranslate("Velmora", "Sign in")
    initialFocus: serverField

    SetupField {
        id: serverField
        label: qsTranslate("Velmora", "Server")
        inputHints: Qt.ImhUrlCharactersOnly
        onEdited: (text) => value = text
    }
    SetupField {
        id: emailField
        label: qsTranslate("Velmora", "E-mail")
        inputHints: Qt.ImhEmailCharactersOnly
        onEdited: (text) => value = text
    }
    SetupField {
        id: passwordField
        label: qsTranslate("Velmora", "Password")
        secret: true
        onEdited: (text) => value = text
    }
    Text {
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
            primary: true
            text: qsTranslate("Velmora", "Sign in")
            onClicked: dialog.message = "Signing in to a sync server is not available in this build yet."
        }
    ]
}
