import QtQuick
import QtQuick.Window
import Velmora

// A modal dialog laid over its screen, inside the TV canvas so that it scales with it: a dimmed backdrop and
// a panel with a title, the content and a row of actions. While it is open the focus stays inside it (arrow
// keys and Tab move only among its controls), and when it closes the focus returns to where it was.
FocusScope {
    id: dialog

    property string title
    // Escape and the remote's Back dismiss it; a click outside does so only when this is set.
    property bool closeOnOutside: true
    property Item initialFocus: null
    property real panelWidth: 460
    default property alias content: body.data
    property alias actions: actionRow.data
    readonly property bool opened: visible

    // Closed by Escape, Back or a click outside.
    signal dismissed()


    anchors.fill: parent
    visible: false
    z: 1000

    function open() {
        // The dimming covers the whole screen (title bar and side strip too), not only the view that
        // placed the dialog.
        let frame = dialog.parent
        while (frame && frame.objectName !== "tvFrame")
            frame = frame.parent
        if (frame && dialog.parent !== frame)
            dialog.parent = frame
        if (!visible)
            FocusKeeper.remember(dialog)
        visible = true
        FormKit.holdFocusIn(panel, true)
        if (initialFocus)
            initialFocus.forceActiveFocus()
        else
            dialog.forceActiveFocus()
    }

    function close() {
        if (!visible)
            return
        visible = false
        FormKit.holdFocusIn(panel, false)
        // Back to the control it opened from, found again if it was rebuilt meanwhile.
        FocusKeeper.restore(dialog)
    }

    function dismiss() {
        close()
        dismissed()
    }

    Rectangle {
        anchors.fill: parent
        color: "#000000"
        opacity: 0.6
    }
    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.AllButtons
        onClicked: if (dialog.closeOnOutside) dialog.dismiss()
        onWheel: (wheel) => wheel.accepted = true
    }

    Rectangle {
        id: panel
        anchors.centerIn: parent
        width: Math.min(dialog.panelWidth, dialog.width - 32)
        height: Math.min(column.implicitHeight + 48, dialog.height - 32)
        radius: 18
        color: Theme.palette.surface
        border.width: 1
        border.color: Theme.palette.line
        clip: true

        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
        }

        Column {
            id: column
            x: 24
            y: 24
            width: panel.width - 48
            spacing: 18

            Text {
                width: parent.width
                visible: text !== ""
                text: dialog.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.palette.text
                font.pixelSize: 21
                font.weight: Font.Bold
            }
            Column {
                id: body
                width: parent.width
                spacing: 12
            }
            Row {
                id: actionRow
                anchors.right: parent.right
                spacing: 8
            }
        }
    }

    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_Escape || RemoteKeys.logical(event.key) === RemoteKeys.Back) {
            dialog.dismiss()
            event.accepted = true
        } else if (FormKit.moveWithin(panel, Window.activeFocusItem, event.key)) {
            event.accepted = true
        }
    }
}
