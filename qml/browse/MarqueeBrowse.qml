// This file's Loaders instantiate components that read its ids: Qt 6.4's Loader cannot take bound
// components, and Qt 6.4's qmllint cannot follow ids into unbound ones, so that one check is off here.
// qmllint disable unqualified
import QtQuick
import Velmora

// The poster browse view: the filter bar, a row of category chips and a grid of tiles of one kind.
FocusScope {
    id: view
    objectName: "MarqueeBrowse"

    // "live", "movie" or "series".
    required property string kind
    readonly property bool live: kind === "live"

    BrowseModel {
        id: browse
        objectName: "marqueeModel"
        kind: view.kind
        mode: "marquee"
    }

    Text {
        anchors.centerIn: parent
        visible: browse.totalCount === 0
        text: qsTranslate("Velmora", "Nothing here yet.")
        color: Theme.palette.muted
        font.pixelSize: 16
    }

    Item {
        anchors.fill: parent
        visible: browse.totalCount > 0

        Loader {
            id: bar
            x: 16
            y: 12
            width: parent.width - 32
            sourceComponent: view.live ? channelBar : vodBar
        }
        ChipRow {
            id: chips
            objectName: "categoryChips"
            anchors.top: bar.bottom
            anchors.topMargin: 4
            width: parent.width
            labels: browse.chipLabels
            selected: browse.selectedChip
            onSelect: (index) => browse.chooseCategory(index)
        }
        Item {
            anchors.top: chips.bottom
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: 16
            anchors.rightMargin: 4

            Text {
                objectName: "emptyText"
                anchors.centerIn: parent
                visible: browse.emptyText !== ""
                text: browse.emptyText
                color: Theme.palette.muted
                font.pixelSize: 16
            }
            PosterGrid {
                objectName: "posterGrid"
                anchors.fill: parent
                visible: browse.emptyText === ""
                model: browse.items
                maxTileWidth: (view.live ? 220 : 160) * SettingsState.posterSize
                ratio: view.live ? 1.6 : 2 / 3
                showOffline: view.live
                onActivated: (row, item) => Router.open(item, browse.items)
                onHeld: (row, item) => Router.menu(item)
            }
        }
    }

    Component {
        id: channelBar
        ChannelFilterBar { shownCount: browse.visibleCount }
    }
    Component {
        id: vodBar
        VodFilterBar {
            pageKey: browse.pageKey
            noun: browse.noun
            shownCount: browse.visibleCount
        }
    }
}
