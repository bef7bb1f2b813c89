pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// The home of the daylight layout: one light scrolling page with (narrow) a wordmark and a search prompt,
// a feature card, a strip of live channels with what is on now, and the shelves of history, favourites,
// personal lists, films and series.
FocusScope {
    id: home
    objectName: "DaylightHome"

    readonly property bool wide: TvScope.tv || width >= 800
    readonly property bool tv: TvScope.tv

    LayoutHomeData {
        id: homeData
        wide: home.wide
    }
    ShortGuides { id: guides }
    HomeShelves {
        id: personal
        mode: "personal"
    }

    Flickable {
        id: flick
        objectName: "daylightPage"
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        contentWidth: width
        contentHeight: column.implicitHeight + 24

        Column {
            id: column
            y: 12
            width: flick.width
            spacing: 16

            // Narrow: the wordmark and a prompt that leads to Search.
            Column {
                visible: !home.wide
                x: 16
                width: parent.width - 32
                spacing: 12
                Text {
                    text: qsTranslate("Velmora", "Velmora")
                    color: Theme.palette.text
                    font.pixelSize: 24
                    font.weight: 800
                }
                FocusSurface {
                    objectName: "daylightSearch"
                    width: parent.width
                    radius: 24
                    label: qsTranslate("Velmora", "Search")
                    onTapped: {
                        const nav = ShellNav.maybeOf(home)
                        if (nav)
                            nav.select(5)
                    }
                    Rectangle {
                        anchors.fill: parent
                        implicitHeight: 48
                        radius: 24
                        color: Theme.palette.surface
                        Row {
                            x: 16
                            width: parent.width - 32
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 10
                            Icon {
                                anchors.verticalCenter: parent.verticalCenter
                                name: "search"
                                size: 20
                                color: Theme.palette.muted
                            }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                width: parent.width - 30
                                text: qsTranslate("Velmora", "Search channels, movies, series")
                                color: Theme.palette.muted
                                font.pixelSize: 15
                                elide: Text.ElideRight
                            }
                        }
                    }
                }
            }

            DaylightFeature {
                objectName: "daylightFeature"
                visible: homeData.feature.valid
                x: 16
                width: parent.width - 32
                height: homeData.feature.valid ? implicitHeight : 0
                item: homeData.feature
                resumed: homeData.featureResumed
                wide: home.wide
                facts: homeData.feature.valid ? homeData.facts(homeData.feature) : ""
            }

            // What is live now.
            Column {
                objectName: "daylightLive"
                visible: homeData.live20.count > 0
                width: parent.width
                spacing: 8
                Text {
                    x: 16
                    text: qsTranslate("Velmora", "Live now")
                    color: Theme.palette.text
                    font.pixelSize: home.tv ? 22 : 18
                    font.weight: 800
                }
                ListView {
                    id: strip
                    width: parent.width
                    height: home.tv ? 128 : 112
                    orientation: ListView.Horizontal
                    leftMargin: 16
                    rightMargin: 16
                    spacing: 12
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    keyNavigationEnabled: false
                    model: homeData.live20
                    delegate: DaylightLiveCard {
                        id: liveCard
                        required property var item
                        channel: liveCard.item
                        objectName: "daylightLiveCard"
                        width: home.tv ? 230 : 190
                        height: strip.height
                        queue: homeData.live20
                        guides: guides
                    }
                }
            }

            Shelf {
                title: qsTranslate("Velmora", "Continue watching")
                items: homeData.recents
            }
            Shelf {
                title: qsTranslate("Velmora", "My list")
                items: homeData.favorites
            }
            Repeater {
                model: personal
                delegate: Shelf {
                    required property var model
                    width: column.width
                    title: model.translated ? qsTranslate("Velmora", model.title) : model.title
                    items: model.items
                }
            }
            Shelf {
                title: qsTranslate("Velmora", "Movies")
                items: homeData.movies30
            }
            Shelf {
                title: qsTranslate("Velmora", "Series")
                items: homeData.series30
            }
        }
    }
}
