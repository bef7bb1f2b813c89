import QtQuick
import QtQuick.Window
import Velmora

// The inline watch page: a top bar, the 16:9 stage with its control bar, the panel about what plays and
// the side list, arranged by the window's size (two columns from 900 wide; below that the stage stays at
// the top of a portrait window and scrolls away in a landscape one). What it does lives in its
// WatchScreenModel. The page's root takes the keys no focused control uses; Back leaves.
FocusScope {
    id: page
    objectName: "watchRoot"

    required property WatchScreenModel watch

    // 0 wide, 1 portrait, 2 one scrolling column.
    readonly property int mode: page.watch.layoutFor(page.width, page.height)
    readonly property real sideWidth: page.watch.sideWidthFor(page.width)

    Component.onCompleted: {
        page.watch.start()
        page.forceActiveFocus()
    }

    function leave() { Navigator.pop() }

    Rectangle { anchors.fill: parent; color: Theme.palette.bg }

    // The top bar: back and the title.
    Row {
        id: topBar
        x: 12
        y: 8
        width: page.width - 24
        height: 48
        spacing: 8
        FocusSurface {
            id: backButton
            objectName: "backButton"
            anchors.verticalCenter: parent.verticalCenter
            radius: 20
            label: qsTranslate("Velmora", "Back")
            onTapped: page.leave()
            Item {
                implicitWidth: 40
                implicitHeight: 40
                Icon { anchors.centerIn: parent; name: "arrow_back"; size: 24 }
            }
        }
        Text {
            objectName: "topTitle"
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 56
            text: page.watch.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: Theme.palette.text
            font.pixelSize: 20
            font.weight: Font.DemiBold
        }
    }

    Item {
        id: body
        anchors.top: topBar.bottom
        anchors.topMargin: 8
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        // The portrait layout keeps the stage here, above the scrolling panels.
        Item {
            id: fixedSlot
            x: 16
            width: body.width - 32
            height: page.mode === 1 ? width * 9 / 16 : 0
        }

        Flickable {
            id: leftFlick
            objectName: "leftColumn"
            x: 16
            y: page.mode === 1 ? fixedSlot.height : 0
            width: page.mode === 0 ? body.width - page.sideWidth - 48 : body.width - 32
            height: body.height - y
            contentHeight: leftColumn.implicitHeight + 24
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: leftColumn
                width: leftFlick.width
                Item {
                    id: stageSlot
                    width: parent.width
                    height: page.mode === 1 ? 0 : width * 9 / 16
                }
                WatchMainPanel {
                    id: mainPanel
                    width: leftColumn.width
                    watch: page.watch
                }
            }
        }

        Flickable {
            id: rightFlick
            objectName: "sideColumn"
            visible: page.mode === 0
            x: body.width - page.sideWidth - 16
            width: page.sideWidth
            height: body.height
            contentHeight: rightColumn.implicitHeight + 24
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            Column {
                id: rightColumn
                width: rightFlick.width
            }
        }

        WatchStage {
            id: stage
            parent: page.mode === 1 ? fixedSlot : stageSlot
            anchors.fill: parent
            watch: page.watch
        }

        WatchSidePanel {
            id: sidePanel
            parent: page.mode === 0 ? rightColumn : leftColumn
            width: parent ? parent.width : 0
            watch: page.watch
        }
    }

    Window.onActiveFocusItemChanged: {
        const item = page.Window.activeFocusItem
        if (item && item !== page)
            FormKit.revealItem(item)
    }

    // The arrow keys move the focus among the page's own controls only.
    function moveFocus(key) {
        const from = page.Window.activeFocusItem
        if (!from || from === page)
            return DirectionalFocus.focusFirst(page)
        const before = from
        FormKit.moveWithin(page, from, key)
        return page.Window.activeFocusItem !== before
    }

    Keys.onPressed: (event) => {
        const focusOnControl = page.Window.activeFocusItem !== page
        // On a control, the arrows move the focus when something lies that way.
        if (focusOnControl && RemoteKeys.isArrow(event.key) && !event.isAutoRepeat) {
            if (page.moveFocus(event.key)) {
                page.watch.showControls()
                event.accepted = true
                return
            }
        }
        if (page.watch.handleKey(event.key, event.isAutoRepeat)) {
            event.accepted = true
            return
        }
        if (event.key === Qt.Key_Escape || RemoteKeys.logical(event.key) === RemoteKeys.Back) {
            event.accepted = true
            page.leave()
            return
        }
        if (RemoteKeys.isArrow(event.key)) {
            // Nothing for the page: from the page's root the focus enters its controls.
            if (!focusOnControl && !event.isAutoRepeat)
                page.moveFocus(event.key)
            event.accepted = true
        }
    }
}
