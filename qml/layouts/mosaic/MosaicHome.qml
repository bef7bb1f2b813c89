pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// The mosaic layout's home: four live channels play at once and only the selected tile is heard. On a wide
// page the tiles form a 2 × 2 grid above a tray of every channel (select puts a channel into the selected
// tile) and the soft keys; on a narrow page the selected tile is shown large above the other three.
FocusScope {
    id: home
    objectName: "MosaicHome"

    readonly property bool wide: TvScope.tv || width >= 800
    readonly property var palette: Theme.palette

    MosaicModel {
        id: board
        objectName: "mosaicModel"
    }

    Text {
        objectName: "mosaicNoChannels"
        anchors.centerIn: parent
        visible: board.liveCount === 0
        text: qsTranslate("Velmora", "No live channels in this source.")
        color: home.palette.text
        font.pixelSize: 16
    }

    // ---- wide: the grid, the tray and the soft keys
    Item {
        id: widePage
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        anchors.topMargin: 8
        anchors.bottomMargin: 6
        visible: home.wide && board.liveCount > 0

        Grid {
            id: grid
            objectName: "mosaicGrid"
            width: parent.width
            height: tray.y - 8
            columns: 2
            spacing: 8
            Repeater {
                model: home.wide ? 4 : 0
                delegate: MosaicTile {
                    required property int index
                    mosaic: board
                    tileIndex: index
                    width: (grid.width - grid.spacing) / 2
                    height: (grid.height - grid.spacing) / 2
                    focus: index === 0
                }
            }
        }

        Row {
            id: tray
            objectName: "mosaicTray"
            y: keys.y - 8 - height
            width: parent.width
            height: 54
            spacing: 12
            Text {
                id: trayCaption
                anchors.verticalCenter: parent.verticalCenter
                text: "TILE " + (board.selected + 1)
                color: home.palette.accent
                font.pixelSize: 16
                font.weight: Font.Black
                font.letterSpacing: 1.6
            }
            ListView {
                id: trayList
                objectName: "mosaicTrayList"
                width: tray.width - trayCaption.width - tray.spacing
                height: tray.height
                orientation: ListView.Horizontal
                spacing: 6
                clip: true
                keyNavigationEnabled: false
                boundsBehavior: Flickable.StopAtBounds
                model: board.channels
                delegate: FocusSurface {
                    id: chip
                    required property int index
                    required property string name
                    readonly property bool chosen: chip.index === board.selectedPosition
                    objectName: "mosaicChip_" + (chip.index + 1)
                    height: trayList.height
                    width: chipText.implicitWidth + 28 + 2 * ringWidth
                    radius: 4
                    fill: chip.chosen ? home.palette.accent : home.palette.surface
                    label: "Put " + chip.name + " in tile " + (board.selected + 1)
                    onTapped: board.put(chip.index)
                    onFocusedChanged: if (focused) trayList.positionViewAtIndex(chip.index, ListView.Contain)
                    Rectangle {
                        anchors.fill: parent
                        radius: ViewKit.surfaceClipRadius(chip.radius)
                        color: chip.fill
                        Text {
                            id: chipText
                            anchors.centerIn: parent
                            text: (chip.index + 1) + "  " + chip.name
                            textFormat: Text.PlainText
                            color: chip.chosen ? home.palette.onAccent : home.palette.text
                            font.pixelSize: 15
                            font.weight: Font.Bold
                        }
                    }
                }
            }
        }

        SoftKeys {
            id: keys
            objectName: "mosaicSoftKeys"
            anchors.bottom: parent.bottom
            width: parent.width
            height: implicitHeight
            onSelect: (tab) => {
                const nav = ShellNav.maybeOf(home) as ShellState
                if (nav)
                    nav.select(tab)
            }
        }
    }

    // ---- narrow: the selected tile large above the other three
    Item {
        anchors.fill: parent
        anchors.margins: 10
        visible: !home.wide && board.liveCount > 0

        MosaicTile {
            id: bigTile
            objectName: "mosaicBigTile"
            width: parent.width
            height: parent.height - smallRow.height - 8
            mosaic: board
            tileIndex: board.selected
            big: true
            narrow: true
            visible: !home.wide
            focus: !home.wide
        }
        Row {
            id: smallRow
            anchors.bottom: parent.bottom
            width: parent.width
            height: 110
            spacing: 8
            Repeater {
                // Three fixed places: what each shows follows the selection, so none is rebuilt by it.
                model: home.wide ? 0 : 3
                delegate: Item {
                    id: slot
                    required property int index
                    // The tiles other than the selected one, in tile order.
                    readonly property int tileIndex: slot.index < board.selected ? slot.index : slot.index + 1
                    width: (smallRow.width - 2 * smallRow.spacing) / 3
                    height: smallRow.height
                    MosaicTile {
                        anchors.fill: parent
                        mosaic: board
                        tileIndex: slot.tileIndex
                        narrow: true
                        // Focus selects it and so makes it the big tile: the focus follows it there.
                        onActiveFocusChanged: if (activeFocus) Qt.callLater(bigTile.forceActiveFocus) // qmllint disable type
                    }
                    // A tap makes it the selected, big tile; the small tile itself takes no pointer input.
                    MouseArea {
                        anchors.fill: parent
                        onClicked: board.select(slot.tileIndex)
                    }
                }
            }
        }
    }
}
