import QtQuick
import QtQuick.Window
import Velmora

// A sheet of the full-screen player rising from the bottom over a dimmed page: a title above its content.
// The focus stays inside it while it is open (the arrows move only among its controls); Escape or Back closes
// it, and `closed` tells the page in every case.
FocusScope {
    id: sheet

    property string title
    property real maxWidth: 560
    property real heightShare: 0.85
    property Item initialFocus: null
    // The height the content would like; the panel grows to it up to its share of the page.
    property real contentHeight: height
    default property alias content: body.data
    readonly property bool opened: visible

    signal closed()

    anchors.fill: parent
    visible: false
    z: 100

    function open() {
        visible = true
        FormKit.holdFocusIn(panel, true)
        if (initialFocus)
            initialFocus.forceActiveFocus()
        else
            sheet.forceActiveFocus()
    }

    function close() {
        if (!visible)
            return
        visible = false
        FormKit.holdFocusIn(panel, false)
        closed()
    }

    Rectangle {
        anchors.fill: parent
        color: "black"
        opacity: 0.5
    }
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        onClicked: sheet.close()
        onWheel: (wheel) => wheel.accepted = true
    }

    Rectangle {
        id: panel
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(sheet.maxWidth, sheet.width)
        height: Math.min(sheet.contentHeight + (heading.visible ? heading.height + column.spacing : 0) + 40,
                         sheet.height * sheet.heightShare)
        radius: 18
        color: Theme.palette.surface
        border.width: 1
        border.color: Theme.palette.line

        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
        }

        Column {
            id: column
            x: 20
            y: 20
            width: panel.width - 40
            height: panel.height - 40
            spacing: 12

            Text {
                id: heading
                width: parent.width
                visible: text !== ""
                text: sheet.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: Theme.palette.text
                font.pixelSize: 21
                font.weight: Font.Bold
            }
            Item {
                id: body
                width: parent.width
                height: parent.height - (heading.visible ? heading.height + column.spacing : 0)
            }
        }
    }

    Keys.onPressed: (event) => {
        if (RemoteKeys.logical(event.key) === RemoteKeys.Back) {
            sheet.close()
            event.accepted = true
        } else if (FormKit.moveWithin(panel, Window.activeFocusItem, event.key)) {
            event.accepted = true
        } else {
            // Nothing of the page below takes keys while the sheet is up.
            event.accepted = true
        }
    }
}
