import QtQuick
import Velmora

// "Set up from your phone": while open it serves the pairing page on the home network and shows its address
// as a QR code and as text, with the PIN. A source the phone sends is shown (never its password) and reaches
// received() only when the user adds it. A click outside does not close the dialog; "Cancel" (focused
// first), Escape or Back do, and closing stops the page at once.
ModalDialog {
    id: dialog

    signal received(var source)

    readonly property string phase: pairing.phase

    title: qsTranslate("Velmora", "Set up from your phone")
    closeOnOutside: false
    panelWidth: 640
    initialFocus: cancel

    onVisibleChanged: {
        if (visible)
            pairing.start()
        else
            pairing.stop()
    }
    onPhaseChanged: {
        if (!visible)
            return
        if (phase === "confirm")
            add.forceActiveFocus()
        else if (phase === "expired" || phase === "locked")
            restart.forceActiveFocus()
        else
            cancel.forceActiveFocus()
    }

    PairingController {
        id: pairing
        objectName: "pairingController"
        app: AppState
    }

    // ---- failed
    Text {
        objectName: "pairingFailed"
        width: parent.width
        visible: dialog.phase === "failed"
        text: qsTranslate("Velmora", "This device has no home-network address to share. Connect it to your Wi-Fi or Ethernet and try again, or type the login here.")
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: Theme.palette.text
        font.pixelSize: 16
        lineHeight: 1.3
    }

    // ---- starting
    Item {
        objectName: "pairingStarting"
        width: parent.width
        height: spinner.height + 48
        visible: dialog.phase === "starting"
        Spinner {
            id: spinner
            anchors.centerIn: parent
        }
    }

    // ---- running: the code and three steps
    Row {
        objectName: "pairingRunning"
        width: parent.width
        spacing: 24
        visible: dialog.phase === "running"

        Rectangle {
            width: 210
            height: 210
            radius: 12
            color: "#FFFFFF"
            QrCode {
                objectName: "pairingQr"
                anchors.centerIn: parent
                width: 190
                height: 190
                margin: 10
                text: pairing.url
            }
        }
        Column {
            width: parent.width - 210 - parent.spacing
            Step {
                number: "1"
                Column {
                    width: parent.width
                    Text {
                        width: parent.width
                        text: qsTranslate("Velmora", "On your phone (same Wi-Fi) scan the code or open\n").replace(/\n$/, "")
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: Theme.palette.text
                        font.pixelSize: 15
                    }
                    Text {
                        objectName: "pairingUrl"
                        width: parent.width
                        text: pairing.url
                        textFormat: Text.PlainText
                        wrapMode: Text.WrapAnywhere
                        color: "#FFB02E"
                        font.pixelSize: 16
                        font.weight: Font.Bold
                    }
                }
            }
            Step {
                number: "2"
                Row {
                    spacing: 0
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTranslate("Velmora", "Enter the PIN  ")
                        textFormat: Text.PlainText
                        color: Theme.palette.text
                        font.pixelSize: 15
                    }
                    Text {
                        objectName: "pairingPin"
                        anchors.verticalCenter: parent.verticalCenter
                        text: pairing.pin
                        textFormat: Text.PlainText
                        color: Theme.palette.text
                        font.pixelSize: 26
                        font.weight: Font.ExtraBold
                        font.letterSpacing: 6
                    }
                }
            }
            Step {
                number: "3"
                Text {
                    width: parent.width
                    text: qsTranslate("Velmora", "Fill in your login and tap Send to TV.")
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: Theme.palette.text
                    font.pixelSize: 15
                }
            }
            Text {
                width: parent.width
                text: qsTranslate("Velmora", "Your login travels over your home network only, unencrypted.")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: "#8C8CA1"
                font.pixelSize: 12
            }
        }
    }

    // ---- confirm: what the phone sent, before anything is saved
    Column {
        objectName: "pairingConfirm"
        width: parent.width
        spacing: 14
        visible: dialog.phase === "confirm"

        Text {
            width: parent.width
            text: qsTranslate("Velmora", "Your phone sent this source. Add it?")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.palette.text
            font.pixelSize: 16
        }
        Grid {
            columns: 2
            columnSpacing: 18
            rowSpacing: 8
            Field { label: qsTranslate("Velmora", "Name") }
            Value { objectName: "pairingSourceName"; text: pairing.sourceName }
            Field { label: qsTranslate("Velmora", "Type") }
            Value { objectName: "pairingSourceKind"; text: qsTranslate("Velmora", pairing.sourceKind) }
            Field { label: qsTranslate("Velmora", "Server") }
            Value { objectName: "pairingSourceHost"; text: pairing.sourceHost }
        }
    }

    // ---- expired
    Text {
        objectName: "pairingExpired"
        width: parent.width
        visible: dialog.phase === "expired"
        text: qsTranslate("Velmora", "This pairing has expired. Start again for a new code.")
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: Theme.palette.text
        font.pixelSize: 16
        lineHeight: 1.3
    }

    // ---- locked: the phone side sent too many wrong PINs
    Text {
        objectName: "pairingLocked"
        width: parent.width
        visible: dialog.phase === "locked"
        text: qsTranslate("Velmora", "Too many wrong PINs were sent, so this pairing is locked. Start again for a new code.")
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: Theme.palette.text
        font.pixelSize: 16
        lineHeight: 1.3
    }

    actions: [
        FlatButton {
            id: restart
            objectName: "pairingRestart"
            visible: dialog.phase === "confirm" || dialog.phase === "expired" || dialog.phase === "locked"
            text: qsTranslate("Velmora", "Start again")
            onClicked: pairing.start()
        },
        FlatButton {
            id: cancel
            objectName: "pairingCancel"
            text: qsTranslate("Velmora", "Cancel")
            onClicked: dialog.close()
        },
        ActionButton {
            id: add
            objectName: "pairingAdd"
            visible: dialog.phase === "confirm"
            primary: true
            text: qsTranslate("Velmora", "Add")
            onClicked: {
                const source = pairing.take()
                dialog.close()
                dialog.received(source)
            }
        }
    ]

    // ---- pieces

    // A numbered step: a red disc with its number, and the step's content beside it.
    component Step: Item {
        id: step
        required property string number
        default property alias content: body.data
        width: parent ? parent.width : 0
        height: Math.max(26, body.childrenRect.height) + 14
        Rectangle {
            width: 26
            height: 26
            radius: 13
            color: "#FF3D71"
            Text {
                anchors.centerIn: parent
                text: step.number
                textFormat: Text.PlainText
                color: "#000000"
                font.pixelSize: 14
                font.weight: Font.ExtraBold
            }
        }
        Item {
            id: body
            x: 38
            width: step.width - 38
            height: childrenRect.height
        }
    }
    component Field: Text {
        required property string label
        text: label
        textFormat: Text.PlainText
        color: Theme.palette.muted
        font.pixelSize: 15
    }
    component Value: Text {
        width: 420
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: Theme.palette.text
        font.pixelSize: 15
        font.weight: Font.DemiBold
    }
}
