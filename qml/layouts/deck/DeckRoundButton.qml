pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// A round button of the deck on narrow pages: an icon in a circle, the primary one larger and filled.
FocusSurface {
    id: button

    property string icon
    property string text
    property bool primary: false
    readonly property real diameter: primary ? 68 : 54

    label: text
    radius: width / 2
    width: diameter + 2 * ringWidth
    height: width

    Rectangle {
        anchors.centerIn: parent
        width: button.diameter
        height: width
        radius: width / 2
        color: button.primary ? Theme.palette.accent : Theme.palette.wash(0.14)
        border.width: 1
        border.color: button.primary ? Theme.palette.accent : Theme.palette.wash(0.5)
        Icon {
            anchors.centerIn: parent
            name: button.icon
            size: button.primary ? 34 : 26
            color: button.primary ? "#10142E" : Theme.palette.text
        }
    }
}
