import QtQuick
import Velmora

// One button of the player's overlay: an icon, its label as tooltip, white or (when on) in the accent
// colour, with an accent ring while it has the focus. Select, Enter and space press it.
Item {
    id: button

    required property string icon
    required property string label
    property bool on: false
    // A short figure drawn over the icon (the seconds of a seek button).
    property string badge: ""

    signal pressed()

    implicitWidth: 52
    implicitHeight: 52
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: label

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: button.activeFocus || mouse.containsMouse ? Qt.rgba(1, 1, 1, 0.2) : Qt.rgba(0, 0, 0, 0.35)
        border.width: button.activeFocus ? 2 : 0
        border.color: Theme.palette.accent
    }
    Icon {
        anchors.centerIn: parent
        name: button.icon
        size: 28
        color: button.on ? Theme.palette.accent : "white"
    }
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 3
        visible: button.badge !== ""
        text: button.badge
        color: button.on ? Theme.palette.accent : "white"
        font.pixelSize: 10
        font.weight: Font.Bold
    }
    // The tooltip: shown under the pointer, or while focused when the pointer rests on no other control's.
    Rectangle {
        objectName: "tooltip"
        anchors.bottom: parent.top
        anchors.bottomMargin: 8
        anchors.horizontalCenter: parent.horizontalCenter
        width: tip.implicitWidth + 16
        height: tip.implicitHeight + 8
        radius: 6
        color: Qt.rgba(0, 0, 0, 0.85)
        visible: mouse.containsMouse || (button.activeFocus && ViewKit.pointedTip === null)
        Text {
            id: tip
            anchors.centerIn: parent
            text: button.label
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 13
        }
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        onClicked: button.pressed()
        onContainsMouseChanged: {
            if (containsMouse)
                ViewKit.pointedTip = button
            else if (ViewKit.pointedTip === button)
                ViewKit.pointedTip = null
        }
    }
    Keys.onPressed: (event) => {
        if (RemoteKeys.isActivation(event.key)) {
            if (!event.isAutoRepeat)
                button.pressed()
            event.accepted = true
        }
    }
}
