import QtQuick
import Velmora

// A round icon button of a title bar or a list row; its label is its tooltip and accessible name.
FocusSurface {
    id: action
    property string icon
    width: 44
    height: 44
    radius: 22

    Rectangle {
        width: action.width
        height: action.height
        radius: action.radius
        color: action.focused ? Theme.palette.wash(0.14) : "transparent"
        Icon {
            anchors.centerIn: parent
            name: action.icon
            size: 24
            color: Theme.palette.text
        }
    }
}
