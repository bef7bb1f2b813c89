import QtQuick
import QtQuick.Window
import Velmora

// A modal sheet that rises from the bottom of the screen: a dimmed backdrop and a panel on the surface colour,
// at most `maxWidth` wide and 85 % of the screen high, its content scrolling when taller. While it is open it
// holds the focus (arrows and Tab move only among its controls) and keeps the focused control in view; Back,
// Escape or a click outside close it and the focus returns to where it was.
FocusScope {
    id: sheet

    property real maxWidth: 640
    default property alias content: body.data
    property Item initialFocus: null
    readonly property bool opened: visible

    // The sheet opened (a sheet without initialFocus places the focus here) and closed, by any means.
    signal shown()
    signal closed()

    anchors.fill: parent
    visible: false
    z: 1000

    function open() {
        // Over the whole screen, not only the view that placed the sheet.
        let frame = sheet.parent
        while (frame && frame.objectName !== "tvFrame")
            frame = frame.parent
        if (frame && sheet.parent !== frame)
            sheet.parent = frame
        if (!visible)
            FocusKeeper.remember(sheet)
        flick.contentY = 0
        visible = true
        FormKit.holdFocusIn(panel, true)
        sheet.forceActiveFocus()
        if (initialFocus)
            initialFocus.forceActiveFocus()
        shown()
    }

    function close() {
        if (!visible)
            return
        visible = false
        FormKit.holdFocusIn(panel, false)
        // Back to the control it opened from, found again if it was rebuilt meanwhile.
        FocusKeeper.restore(sheet)
        closed()
    }

    Rectangle {
        anchors.fill: parent
        color: "#000000"
        opacity: 0.55
    }
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        onClicked: sheet.close()
        onWheel: (wheel) => wheel.accepted = true
    }

    Rectangle {
        id: panel
        objectName: "sheetPanel"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        width: Math.min(sheet.maxWidth, sheet.width)
        height: Math.min(body.implicitHeight + 48 + TvMetrics.safeVertical, sheet.height * 0.85)
        radius: 20
        color: Theme.palette.surface
        clip: true

        // The lower corners sit on the screen's edge.
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: parent.radius
            color: parent.color
        }
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
        }

        Flickable {
            id: flick
            anchors.fill: parent
            anchors.topMargin: 24
            anchors.bottomMargin: 24 + TvMetrics.safeVertical
            anchors.leftMargin: 24 + TvMetrics.safeHorizontal
            anchors.rightMargin: 24 + TvMetrics.safeHorizontal
            contentWidth: width
            contentHeight: body.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            Column {
                id: body
                width: flick.width
                spacing: 16
            }
        }
    }

    // The focused control stays in view.
    Connections {
        target: sheet.Window.window
        enabled: sheet.visible
        function onActiveFocusItemChanged() {
            const item = sheet.Window.activeFocusItem
            let p = item
            while (p && p !== body)
                p = p.parent
            if (!p)
                return
            const top = body.mapFromItem(item, 0, 0).y
            const bottom = top + item.height
            if (top < flick.contentY)
                flick.contentY = Math.max(0, top - 8)
            else if (bottom > flick.contentY + flick.height)
                flick.contentY = Math.min(flick.contentHeight - flick.height, bottom - flick.height + 8)
        }
    }

    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_Escape || RemoteKeys.logical(event.key) === RemoteKeys.Back) {
            sheet.close()
            event.accepted = true
        } else if (FormKit.moveWithin(panel, Window.activeFocusItem, event.key)) {
            event.accepted = true
        }
    }
}
