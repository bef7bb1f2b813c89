pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// A grid of title tiles over a list model: as many columns as tiles of at most `maxTileWidth` fit, 12 pixels
// apart; only the visible tiles (and 1000 pixels ahead) exist. `open(row)` on select, `menu(row)` on a long
// press or the menu key.
GridView {
    id: grid

    property real maxTileWidth: 160
    property real aspect: 2 / 3
    property bool showOffline: false
    readonly property int columns: Math.max(1, Math.ceil((width + 12) / (maxTileWidth + 12)))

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
    cellHeight: (cellWidth - 12) / aspect + 12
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
            x: 6
            y: 6
            width: cell.width - 12
            height: cell.height - 12
            item: cell.item
            favorite: ShellData.revision >= 0 && ShellData.isFavorite(cell.item)
            offline: grid.showOffline && ShellData.revision >= 0 && ShellData.isOffline(cell.item)
            onTapped: grid.open(cell.index)
            longPress: function() { grid.menu(cell.index) }
            onFocusChange: (focused) => { if (focused) grid.positionViewAtIndex(cell.index, GridView.Contain) }
        }
    }
}
