pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Window
import Velmora

// The page of one film: artwork and facts, play, resume, start over and play options, My List, the trailer,
// the watched mark, and four tabs. What it does lives in its DetailScreenModel.
FocusScope {
    id: page
    objectName: "detailScreen"

    required property DetailScreenModel details
    property int tab: 0

    Component.onCompleted: {
        details.start()
        mainButton.forceActiveFocus()
    }

    function leave() { Navigator.pop() }

    function openOptions() { sheet.open(page.details.playOptions()) }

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
                    filled: true
                    text: page.details.mainLabel
                    icon: page.details.mainIcon
                    onClicked: page.details.playMain()
                }
                DetailButton {
                    objectName: "secondPlay"
                    visible: page.details.secondLabel !== ""
                    text: page.details.secondLabel
                    icon: page.details.secondIcon
                    onClicked: page.details.playSecond()
                }
                DetailButton {
                    objectName: "playOptions"
                    text: qsTranslate("Velmora", "Play options")
                    icon: "tune"
                    onClicked: page.openOptions()
                }
                DetailButton {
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
                DetailButton {
                    objectName: "watchedMark"
                    text: page.details.watched ? qsTranslate("Velmora", "Mark not watched") : qsTranslate("Velmora", "Mark watched")
                    icon: page.details.watched ? "visibility_off" : "check"
                    onClicked: page.details.toggleWatched()
                }
            }
            Text {
                objectName: "remaining"
                visible: text !== ""
                topPadding: 8
                text: page.details.remaining
                textFormat: Text.PlainText
                color: Theme.palette.muted
                font.pixelSize: 14
            }
            ProgressStripe {
                width: 280
                visible: page.details.progress >= 0
                fraction: Math.max(0, page.details.progress)
            }
        }

        DetailTabs {
            width: frame.bodyWidth
            labels: [qsTranslate("Velmora", "Overview"), qsTranslate("Velmora", "Cast"),
                     qsTranslate("Velmora", "More like this"), qsTranslate("Velmora", "Details")]
            selected: page.tab
            onSelect: (index) => page.tab = index
        }

        Column {
            objectName: "tabContent"
            x: 20
            width: frame.bodyWidth - 40
            bottomPadding: 32
            spacing: 12

            // Overview
            TitleOverview {
                width: parent.width
                visible: page.tab === 0
                overview: page.details.overview
                genres: page.details.genres
                makersHeading: qsTranslate("Velmora", "Directed by")
                makers: page.details.makers
            }
            // Cast
            TitleCast {
                width: parent.width
                visible: page.tab === 1
                people: page.details.people
            }
            // More like this
            TitleSimilar {
                width: parent.width
                visible: page.tab === 2
                items: page.details.similar
                onOpen: (index) => page.details.openSimilar(index)
            }
            // Details
            Column {
                objectName: "detailsTab"
                width: parent.width
                visible: page.tab === 3
                spacing: 12

                DetailsHeading { text: qsTranslate("Velmora", "Facts") }
                FactsTable { width: parent.width; rows: page.details.facts }
                DetailsHeading {
                    visible: page.details.fileFacts.length > 0
                    text: qsTranslate("Velmora", "The file")
                }
                FactsTable {
                    objectName: "fileFacts"
                    width: parent.width
                    visible: page.details.fileFacts.length > 0
                    rows: page.details.fileFacts
                }
                DetailsHeading {
                    visible: page.details.copies.length > 0
                    text: qsTranslate("Velmora", "Other copies in your library")
                }
                Repeater {
                    model: page.details.copies
                    delegate: FocusSurface {
                        id: copyRow
                        objectName: "copyRow"
                        required property var modelData
                        required property int index
                        width: parent.width
                        height: 60
                        radius: 12
                        label: modelData.title
                        onTapped: page.details.openCopy(index)

                        Row {
                            anchors.verticalCenter: parent.verticalCenter
                            x: 12
                            spacing: 14
                            Icon {
                                anchors.verticalCenter: parent.verticalCenter
                                name: "movie"
                                color: Theme.palette.accent
                            }
                            Column {
                                anchors.verticalCenter: parent.verticalCenter
                                Text {
                                    text: copyRow.modelData.title
                                    textFormat: Text.PlainText
                                    color: Theme.palette.text
                                    font.pixelSize: 15
                                    font.weight: Font.DemiBold
                                }
                                Text {
                                    width: copyRow.width - 80
                                    text: copyRow.modelData.subtitle
                                    textFormat: Text.PlainText
                                    color: Theme.palette.muted
                                    font.pixelSize: 13
                                    elide: Text.ElideRight
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    PlayOptionsSheet {
        id: sheet
    }

    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_Escape || RemoteKeys.logical(event.key) === RemoteKeys.Back) {
            event.accepted = true
            page.leave()
        }
    }
}
