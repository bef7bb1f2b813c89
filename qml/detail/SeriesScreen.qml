pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Window
import Velmora

// The page of one series: artwork and facts, the next episode to watch, seasons and episodes with their
// watched marks, and five tabs. What it does lives in its SeriesScreenModel.
FocusScope {
    id: page
    objectName: "seriesScreen"

    required property SeriesScreenModel details
    property int tab: 0

    Component.onCompleted: {
        details.start()
        takeFocus()
    }

    // Focus starts on the play button; until the episodes are known it waits on the next button.
    function takeFocus() {
        if (mainButton.visible)
            mainButton.forceActiveFocus()
        else
            listButton.forceActiveFocus()
    }

    function leave() { Navigator.pop() }

    Rectangle { anchors.fill: parent; color: Theme.palette.bg }

    DetailPageFrame {
        id: frame
        anchors.fill: parent

        DetailsHero {
            width: frame.bodyWidth
            title: page.details.title
            backdrop: page.details.backdrop
            poster: page.details.poster
            tagline: page.details.tagline
            chips: page.details.chips
            onBack: page.leave()
        }
        ProgressBar {
            objectName: "detailsLoading"
            width: frame.bodyWidth
            height: 2
            indeterminate: true
            visible: page.details.loading
        }

        Column {
            x: 20
            width: frame.bodyWidth - 40
            topPadding: 14
            bottomPadding: 4
            spacing: 8

            Flow {
                width: parent.width
                spacing: 10

                DetailButton {
                    id: mainButton
                    objectName: "mainPlay"
                    visible: page.details.mainLabel !== ""
                    filled: true
                    text: page.details.mainLabel
                    icon: page.details.mainIcon
                    onClicked: page.details.playMain()
                    // The button appears with the episodes: it takes the focus then, unless the user moved on.
                    onVisibleChanged: if (visible && listButton.activeFocus) forceActiveFocus()
                }
                DetailButton {
                    id: listButton
                    objectName: "myList"
                    text: page.details.favorite ? qsTranslate("Velmora", "In My list") : qsTranslate("Velmora", "My list")
                    icon: page.details.favorite ? "favorite" : "favorite_border"
                    onClicked: page.details.toggleFavorite()
                }
                DetailButton {
                    objectName: "collection"
                    text: page.details.collectionLabel
                    icon: "bookmark"
                    onClicked: Sheets.collections(page.details.itemRef)
                }
                DetailButton {
                    objectName: "trailer"
                    visible: page.details.hasTrailer
                    text: qsTranslate("Velmora", "Trailer")
                    icon: "ondemand_video"
                    onClicked: page.details.openTrailer()
                }
            }
            Text {
                objectName: "nextLine"
                visible: text !== ""
                topPadding: 8
                width: parent.width
                text: page.details.nextLine
                textFormat: Text.PlainText
                color: Theme.palette.muted
                font.pixelSize: 13
                elide: Text.ElideRight
            }
        }

        DetailTabs {
            id: tabs
            width: frame.bodyWidth
            labels: [qsTranslate("Velmora", "Episodes"), qsTranslate("Velmora", "Overview"), qsTranslate("Velmora", "Cast"),
                     qsTranslate("Velmora", "More like this"), qsTranslate("Velmora", "Details")]
            selected: page.tab
            onSelect: (index) => page.tab = index
        }

        Column {
            objectName: "tabContent"
            x: 20
            width: frame.bodyWidth - 40
            bottomPadding: 32

            // Episodes
            Column {
                objectName: "episodesTab"
                width: parent.width
                visible: page.tab === 0
                spacing: 0

                Text {
                    objectName: "episodesMessage"
                    visible: text !== ""
                    topPadding: 16
                    text: page.details.episodesMessage
                    color: Theme.palette.muted
                    font.pixelSize: 14
                }
                ChipRow {
                    objectName: "seasonChips"
                    width: parent.width
                    visible: page.details.seasonLabels.length > 0
                    horizontalPadding: 0
                    labels: page.details.seasonLabels
                    selected: page.details.seasonIndex
                    onSelect: (index) => page.details.chooseSeason(index)
                }
                Item {
                    width: parent.width
                    visible: page.details.hasEpisodes
                    height: seasonButton.height + 12

                    Text {
                        objectName: "seasonSummary"
                        anchors.left: parent.left
                        anchors.right: seasonButton.left
                        anchors.verticalCenter: parent.verticalCenter
                        text: page.details.seasonSummary
                        textFormat: Text.PlainText
                        color: Theme.palette.muted
                        font.pixelSize: 14
                        elide: Text.ElideRight
                    }
                    DetailButton {
                        id: seasonButton
                        objectName: "seasonMark"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        flat: true
                        iconSize: 18
                        text: page.details.seasonWatched ? qsTranslate("Velmora", "Mark season not watched")
                                                         : qsTranslate("Velmora", "Mark season watched")
                        icon: page.details.seasonWatched ? "visibility_off" : "check"
                        onClicked: page.details.toggleSeason()
                    }
                }
                Column {
                    width: parent.width
                    spacing: 8

                    Repeater {
                        model: page.details.rows
                        delegate: EpisodeRow {
                            required property var modelData
                            required property int index
                            width: parent.width
                            episode: modelData
                            onTapped: page.details.playRow(index)
                            longPress: function() { page.details.toggleRow(index) }
                        }
                    }
                }
            }
            TitleOverview {
                width: parent.width
                visible: page.tab === 1
                overview: page.details.overview
                genres: page.details.genres
                makersHeading: qsTranslate("Velmora", "Created by")
                makers: page.details.makers
            }
            TitleCast {
                width: parent.width
                visible: page.tab === 2
                people: page.details.people
            }
            TitleSimilar {
                width: parent.width
                visible: page.tab === 3
                items: page.details.similar
                onOpen: (index) => page.details.openSimilar(index)
            }
            Column {
                objectName: "detailsTab"
                width: parent.width
                visible: page.tab === 4
                spacing: 12
                topPadding: 8

                DetailsHeading { text: qsTranslate("Velmora", "Facts") }
                FactsTable { width: parent.width; rows: page.details.facts }
            }
        }
    }

    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_Escape || RemoteKeys.logical(event.key) === RemoteKeys.Back) {
            event.accepted = true
            page.leave()
        }
    }
}
