pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// The home of the index layout and its menu: one huge word per section with its count. On a wide page a
// preview panel beside the index shows what the highlighted line holds; on a narrow one the Continue line
// unfolds the last three titles in place and a resume bar ends the list.
FocusScope {
    id: home
    objectName: "IndexHome"

    readonly property bool wide: TvScope.tv || width >= 800
    // The stored selected line (-1: none yet) and whether the Continue line is unfolded.
    property int selected: -1
    property bool unfolded: false

    readonly property var lines: homeData.indexLines
    readonly property int current: homeData.liveCount >= 0 ? homeData.indexSelection(home.selected) : 0
    readonly property real lineSize: homeData.indexLineSize(home.wide, home.width)
    readonly property int countSize: homeData.indexCountSize(lineSize)
    readonly property bool showInline: home.unfolded && homeData.recentCount > 0

    LayoutHomeData {
        id: homeData
        wide: home.wide
        // An empty history folds the Continue line away for good.
        onRebuilt: if (homeData.recentCount === 0) home.unfolded = false
    }

    function activate(index: int) {
        const line = home.lines[index]
        if (!line)
            return
        if (line.tab >= 0) {
            const nav = ShellNav.maybeOf(home)
            if (nav)
                nav.select(line.tab)
        } else if (home.wide) {
            if (homeData.recentCount > 0)
                Router.open(homeData.recents.at(0), null)
        } else {
            home.selected = index
            home.unfolded = !home.unfolded && homeData.recentCount > 0
        }
    }

    // Header: wordmark, Search, and the clock when wide.
    Item {
        id: header
        x: home.wide ? 8 : 16
        y: 6
        width: parent.width - 2 * x
        height: search.height
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTranslate("Velmora", "VELMORA")
            color: Theme.palette.text
            font.pixelSize: home.wide ? 18 : 15
            font.weight: 800
            font.letterSpacing: 4
        }
        Row {
            anchors.right: parent.right
            spacing: 12
            FocusSurface {
                id: search
                objectName: "indexSearch"
                label: qsTranslate("Velmora", "Search")
                onTapped: {
                    const nav = ShellNav.maybeOf(home)
                    if (nav)
                        nav.select(5)
                }
                Item {
                    anchors.fill: parent
                    implicitWidth: searchRow.implicitWidth + 20
                    implicitHeight: searchRow.implicitHeight + 12
                    Row {
                        id: searchRow
                        anchors.centerIn: parent
                        spacing: 6
                        Icon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "search"
                            size: 22
                            color: Theme.palette.text
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: qsTranslate("Velmora", "Search")
                            color: Theme.palette.text
                            font.pixelSize: 16
                            font.weight: 600
                        }
                    }
                }
            }
            NavClock {
                visible: home.wide
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }

    Flickable {
        id: flick
        objectName: "indexLines"
        anchors.top: header.bottom
        anchors.topMargin: home.wide ? 12 : 8
        anchors.left: parent.left
        anchors.bottom: TvScope.tv ? hint.top : parent.bottom
        anchors.bottomMargin: TvScope.tv ? 8 : 0
        width: home.wide ? (home.width - 24) * 6 / 11 : home.width
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        contentWidth: width
        contentHeight: lineColumn.implicitHeight + 16

        Column {
            id: lineColumn
            width: flick.width

            Repeater {
                model: home.lines
                delegate: Column {
                    id: lineItem
                    required property var modelData
                    required property int index
                    width: lineColumn.width

                    IndexLineRow {
                        objectName: "indexLine_" + lineItem.modelData.label
                        width: parent.width
                        text: lineItem.modelData.label
                        count: lineItem.modelData.count
                        selected: lineItem.index === home.current
                        size: home.lineSize
                        countSize: home.countSize
                        onFocusedChanged: if (focused && home.selected !== lineItem.index) home.selected = lineItem.index
                        onTapped: home.activate(lineItem.index)
                    }
                    // Narrow: the newest three watched titles unfold under Continue.
                    Rectangle {
                        id: inlineBox
                        objectName: lineItem.modelData.tab < 0 ? "indexInline" : ""
                        readonly property bool open: !home.wide && home.showInline && lineItem.modelData.tab < 0
                        visible: open
                        width: parent.width
                        height: inlineBox.open ? inlineColumn.implicitHeight : 0
                        color: Theme.palette.surface
                        Column {
                            id: inlineColumn
                            width: parent.width
                            Repeater {
                                model: inlineBox.open ? homeData.recents3 : null
                                delegate: FocusSurface {
                                    id: inlineEntry
                                    required property var item
                                    objectName: "indexInlineItem"
                                    width: inlineColumn.width
                                    label: inlineEntry.item.name
                                    onTapped: Router.open(inlineEntry.item, null)
                                    Item {
                                        anchors.fill: parent
                                        implicitHeight: inlineText.implicitHeight + 24
                                        Column {
                                            id: inlineText
                                            x: 20
                                            y: 12
                                            width: parent.width - 40
                                            Text {
                                                width: parent.width
                                                text: inlineEntry.item.name
                                                textFormat: Text.PlainText
                                                color: Theme.palette.text
                                                font.pixelSize: 18
                                                font.weight: 700
                                                elide: Text.ElideRight
                                            }
                                            Text {
                                                width: parent.width
                                                text: homeData.liveCount >= 0 ? homeData.subLine(inlineEntry.item) : ""
                                                textFormat: Text.PlainText
                                                color: Theme.palette.muted
                                                font.pixelSize: 14
                                                elide: Text.ElideRight
                                            }
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }

            // Narrow: a bar that resumes the newest title.
            Item {
                visible: !home.wide && homeData.recentCount > 0
                width: parent.width
                height: !home.wide && homeData.recentCount > 0 ? resume.height + 16 : 0
                FocusSurface {
                    id: resume
                    objectName: "indexResume"
                    readonly property var newest: homeData.recentCount > 0 ? homeData.recents.at(0) : undefined
                    x: 16
                    y: 16
                    width: parent.width - 32
                    label: "Resume " + (resume.newest ? resume.newest.name : "")
                    onTapped: Router.open(resume.newest, null)
                    Rectangle {
                        anchors.fill: parent
                        implicitHeight: 36 + 24
                        color: Theme.palette.surfaceHi
                        Rectangle {
                            id: resumeMark
                            x: 12
                            anchors.verticalCenter: parent.verticalCenter
                            width: 36
                            height: 36
                            color: Theme.palette.accent
                            Icon {
                                anchors.centerIn: parent
                                name: "play_arrow"
                                size: 24
                                color: Theme.palette.surfaceHi
                            }
                        }
                        Column {
                            anchors.left: resumeMark.right
                            anchors.leftMargin: 12
                            anchors.right: parent.right
                            anchors.rightMargin: 12
                            anchors.verticalCenter: parent.verticalCenter
                            Text {
                                width: parent.width
                                text: resume.newest ? resume.newest.name : ""
                                textFormat: Text.PlainText
                                color: Theme.palette.text
                                font.weight: 700
                                font.pixelSize: 16
                                elide: Text.ElideRight
                            }
                            Text {
                                text: qsTranslate("Velmora", "Tap to resume")
                                color: Theme.palette.muted
                                font.pixelSize: 13
                            }
                        }
                    }
                }
            }
        }
    }

    // Wide: what the highlighted line holds.
    IndexPreview {
        objectName: "indexPanel"
        visible: home.wide
        anchors.top: flick.top
        anchors.left: flick.right
        anchors.leftMargin: 24
        anchors.right: parent.right
        anchors.rightMargin: 8
        panel: home.lines.length > 0 && homeData.liveCount >= 0 ? homeData.indexPanel(home.lines[home.current].label) : ({})
    }

    Text {
        id: hint
        objectName: "indexHint"
        visible: TvScope.tv
        x: 8
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 8
        text: qsTranslate("Velmora", "▲▼  Move      OK  Open      ◀  Back")
        color: Theme.palette.muted
        font.pixelSize: 16
        font.weight: 600
    }
}
