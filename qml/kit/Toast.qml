import QtQuick
import QtQuick.Window
import Velmora

// The bottom message of a screen: show(text) replaces the message shown, if any, and the new one goes away
// by itself after a short time. The text is shown exactly as passed.
Item {
    id: toast

    readonly property string text: label.text
    readonly property bool shown: bubble.opacity > 0 && timer.running

    function show(message) {
        label.text = message
        toast.place()
        bubble.opacity = 1
        timer.restart()
    }

    // At the top of the screen while the focused control lies where the message would cover it.
    property bool onTop: false
    function place() {
        const f = toast.Window.activeFocusItem
        if (!f || !toast.parent) {
            toast.onTop = false
            return
        }
        const r = f.mapToItem(toast.parent, 0, 0, f.width, f.height)
        const bandTop = toast.parent.height - toast.height
        toast.onTop = r.y + r.height > bandTop && r.y < toast.parent.height
    }
    Connections {
        target: toast.Window.window
        enabled: bubble.visible
        function onActiveFocusItemChanged() { toast.place() }
    }

    anchors.left: parent.left
    anchors.right: parent.right
    y: onTop ? 0 : parent.height - height
    height: bubble.height + 32 + TvMetrics.safeVertical
    z: 900
    enabled: false

    Rectangle {
        id: bubble
        anchors.horizontalCenter: parent.horizontalCenter
        y: toast.onTop ? 24 + TvMetrics.safeVertical : toast.height - height - 24 - TvMetrics.safeVertical
        width: Math.min(label.implicitWidth + 40, toast.width - 48)
        height: label.implicitHeight + 24
        radius: 12
        color: Theme.palette.surfaceHi
        border.width: 1
        border.color: Theme.palette.line
        opacity: 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 150 } }

        Text {
            id: label
            anchors.centerIn: parent
            width: parent.width - 40
            horizontalAlignment: Text.AlignHCenter
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.palette.text
            font.pixelSize: 15
        }
    }

    Timer {
        id: timer
        interval: FormKit.toastMs
        onTriggered: bubble.opacity = 0
    }
}
