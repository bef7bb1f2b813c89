pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// One tile of the mosaic: its channel playing (heard only while the tile is selected) under the number, name,
// loudspeaker mark and programme on now; "Empty" without a channel. Focus selects the tile, select opens it.
FocusSurface {
    id: tile

    required property MosaicModel mosaic
    // 0 ... 3
    required property int tileIndex
    property bool big: false
    // The page is narrow (not TV, under 800 px).
    property bool narrow: false

    readonly property int rev: mosaic.revision
    readonly property var channel: rev >= 0 ? mosaic.channelAt(tileIndex) : undefined
    readonly property bool hasChannel: channel !== undefined && channel !== null && channel.valid === true
    readonly property bool selected: mosaic.selected === tileIndex
    readonly property bool small: !big && narrow
    readonly property bool live: !narrow || big
    readonly property var palette: Theme.palette

    objectName: "mosaicTile_" + (tileIndex + 1)
    radius: 8
    autofocus: TvScope.tv && tileIndex === 0
    label: rev >= 0 ? mosaic.labelAt(tileIndex) : ""
    onTapped: if (tile.hasChannel) Router.open(tile.channel, tile.mosaic.channels)
    onFocusedChanged: if (focused) tile.mosaic.select(tile.tileIndex)

    Rectangle {
        anchors.fill: parent
        radius: ViewKit.surfaceClipRadius(tile.radius)
        color: "transparent"
        clip: true

        // The placeholder: a diagonal wash from green to blue.
        Rectangle {
            anchors.centerIn: parent
            width: Math.hypot(parent.width, parent.height)
            height: width
            rotation: -45
            gradient: Gradient {
                GradientStop { position: 0; color: "#0d3a20" }
                GradientStop { position: 1; color: "#0b1f4d" }
            }
        }
        LivePreview {
            objectName: "mosaicPreview"
            anchors.fill: parent
            visible: tile.hasChannel && tile.live
            item: visible ? tile.channel : null
            audible: tile.selected
            fit: "cover"
            delay: 600
        }
        Rectangle {
            anchors.fill: parent
            visible: tile.hasChannel && tile.live
            gradient: Gradient {
                GradientStop { position: 0.0; color: "#aa000000" }
                GradientStop { position: 0.3; color: "#00000000" }
                GradientStop { position: 0.7; color: "#00000000" }
                GradientStop { position: 1.0; color: "#aa000000" }
            }
        }

        Text {
            anchors.centerIn: parent
            visible: !tile.hasChannel
            text: qsTranslate("Velmora", "Empty")
            color: tile.palette.muted
            font.pixelSize: tile.small ? 13 : 18
        }

        Item {
            anchors.fill: parent
            anchors.margins: tile.small ? 8 : 14
            visible: tile.hasChannel

            Row {
                id: top
                width: parent.width
                spacing: 10
                Text {
                    id: number
                    objectName: "mosaicNumber"
                    text: tile.rev >= 0 ? tile.mosaic.numberAt(tile.tileIndex) : ""
                    color: tile.palette.accent
                    font.pixelSize: tile.small ? 22 : tile.big ? 44 : 34
                    font.weight: Font.Black
                    lineHeight: 1
                }
                Text {
                    objectName: "mosaicName"
                    anchors.verticalCenter: number.verticalCenter
                    width: top.width - number.width - speaker.width - 2 * top.spacing
                    text: tile.hasChannel ? tile.channel.name : ""
                    textFormat: Text.PlainText
                    color: tile.palette.text
                    font.pixelSize: tile.small ? 13 : tile.big ? 26 : 20
                    font.weight: Font.ExtraBold
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                Icon {
                    id: speaker
                    objectName: "mosaicSpeaker"
                    anchors.verticalCenter: number.verticalCenter
                    name: tile.selected ? "volume_up" : "volume_off"
                    size: tile.small ? 16 : 24
                    color: tile.selected ? tile.palette.accent : tile.palette.muted
                }
            }
            Text {
                objectName: "mosaicProgramme"
                anchors.bottom: parent.bottom
                width: parent.width
                visible: !tile.small
                text: tile.hasChannel && tile.rev >= 0 ? tile.mosaic.programmeAt(tile.tileIndex) : ""
                textFormat: Text.PlainText
                color: tile.palette.text
                font.pixelSize: tile.big ? 20 : 16
                font.weight: Font.DemiBold
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }

        // The selected tile's border in the accent, a thin line on the others.
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: "transparent"
            border.width: tile.selected ? 4 : 1
            border.color: tile.selected ? tile.palette.accent : tile.palette.line
        }
    }
}
