pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// A button of the up-next card. The player's key table sees every key first: while the controls are
// hidden, select, Enter and space skip or toggle play and pause rather than press the focused button; a
// click always presses it.
Rectangle {
    id: button

    required property PlayerScreenModel player
    required property string text
    property bool primary: false

    signal pressed()

    implicitWidth: caption.implicitWidth + 40
    implicitHeight: 44
    radius: height / 2
    activeFocusOnTab: true
    color: button.primary ? Theme.palette.accent : Qt.rgba(1, 1, 1, 0.12)
    border.width: button.activeFocus ? 2 : 0
    border.color: button.primary ? "white" : Theme.palette.accent
    Accessible.role: Accessible.Button
    Accessible.name: text

    Text {
        id: caption
        anchors.centerIn: parent
        text: button.text
        color: button.primary ? Theme.palette.onAccent : "white"
        font.pixelSize: 16
        font.weight: Font.DemiBold
    }
    MouseArea {
        anchors.fill: parent
        onClicked: button.pressed()
    }
    Keys.onPressed: (event) => {
        if (button.player.handleKey(event.key, event.text, event.isAutoRepeat)) {
            event.accepted = true
            return
        }
        if (RemoteKeys.isActivation(event.key)) {
            if (!event.isAutoRepeat)
                button.pressed()
            event.accepted = true
        }
    }
}
