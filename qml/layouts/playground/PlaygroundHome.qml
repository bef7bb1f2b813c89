pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Shapes
import QtQuick.Window
import Velmora

// The children's home: a greeting, the time left until bedtime, a PIN-guarded door to the settings for
// grown-ups, a keep-watching card, big coloured tiles that each open a page of their titles and a strip of
// picks. After bedtime a good-night panel replaces everything below the greeting. Bedtime is read again
// whenever the page is built: when the states notify, the window is resized or the page is shown again.
FocusScope {
    id: home
    objectName: "PlaygroundHome"

    readonly property bool tv: TvScope.tv
    readonly property bool wide: tv || width >= 800
    readonly property real pad: wide ? 28 : 16
    // The layout's own colours: the dark ink and the yellow of badges and the moon.
    readonly property color ink: "#2b2350"
    readonly property color yellow: "#ffd23f"
    readonly property bool hasCard: vm.keepWatching.valid
    readonly property bool showTiles: !vm.pastBedtime && vm.tiles.length > 0

    onWideChanged: vm.rebuild()
    onVisibleChanged: if (visible) vm.rebuild()

    PlaygroundHomeModel {
        id: vm
        objectName: "playgroundModel"
        profiles: ProfilesState
    }

    // The door for grown-ups: the household PIN (none asked when none is set), then the settings tab. A
    // grown-up who passed it finds the settings of a Kids profile open.
    function grownUps() {
        PinDialogs.askPin(home, ProfilesState, qsTranslate("Velmora", "Grown-ups only"), "", function(ok) {
            if (!ok) {
                grownUpsPill.forceActiveFocus()  // the closed dialog leaves the focus nowhere
                return
            }
            if (!home.visible)
                return
            if (ProfilesState.settingsLocked)
                ProfilesState.openSettings()
            const nav = ShellNav.maybeOf(home) as ShellState
            if (nav)
                nav.select(6)
        })
    }

    // The focused item is kept in view.
    FocusInView { flickable: flick; content: column }

    Rectangle {
        anchors.fill: parent
        color: Theme.palette.bg
    }

    Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 2 * home.pad
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            x: home.pad
            y: home.pad
            width: flick.width - 2 * home.pad
            spacing: home.wide ? 26 : 18

            // Greeting row.
            Item {
                width: column.width
                height: Math.max(avatar.height, pills.height)

                Rectangle {
                    id: avatar
                    objectName: "playgroundAvatar"
                    anchors.verticalCenter: parent.verticalCenter
                    width: home.wide ? 48 : 40
                    height: width
                    radius: width / 2
                    color: Theme.palette.accent
                    border.width: 3
                    border.color: "white"
                    Text {
                        objectName: "avatarLetter"
                        anchors.centerIn: parent
                        visible: vm.avatarLetter !== ""
                        text: vm.avatarLetter
                        textFormat: Text.PlainText
                        color: "white"
                        font.pixelSize: avatar.width * 0.45
                        font.weight: Font.Bold
                    }
                    Icon {
                        anchors.centerIn: parent
                        visible: vm.avatarLetter === ""
                        name: "mood"
                        size: avatar.width * 0.6
                        color: "white"
                    }
                }
                Text {
                    objectName: "playgroundGreeting"
                    anchors.left: avatar.right
                    anchors.leftMargin: 14
                    anchors.right: pills.left
                    anchors.rightMargin: 14
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Hi " + vm.name + "!"
                    textFormat: Text.PlainText
                    color: home.ink
                    font.pixelSize: home.wide ? 32 : 26
                    font.weight: Font.Bold
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                Row {
                    id: pills
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 10
                    PlaygroundPill {
                        objectName: "bedtimePill"
                        visible: vm.bedtimeSoon
                        icon: "schedule"
                        text: home.wide ? vm.bedtimeText : vm.bedtimeMinutes
                        // It only tells the time left.
                    }
                    PlaygroundPill {
                        id: grownUpsPill
                        objectName: "grownUpsPill"
                        icon: "mood"
                        text: qsTranslate("Velmora", "Grown-ups")
                        onTapped: home.grownUps()
                    }
                }
            }

            // After bedtime: nothing else below the greeting.
            Rectangle {
                objectName: "goodNightPanel"
                visible: vm.pastBedtime
                width: column.width
                height: night.implicitHeight + 64
                radius: 28
                color: home.ink
                Column {
                    id: night
                    anchors.centerIn: parent
                    width: parent.width - 48
                    spacing: 12
                    Icon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        name: "bedtime"
                        size: 56
                        color: home.yellow
                    }
                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: qsTranslate("Velmora", "All done for today")
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: "white"
                        font.pixelSize: 28
                        font.weight: Font.Bold
                    }
                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: qsTranslate("Velmora", "It is bedtime. See you tomorrow!")
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: Qt.rgba(1, 1, 1, 0.8)
                        font.pixelSize: 18
                    }
                }
            }

            Text {
                objectName: "noKidsCategories"
                visible: !vm.pastBedtime && vm.tiles.length === 0
                width: column.width
                text: vm.emptyText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.palette.muted
                font.pixelSize: home.wide ? 20 : 16
            }

            // The keep-watching card and the tile grid: side by side when wide, one above the other when
            // narrow.
            Item {
                id: board
                visible: home.showTiles
                readonly property real gap: home.wide ? 20 : 16
                readonly property real cardWidth: !home.hasCard ? 0
                                                  : home.wide ? (column.width - gap) * 41 / 88 : column.width
                readonly property real cardHeight: !home.hasCard ? 0 : cardWidth / (home.wide ? 2.05 : 1.7)
                readonly property real gridWidth: home.wide && home.hasCard ? (column.width - gap) * 47 / 88
                                                                            : column.width
                width: column.width
                height: !visible ? 0
                        : home.wide ? Math.max(cardHeight, tileGrid.height)
                        : cardHeight + (home.hasCard ? gap : 0) + tileGrid.height

                FocusSurface {
                    id: card
                    objectName: "keepWatchingCard"
                    visible: home.hasCard
                    width: board.cardWidth
                    height: board.cardHeight
                    radius: 24
                    label: "Keep watching " + vm.keepWatching.name
                    onTapped: Router.open(vm.keepWatching)

                    Item {
                        anchors.fill: parent
                        clip: true
                        // From accent2 at the top left to dark ink at the bottom right.
                        Shape {
                            anchors.fill: parent
                            ShapePath {
                                strokeWidth: -1
                                strokeColor: "transparent"
                                fillGradient: LinearGradient {
                                    x1: 0
                                    y1: 0
                                    x2: card.width
                                    y2: card.height
                                    GradientStop { position: 0; color: Theme.palette.accent2 }
                                    GradientStop { position: 1; color: home.ink }
                                }
                                startX: 0
                                startY: 0
                                PathLine { x: card.width; y: 0 }
                                PathLine { x: card.width; y: card.height }
                                PathLine { x: 0; y: card.height }
                                PathLine { x: 0; y: 0 }
                            }
                        }
                        NetImage {
                            anchors.fill: parent
                            visible: vm.keepWatching.poster !== ""
                            url: vm.keepWatching.poster
                            fit: Image.PreserveAspectCrop
                            cacheWidth: 520
                        }
                        Rectangle {
                            anchors.fill: parent
                            gradient: Gradient {
                                GradientStop { position: 0.5; color: "transparent" }
                                GradientStop { position: 1; color: "#dd2b2350" }
                            }
                        }
                        Rectangle {
                            x: 16
                            y: 16
                            width: badge.implicitWidth + 24
                            height: badge.implicitHeight + 10
                            radius: height / 2
                            color: home.yellow
                            Text {
                                id: badge
                                anchors.centerIn: parent
                                text: qsTranslate("Velmora", "Keep watching")
                                textFormat: Text.PlainText
                                color: home.ink
                                font.pixelSize: 14
                                font.weight: Font.Bold
                            }
                        }
                        Rectangle {
                            anchors.right: parent.right
                            anchors.top: parent.top
                            anchors.margins: 16
                            width: 48
                            height: 48
                            radius: 24
                            color: "white"
                            Icon {
                                anchors.centerIn: parent
                                name: "play_arrow"
                                size: 30
                                color: Theme.palette.accent2
                            }
                        }
                        Text {
                            anchors.left: parent.left
                            anchors.right: parent.right
                            anchors.bottom: parent.bottom
                            anchors.margins: 18
                            text: vm.keepWatching.name
                            textFormat: Text.PlainText
                            color: "white"
                            font.pixelSize: home.wide ? 26 : 22
                            font.weight: Font.Bold
                            elide: Text.ElideRight
                            maximumLineCount: 1
                        }
                        RoundedCorners {
                            anchors.fill: parent
                            radius: 22
                        }
                    }
                }

                Grid {
                    id: tileGrid
                    objectName: "playTiles"
                    readonly property real rowHeight: home.wide ? 118 : 104
                    readonly property real cellWidth: (width - (columns - 1) * spacing) / columns
                    x: home.wide && home.hasCard ? board.cardWidth + board.gap : 0
                    y: home.wide || !home.hasCard ? 0 : board.cardHeight + board.gap
                    width: board.gridWidth
                    columns: home.wide ? 3 : 2
                    spacing: 12

                    Repeater {
                        model: vm.tiles
                        delegate: FocusSurface {
                            id: tile
                            required property var modelData
                            required property int index
                            readonly property color inkColour: modelData.darkInk ? home.ink : "white"
                            objectName: "playTile" + modelData.tile
                            width: tileGrid.cellWidth
                            height: tileGrid.rowHeight
                            radius: 22
                            label: modelData.label
                            autofocus: home.tv && index === 0
                            onTapped: Navigator.open("PlaygroundShelf", { tile: tile.modelData.tile })

                            Item {
                                anchors.fill: parent
                                // A flat shadow of dark ink, 5 pixels lower.
                                Rectangle {
                                    y: 5
                                    width: parent.width
                                    height: parent.height - 5
                                    radius: 20
                                    color: "#382b2350"
                                }
                                Rectangle {
                                    width: parent.width
                                    height: parent.height - 5
                                    radius: 20
                                    color: tile.modelData.colour
                                    Column {
                                        anchors.centerIn: parent
                                        spacing: 6
                                        Icon {
                                            anchors.horizontalCenter: parent.horizontalCenter
                                            name: tile.modelData.icon
                                            size: home.wide ? 38 : 34
                                            color: tile.inkColour
                                        }
                                        Text {
                                            anchors.horizontalCenter: parent.horizontalCenter
                                            text: tile.modelData.label
                                            textFormat: Text.PlainText
                                            color: tile.inkColour
                                            font.pixelSize: home.wide ? 20 : 17
                                            font.weight: Font.Bold
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }

            // Today's picks: wide pages only.
            Column {
                id: picks
                visible: home.showTiles && home.wide && vm.picks.count > 0
                width: column.width
                spacing: 12
                Text {
                    text: qsTranslate("Velmora", "Today's picks")
                    textFormat: Text.PlainText
                    color: home.ink
                    font.pixelSize: 24
                    font.weight: Font.Bold
                }
                ListView {
                    id: strip
                    objectName: "playgroundPicks"
                    // Room at both ends for the focused tile to grow.
                    x: -12
                    width: parent.width + 24
                    leftMargin: 12
                    rightMargin: 12
                    height: 150
                    orientation: ListView.Horizontal
                    spacing: 14
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    keyNavigationEnabled: false
                    model: vm.picks
                    delegate: Item {
                        id: cell
                        required property var item
                        required property int index
                        width: (strip.height - 12) * 1.35
                        height: strip.height

                        MediaTile {
                            objectName: "playgroundPick"
                            // Room for the focused tile to grow.
                            anchors.fill: parent
                            anchors.topMargin: 6
                            anchors.bottomMargin: 6
                            item: cell.item
                            favorite: ShellData.revision >= 0 && ShellData.isFavorite(cell.item)
                            offline: false
                            onTapped: Router.open(cell.item)
                            longPress: function() { ShellData.toggleFavorite(cell.item) }
                            onFocusChange: (focused) => { if (focused) strip.positionViewAtIndex(cell.index, ListView.Contain) }
                        }
                    }
                }
            }
        }
    }
}
