import QtQuick
import Velmora

// A 2-pixel indeterminate progress line; it lets pointer input through.
Item {
    id: bar
    height: 2
    clip: true
    enabled: false

    Rectangle {
        id: runner
        height: parent.height
        width: parent.width / 3
        color: Theme.palette.accent
        NumberAnimation on x {
            running: bar.visible
            from: -runner.width
            to: bar.width
            duration: 1400
            loops: Animation.Infinite
        }
    }
}
