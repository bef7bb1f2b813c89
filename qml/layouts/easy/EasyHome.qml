pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// The home of the easy layout: a greeting for the hour, three large buttons (watch TV, films and series,
// find), a button that continues the last film or series and a small settings button. Nothing else.
FocusScope {
    id: home
    objectName: "EasyHome"

    readonly property bool wide: TvScope.tv || width >= 800

    LayoutHomeData {
        id: homeData
        wide: home.wide
    }

    function go(tab) {
        const nav = ShellNav.maybeOf(home) as ShellState
        if (nav)
            nav.select(tab)
    }
    // The last channel watched while it is still listed, else the first; the Live tab when there is none.
    function watchTv() {
        if (homeData.watchTv.valid)
            Router.open(homeData.watchTv, homeData.live)
        else
            home.go(1)
    }

    Flickable {
        id: flick
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        contentWidth: width
        contentHeight: column.y + column.implicitHeight + 24

        Column {
            id: column
            x: home.wide ? 40 : 16
            y: home.wide ? 24 : 16
            width: flick.width - 2 * x

            Text {
                objectName: "easyGreeting"
                width: parent.width
                text: qsTranslate("Velmora", homeData.easyGreeting)
                color: Theme.palette.text
                font.pixelSize: home.wide ? 48 : 36
                font.weight: 800
                wrapMode: Text.Wrap
            }
            Text {
                width: parent.width
                text: qsTranslate("Velmora", "Pick one. Press OK.")
                color: Theme.palette.accent
                font.pixelSize: home.wide ? 26 : 20
                wrapMode: Text.Wrap
            }
            Item { width: 1; height: home.wide ? 24 : 16 }

            Grid {
                id: bigButtons
                width: parent.width
                columns: home.wide ? 3 : 1
                columnSpacing: 24
                rowSpacing: 14
                readonly property real cell: home.wide ? (width - 2 * columnSpacing) / 3 : width
                readonly property real tallest: Math.max(tv.implicitHeight, shows.implicitHeight, find.implicitHeight)

                EasyButton {
                    id: tv
                    objectName: "easyWatchTv"
                    width: bigButtons.cell
                    height: home.wide ? bigButtons.tallest : implicitHeight
                    wide: home.wide
                    title: "Watch TV"
                    subtitle: "Opens your last channel"
                    iconName: "live_tv_outlined"
                    fill: Theme.palette.accent
                    ink: "black"
                    autofocus: TvScope.tv
                    onTapped: home.watchTv()
                }
                EasyButton {
                    id: shows
                    objectName: "easyMovies"
                    width: bigButtons.cell
                    height: home.wide ? bigButtons.tallest : implicitHeight
                    wide: home.wide
                    title: "Movies and shows"
                    subtitle: "Pick something to watch"
                    iconName: "movie_outlined"
                    fill: Theme.palette.text
                    ink: "black"
                    onTapped: home.go(3)
                }
                EasyButton {
                    id: find
                    objectName: "easyFind"
                    width: bigButtons.cell
                    height: home.wide ? bigButtons.tallest : implicitHeight
                    wide: home.wide
                    title: "Find"
                    subtitle: "Type a name"
                    iconName: "search"
                    fill: Theme.palette.bg
                    ink: Theme.palette.text
                    onTapped: home.go(5)
                }
            }

            Item { width: 1; height: home.wide ? 24 : 6; visible: homeData.continueItem.valid }
            FocusSurface {
                id: keep
                objectName: "easyContinue"
                visible: homeData.continueItem.valid
                width: parent.width
                radius: 20
                label: "Keep watching " + homeData.continueItem.name
                onTapped: Router.open(homeData.continueItem, null)

                Rectangle {
                    anchors.fill: parent
                    implicitHeight: Math.max(keepIcon.height, keepText.implicitHeight) + 32
                    radius: 20
                    color: Theme.palette.surface
                    border.width: 2
                    border.color: Theme.palette.text
                    Icon {
                        id: keepIcon
                        x: 20
                        anchors.verticalCenter: parent.verticalCenter
                        name: "play_circle_outline"
                        size: home.wide ? 44 : 34
                        color: Theme.palette.accent
                    }
                    Text {
                        id: keepText
                        anchors.left: keepIcon.right
                        anchors.leftMargin: 16
                        anchors.right: parent.right
                        anchors.rightMargin: 20
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTranslate("Velmora", "Keep watching: {name}").replace("{name}", homeData.continueItem.name)
                        textFormat: Text.PlainText
                        color: Theme.palette.text
                        font.pixelSize: home.wide ? 28 : 20
                        font.weight: 700
                        maximumLineCount: 2
                        wrapMode: Text.Wrap
                        elide: Text.ElideRight
                    }
                }
            }

            Item { width: 1; height: home.wide ? 24 : 14 }
            Item {
                width: parent.width
                height: settingsButton.height
                FocusSurface {
                    id: settingsButton
                    objectName: "easySettings"
                    anchors.right: parent.right
                    radius: 16
                    label: qsTranslate("Velmora", "Settings")
                    onTapped: home.go(6)
                    Item {
                        anchors.fill: parent
                        implicitWidth: settingsRow.implicitWidth + 24
                        implicitHeight: settingsRow.implicitHeight + 16
                        Row {
                            id: settingsRow
                            anchors.centerIn: parent
                            spacing: 8
                            Icon {
                                anchors.verticalCenter: parent.verticalCenter
                                name: "settings_outlined"
                                size: 26
                                color: Theme.palette.muted
                            }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: qsTranslate("Velmora", "Settings")
                                color: Theme.palette.muted
                                font.pixelSize: 20
                            }
                        }
                    }
                }
            }
        }
    }
}
