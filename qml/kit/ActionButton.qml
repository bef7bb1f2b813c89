import QtQuick
import Velmora

// A pill button reachable by the remote: select or a click runs `clicked`.
FocusSurface {
    id: button
    property string text
    property bool primary: false
    signal clicked()

    radius: height / 2
    label: text
    onTapped: clicked()

    Rectangle {
        implicitWidth: caption.implicitWidth + 48
        implicitHeight: 48
        radius: height / 2
        color: button.primary ? Theme.palette.accent : Theme.palette.surfaceHi
        Text {
            id: caption
            anchors.centerIn: parent
            text: button.text
            color: button.primary ? Theme.palette.onAccent : Theme.palette.text
            font.pixelSize: 17
            font.weight: Font.DemiBold
        }
    }
}
