pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// The page of one tile of the children's home: a round back button in the tile's colour, the tile's name
// and a grid of its titles. A channel opens with the page's channels as its zapping list; a long press adds
// a title to My list or takes it out.
FocusScope {
    id: page
    objectName: "PlaygroundShelf"

    required property int tile
    readonly property bool tv: TvScope.tv
    readonly property color ink: "#2b2350"

    PlaygroundTileItems {
        id: vm
        tile: page.tile
    }

    Component.onCompleted: Qt.callLater(page.focusStart) // qmllint disable type
    function focusStart() {
        if (!grid.focusRow(0))
            back.forceActiveFocus()
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.palette.bg
    }

    TvSafe {
        anchors.fill: parent

        Item {
            id: header
            x: 16
            width: parent.width - 32
            height: 84

            FocusSurface {
                id: back
                objectName: "shelfBack"
                anchors.verticalCenter: parent.verticalCenter
                width: 52 + 2 * ringWidth
                height: width
                radius: width / 2
                label: qsTranslate("Velmora", "Back")
                onTapped: Navigator.pop()
                Rectangle {
                    anchors.fill: parent
                    radius: width / 2
                    color: vm.colour
                    Icon {
                        anchors.centerIn: parent
                        name: "arrow_back"
                        size: 26
                        color: vm.darkInk ? page.ink : "white"
                    }
                }
            }
            Text {
                objectName: "shelfTitle"
                anchors.left: back.right
                anchors.leftMargin: 16
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: vm.label
                textFormat: Text.PlainText
                color: page.ink
                font.pixelSize: 34
                font.weight: Font.Bold
                elide: Text.ElideRight
            }
        }

        TitleGrid {
            id: grid
            objectName: "shelfGrid"
            anchors.top: header.bottom
            anchors.bottom: parent.bottom
            x: 16 - gap / 2
            width: parent.width - 32 + gap
            model: vm.items
            maxTileWidth: page.tv ? 200 : 160
            gap: 14
            onOpen: (row) => {
                const item = vm.items.at(row)
                Router.open(item, item.isLive ? vm.liveItems : null)
            }
            onMenu: (row) => ShellData.toggleFavorite(vm.items.at(row))
        }
    }
}
