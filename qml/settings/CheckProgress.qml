import QtQuick
import QtQuick.Controls.Basic as Basic
import Velmora

// The channel check's progress in the page's colours: the checked part in the accent on a faint track (the
// plain bar draws it dark on white whatever the palette).
Basic.ProgressBar {
    id: bar

    background: Rectangle {
        implicitHeight: 6
        radius: 3
        color: Theme.palette.wash(0.12)
    }
    contentItem: Item {
        implicitHeight: 6
        clip: true
        Rectangle {
            id: checkedPart
            objectName: "checkProgressDone"
            width: bar.indeterminate ? parent.width * 0.3 : bar.visualPosition * parent.width
            height: parent.height
            radius: 3
            color: Theme.palette.accent
            NumberAnimation on x {
                running: bar.indeterminate && bar.visible
                loops: Animation.Infinite
                from: -bar.width * 0.3
                to: bar.width
                duration: 1200
                onStopped: checkedPart.x = 0
            }
        }
    }
}
