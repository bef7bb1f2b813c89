pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// The search tab: one query over channels, films and series, narrowed by kind, category, rating and
// languages and put in order; results grouped by kind in tile rows. A query under two letters shows the
// recent searches instead.
FocusScope {
    id: page
    objectName: "SearchScreen"

    property bool filtersOpen: false
    readonly property bool tv: TvScope.tv
    readonly property real gap: 12
    readonly property real listWidth: width - 32

    SearchModel {
        id: search
        objectName: "searchModel"
        liveColumns: Math.max(1, Math.ceil((page.listWidth + page.gap) / (220 * SettingsState.posterSize + page.gap)))
        vodColumns: Math.max(1, Math.ceil((page.listWidth + page.gap) / (160 * SettingsState.posterSize + page.gap)))
    }

    function pick(text) {
        field.text = text
        search.setQuery(text)
    }

    Column {
        id: top
        x: 16
        y: 12
        width: page.listWidth
        spacing: 6

        Row {
            width: parent.width
            spacing: 10
            TvTextField {
                id: field
                objectName: "searchField"
                focus: true
                width: parent.width - (voice.visible ? voice.width + 10 : 0) - (discover.visible ? discover.width + 10 : 0)
                       - (clear.visible ? clear.width + 10 : 0)
                height: page.tv ? 52 : 46
                hint: qsTranslate("Velmora", "Search channels, movies, series")
                icon: "search"
                radius: 24
                fill: Theme.palette.wash(0.08)
                inputMethodHints: Qt.ImhNoPredictiveText
                onChanged: (text) => search.setQuery(text)
                onSubmitted: (text) => search.remember(text)
            }
            VoiceButton {
                id: voice
                anchors.verticalCenter: parent.verticalCenter
                onText: (value) => {
                    page.pick(value)
                    search.remember(value)
                }
            }
            // Shown once the discovery screen exists.
            RoundIconButton {
                id: discover
                objectName: "discoverButton"
                visible: String(Views.url("DiscoverScreen")) !== ""
                icon: "explore"
                label: qsTranslate("Velmora", "Discover")
                onClicked: Navigator.open("DiscoverScreen")
            }
            RoundIconButton {
                id: clear
                objectName: "clearQuery"
                visible: search.query !== ""
                icon: "close"
                label: qsTranslate("Velmora", "Clear")
                onClicked: page.pick("")
            }
        }

        ChipRow {
            objectName: "kindChips"
            width: parent.width
            horizontalPadding: 0
            labels: search.kindLabels
            selected: search.kindChoice
            onSelect: (index) => search.chooseKind(index)
        }

        FlatButton {
            objectName: "filterToggle"
            icon: page.filtersOpen ? "expand_less" : "tune"
            text: search.filterLabel
            onClicked: page.filtersOpen = !page.filtersOpen
        }

        Column {
            objectName: "filterPanel"
            visible: page.filtersOpen
            width: parent.width
            spacing: 4
            ChipRow {
                objectName: "orderChips"
                width: parent.width
                horizontalPadding: 0
                labels: search.sortLabels
                selected: search.orderChoice
                onSelect: (index) => search.chooseOrder(index)
            }
            ChipRow {
                objectName: "ratingChips"
                width: parent.width
                horizontalPadding: 0
                labels: search.ratingLabels
                selected: search.ratingChoice
                onSelect: (index) => search.chooseRating(index)
            }
            Flickable {
                width: parent.width
                height: visible ? languages.implicitHeight : 0
                visible: search.languageChips.length > 0
                contentWidth: languages.implicitWidth
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                FilterChips {
                    id: languages
                    objectName: "languageChips"
                    width: Math.max(page.listWidth, implicitWidth)
                    flow: Flow.TopToBottom
                    height: 42
                    options: search.languageChips
                    onPicked: (index) => search.toggleLanguage(search.languageChips[index].code)
                }
            }
            ChipRow {
                objectName: "categoryChips"
                visible: search.categoryLabels.length > 0
                width: parent.width
                horizontalPadding: 0
                labels: search.categoryLabels
                selected: search.categoryChip
                onSelect: (index) => search.chooseCategory(index)
            }
            Text {
                visible: search.categoryLabels.length === 0
                text: qsTranslate("Velmora", "Pick Channels, Movies or Series to narrow by category.")
                color: Theme.palette.muted
                font.pixelSize: 13
            }
        }
    }

    Item {
        id: body
        anchors.top: top.bottom
        anchors.topMargin: 8
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right

        Text {
            objectName: "nothingMatched"
            anchors.centerIn: parent
            width: parent.width - 48
            horizontalAlignment: Text.AlignHCenter
            visible: search.valid && search.resultCount === 0
            text: search.emptyText
            textFormat: Text.PlainText
            color: Theme.palette.text
            font.pixelSize: 16
            wrapMode: Text.Wrap
        }

        ListView {
            id: results
            objectName: "searchResults"
            anchors.fill: parent
            visible: search.valid && search.resultCount > 0
            clip: true
            keyNavigationEnabled: false
            boundsBehavior: Flickable.DragAndOvershootBounds
            cacheBuffer: 600
            model: search
            delegate: Item {
                id: resultRow
                required property int index
                required property string header
                required property var tiles
                required property bool live
                readonly property real cell: (page.listWidth - (columns - 1) * page.gap) / columns
                readonly property int columns: live ? search.liveColumns : search.vodColumns
                x: 16
                width: page.listWidth
                height: header !== "" ? 44 : cell / (live ? 1.6 : 2 / 3) + page.gap

                Text {
                    visible: resultRow.header !== ""
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 8
                    text: resultRow.header
                    color: Theme.palette.muted
                    font.pixelSize: 16
                    font.weight: Font.Black
                }
                Row {
                    visible: resultRow.header === ""
                    spacing: page.gap
                    Repeater {
                        model: resultRow.tiles
                        delegate: MediaTile {
                            id: tile
                            required property var modelData
                            objectName: "resultTile"
                            width: resultRow.cell
                            height: resultRow.cell / (resultRow.live ? 1.6 : 2 / 3)
                            item: modelData
                            favorite: ShellData.revision >= 0 && ShellData.isFavorite(modelData)
                            offline: resultRow.live && ShellData.revision >= 0 && ShellData.isOffline(modelData)
                            onTapped: search.open(tile.modelData)
                            longPress: function() { Router.menu(tile.modelData) }
                            onFocusChange: (focused) => { if (focused) results.positionViewAtIndex(resultRow.index, ListView.Contain) }
                        }
                    }
                }
            }
        }

        // Recent searches, or a hint when there are none.
        Item {
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            visible: !search.valid

            Text {
                objectName: "searchHint"
                anchors.centerIn: parent
                visible: search.recents.length === 0
                horizontalAlignment: Text.AlignHCenter
                text: qsTranslate("Velmora", "Type at least two letters.\nSeveral words narrow it down, and small typos are forgiven.")
                color: Theme.palette.muted
                font.pixelSize: 15
                lineHeight: 1.4
            }
            Column {
                objectName: "recentSearches"
                width: parent.width
                visible: search.recents.length > 0
                spacing: 8
                Item {
                    width: parent.width
                    height: clearRecent.implicitHeight
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTranslate("Velmora", "Recent searches")
                        color: Theme.palette.muted
                        font.pixelSize: 15
                        font.weight: Font.Black
                    }
                    FlatButton {
                        id: clearRecent
                        objectName: "clearRecent"
                        anchors.right: parent.right
                        text: qsTranslate("Velmora", "Clear")
                        onClicked: search.clearRecents()
                    }
                }
                Flow {
                    width: parent.width
                    spacing: 8
                    Repeater {
                        model: search.recents
                        delegate: FocusSurface {
                            id: recent
                            required property string modelData
                            objectName: "recentSearch"
                            radius: 20
                            label: "Search " + modelData
                            onTapped: page.pick(recent.modelData)
                            Rectangle {
                                implicitWidth: recentRow.implicitWidth + 28
                                implicitHeight: 40
                                radius: 20
                                color: Theme.palette.wash(0.1)
                                Row {
                                    id: recentRow
                                    anchors.centerIn: parent
                                    spacing: 6
                                    Icon {
                                        anchors.verticalCenter: parent.verticalCenter
                                        name: "history"
                                        size: 16
                                        color: Theme.palette.muted
                                    }
                                    Text {
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: recent.modelData
                                        textFormat: Text.PlainText
                                        color: Theme.palette.text
                                        font.pixelSize: 14
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
