pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// A grid of title tiles over a list model: as many columns as tiles of at most `maxTileWidth` fit, `gap`
// pixels apart; only the visible tiles (and 1000 pixels ahead) exist. `open(row)` on select, `menu(row)` on a long
// press or the menu key.
GridView {
    id: grid

    property real maxTileWidth: 160
    property real gap: 12
    property real aspect: 2 / 3
    property bool showOffline: false
    readonly property int columns: Math.max(1, Math.ceil((width + gap) / (maxTileWidth + gap)))

    signal open(int row)
    signal menu(int row)

    // Puts the focus on a row's tile; false when there is no such row.
    function focusRow(row) {
        if (row < 0 || row >= count)
            return false
        positionViewAtIndex(row, GridView.Contain)
        forceLayout()
        const cell = itemAtIndex(row)
        if (!cell)
            return false
        cell.tile.forceActiveFocus()
        return true
    }

    clip: true
    cellWidth: Math.floor(width / columns)
    cellHeight: (cellWidth - gap) / aspect + gap
    cacheBuffer: 1000
    boundsBehavior: Flickable.StopAtBounds
    keyNavigationEnabled: false

    delegate: Item {
        id: cell
        required property var item
        required property int index
        readonly property alias tile: tile
        width: grid.cellWidth
        height: grid.cellHeight

        MediaTile {
            id: tile
            objectName: "titleTile"
            // Half the gap on each side: the focused tile grows without being cut at the grid's edge.
            x: grid.gap / 2
            y: grid.gap / 2
            width: cell.width - grid.gap
            height: cell.height - grid.gap
            item: cell.item
            favorite: ShellData.revision >= 0 && ShellData.isFavorite(cell.item)
            offline: grid.showOffline && ShellData.revision >= 0 && ShellData.isOffline(cell.item)
            onTapped: grid.open(cell.index)
            longPress: function() { grid.menu(cell.index) }
            onFocusChange: (focused) => { if (focused) grid.positionViewAtIndex(cell.index, GridView.Contain) }
        }
    }
}
