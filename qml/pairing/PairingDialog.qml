import QtQuick
import Velmora

// "Set up from your phone". The local-network pairing page is not part of this build, so the dialog opens in
// the state of a pairing that could not start; a source from a phone would be reported through received().
// A click outside does not close it; "Cancel" (focused first), Escape or Back do, without a result.
ModalDialog {
    id: dialog

    signal received(var source)

    title: qsTranslate("Velmora", "Set up from your phone")
    closeOnOutside: false
    panelWidth: 640
    initialFocus: cancel

    Text {
        width: parent.width
        text: qsTranslate("Velmora", "This device has no home-network address to share. Connect it to your Wi-Fi or Ethernet and try again, or type the login here.")
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: Theme.palette.text
        font.pixelSize: 16
        lineHeight: 1.3
    }

    actions: [
        FlatButton {
            id: cancel
            objectName: "pairingCancel"
            text: qsTranslate("Velmora", "Cancel")
            onClicked: dialog.close()
        }
    ]
}
