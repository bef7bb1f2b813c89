import QtQuick
import Velmora

// Signs in to, or creates, an account on the user's own sync server: show(create). The server field is
// prefilled from the sync state (without "https://"; an "http://" address keeps its scheme), the e-mail too.
// The fields go to the sync state as typed; its message stays in the dialog, success closes it.
ModalDialog {
    id: dialog

    property bool create: false
    property bool showPassword: false
    property string message: ""
    property bool working: false

    function show(creating) {
        create = creating === true
        const server = SyncState.server
        serverField.value = server.startsWith("https://") ? server.substring(8) : server
        serverField.input.text = serverField.value
        emailField.value = SyncState.email
        emailField.input.text = emailField.value
        passwordField.value = ""
        passwordField.input.text = ""
        showPassword = false
        message = ""
        working = false
        open()
    }

    function submit() {
        if (working)
            return
        working = true
        message = ""
        SyncState.startSignIn(serverField.value, emailField.value, passwordField.value, create)
    }

    title: create ? qsTranslate("Velmora", "Create an account") : qsTranslate("Velmora", "Sign in")
    initialFocus: serverField

    Connections {
        target: SyncState
        function onSignInDone(result) {
            if (!dialog.opened || !dialog.working)
                return
            dialog.working = false
            if (result === null || result === undefined)
                dialog.close()
            else
                dialog.message = String(result)
        }
    }

    SetupField {
        id: serverField
        objectName: "syncServerField"
        label: qsTranslate("Velmora", "Server")
        hint: "sync.example.org"
        inputHints: Qt.ImhUrlCharactersOnly
        onEdited: (text) => value = text
    }
    SetupField {
        id: emailField
        objectName: "syncEmailField"
        label: qsTranslate("Velmora", "E-mail")
        inputHints: Qt.ImhEmailCharactersOnly
        onEdited: (text) => value = text
    }
    Item {
        width: parent.width
        implicitHeight: passwordField.implicitHeight
        SetupField {
            id: passwordField
            objectName: "syncPasswordField"
            width: parent.width - eye.width - 8
            label: qsTranslate("Velmora", "Password")
            secret: !dialog.showPassword
            onEdited: (text) => value = text
            onSubmitted: dialog.submit()
        }
        FlatButton {
            id: eye
            objectName: "syncShowPassword"
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            icon: dialog.showPassword ? "visibility_off" : "visibility"
            text: ""
            Accessible.name: qsTranslate("Velmora", "Show the password")
            onClicked: dialog.showPassword = !dialog.showPassword
        }
    }
    Text {
        width: parent.width
        visible: dialog.create
        text: qsTranslate("Velmora", "At least 8 characters")
        textFormat: Text.PlainText
        color: Theme.palette.muted
        font.pixelSize: 13
    }
    Text {
        objectName: "syncAccountMessage"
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
            enabled: !dialog.working
            onClicked: dialog.close()
        },
        ActionButton {
            objectName: "syncAccountSubmit"
            primary: true
            enabled: !dialog.working
            text: dialog.working ? qsTranslate("Velmora", "Working…")
                                 : dialog.create ? qsTranslate("Velmora", "Create account")
                                                 : qsTranslate("Velmora", "Sign in")
            onClicked: dialog.submit()
        }
    ]
}
