pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// The bento layout's home: six flat, brightly coloured tiles that fill the page (a scrolling column on a
// narrow one), each one target: what to continue, the live channel, search, the library's size, My list and
// what is on now.
FocusScope {
    id: home
    objectName: "BentoHome"

    readonly property bool tv: TvScope.tv
    readonly property bool wide: tv || width >= 800
    readonly property color ink: "#FF17141F"
    readonly property var rects: board.tileRects(wide, width, height)

    // One short guide request per channel for the life of the page, shared by its lines.
    ShortGuides {
        id: pageGuides
    }

    BentoModel {
        id: board
        objectName: "bentoModel"
        wide: home.wide
    }

    function switchTab(tab: int) {
        const nav = ShellNav.maybeOf(home) as ShellState
        if (nav)
            nav.select(tab)
    }

    Flickable {
        id: flick
        objectName: "bentoBoard"
        anchors.fill: parent
        contentWidth: width
        contentHeight: board.boardHeight(home.wide, home.width, home.height)
        interactive: !home.wide
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        // ---- Continue
        BentoTile {
            id: continueTile
            objectName: "bentoContinue"
            readonly property rect r: home.rects[0]
            x: r.x; y: r.y; width: r.width; height: r.height
            fill: Theme.palette.accent
            label: qsTranslate("Velmora", "Continue")
            autofocus: home.tv
            onFocusedChanged: if (focused) FormKit.revealItem(continueTile)
            onTapped: {
                if (board.continueItem.valid)
                    Router.open(board.continueItem)
                else
                    home.switchTab(3)
            }
            BentoLabel {
                text: board.continueItem.valid && !board.fromRecents ? qsTranslate("Velmora", "Start with")
                                                                     : qsTranslate("Velmora", "Continue")
                maxWidth: parent.width
            }
            Text {
                objectName: "continueEmpty"
                anchors.bottom: parent.bottom
                width: parent.width
                visible: !board.continueItem.valid
                text: qsTranslate("Velmora", "Nothing to continue yet.")
                textFormat: Text.PlainText
                color: home.ink
                font.pixelSize: 28
                font.weight: 800
                wrapMode: Text.Wrap
            }
            Column {
                anchors.bottom: parent.bottom
                width: parent.width
                visible: board.continueItem.valid
                spacing: 8
                Text {
                    objectName: "continueName"
                    width: parent.width
                    text: board.continueItem.name
                    textFormat: Text.PlainText
                    color: home.ink
                    font.pixelSize: home.wide ? 52 : 34
                    font.weight: 800
                    font.letterSpacing: -1
                    lineHeight: 0.98
                    wrapMode: Text.Wrap
                    maximumLineCount: 3
                    elide: Text.ElideRight
                }
                Item {
                    width: parent.width
                    height: 52
                    Text {
                        objectName: "continueLine"
                        anchors.left: parent.left
                        anchors.right: play.left
                        anchors.rightMargin: 12
                        anchors.verticalCenter: parent.verticalCenter
                        text: board.continueLine
                        textFormat: Text.PlainText
                        color: home.ink
                        font.pixelSize: 18
                        font.weight: 600
                        elide: Text.ElideRight
                    }
                    Rectangle {
                        id: play
                        anchors.right: parent.right
                        width: 52
                        height: 52
                        color: home.ink
                        Icon {
                            anchors.centerIn: parent
                            name: "play_arrow"
                            size: 30
                            color: "white"
                        }
                    }
                }
            }
        }

        // ---- Live now
        BentoTile {
            id: liveTile
            objectName: "bentoLive"
            readonly property rect r: home.rects[1]
            x: r.x; y: r.y; width: r.width; height: r.height
            fill: Theme.palette.accent2
            label: qsTranslate("Velmora", "Live now")
            onFocusedChanged: if (focused) FormKit.revealItem(liveTile)
            onTapped: {
                if (board.channel.valid)
                    Router.open(board.channel, board.liveList)
                else
                    home.switchTab(1)
            }
            BentoLabel {
                text: qsTranslate("Velmora", "Live now")
                dot: true
                maxWidth: parent.width
            }
            Text {
                objectName: "liveEmpty"
                anchors.bottom: parent.bottom
                visible: !board.channel.valid
                text: qsTranslate("Velmora", "No live channels")
                textFormat: Text.PlainText
                color: home.ink
                font.pixelSize: 24
                font.weight: 800
            }
            NowNext {
                id: liveLine
                objectName: "liveNowNext"
                anchors.bottom: parent.bottom
                width: parent.width
                height: liveColumn.implicitHeight
                visible: board.channel.valid
                channel: board.channel
                guides: pageGuides
                Column {
                    id: liveColumn
                    width: parent.width
                    spacing: 8
                    Row {
                        width: parent.width
                        spacing: 14
                        Text {
                            id: number
                            objectName: "liveNumber"
                            anchors.bottom: parent.bottom
                            text: board.channelNumber
                            color: home.ink
                            font.pixelSize: home.wide ? 58 : 46
                            font.weight: 800
                            font.letterSpacing: -2
                            lineHeight: 0.9
                        }
                        Column {
                            anchors.bottom: parent.bottom
                            width: parent.width - number.width - 14
                            Text {
                                objectName: "liveName"
                                width: parent.width
                                text: board.channel.name
                                textFormat: Text.PlainText
                                color: home.ink
                                font.pixelSize: 22
                                font.weight: 800
                                elide: Text.ElideRight
                                maximumLineCount: 1
                            }
                            Text {
                                objectName: "liveNow"
                                width: parent.width
                                text: liveLine.now ? liveLine.now.title : qsTranslate("Velmora", "Live")
                                textFormat: Text.PlainText
                                color: home.ink
                                font.pixelSize: 16
                                font.weight: 500
                                elide: Text.ElideRight
                                maximumLineCount: 1
                            }
                        }
                    }
                    Text {
                        objectName: "liveNext"
                        width: parent.width
                        visible: liveLine.next !== null && liveLine.next !== undefined
                        text: visible ? board.nextLine(liveLine.next.time, liveLine.next.title) : ""
                        textFormat: Text.PlainText
                        color: home.ink
                        font.pixelSize: 15
                        font.weight: 600
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                }
            }
        }

        // ---- Search
        BentoTile {
            id: searchTile
            objectName: "bentoSearch"
            readonly property rect r: home.rects[2]
            x: r.x; y: r.y; width: r.width; height: r.height
            fill: "#FFF6F4F1"
            label: qsTranslate("Velmora", "Search")
            onFocusedChanged: if (focused) FormKit.revealItem(searchTile)
            onTapped: home.switchTab(5)
            Row {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                spacing: 12
                Icon {
                    id: searchIcon
                    anchors.verticalCenter: parent.verticalCenter
                    name: "search"
                    size: 28
                    color: home.ink
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - searchIcon.width - 12
                    text: qsTranslate("Velmora", "Search channels, movies, series")
                    textFormat: Text.PlainText
                    color: home.ink
                    font.pixelSize: 18
                    font.weight: 600
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
            }
        }

        // ---- Library
        BentoTile {
            id: libraryTile
            objectName: "bentoLibrary"
            readonly property rect r: home.rects[3]
            x: r.x; y: r.y; width: r.width; height: r.height
            fill: "#FF5FD36F"
            label: qsTranslate("Velmora", "In your library")
            onFocusedChanged: if (focused) FormKit.revealItem(libraryTile)
            onTapped: home.switchTab(3)
            BentoLabel {
                text: qsTranslate("Velmora", "Library")
                maxWidth: parent.width
            }
            Column {
                id: counts
                objectName: "libraryCounts"
                anchors.bottom: parent.bottom
                spacing: 6
                transformOrigin: Item.BottomLeft
                scale: Math.min(1, parent.width / Math.max(1, implicitWidth))
                Repeater {
                    model: [[board.movieCount, "Movies"], [board.seriesCount, "Series"], [board.liveCount, "Channels"]]
                    Row {
                        id: countRow
                        required property var modelData
                        spacing: 8
                        Text {
                            id: countText
                            objectName: "libraryCount"
                            text: countRow.modelData[0]
                            color: home.ink
                            font.pixelSize: 28
                            font.weight: 800
                        }
                        Text {
                            anchors.baseline: countText.baseline
                            text: qsTranslate("Velmora", countRow.modelData[1])
                            textFormat: Text.PlainText
                            color: home.ink
                            font.pixelSize: 16
                            font.weight: 600
                        }
                    }
                }
            }
        }

        // ---- My list
        BentoTile {
            id: myListTile
            objectName: "bentoMyList"
            readonly property rect r: home.rects[4]
            x: r.x; y: r.y; width: r.width; height: r.height
            fill: "#FFFFA3D1"
            label: qsTranslate("Velmora", "My list")
            onFocusedChanged: if (focused) FormKit.revealItem(myListTile)
            onTapped: Navigator.open("MyListsScreen")
            BentoLabel {
                text: qsTranslate("Velmora", "My list")
                maxWidth: parent.width
            }
            Column {
                anchors.bottom: parent.bottom
                width: parent.width
                Text {
                    objectName: "favoriteCount"
                    text: board.favoriteCount
                    color: home.ink
                    font.pixelSize: 40
                    font.weight: 800
                }
                Text {
                    objectName: "favoriteNames"
                    width: parent.width
                    text: board.favoriteNames
                    textFormat: Text.PlainText
                    color: home.ink
                    font.pixelSize: 15
                    font.weight: 500
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
            }
        }

        // ---- On now
        BentoTile {
            id: guideTile
            objectName: "bentoGuide"
            readonly property rect r: home.rects[5]
            x: r.x; y: r.y; width: r.width; height: r.height
            fill: "#FF62B6FF"
            label: qsTranslate("Velmora", "On now, open the guide")
            onFocusedChanged: if (focused) FormKit.revealItem(guideTile)
            onTapped: home.switchTab(2)
            BentoLabel {
                text: qsTranslate("Velmora", "On now")
                maxWidth: parent.width
            }
            Text {
                objectName: "guideEmpty"
                anchors.bottom: parent.bottom
                visible: board.strip.count === 0
                text: qsTranslate("Velmora", "No guide yet")
                textFormat: Text.PlainText
                color: home.ink
                font.pixelSize: 20
                font.weight: 700
            }
            Row {
                id: strip
                anchors.bottom: parent.bottom
                width: parent.width
                visible: board.strip.count > 0
                Repeater {
                    model: board.strip
                    NowNext {
                        id: column
                        required property var item
                        objectName: "stripNowNext"
                        width: strip.width / Math.max(1, board.strip.count)
                        height: stripText.implicitHeight
                        channel: item
                        guides: pageGuides
                        Column {
                            id: stripText
                            width: parent.width - 12
                            Text {
                                objectName: "stripName"
                                width: parent.width
                                text: column.item.name
                                textFormat: Text.PlainText
                                color: home.ink
                                font.pixelSize: 17
                                font.weight: 800
                                elide: Text.ElideRight
                                maximumLineCount: 1
                            }
                            Text {
                                objectName: "stripNow"
                                width: parent.width
                                text: column.now ? column.now.title : qsTranslate("Velmora", "Live")
                                textFormat: Text.PlainText
                                color: home.ink
                                font.pixelSize: 15
                                elide: Text.ElideRight
                                maximumLineCount: 1
                            }
                        }
                    }
                }
            }
        }
    }
}
