import QtQuick
import QtQuick.Controls.Basic
import Velmora

// A round icon button of the watch page's control bar, with its tooltip.
FocusSurface {
    id: button

    property string icon
    property string tip
    signal clicked()

    radius: 20
    label: tip
    onTapped: clicked()

    Item {
        implicitWidth: 40
        implicitHeight: 40
        Icon {
            anchors.centerIn: parent
            name: button.icon
            size: 24
            color: "white"
        }
    }

    ToolTip.visible: (button.focused || hover.hovered) && button.tip !== ""
    ToolTip.text: button.tip
    ToolTip.delay: 400

    HoverHandler { id: hover }
}
