pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// The eight-hour time grid: a header of half-hour labels and one lazy row per channel, its name and the
// cells of its programmes. The header and every lane follow one horizontal offset: a drag on any lane moves
// them all, and lanes only move their cells. Taps go back to the guide page (which decides whether a tap
// selects or opens); programmes other than the one on now open the programme sheet.
FocusScope {
    id: grid
    objectName: "guideGrid"

    required property GuideScreenModel screen
    // The sheet that programmes open in.
    required property ProgrammeSheet sheet
    // Called with (channel, programme) when a cell takes the focus, after the page's own preview follows it.
    property var focusHandler: null

    // The shared horizontal scroll position of the header and the lanes.
    property real offset: 0
    readonly property real laneWidth: Math.max(0, width - rows.nameWidth)
    readonly property real maxOffset: Math.max(0, rows.trackWidth - laneWidth)
    readonly property alias model: rows
    readonly property alias list: list

    onMaxOffsetChanged: if (offset > maxOffset) offset = maxOffset

    // A cell held the focus since the grid last took it: an arrow from outside (the chips, the filter bar)
    // enters the grid at the programme on now of the row it arrives in, not at a later one it lands near.
    property bool entered: false
    // A click focuses the cell it lands on, wherever that is.
    property bool clicking: false
    onActiveFocusChanged: if (!activeFocus) entered = false

    GuideGridModel {
        id: rows
        objectName: "guideGridModel"
        app: AppState
        channels: grid.screen.channels
        use24h: SettingsState.use24h
    }

    NumberAnimation {
        id: revealing
        target: grid
        property: "offset"
        duration: 150
        easing.type: Easing.OutCubic
    }

    // Brings a focused cell into view: its start lands 16 px from the lane's left edge.
    function reveal(x, width) {
        const to = rows.revealTo(x, width, grid.offset, grid.laneWidth, grid.maxOffset)
        if (to < 0)
            return
        revealing.stop()
        revealing.to = to
        revealing.start()
    }

    // `target`: the cell that was tapped; the focus moves there when the tap only chose it.
    function open(row, cell, longPress, target) {
        const channel = rows.channel(row)
        const programme = rows.programme(row, cell)
        if (rows.tap(row, cell, longPress) === "pick") {
            if (!grid.screen.pick(channel, programme)) {
                Router.open(channel, grid.screen.channels)
            } else if (target && !target.activeFocus) {
                grid.clicking = true
                target.forceActiveFocus(Qt.MouseFocusReason)
                grid.clicking = false
            }
        } else {
            grid.sheet.openFor(channel, programme, grid.screen.channels)
        }
    }

    Item {
        id: header
        objectName: "guideHeader"
        width: parent.width
        height: rows.headerHeight
        Item {
            x: rows.nameWidth
            width: grid.laneWidth
            height: parent.height
            clip: true
            Item {
                // The labels move together with the lanes' tracks.
                x: -grid.offset
                width: rows.trackWidth
                height: parent.height
                Repeater {
                    model: rows.timeLabels
                    Text {
                        required property int index
                        required property string modelData
                        x: index * 120 + 6
                        y: 8
                        text: modelData
                        color: Theme.palette.muted
                        font.pixelSize: 13
                    }
                }
            }
        }
    }

    ListView {
        id: list
        objectName: "guideRows"
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true
        model: rows
        keyNavigationEnabled: false
        boundsBehavior: Flickable.StopAtBounds
        // Rows have one height: the list lays out without measuring them.
        cacheBuffer: rows.rowHeight * 2
        // Rows leaving the view are kept and given the next channel instead of being made anew.
        reuseItems: true

        delegate: Item {
            id: row
            objectName: "guideRow"
            required property int index
            required property var item
            required property string name
            required property var cells
            required property bool hasProgrammes

            width: ListView.view.width
            height: rows.rowHeight

            // The most cells this row has held: a reused row keeps its cells and only rebinds them.
            property int pool: 0
            onCellsChanged: pool = Math.max(pool, cells.length)

            function shown() { list.positionViewAtIndex(row.index, ListView.Contain) }
            function nowCell() {
                for (let i = 0; i < cellRepeater.count; ++i) {
                    const c = cellRepeater.itemAt(i) as GuideCell
                    if (c && c.visible && c.info.onNow)
                        return c
                }
                return null
            }
            function pickChannel() {
                if (!grid.screen.pick(row.item, undefined))
                    Router.open(row.item, grid.screen.channels)
            }

            // The name column is opaque and drawn over the lane, so that cells slide under it without a
            // clip of their own for every lane (clips break the renderer's batches).
            Rectangle {
                z: 1
                width: rows.nameWidth
                height: row.height
                color: Theme.palette.bg
                Item {
                    id: nameCell
                    objectName: "guideChannelName"
                    y: 2
                    width: rows.nameWidth - 6
                    height: row.height - 4
                    activeFocusOnTab: true
                    Accessible.role: Accessible.Button
                    Accessible.name: row.name
                    Accessible.onPressAction: row.pickChannel()
                    onActiveFocusChanged: {
                        if (!activeFocus)
                            return
                        // Entered from outside the grid: at the programme on now of this channel.
                        if (!grid.entered) {
                            grid.entered = true
                            const now = row.nowCell()
                            if (now) {
                                // Not within this focus change: a nested one would be undone as it ends.
                                Qt.callLater(() => now.forceActiveFocus(Qt.OtherFocusReason)) // qmllint disable type
                                return
                            }
                        }
                        row.shown()
                    }
                    Keys.onPressed: (event) => {
                        if (RemoteKeys.isActivation(event.key)) {
                            if (!event.isAutoRepeat)
                                row.pickChannel()
                            event.accepted = true
                        }
                    }
                    FocusRing {
                        anchors.fill: parent
                        radius: 8
                        border.width: nameCell.activeFocus ? ViewKit.surfaceRingWidth : 0
                        band: ViewKit.ringAround(Theme.palette, TvScope.tv, nameCell.activeFocus, "transparent")
                        fadeMs: 0
                    }
                    Text {
                        anchors.fill: parent
                        leftPadding: 8
                        rightPadding: 6
                        verticalAlignment: Text.AlignVCenter
                        text: row.name
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        color: Theme.palette.text
                        font.pixelSize: 14
                        font.weight: Font.DemiBold
                    }
                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: row.pickChannel()
                    }
                }
            }

            Item {
                id: lane
                objectName: "guideLane"
                x: rows.nameWidth
                width: grid.laneWidth
                height: row.height

                Text {
                    visible: !row.hasProgrammes
                    x: 8
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTranslate("Velmora", "No guide data")
                    color: Theme.palette.muted
                    font.pixelSize: 14
                }

                // The track: one item moved by the shared offset, the cells fixed on it.
                Item {
                    id: track
                    x: -grid.offset
                    width: rows.trackWidth
                    height: row.height
                    Repeater {
                        id: cellRepeater
                        model: Math.max(row.pool, row.cells.length)
                        GuideCell {
                            id: cell
                            objectName: "guideCell"
                            required property int index
                            visible: index < row.cells.length
                            info: row.cells[index] || ({index: -1, x: 0, width: 0, title: "", times: "", onNow: false})
                            laneHeight: row.height
                            inset: rows.cellInset
                            onTapped: grid.open(row.index, cell.info.index, false, cell)
                            onHeld: grid.open(row.index, cell.info.index, true)
                            onActiveFocusChanged: {
                                if (!activeFocus)
                                    return
                                if (!grid.entered) {
                                    grid.entered = true
                                    const now = grid.clicking || cell.info.onNow ? null : row.nowCell()
                                    if (now) {
                                        Qt.callLater(() => now.forceActiveFocus(Qt.OtherFocusReason)) // qmllint disable type
                                        return
                                    }
                                }
                                row.shown()
                                grid.reveal(cell.trackX, cell.width)
                                const programme = rows.programme(row.index, cell.info.index)
                                grid.screen.focused(row.item, programme)
                                if (grid.focusHandler)
                                    grid.focusHandler.call(grid, row.item, programme)
                            }
                        }
                    }
                }

                // A horizontal drag anywhere on a lane moves the header and every lane together.
                DragHandler {
                    id: drag
                    target: null
                    yAxis.enabled: false
                    property real last: 0
                    onActiveChanged: last = 0
                    onTranslationChanged: {
                        revealing.stop()
                        grid.offset = rows.dragTo(grid.offset, translation.x - last, grid.maxOffset)
                        last = translation.x
                    }
                }
            }
        }
    }
}
