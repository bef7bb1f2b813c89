pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// One row of tiles under a title. A shelf without items draws nothing. Activating a live channel opens it
// with the shelf's items as its zapping queue; anything else opens alone.
Item {
    id: shelf

    property string title
    // A MediaListModel.
    property var items: null
    property bool dense: false

    readonly property bool tv: TvScope.tv
    readonly property int itemCount: items ? items.count : 0
    readonly property real rowHeight: (dense ? 150 : 190) * SettingsState.posterSize + (tv ? 24 : 0)
    readonly property real padH: tv ? 24 : 16
    readonly property real padV: tv ? 14 : 6

    width: parent ? parent.width : 0
    visible: itemCount > 0
    implicitHeight: itemCount > 0 ? column.implicitHeight + (dense ? 8 : 16) : 0

    Column {
        id: column
        width: parent.width
        spacing: 8

        Text {
            x: 16
            width: parent.width - 32
            text: shelf.dense ? shelf.title.toUpperCase() : shelf.title
            textFormat: Text.PlainText
            color: shelf.dense ? Theme.palette.muted : Theme.palette.text
            font.pixelSize: shelf.dense ? 13 : (shelf.tv ? 22 : 18)
            font.weight: 700
            font.letterSpacing: shelf.dense ? 1.4 : 0
            elide: Text.ElideRight
        }

        ListView {
            id: row
            objectName: "shelfRow"
            width: parent.width
            height: shelf.rowHeight
            orientation: ListView.Horizontal
            model: shelf.items
            leftMargin: shelf.padH
            rightMargin: shelf.padH
            spacing: shelf.tv ? 22 : 12
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            keyNavigationEnabled: false
            reuseItems: true
            cacheBuffer: 200

            delegate: Item {
                id: cell
                required property var item
                required property bool isLive
                required property int index
                height: row.height
                width: (height - 2 * shelf.padV) * (isLive ? 1.6 : 2 / 3)

                MediaTile {
                    y: shelf.padV
                    width: cell.width
                    height: cell.height - 2 * shelf.padV
                    item: cell.item
                    favorite: ShellData.revision >= 0 && ShellData.isFavorite(cell.item)
                    offline: false
                    onTapped: Router.open(cell.item, cell.isLive ? shelf.items : null)
                    longPress: function() { Router.menu(cell.item) }
                    onFocusChange: (focused) => { if (focused) row.positionViewAtIndex(cell.index, ListView.Contain) }
                }
            }
        }
    }
}
