pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// The home of the hub layout and its menu: a greeting, a launcher of gradient tiles that lead to the other
// tabs and to My lists, and one shelf of what the user was watching, or else the channels.
FocusScope {
    id: home
    objectName: "HubHome"

    readonly property bool wide: TvScope.tv || width >= 800

    LayoutHomeData {
        id: homeData
        wide: home.wide
    }

    function activate(tab) {
        if (tab < 0) {
            Navigator.open("MyListsScreen")
            return
        }
        const nav = ShellNav.maybeOf(home) as ShellState
        if (nav)
            nav.select(tab)
    }

    Flickable {
        id: flick
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        contentWidth: width
        contentHeight: column.implicitHeight + 16

        Column {
            id: column
            width: flick.width

            // Header: greeting and prompt, the clock at the right when wide.
            Item {
                width: parent.width
                height: header.implicitHeight + (home.wide ? 8 : 16) + 12
                Column {
                    id: header
                    x: 20
                    y: home.wide ? 8 : 16
                    width: parent.width - 40 - (home.wide ? clock.width + 12 : 0)
                    Text {
                        objectName: "hubGreeting"
                        width: parent.width
                        text: qsTranslate("Velmora", homeData.hubGreeting)
                        color: Theme.palette.text
                        font.pixelSize: home.wide ? 34 : 26
                        font.weight: 800
                        font.letterSpacing: -0.5
                        elide: Text.ElideRight
                    }
                    Text {
                        width: parent.width
                        text: qsTranslate("Velmora", "Pick a place, or pick up where you left off.")
                        color: Theme.palette.muted
                        font.pixelSize: home.wide ? 17 : 14
                        wrapMode: Text.Wrap
                    }
                }
                NavClock {
                    id: clock
                    visible: home.wide
                    anchors.right: parent.right
                    anchors.rightMargin: 20
                    anchors.bottom: header.bottom
                }
            }

            // Wide: one band of four columns (3 : 2 : 2 : 1).
            Item {
                id: band
                visible: home.wide
                x: 20
                width: parent.width - 40
                height: home.wide ? 250 : 0
                readonly property real unit: (width - 3 * 12) / 8
                readonly property real half: (height - 12) / 2
                readonly property int stackCount: homeData.animeVisible ? 3 : 2
                readonly property real stackHeight: (height - 8 * (stackCount - 1)) / stackCount

                HubLauncherTile {
                    objectName: "hubTile_live"
                    x: 0; y: 0
                    width: band.unit * 3
                    height: band.height
                    spec: homeData.hubTiles.live
                    autofocus: TvScope.tv
                    onTapped: home.activate(1)
                }
                HubLauncherTile {
                    objectName: "hubTile_movies"
                    x: band.unit * 3 + 12; y: 0
                    width: band.unit * 2; height: band.half
                    spec: homeData.hubTiles.movies
                    onTapped: home.activate(3)
                }
                HubLauncherTile {
                    objectName: "hubTile_series"
                    x: band.unit * 3 + 12; y: band.half + 12
                    width: band.unit * 2; height: band.half
                    spec: homeData.hubTiles.series
                    onTapped: home.activate(4)
                }
                HubLauncherTile {
                    objectName: "hubTile_guide"
                    x: band.unit * 5 + 24; y: 0
                    width: band.unit * 2; height: band.half
                    spec: homeData.hubTiles.guide
                    onTapped: home.activate(2)
                }
                HubLauncherTile {
                    objectName: "hubTile_favorites"
                    x: band.unit * 5 + 24; y: band.half + 12
                    width: band.unit * 2; height: band.half
                    spec: homeData.hubTiles.favorites
                    onTapped: home.activate(-1)
                }
                Column {
                    x: band.unit * 7 + 36
                    width: band.unit
                    spacing: 8
                    HubLauncherTile {
                        objectName: "hubTile_search"
                        width: parent.width; height: band.stackHeight
                        spec: homeData.hubTiles.search
                        onTapped: home.activate(5)
                    }
                    HubLauncherTile {
                        objectName: "hubTile_anime"
                        visible: homeData.animeVisible
                        width: parent.width; height: band.stackHeight
                        spec: homeData.hubTiles.anime ?? ({})
                        onTapped: home.activate(7)
                    }
                    HubLauncherTile {
                        objectName: "hubTile_settings"
                        width: parent.width; height: band.stackHeight
                        spec: homeData.hubTiles.settings
                        onTapped: home.activate(6)
                    }
                }
            }

            // Narrow: a column without Search and Settings.
            Column {
                visible: !home.wide
                x: 16
                width: parent.width - 32
                spacing: 10
                HubLauncherTile {
                    objectName: "hubTile_live"
                    width: parent.width; height: 176
                    small: true
                    spec: homeData.hubTiles.live
                    onTapped: home.activate(1)
                }
                Row {
                    spacing: 10
                    HubLauncherTile {
                        objectName: "hubTile_movies"
                        width: (parent.parent.width - 10) / 2; height: 110
                        small: true
                        spec: homeData.hubTiles.movies
                        onTapped: home.activate(3)
                    }
                    HubLauncherTile {
                        objectName: "hubTile_series"
                        width: (parent.parent.width - 10) / 2; height: 110
                        small: true
                        spec: homeData.hubTiles.series
                        onTapped: home.activate(4)
                    }
                }
                Row {
                    spacing: 10
                    HubLauncherTile {
                        objectName: "hubTile_guide"
                        width: (parent.parent.width - 10) / 2; height: 96
                        small: true
                        spec: homeData.hubTiles.guide
                        onTapped: home.activate(2)
                    }
                    HubLauncherTile {
                        objectName: "hubTile_favorites"
                        width: (parent.parent.width - 10) / 2; height: 96
                        small: true
                        spec: homeData.hubTiles.favorites
                        onTapped: home.activate(-1)
                    }
                }
                HubLauncherTile {
                    objectName: "hubTile_anime"
                    visible: homeData.animeVisible
                    width: parent.width; height: 84
                    small: true
                    spec: homeData.hubTiles.anime ?? ({})
                    onTapped: home.activate(7)
                }
            }

            Item { width: 1; height: home.wide ? 18 : 16 }

            Shelf {
                objectName: "hubShelf"
                title: qsTranslate("Velmora", homeData.hubShelfTitle)
                items: homeData.hubShelf
            }
        }
    }
}
