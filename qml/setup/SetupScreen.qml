pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Window
import Velmora

// The road by which a source enters: pairing from a phone, an Xtream login or M3U link typed in with a
// connection test, the saved sources, the sync account and the demo. While a source loads only the loading
// view shows; a failed load brings the form back with the error above it.
FocusScope {
    id: screen

    readonly property bool loading: AppState.loading
    readonly property Item initialFocus: TvScope.tv ? phone : addressField

    SetupController {
        id: setup
        objectName: "setupController"
        app: AppState
        sync: SyncState
        onTestStarted: testDialog.open()
        onMessage: (text) => toast.show(qsTranslate("Velmora", text))
    }

    // The form comes back after loading: the focus goes to where the screen starts. A load that ends in the
    // library replaces this screen before the call comes, and its controls are gone by then.
    // Qt.callLater is a method; the qmllint of Qt 6.4 takes it for a property.
    onLoadingChanged: if (!loading) Qt.callLater(() => { if (screen && screen.initialFocus) screen.initialFocus.forceActiveFocus() }) // qmllint disable type
    Component.onCompleted: if (!loading) initialFocus.forceActiveFocus()

    // After a change of size the form stays within its content and keeps the focused control in view (every
    // move of the focus scrolls by itself, through the root view).
    function settle() {
        if (flick.height <= 0)
            return
        flick.contentY = FormKit.reveal(flick.contentY, flick.height, flick.contentHeight, flick.contentY, 0, 0)
        FormKit.revealItem(Window.activeFocusItem)
    }

    function openSaved(name) {
        if (setup.chooseSaved(name))
            passwordDialog.ask(name)
    }

    function removeSaved(name) {
        confirm.ask(qsTranslate("Velmora", "Remove \"{name}\"?").replace("{name}", name),
                    qsTranslate("Velmora", "The saved login is deleted from this device."),
                    qsTranslate("Velmora", "Remove"),
                    function(ok) {
                        if (!ok)
                            return
                        // The row goes away with the source: the focus moves to a control that stays.
                        screen.initialFocus.forceActiveFocus()
                        setup.removeSaved(name)
                    })
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.palette.bg
    }

    // ---- loading
    LoadingView {
        objectName: "setupLoading"
        anchors.centerIn: parent
        visible: screen.loading
    }

    // ---- the form
    TvSafe {
        anchors.fill: parent
        visible: !screen.loading
        enabled: !screen.loading

        Flickable {
            id: flick
            anchors.fill: parent
            contentWidth: width
            contentHeight: form.implicitHeight + 64
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            Behavior on contentY { enabled: !flick.moving; NumberAnimation { duration: 120 } }
            onHeightChanged: screen.settle()
            onContentHeightChanged: screen.settle()

            Column {
                id: form
                objectName: "setupForm"
                x: (flick.width - width) / 2
                y: 32
                width: Math.min(460, flick.width - 32)
                spacing: 14

                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: qsTranslate("Velmora", "VELMORA")
                    textFormat: Text.PlainText
                    color: Theme.palette.accent
                    font.pixelSize: 34
                    font.weight: Font.Black
                    font.letterSpacing: 4
                }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: qsTranslate("Velmora", "Bring your own provider. We just play it.")
                    textFormat: Text.PlainText
                    color: Theme.palette.muted
                    font.pixelSize: 16
                }
                Item { width: 1; height: 4 }
                FilledButton {
                    id: phone
                    objectName: "setupPhone"
                    width: parent.width
                    icon: "phone"
                    text: qsTranslate("Velmora", "Set up from your phone")
                    onClicked: pairing.open()
                }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: qsTranslate("Velmora", "or enter it here")
                    textFormat: Text.PlainText
                    color: Theme.palette.muted
                    font.pixelSize: 14
                }
                Text {
                    objectName: "setupError"
                    width: parent.width
                    visible: AppState.error !== ""
                    text: AppState.error
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: Theme.palette.accent
                    font.pixelSize: 15
                }

                // ---- saved sources
                Column {
                    objectName: "setupSaved"
                    width: parent.width
                    visible: setup.sources.length > 0
                    spacing: 6
                    Repeater {
                        // By count, so that a notification restyles the rows instead of making new ones.
                        model: setup.sources.length
                        SavedRow {
                            required property int index
                            source: setup.sources[index] || ({})
                            onOpened: (name) => screen.openSaved(name)
                            onRemoveAsked: (name) => screen.removeSaved(name)
                        }
                    }
                    Rectangle {
                        width: parent.width
                        height: 1
                        color: Theme.palette.line
                    }
                }

                // ---- manual entry
                Row {
                    id: typeChoice
                    objectName: "setupType"
                    width: parent.width
                    spacing: 0
                    Repeater {
                        model: [{ value: "xtream", label: "Xtream" }, { value: "m3u", label: "M3U" }]
                        FocusSurface {
                            id: segment
                            required property var modelData
                            required property int index
                            readonly property bool chosen: setup.sourceType === modelData.value
                            objectName: "setupType-" + modelData.value
                            width: typeChoice.width / 2
                            radius: 12
                            label: qsTranslate("Velmora", modelData.label)
                            onTapped: setup.sourceType = modelData.value
                            Rectangle {
                                width: segment.width - 2 * segment.ringWidth
                                implicitHeight: 44
                                radius: 10
                                color: segment.chosen ? Theme.palette.accent : Theme.palette.wash(0.08)
                                border.width: segment.focused && segment.chosen ? 3 : 0
                                border.color: Theme.palette.bg
                                Row {
                                    anchors.centerIn: parent
                                    spacing: 6
                                    Icon {
                                        visible: segment.chosen
                                        anchors.verticalCenter: parent.verticalCenter
                                        name: "check"
                                        size: 18
                                        color: Theme.palette.onAccent
                                    }
                                    Text {
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: segment.label
                                        textFormat: Text.PlainText
                                        color: segment.chosen ? Theme.palette.onAccent : Theme.palette.text
                                        font.pixelSize: 15
                                        font.weight: segment.chosen ? Font.Bold : Font.Medium
                                    }
                                }
                            }
                        }
                    }
                }
                SetupField {
                    id: nameField
                    objectName: "setupName"
                    label: qsTranslate("Velmora", "Name")
                    value: setup.name
                    onEdited: (text) => setup.name = text
                }
                SetupField {
                    id: addressField
                    objectName: "setupAddress"
                    label: setup.addressLabel
                    value: setup.address
                    inputHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoAutoUppercase
                    onEdited: (text) => setup.address = text
                    // A playlist needs nothing more than its address: Return connects. An Xtream login goes on
                    // to its user name and password.
                    onSubmitted: if (!setup.xtream) setup.connectSource()
                }
                SetupField {
                    objectName: "setupUser"
                    visible: setup.xtream
                    label: qsTranslate("Velmora", "Username")
                    value: setup.user
                    inputHints: Qt.ImhNoAutoUppercase
                    onEdited: (text) => setup.user = text
                }
                SetupField {
                    objectName: "setupPassword"
                    visible: setup.xtream
                    label: qsTranslate("Velmora", "Password")
                    value: setup.password
                    secret: true
                    onEdited: (text) => setup.password = text
                }
                Item { width: 1; height: 2 }
                FilledButton {
                    objectName: "setupConnect"
                    width: parent.width
                    text: qsTranslate("Velmora", "Connect")
                    onClicked: setup.connectSource()
                }
                Column {
                    width: parent.width
                    spacing: 2
                    FlatButton {
                        id: testButton
                        objectName: "setupTest"
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: qsTranslate("Velmora", "Test connection")
                        onClicked: setup.testConnection()
                    }
                    FlatButton {
                        objectName: "setupFree"
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: qsTranslate("Velmora", "Browse free public channels")
                        onClicked: Navigator.open("FreePlaylistsScreen", {})
                    }
                    FlatButton {
                        objectName: "setupSync"
                        anchors.horizontalCenter: parent.horizontalCenter
                        visible: setup.offerSyncAccount
                        text: qsTranslate("Velmora", "Use my sync account")
                        onClicked: account.show()
                    }
                    FlatButton {
                        objectName: "setupDemo"
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: qsTranslate("Velmora", "Try demo mode")
                        onClicked: setup.tryDemo()
                    }
                }
            }
        }
    }

    // ---- dialogs and the bottom message
    ModalDialog {
        id: testDialog
        objectName: "testDialog"
        title: qsTranslate("Velmora", "Connection to {host}").replace("{host}", setup.testHost)
        panelWidth: 560
        initialFocus: closeTest

        Row {
            visible: setup.testRunning
            spacing: 12
            Spinner {
                anchors.verticalCenter: parent.verticalCenter
                size: 22
                stroke: 2
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTranslate("Velmora", "Checking...")
                textFormat: Text.PlainText
                color: Theme.palette.text
                font.pixelSize: 15
            }
        }
        Flickable {
            visible: !setup.testRunning
            width: parent.width
            height: Math.min(report.implicitHeight, 300)
            contentWidth: width
            contentHeight: report.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            TextEdit {
                id: report
                objectName: "testReport"
                width: parent.width
                text: setup.testReport
                textFormat: TextEdit.PlainText
                readOnly: true
                selectByMouse: true
                selectByKeyboard: true
                wrapMode: TextEdit.Wrap
                color: Theme.palette.text
                selectionColor: Theme.palette.accent
                selectedTextColor: Theme.palette.onAccent
                font.family: "monospace"
                font.pixelSize: 13
            }
        }

        actions: [
            FlatButton {
                id: closeTest
                objectName: "testClose"
                text: qsTranslate("Velmora", "Close")
                onClicked: testDialog.close()
            }
        ]
    }

    ConfirmDialog {
        id: confirm
        objectName: "confirmDialog"
    }
    SourcePasswordDialog {
        id: passwordDialog
        objectName: "sourcePasswordDialog"
        onSaved: (name, password) => setup.setSourcePassword(name, password)
    }
    PairingDialog {
        id: pairing
        objectName: "pairingDialog"
        onReceived: (source) => setup.addReceivedSource(source)
    }
    SyncAccountDialog {
        id: account
        objectName: "syncAccountDialog"
        // Signed in, the button that opened the dialog is gone: the focus goes to the one above it.
        onVisibleChanged: if (!visible && !setup.offerSyncAccount) testButton.forceActiveFocus()
    }
    Toast {
        id: toast
        objectName: "toast"
    }

    // ---- pieces

    component FilledButton: FocusSurface {
        id: button
        property string text
        property string icon: ""
        signal clicked()
        radius: 14
        label: text
        onTapped: clicked()
        Rectangle {
            width: button.width - 2 * button.ringWidth
            implicitWidth: face.implicitWidth + 48
            implicitHeight: 50
            radius: 12
            color: Theme.palette.accent
            // On a desktop the focus ring has the accent's colour too: an inner line shows the focus.
            border.width: button.focused && !button.tv ? 2 : 0
            border.color: Theme.palette.onAccent
            Row {
                id: face
                anchors.centerIn: parent
                spacing: 10
                Icon {
                    visible: button.icon !== ""
                    anchors.verticalCenter: parent.verticalCenter
                    name: button.icon
                    size: 22
                    color: Theme.palette.onAccent
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: button.text
                    textFormat: Text.PlainText
                    color: Theme.palette.onAccent
                    font.pixelSize: 17
                    font.weight: Font.Bold
                }
            }
        }
    }

    // One saved source: choosing it activates it (or asks for its missing password); the bin removes it.
    component SavedRow: Item {
        id: row
        property var source
        signal opened(string name)
        signal removeAsked(string name)
        width: parent ? parent.width : 0
        height: 64

        FocusSurface {
            id: open
            objectName: "saved-" + (row.source.name || "")
            anchors.left: parent.left
            anchors.right: remove.left
            anchors.rightMargin: 6
            height: parent.height
            radius: 12
            label: row.source.name || ""
            onTapped: row.opened(row.source.name)

            Rectangle {
                width: open.width - 2 * open.ringWidth
                height: open.height - 2 * open.ringWidth
                radius: 10
                color: open.focused ? Theme.palette.wash(0.08) : Theme.palette.wash(0.04)
                Icon {
                    id: serverIcon
                    anchors.left: parent.left
                    anchors.leftMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    name: "dns"
                    size: 24
                    color: Theme.palette.muted
                }
                Column {
                    anchors.left: serverIcon.right
                    anchors.leftMargin: 14
                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    Text {
                        width: parent.width
                        text: row.source.name || ""
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: Theme.palette.text
                        font.pixelSize: 16
                        font.weight: Font.DemiBold
                    }
                    Text {
                        width: parent.width
                        text: row.source.needsPassword
                              ? qsTranslate("Velmora", "password needed on this device, tap to enter it")
                              : (row.source.typeName || "")
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: row.source.needsPassword ? Theme.palette.accent : Theme.palette.muted
                        font.pixelSize: 13
                    }
                }
            }
        }
        FocusSurface {
            id: remove
            objectName: "remove-" + (row.source.name || "")
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: 52
            height: 52
            radius: 26
            label: qsTranslate("Velmora", "Remove")
            onTapped: row.removeAsked(row.source.name)
            Rectangle {
                width: remove.width - 2 * remove.ringWidth
                height: remove.height - 2 * remove.ringWidth
                radius: width / 2
                color: remove.focused ? Theme.palette.wash(0.08) : "transparent"
                Icon {
                    anchors.centerIn: parent
                    name: "delete"
                    size: 22
                    color: Theme.palette.muted
                }
            }
        }
    }
}
