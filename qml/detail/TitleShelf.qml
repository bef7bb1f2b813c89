pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// A grid of poster tiles that takes the height of its content, for use inside a scrolling page. Tiles are at
// most 150 units wide times the poster size setting, in the 2:3 poster shape.
Flow {
    id: shelf
    // Media item values.
    property var items: []

    // onOpen: the index of the tile chosen.
    signal open(int index)

    readonly property real maxTile: DetailsKit.shelfTileWidth(SettingsState.posterSize)
    readonly property int columns: Math.max(1, Math.ceil((width + spacing) / (maxTile + spacing)))
    readonly property real tileWidth: Math.floor((width - (columns - 1) * spacing) / columns)

    spacing: 12

    Repeater {
        model: shelf.items
        delegate: FocusSurface {
            id: tile
            objectName: "shelfTile"
            required property var modelData
            required property int index
            width: shelf.tileWidth
            height: Math.round(shelf.tileWidth / 0.6667)
            radius: 10
            label: modelData.name
            onTapped: shelf.open(index)

            Rectangle {
                anchors.fill: parent
                radius: ViewKit.surfaceClipRadius(tile.radius)
                color: Theme.palette.surfaceHi
                clip: true

                NetImage {
                    anchors.fill: parent
                    visible: tile.modelData.hasPoster
                    url: tile.modelData.poster
                    cacheWidth: 520
                }
                Rectangle {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    height: name.implicitHeight + 16
                    gradient: Gradient {
                        GradientStop { position: 0; color: "transparent" }
                        GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.87) }
                    }
                    Text {
                        id: name
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.bottom: parent.bottom
                        anchors.margins: 8
                        text: tile.modelData.name
                        textFormat: Text.PlainText
                        color: "white"
                        font.pixelSize: 12
                        font.weight: Font.DemiBold
                        maximumLineCount: 2
                        wrapMode: Text.Wrap
                        elide: Text.ElideRight
                    }
                }
                RoundedCorners {
                    anchors.fill: parent
                    radius: ViewKit.surfaceClipRadius(tile.radius)
                    color: Theme.palette.bg
                }
            }
        }
    }
}
