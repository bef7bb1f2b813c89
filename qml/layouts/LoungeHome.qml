pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// The lounge layout's home: the current channel plays in a large rounded picture with its number, name and
// programme over its lower part; below it the channel filter bar, the category chips and a strip of channel
// tiles. In TV mode the focused tile becomes the playing channel; select on the playing channel (its tile or
// the picture) opens it.
FocusScope {
    id: home
    objectName: "LoungeHome"

    readonly property bool wide: TvScope.tv || width >= 800
    readonly property var palette: Theme.palette

    SurfModel {
        id: surf
        objectName: "loungeModel"
        filtered: true
    }

    function open() {
        if (surf.hasCurrent)
            Router.open(surf.current, surf.channels)
    }

    Text {
        objectName: "loungeNoChannels"
        anchors.centerIn: parent
        visible: surf.liveCount === 0
        text: qsTranslate("Velmora", "No live channels in this source.")
        color: home.palette.muted
        font.pixelSize: 16
    }

    Item {
        anchors.fill: parent
        visible: surf.liveCount > 0

        FocusSurface {
            id: picture
            objectName: "loungePicture"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: filterBar.top
            anchors.leftMargin: home.wide ? 24 : 12
            anchors.rightMargin: home.wide ? 24 : 12
            anchors.topMargin: home.wide ? 16 : 8
            anchors.bottomMargin: 6
            radius: home.wide ? 18 : 14
            label: surf.hasCurrent ? "Watch " + surf.current.name : qsTranslate("Velmora", "No channel")
            onTapped: home.open()

            Rectangle {
                anchors.fill: parent
                radius: ViewKit.surfaceClipRadius(picture.radius)
                color: home.palette.surfaceHi
                clip: true
                layer.enabled: true

                LivePreview {
                    objectName: "loungePreview"
                    anchors.fill: parent
                    visible: surf.hasCurrent
                    item: surf.current
                    audible: false
                    fit: "cover"
                    delay: 600
                    Icon {
                        anchors.centerIn: parent
                        name: "play_circle_outline"
                        size: home.wide ? 96 : 64
                        color: home.palette.muted
                    }
                }
                Rectangle {
                    anchors.fill: parent
                    gradient: Gradient {
                        GradientStop { position: 0.0; color: "#00000000" }
                        GradientStop { position: 0.45; color: "#00000000" }
                        GradientStop { position: 1.0; color: "#b3000000" }
                    }
                }
                Row {
                    objectName: "loungeInfo"
                    visible: surf.hasCurrent
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    anchors.leftMargin: home.wide ? 28 : 16
                    anchors.rightMargin: home.wide ? 28 : 16
                    anchors.bottomMargin: home.wide ? 22 : 12
                    spacing: 16
                    Text {
                        id: number
                        objectName: "loungeNumber"
                        anchors.bottom: parent.bottom
                        text: surf.position + 1
                        color: home.palette.accent
                        font.pixelSize: home.wide ? 64 : 40
                        font.weight: Font.ExtraBold
                        lineHeight: 1
                    }
                    Column {
                        anchors.bottom: parent.bottom
                        width: parent.width - number.width - parent.spacing
                        Text {
                            objectName: "loungeName"
                            width: parent.width
                            text: surf.hasCurrent ? surf.current.name : ""
                            textFormat: Text.PlainText
                            color: "white"
                            font.pixelSize: home.wide ? 30 : 20
                            font.weight: Font.ExtraBold
                            elide: Text.ElideRight
                            maximumLineCount: 1
                        }
                        Text {
                            objectName: "loungeGuideLine"
                            width: parent.width
                            text: surf.captionLine
                            textFormat: Text.PlainText
                            color: Qt.alpha("white", 0.85)
                            font.pixelSize: home.wide ? 18 : 14
                            elide: Text.ElideRight
                            maximumLineCount: 1
                        }
                    }
                }
            }
        }

        ChannelFilterBar {
            id: filterBar
            objectName: "loungeFilterBar"
            x: home.wide ? 24 : 12
            width: parent.width - 2 * x
            anchors.bottom: chips.top
            shownCount: surf.count
        }

        ChipRow {
            id: chips
            objectName: "loungeChips"
            anchors.bottom: strip.top
            width: parent.width
            labels: surf.chipLabels
            selected: surf.chip
            onSelect: (index) => surf.pickChip(index)
        }

        Item {
            id: strip
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 8
            width: parent.width
            height: home.wide ? 96 : 84

            Text {
                objectName: "loungeStripEmpty"
                anchors.centerIn: parent
                visible: surf.count === 0
                text: qsTranslate("Velmora", "No channels match the filter.")
                color: home.palette.muted
                font.pixelSize: 16
            }
            ListView {
                id: tiles
                objectName: "loungeStrip"
                anchors.fill: parent
                visible: surf.count > 0
                orientation: ListView.Horizontal
                leftMargin: home.wide ? 24 : 12
                rightMargin: home.wide ? 24 : 12
                spacing: 10
                clip: true
                keyNavigationEnabled: false
                boundsBehavior: Flickable.StopAtBounds
                model: surf.channels
                delegate: FocusSurface {
                    id: tile
                    required property int index
                    required property var item
                    required property string name
                    readonly property bool current: tile.index === surf.position
                    objectName: "loungeTile_" + (tile.index + 1)
                    width: home.wide ? 190 : 140
                    height: tiles.height
                    radius: 12
                    fill: tile.current ? home.palette.accent : home.palette.surface
                    label: (tile.index + 1) + " " + tile.name
                    longPress: function() { Router.menu(tile.item) }
                    onTapped: {
                        if (tile.current)
                            home.open()
                        else
                            surf.makeCurrent(tile.index)
                    }
                    onFocusedChanged: {
                        if (!focused)
                            return
                        tiles.positionViewAtIndex(tile.index, ListView.Contain)
                        if (TvScope.tv)
                            surf.makeCurrent(tile.index)
                    }
                    Rectangle {
                        anchors.fill: parent
                        radius: ViewKit.surfaceClipRadius(tile.radius)
                        color: tile.fill
                        Item {
                            anchors.fill: parent
                            anchors.margins: 10
                            Row {
                                id: top
                                width: parent.width
                                height: parent.height - caption.height - 4
                                spacing: 8
                                Text {
                                    id: tileNumber
                                    text: tile.index + 1
                                    color: tile.current ? home.palette.bg : home.palette.accent
                                    font.pixelSize: home.wide ? 20 : 16
                                    font.weight: Font.ExtraBold
                                }
                                NetImage {
                                    width: parent.width - tileNumber.width - parent.spacing
                                    height: parent.height
                                    readonly property string logo: tile.item && tile.item.hasPoster ? tile.item.poster : ""
                                    visible: logo !== ""
                                    url: logo
                                    fit: Image.PreserveAspectFit
                                    cacheWidth: 520
                                }
                            }
                            Text {
                                id: caption
                                anchors.bottom: parent.bottom
                                width: parent.width
                                text: tile.name
                                textFormat: Text.PlainText
                                color: tile.current ? home.palette.bg : home.palette.text
                                font.pixelSize: home.wide ? 16 : 14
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
