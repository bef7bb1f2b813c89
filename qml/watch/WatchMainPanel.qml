pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// The panel under the stage: for a channel its name, category, actions and what is on now and next; for a
// film or an episode its heading, facts, actions and description.
Column {
    id: panel
    objectName: "mainPanel"

    required property WatchScreenModel watch
    readonly property var guide: panel.watch.guide

    spacing: 12
    topPadding: 12

    // ---- a channel
    Row {
        visible: panel.watch.live
        spacing: 12
        width: parent.width
        NetImage {
            width: 56
            height: 56
            visible: panel.watch.channelLogo !== ""
            url: panel.watch.channelLogo
            cacheWidth: 120
            fit: Image.PreserveAspectFit
        }
        Column {
            width: parent.width - 68
            spacing: 2
            Text {
                objectName: "channelName"
                width: parent.width
                text: panel.watch.channelName
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                color: Theme.palette.text
                font.pixelSize: 24
                font.weight: Font.Bold
            }
            Text {
                width: parent.width
                visible: text !== ""
                text: panel.watch.categoryName
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: Theme.palette.muted
                font.pixelSize: 14
            }
        }
    }

    // ---- a film or an episode
    Column {
        visible: !panel.watch.live
        width: parent.width
        spacing: 4
        Text {
            objectName: "heading"
            width: parent.width
            text: panel.watch.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.palette.text
            font.pixelSize: 26
            font.weight: Font.Bold
        }
        Text {
            width: parent.width
            visible: text !== ""
            text: panel.watch.subtitle
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.palette.muted
            font.pixelSize: 16
        }
        Text {
            objectName: "facts"
            width: parent.width
            visible: text !== ""
            text: panel.watch.facts
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.palette.muted
            font.pixelSize: 14
        }
    }

    Flow {
        objectName: "pills"
        width: parent.width
        spacing: 8

        WatchPill {
            objectName: "favoritePill"
            icon: panel.watch.favorite ? "favorite" : "favorite_border"
            text: panel.watch.favorite ? qsTranslate("Velmora", "In My list") : qsTranslate("Velmora", "My list")
            selected: panel.watch.favorite
            onClicked: panel.watch.toggleFavorite()
        }
        WatchPill {
            objectName: "fullPlayerPill"
            visible: panel.watch.live
            icon: "fullscreen"
            text: qsTranslate("Velmora", "Full player")
            onClicked: panel.watch.fullScreen()
        }
        WatchPill {
            objectName: "watchedPill"
            visible: !panel.watch.live
            icon: panel.watch.watched ? "check_circle" : "check"
            text: panel.watch.watched ? qsTranslate("Velmora", "Mark not watched") : qsTranslate("Velmora", "Mark watched")
            selected: panel.watch.watched
            onClicked: panel.watch.toggleWatched()
        }
        WatchPill {
            objectName: "collectionPill"
            visible: !panel.watch.live
            icon: "bookmark"
            text: panel.watch.collectionLabel
            onClicked: Sheets.collections(panel.watch.targetRef)
        }
        WatchPill {
            id: copiesPill
            objectName: "copiesPill"
            visible: !panel.watch.live && panel.watch.copyRows.length > 0
            icon: "layers"
            text: qsTranslate("Velmora", "Other copies")
            onClicked: copiesMenu.open()
            WatchMenu {
                id: copiesMenu
                y: copiesPill.height + 4
                rows: panel.watch.copyRows
                onChosen: (row) => panel.watch.playCopy(row)
                onClosed: copiesPill.forceActiveFocus()
            }
        }
        WatchPill {
            objectName: "trailerPill"
            visible: !panel.watch.live && panel.watch.hasTrailer
            icon: "ondemand_video"
            text: qsTranslate("Velmora", "Trailer")
            onClicked: panel.watch.openTrailer()
        }
        WatchPill {
            objectName: "detailsPill"
            visible: !panel.watch.live
            icon: "info_outline"
            text: qsTranslate("Velmora", "Details")
            onClicked: panel.watch.openDetails()
        }
    }

    // ---- the guide panel of a channel
    Rectangle {
        objectName: "guidePanel"
        visible: panel.watch.live
        width: parent.width
        height: guideColumn.implicitHeight + 24
        radius: 12
        color: "transparent"
        border.width: 1
        border.color: Theme.palette.line

        Column {
            id: guideColumn
            x: 12
            y: 12
            width: parent.width - 24
            spacing: 4
            Text {
                objectName: "noGuide"
                visible: panel.guide.nowTitle === undefined && panel.guide.nextTitle === undefined
                text: qsTranslate("Velmora", "No guide for this channel.")
                color: Theme.palette.muted
                font.pixelSize: 14
            }
            Column {
                visible: panel.guide.nowTitle !== undefined
                width: parent.width
                spacing: 4
                Text { text: qsTranslate("Velmora", "On now"); color: Theme.palette.accent; font.pixelSize: 13; font.weight: Font.Bold }
                Text {
                    objectName: "nowTitle"
                    width: parent.width
                    text: panel.guide.nowTitle ?? ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: Theme.palette.text
                    font.pixelSize: 16
                }
                Text { text: panel.guide.nowTimes ?? ""; color: Theme.palette.muted; font.pixelSize: 13 }
                ProgressStripe { width: parent.width; fraction: panel.guide.progress ?? 0 }
            }
            Column {
                visible: panel.guide.nextTitle !== undefined
                width: parent.width
                spacing: 4
                topPadding: panel.guide.nowTitle !== undefined ? 8 : 0
                Text { text: qsTranslate("Velmora", "Next"); color: Theme.palette.muted; font.pixelSize: 13; font.weight: Font.Bold }
                Text {
                    objectName: "nextTitle"
                    width: parent.width
                    text: panel.guide.nextTitle ?? ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: Theme.palette.text
                    font.pixelSize: 16
                }
                Text { text: panel.guide.nextTimes ?? ""; color: Theme.palette.muted; font.pixelSize: 13 }
            }
        }
    }

    // ---- the description of a film or an episode
    Rectangle {
        objectName: "descriptionPanel"
        visible: !panel.watch.live
        width: parent.width
        height: description.implicitHeight + 24
        radius: 12
        color: "transparent"
        border.width: 1
        border.color: Theme.palette.line

        Column {
            id: description
            x: 12
            y: 12
            width: parent.width - 24
            spacing: 8
            Text {
                objectName: "description"
                width: parent.width
                text: panel.watch.description
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: panel.watch.descriptionLong && !panel.watch.plotOpen ? 4 : 100000
                elide: Text.ElideRight
                color: Theme.palette.text
                font.pixelSize: 15
                lineHeight: 1.3
            }
            DetailButton {
                objectName: "showMore"
                visible: panel.watch.descriptionLong
                flat: true
                text: panel.watch.plotOpen ? qsTranslate("Velmora", "Show less") : qsTranslate("Velmora", "Show more")
                onClicked: panel.watch.togglePlot()
            }
            Flow {
                width: parent.width
                spacing: 6
                visible: panel.watch.genres.length > 0
                Repeater {
                    model: panel.watch.genres
                    delegate: Rectangle {
                        required property string modelData
                        width: genre.implicitWidth + 16
                        height: 24
                        radius: 12
                        color: Theme.palette.wash(0.08)
                        Text {
                            id: genre
                            anchors.centerIn: parent
                            text: parent.modelData
                            textFormat: Text.PlainText
                            color: Theme.palette.text
                            font.pixelSize: 12
                        }
                    }
                }
            }
            Text {
                width: parent.width
                visible: panel.watch.makers !== ""
                text: qsTranslate("Velmora", "Directed by") + " " + panel.watch.makers
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.palette.muted
                font.pixelSize: 14
            }
            Text {
                width: parent.width
                visible: text !== ""
                text: panel.watch.castLine
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.palette.muted
                font.pixelSize: 14
            }
        }
    }
}
