pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// A grid of media tiles over a list model, built lazily: only the rows in view and 1000 pixels beyond exist.
// Tiles are as wide as fits `maxTileWidth` across the width, `ratio` wide to 1 high.
GridView {
    id: grid

    property real maxTileWidth: 160
    // Width to height of a tile.
    property real ratio: 2 / 3
    property real rowGap: 12
    property real columnGap: 12
    // Channels show the OFFLINE veil.
    property bool showOffline: false
    // OK held on a tile is a hold (onHeld), not a selection (FocusCard.holdSelect).
    property bool holdSelect: false

    // onActivated / onFocusedRow / onHeld: a tile was selected, gained focus, or was held (its row).
    signal activated(int row, var item)
    signal focusedRow(int row)
    signal held(int row, var item)

    readonly property int columns: Math.max(1, Math.ceil((width + columnGap) / (maxTileWidth + columnGap)))

    cellWidth: width / columns
    cellHeight: (cellWidth - columnGap) / ratio + rowGap
    cacheBuffer: 1000
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    keyNavigationEnabled: false
    reuseItems: true

    delegate: Item {
        id: cell
        required property var item
        required property int index
        width: grid.cellWidth
        height: grid.cellHeight

        MediaTile {
            objectName: "posterTile"
            width: grid.cellWidth - grid.columnGap
            height: grid.cellHeight - grid.rowGap
            item: cell.item
            favorite: ShellData.revision >= 0 && ShellData.isFavorite(cell.item)
            offline: grid.showOffline && ShellData.revision >= 0 && ShellData.isOffline(cell.item)
            onTapped: grid.activated(cell.index, cell.item)
            longPress: function() { grid.held(cell.index, cell.item) }
            holdSelect: grid.holdSelect
            onFocusChange: (focused) => {
                if (!focused)
                    return
                grid.positionViewAtIndex(cell.index, GridView.Contain)
                grid.focusedRow(cell.index)
            }
        }
    }
}
