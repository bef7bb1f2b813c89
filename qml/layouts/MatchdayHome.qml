pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// The matchday layout's home: today's sports events found in the guide, narrowed by sport with tabs, each
// played on one of the channels that show it; on wide pages the selected event's channels at the side.
// Without events: why, and the source's sports channels.
FocusScope {
    id: home
    objectName: "MatchdayHome"

    readonly property bool wide: TvScope.tv || width >= 800
    readonly property var palette: Theme.palette
    // Text on an accent fill: black or white by the accent's luminance.
    readonly property color onAccent: (0.2126 * palette.accent.r + 0.7152 * palette.accent.g
                                       + 0.0722 * palette.accent.b) > 0.5 ? "black" : "white"

    function tapRow(row) {
        if (TvScope.tv || match.channelCount(row) === 1)
            match.play(row, 0)
        else
            channelSheet.openFor(row)
    }

    MatchdayHomeModel {
        id: match
        objectName: "matchdayModel"
    }
    Component.onCompleted: Qt.callLater(match.requestGuide) // qmllint disable type

    Rectangle {
        anchors.fill: parent
        color: home.palette.bg
    }

    Text {
        objectName: "matchdayNoLive"
        visible: match.page === "noLive"
        anchors.centerIn: parent
        text: qsTranslate("Velmora", "No live channels in this source.")
        color: home.palette.muted
        font.pixelSize: 16
    }

    // ---- events
    Item {
        id: eventsPage
        visible: match.page === "events"
        anchors.fill: parent

        Flickable {
            id: header
            x: 12
            y: home.wide ? 12 : 8
            width: parent.width - 24
            height: tabRow.height
            contentWidth: tabRow.width
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            Row {
                id: tabRow
                spacing: 8
                Row {
                    anchors.verticalCenter: parent.verticalCenter
                    rightPadding: 8
                    Text {
                        text: qsTranslate("Velmora", "MATCH")
                        color: home.palette.text
                        font.weight: Font.ExtraBold
                        font.letterSpacing: 3
                        font.pixelSize: home.wide ? 26 : 20
                    }
                    Text {
                        text: qsTranslate("Velmora", "DAY")
                        color: home.palette.accent
                        font.weight: Font.ExtraBold
                        font.letterSpacing: 3
                        font.pixelSize: home.wide ? 26 : 20
                    }
                }
                Repeater {
                    model: match.tabs
                    delegate: FocusSurface {
                        id: tab
                        required property int index
                        required property string modelData
                        readonly property bool chosen: match.tabIndex === tab.index
                        objectName: "matchdayTab_" + tab.index
                        radius: 10
                        label: tab.modelData
                        onTapped: match.chooseTab(tab.index)
                        Rectangle {
                            implicitWidth: tabText.implicitWidth + (home.wide ? 36 : 24)
                            implicitHeight: tabText.implicitHeight + 16
                            anchors.fill: parent
                            radius: 10
                            color: tab.chosen ? home.palette.accent : "transparent"
                            border.width: 1
                            border.color: tab.chosen ? home.palette.accent : home.palette.line
                            Text {
                                id: tabText
                                anchors.centerIn: parent
                                text: tab.modelData
                                color: tab.chosen ? home.onAccent : home.palette.muted
                                font.weight: Font.Bold
                                font.pixelSize: 15
                            }
                        }
                    }
                }
            }
        }

        ListView {
            id: eventList
            objectName: "matchdayEvents"
            anchors.top: header.bottom
            anchors.topMargin: 8
            anchors.bottom: parent.bottom
            width: home.wide ? Math.round(parent.width * 0.6) : parent.width
            clip: true
            keyNavigationEnabled: false
            boundsBehavior: Flickable.StopAtBounds
            leftMargin: 12
            rightMargin: 12
            topMargin: 4
            bottomMargin: 16
            model: match.events
            delegate: Item {
                id: row
                required property int index
                required property string timeLabel
                required property bool live
                required property string title
                required property string meta
                required property string spoken
                width: eventList.width - eventList.leftMargin - eventList.rightMargin
                height: surface.height + 8
                FocusSurface {
                    id: surface
                    objectName: "matchdayRow"
                    width: parent.width
                    height: content.implicitHeight + 2 * (home.wide ? 12 : 10) + 2 * ringWidth
                    radius: 12
                    label: row.spoken
                    onTapped: home.tapRow(row.index)
                    onFocusedChanged: {
                        if (!surface.focused)
                            return
                        if (TvScope.tv)
                            match.select(row.index)
                        eventList.positionViewAtIndex(row.index, ListView.Contain)
                    }
                    Rectangle {
                        anchors.fill: parent
                        radius: 12
                        color: TvScope.tv && match.selectedRow === row.index ? home.palette.surfaceHi
                                                                              : home.palette.surface
                        Row {
                            id: content
                            x: 14
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 10
                            Text {
                                width: home.wide ? 92 : 64
                                anchors.verticalCenter: parent.verticalCenter
                                text: row.timeLabel
                                color: row.live ? home.palette.accent2 : home.palette.text
                                font.weight: Font.ExtraBold
                                font.pixelSize: home.wide ? 28 : 20
                            }
                            Column {
                                anchors.verticalCenter: parent.verticalCenter
                                width: surface.width - (home.wide ? 92 : 64) - 48
                                Text {
                                    width: parent.width
                                    text: row.title
                                    textFormat: Text.PlainText
                                    color: home.palette.text
                                    font.weight: Font.Bold
                                    font.pixelSize: home.wide ? 20 : 16
                                    elide: Text.ElideRight
                                    maximumLineCount: 1
                                }
                                Text {
                                    width: parent.width
                                    text: row.meta
                                    textFormat: Text.PlainText
                                    color: home.palette.muted
                                    font.pixelSize: home.wide ? 14 : 12
                                    elide: Text.ElideRight
                                    maximumLineCount: 1
                                }
                            }
                        }
                    }
                }
            }
        }

        // ---- channel pane (wide pages)
        Rectangle {
            objectName: "matchdayPane"
            visible: home.wide
            anchors.top: eventList.top
            anchors.topMargin: 4
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 16
            x: eventList.width
            width: parent.width - eventList.width - 12
            radius: 14
            color: home.palette.surface
            border.width: 1
            border.color: home.palette.line

            Column {
                id: paneHead
                x: 16
                y: 16
                width: parent.width - 32
                spacing: 6
                bottomPadding: 10
                Text {
                    objectName: "matchdayPaneTitle"
                    width: parent.width
                    text: match.paneTitle
                    textFormat: Text.PlainText
                    color: home.palette.text
                    font.pixelSize: 26
                    font.weight: Font.ExtraBold
                    wrapMode: Text.WordWrap
                }
                Text {
                    text: match.paneSport
                    color: home.palette.muted
                    font.pixelSize: 15
                }
                Text {
                    topPadding: 8
                    text: qsTranslate("Velmora", "WATCH ON")
                    color: home.palette.muted
                    font.pixelSize: 13
                    font.weight: Font.ExtraBold
                    font.letterSpacing: 1.5
                }
            }
            ListView {
                id: paneList
                x: 16
                anchors.top: paneHead.bottom
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 16
                width: parent.width - 32
                clip: true
                keyNavigationEnabled: false
                boundsBehavior: Flickable.StopAtBounds
                model: match.paneChannels
                delegate: Item {
                    id: channelButton
                    required property int index
                    required property string name
                    readonly property bool first: channelButton.index === 0
                    width: paneList.width
                    height: button.height + 6
                    FocusSurface {
                        id: button
                        objectName: "matchdayWatchOn"
                        width: parent.width
                        height: 48
                        radius: 10
                        label: "Watch on " + channelButton.name
                        onTapped: match.play(match.selectedRow, channelButton.index)
                        Rectangle {
                            anchors.fill: parent
                            radius: 10
                            color: channelButton.first ? home.palette.accent : home.palette.surfaceHi
                            Row {
                                x: 12
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 8
                                Icon {
                                    anchors.verticalCenter: parent.verticalCenter
                                    name: "play_arrow"
                                    size: 20
                                    color: channelButton.first ? home.onAccent : home.palette.text
                                }
                                Text {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: channelButton.name
                                    textFormat: Text.PlainText
                                    color: channelButton.first ? home.onAccent : home.palette.text
                                    font.weight: Font.Bold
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

    // ---- no events
    Item {
        objectName: "matchdayNoEvents"
        visible: match.page === "noEvents"
        anchors.fill: parent
        anchors.margins: 16

        Column {
            id: noEventsHead
            width: parent.width
            spacing: 10
            bottomPadding: 10
            Text {
                text: qsTranslate("Velmora", "MATCHDAY")
                color: home.palette.accent
                font.pixelSize: 28
                font.weight: Font.ExtraBold
                font.letterSpacing: 3
            }
            Text {
                objectName: "matchdayNoEventsText"
                width: parent.width
                text: match.noEventsText
                color: home.palette.muted
                font.pixelSize: home.wide ? 18 : 15
                wrapMode: Text.WordWrap
            }
            Text {
                visible: match.sportsChannels.count > 0
                topPadding: 8
                text: qsTranslate("Velmora", "Sports channels")
                color: home.palette.text
                font.pixelSize: 18
                font.weight: Font.Bold
            }
        }
        ListView {
            id: noEvents
            anchors.top: noEventsHead.bottom
            anchors.bottom: parent.bottom
            width: parent.width
            clip: true
            keyNavigationEnabled: false
            boundsBehavior: Flickable.StopAtBounds
            model: match.sportsChannels
            delegate: ListTile {
                id: sportsRow
                required property int index
                required property string name
                objectName: "matchdaySportsChannel"
                width: noEvents.width
                icon: "sports_soccer"
                title: sportsRow.name
                onTapped: match.playSportsChannel(sportsRow.index)
                onFocusedChanged: if (sportsRow.focused) noEvents.positionViewAtIndex(sportsRow.index, ListView.Contain)
            }
        }
    }

    // The channels of an event with more than one, to choose where to watch it.
    BottomSheet {
        id: channelSheet
        objectName: "matchdayChannelSheet"
        maxWidth: 560
        property int eventRow: -1
        property string eventTitle
        property var channelNames: []

        function openFor(row) {
            channelSheet.eventRow = row
            channelSheet.channelNames = match.channelNames(row)
            channelSheet.eventTitle = match.eventTitle(row)
            open()
            const first = sheetRows.itemAt(0) as Item
            if (first)
                first.forceActiveFocus()
        }

        Text {
            width: parent.width
            text: channelSheet.eventTitle
            textFormat: Text.PlainText
            color: home.palette.text
            font.pixelSize: 18
            font.weight: Font.ExtraBold
            wrapMode: Text.WordWrap
        }
        Column {
            width: parent.width
            spacing: 6
            Repeater {
                id: sheetRows
                model: channelSheet.channelNames
                delegate: ListTile {
                    id: sheetRow
                    required property int index
                    required property string modelData
                    objectName: "matchdaySheetChannel"
                    width: parent.width
                    icon: "play_arrow"
                    title: sheetRow.modelData
                    onTapped: {
                        const row = channelSheet.eventRow
                        channelSheet.close()
                        match.play(row, sheetRow.index)
                    }
                }
            }
        }
    }
}
