pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// The page of one live channel: its logo and facts, what is on now with watch live, from the start, My list,
// collections and the channel's options, and four tabs: today's schedule, details, other copies and similar
// channels. Pushed by the channel sheet's "Channel details".
FocusScope {
    id: page
    objectName: "ChannelDetailsScreen"

    required property var channel
    property int tab: 0

    ChannelDetailsModel {
        id: vm
        objectName: "channelDetailsModel"
        app: AppState
        channel: page.channel
    }

    Component.onCompleted: watchButton.forceActiveFocus()

    function leave() { Navigator.pop() }

    Rectangle { anchors.fill: parent; color: Theme.palette.bg }

    ProgrammeSheet { id: programmeSheet; messages: null }

    DetailPageFrame {
        id: frame
        anchors.fill: parent

        DetailsHero {
            width: frame.bodyWidth
            title: vm.name
            poster: vm.logo
            chips: vm.chips
            onBack: page.leave()
        }

        Column {
            x: 20
            width: frame.bodyWidth - 40
            topPadding: 14
            bottomPadding: 4
            spacing: 8

            Row {
                objectName: "liveBlock"
                visible: vm.onNow
                width: parent.width
                spacing: 10
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: liveText.implicitWidth + 14
                    height: 22
                    radius: 4
                    color: "#E53935"
                    Text {
                        id: liveText
                        anchors.centerIn: parent
                        text: qsTranslate("Velmora", "LIVE")
                        color: "white"
                        font.pixelSize: 12
                        font.weight: Font.Black
                    }
                }
                Text {
                    objectName: "nowTitle"
                    width: parent.width - liveText.width - 30
                    text: vm.nowTitle
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: Theme.palette.text
                    font.pixelSize: 18
                    font.weight: Font.Bold
                }
            }
            Text {
                objectName: "nowLine"
                visible: vm.onNow
                width: parent.width
                text: vm.nowLine
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: Theme.palette.muted
                font.pixelSize: 14
            }
            Text {
                visible: vm.onNow && text !== ""
                width: parent.width
                text: vm.nowDescription
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 3
                elide: Text.ElideRight
                color: Theme.palette.text
                font.pixelSize: 14
            }

            Flow {
                width: parent.width
                spacing: 10
                topPadding: 6
                DetailButton {
                    id: watchButton
                    objectName: "watchLive"
                    filled: true
                    icon: "live_tv"
                    text: qsTranslate("Velmora", "Watch live")
                    onClicked: vm.watchLive()
                }
                DetailButton {
                    objectName: "fromStart"
                    visible: vm.canStartOver
                    icon: "history"
                    text: qsTranslate("Velmora", "From the start")
                    onClicked: vm.startOver()
                }
                DetailButton {
                    objectName: "channelMyList"
                    icon: vm.favorite ? "star" : "star_border"
                    text: vm.favorite ? qsTranslate("Velmora", "In My list") : qsTranslate("Velmora", "My list")
                    onClicked: vm.toggleFavorite()
                }
                DetailButton {
                    objectName: "channelCollection"
                    icon: "bookmark"
                    text: qsTranslate("Velmora", "Collection")
                    onClicked: Sheets.collections(vm.channel)
                }
                DetailButton {
                    objectName: "channelOptions"
                    icon: "tune"
                    text: qsTranslate("Velmora", "Channel options")
                    onClicked: Sheets.channelSheet(vm.channel, false)
                }
            }
        }

        DetailTabs {
            width: frame.bodyWidth
            labels: [qsTranslate("Velmora", "Today"), qsTranslate("Velmora", "Details"),
                     qsTranslate("Velmora", "Other copies"), qsTranslate("Velmora", "Similar channels")]
            selected: page.tab
            onSelect: (index) => page.tab = index
        }

        Column {
            objectName: "tabContent"
            x: 20
            width: frame.bodyWidth - 40
            bottomPadding: 32
            spacing: 8

            // Today
            Text {
                objectName: "noGuide"
                visible: page.tab === 0 && vm.schedule.length === 0
                width: parent.width
                text: qsTranslate("Velmora", "No guide for this channel. Load a TV guide in Settings > Source & library.")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.palette.muted
                font.pixelSize: 15
            }
            Repeater {
                model: page.tab === 0 ? vm.schedule : []
                delegate: FocusSurface {
                    id: prow
                    objectName: "scheduleRow"
                    required property var modelData
                    required property int index
                    width: parent.width
                    height: Math.max(56, ptexts.implicitHeight + 18)
                    radius: 10
                    label: modelData.title
                    onTapped: {
                        if (vm.selectProgramme(index) === "sheet")
                            programmeSheet.openFor(vm.channel, vm.programmeAt(index), vm.channels)
                    }
                    Rectangle {
                        width: prow.width
                        height: prow.height
                        radius: 10
                        color: prow.modelData.now ? DetailsKit.fade(Theme.palette.accent, 0.18) : Theme.palette.wash(0.06)
                        Text {
                            x: 14
                            width: 84
                            anchors.verticalCenter: parent.verticalCenter
                            text: prow.modelData.time
                            textFormat: Text.PlainText
                            color: Theme.palette.muted
                            font.pixelSize: 14
                            font.weight: Font.DemiBold
                        }
                        Column {
                            id: ptexts
                            x: 14 + 84
                            width: parent.width - x - 80
                            anchors.verticalCenter: parent.verticalCenter
                            Text {
                                width: parent.width
                                text: prow.modelData.title
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                color: Theme.palette.text
                                font.pixelSize: 15
                                font.weight: Font.DemiBold
                            }
                            Text {
                                width: parent.width
                                visible: text !== ""
                                text: prow.modelData.description
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                maximumLineCount: 2
                                elide: Text.ElideRight
                                color: Theme.palette.muted
                                font.pixelSize: 13
                            }
                        }
                        Text {
                            objectName: "nowMarker"
                            anchors.right: parent.right
                            anchors.rightMargin: 14
                            anchors.verticalCenter: parent.verticalCenter
                            visible: prow.modelData.marker === "now"
                            text: qsTranslate("Velmora", "NOW")
                            color: Theme.palette.accent
                            font.pixelSize: 13
                            font.weight: Font.Black
                        }
                        Icon {
                            objectName: "marker_" + prow.modelData.marker
                            anchors.right: parent.right
                            anchors.rightMargin: 14
                            anchors.verticalCenter: parent.verticalCenter
                            visible: prow.modelData.marker !== "now" && prow.modelData.marker !== ""
                            name: prow.modelData.marker === "replay" ? "history"
                                  : prow.modelData.marker === "reminder" ? "notifications_active" : "notifications_none"
                            size: 22
                            color: prow.modelData.marker === "future" ? Theme.palette.muted : Theme.palette.accent
                        }
                    }
                }
            }

            // Details
            DetailsHeading {
                visible: page.tab === 1
                text: qsTranslate("Velmora", "Channel")
            }
            FactsTable {
                objectName: "channelFacts"
                visible: page.tab === 1
                width: parent.width
                rows: vm.facts
            }

            // Other copies and similar channels
            Text {
                objectName: "listEmpty"
                visible: (page.tab === 2 && vm.copies.count === 0) || (page.tab === 3 && vm.similar.count === 0)
                width: parent.width
                text: page.tab === 2 ? qsTranslate("Velmora", "No other copies of this channel in your library.")
                                     : qsTranslate("Velmora", "No other channels in this category.")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.palette.muted
                font.pixelSize: 15
            }
            Flow {
                width: parent.width
                spacing: 10
                visible: page.tab >= 2
                Repeater {
                    model: page.tab === 2 ? vm.copies : page.tab === 3 ? vm.similar : null
                    delegate: ChannelTile {
                        id: ctile
                        required property var item
                        objectName: "channelTile"
                        name: item.name
                        quality: page.tab === 2 ? vm.qualityOf(item.name) : ""
                        onTapped: Router.open(ctile.item, vm.channels)
                    }
                }
            }
        }
    }
}
