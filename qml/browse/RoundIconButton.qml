import QtQuick
import Velmora

// A round icon button the remote can reach; `label` is what it announces.
FocusSurface {
    id: button
    property string icon
    signal clicked()

    radius: height / 2
    implicitWidth: 44 + 2 * ringWidth
    implicitHeight: 44 + 2 * ringWidth
    onTapped: clicked()
    Icon {
        anchors.centerIn: parent
        name: button.icon
        size: 22
        color: Theme.palette.muted
    }
}
