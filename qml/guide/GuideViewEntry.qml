import QtQuick
import Velmora

// One entry of the guide's view menu: an icon, the label and, for the current view, a check mark.
FocusSurface {
    id: entry
    objectName: "guideViewEntry"

    property string view
    property string text
    property string icon
    property bool checked: false

    radius: 12
    label: text

    Rectangle {
        implicitHeight: 52
        radius: ViewKit.surfaceClipRadius(entry.radius)
        color: entry.focused ? Theme.palette.wash(0.08) : "transparent"
        Row {
            x: 14
            anchors.verticalCenter: parent.verticalCenter
            spacing: 12
            Icon {
                anchors.verticalCenter: parent.verticalCenter
                name: entry.icon
                size: 22
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: entry.text
                color: Theme.palette.text
                font.pixelSize: 16
            }
            Icon {
                anchors.verticalCenter: parent.verticalCenter
                visible: entry.checked
                name: "check"
                size: 20
                color: Theme.palette.accent
            }
        }
    }
}
