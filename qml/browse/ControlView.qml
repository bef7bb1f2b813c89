// This file's Loaders instantiate components that read its ids: Qt 6.4's Loader cannot take bound
// components, and Qt 6.4's qmllint cannot follow ids into unbound ones, so that one check is off here.
// qmllint disable unqualified
import QtQuick
import Velmora

// The channel-first browse view: on a wide page the categories on the left, a numbered channel list with
// what is on now (a poster grid for films and series) in the middle, and a preview pane on the right that
// plays the focused channel; on a narrow page the filter bar, category chips and the list alone.
FocusScope {
    id: view
    objectName: "ControlView"

    // "live", "movie" or "series".
    required property string kind

    readonly property bool live: kind === "live"
    readonly property bool wide: TvScope.tv || width >= 800

    BrowseModel {
        id: browse
        objectName: "controlModel"
        kind: view.kind
        mode: "control"
    }
    ShortGuides {
        id: shortGuides
        objectName: "shortGuides"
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

        // ---- categories
        Item {
            id: leftPane
            visible: view.wide
            width: view.wide ? 210 : 0
            height: parent.height

            ListView {
                id: categoryList
                objectName: "categoryList"
                anchors.fill: parent
                anchors.topMargin: 12
                anchors.rightMargin: 1
                clip: true
                keyNavigationEnabled: false
                boundsBehavior: Flickable.StopAtBounds
                model: browse.categories
                delegate: FocusSurface {
                    id: cat
                    required property int index
                    required property string title
                    required property int count
                    required property bool selected
                    objectName: "categoryRow"
                    width: categoryList.width - 12
                    x: 6
                    height: 44
                    radius: 8
                    label: cat.title
                    onTapped: browse.chooseCategory(cat.index)
                    onFocusedChanged: if (focused) categoryList.positionViewAtIndex(cat.index, ListView.Contain)
                    Rectangle {
                        anchors.fill: parent
                        radius: 6
                        color: cat.selected ? Theme.palette.surfaceHi : "transparent"
                        Text {
                            anchors.left: parent.left
                            anchors.leftMargin: 12
                            anchors.right: countText.left
                            anchors.rightMargin: 8
                            anchors.verticalCenter: parent.verticalCenter
                            text: cat.title
                            textFormat: Text.PlainText
                            color: cat.selected ? Theme.palette.text : Qt.alpha(Theme.palette.text, 0.75)
                            font.pixelSize: 14
                            font.weight: cat.selected ? Font.Bold : Font.Medium
                            elide: Text.ElideRight
                            maximumLineCount: 1
                        }
                        Text {
                            id: countText
                            anchors.right: parent.right
                            anchors.rightMargin: 12
                            anchors.verticalCenter: parent.verticalCenter
                            text: cat.count
                            color: Theme.palette.muted
                            font.pixelSize: 12
                        }
                    }
                }
            }
            Rectangle {
                anchors.right: parent.right
                width: 1
                height: parent.height
                color: Theme.palette.line
            }
        }

        // ---- preview
        Item {
            id: rightPane
            anchors.right: parent.right
            visible: view.wide
            width: view.wide ? 340 : 0
            height: parent.height
            Rectangle {
                width: 1
                height: parent.height
                color: Theme.palette.line
            }
            ControlPreviewPane {
                anchors.fill: parent
                anchors.leftMargin: 1
                item: browse.selected
                guides: shortGuides
            }
        }

        // ---- filter bar, chips and list
        Item {
            id: middle
            anchors.left: leftPane.right
            anchors.right: rightPane.left
            height: parent.height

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
                visible: !view.wide
                height: visible ? 56 : 0
                // The category column stands in for the chips on a wide page: none are built there.
                labels: visible ? browse.chipLabels : []
                selected: browse.selectedChip
                onSelect: (index) => browse.chooseCategory(index)
            }

            Item {
                id: content
                anchors.top: chips.bottom
                anchors.topMargin: 8
                anchors.bottom: parent.bottom
                width: parent.width

                Text {
                    objectName: "emptyText"
                    anchors.centerIn: parent
                    visible: browse.emptyText !== ""
                    text: browse.emptyText
                    color: Theme.palette.muted
                    font.pixelSize: 16
                }
                Loader {
                    anchors.fill: parent
                    active: browse.emptyText === ""
                    sourceComponent: view.live ? channelList : posterGrid
                }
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

    Component {
        id: channelList
        ListView {
            id: list
            objectName: "channelList"
            clip: true
            leftMargin: 8
            rightMargin: 8
            keyNavigationEnabled: false
            boundsBehavior: Flickable.StopAtBounds
            reuseItems: true
            cacheBuffer: 400
            readonly property string noGuideText: qsTranslate("Velmora", "No guide data")
            model: ChannelRows {
                channels: browse.items
                guides: shortGuides
                // The logo box less its margins, in device pixels.
                logoWidth: Math.ceil(((view.wide ? 46 : 38) - 6) * Screen.devicePixelRatio)
            }
            delegate: ControlChannelRow {
                id: channelRow
                required property int index
                objectName: "channelRow"
                width: list.width - list.leftMargin - list.rightMargin
                number: index + 1
                compact: !view.wide
                wide: view.wide
                noGuideText: list.noGuideText
                longPress: function() { Router.menu(channelRow.item) }
                onTapped: Router.open(channelRow.item, browse.items)
                onFocusedChanged: {
                    if (!focused)
                        return
                    list.positionViewAtIndex(channelRow.index, ListView.Contain)
                    browse.focusRow(channelRow.index)
                }
            }
        }
    }

    Component {
        id: posterGrid
        PosterGrid {
            objectName: "posterGrid"
            model: browse.items
            maxTileWidth: 150 * SettingsState.posterSize
            ratio: 2 / 3
            onActivated: (row, item) => Router.open(item, browse.items)
            onFocusedRow: (row) => browse.focusRow(row)
            onHeld: (row, item) => ShellData.toggleFavorite(item)
        }
    }
}
