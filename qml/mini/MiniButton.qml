import QtQuick
import Velmora

// One round button of the mini player's row: a white icon on a dark translucent circle, a ring in the
// accent colour while focused. Select, Enter and space press it.
Item {
    id: button

    required property string icon
    required property string label
    property bool tv: TvScope.tv

    signal pressed()

    width: button.tv ? 36 : 30
    height: width
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: label

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: mouse.containsMouse ? Qt.rgba(0, 0, 0, 0.8) : Qt.rgba(0, 0, 0, 0.6)
        border.width: button.activeFocus ? 2 : 0
        border.color: Theme.palette.accent
    }
    Icon {
        anchors.centerIn: parent
        name: button.icon
        size: button.tv ? 20 : 17
        color: "white"
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        onClicked: button.pressed()
    }
    Keys.onPressed: (event) => {
        if (RemoteKeys.isActivation(event.key)) {
            if (!event.isAutoRepeat)
                button.pressed()
            event.accepted = true
        }
    }
}
