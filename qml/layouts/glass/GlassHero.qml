import QtQuick
import Velmora

// The glass home's hero: one title in a frosted panel, its art beside (wide) or above (narrow) the kicker,
// name, facts, plot and the Play and My list buttons.
Item {
    id: hero

    property var item
    property bool resumed: false
    property bool wide: true
    // Kind word and rating, already translated.
    property string facts

    readonly property bool tv: TvScope.tv
    readonly property real pad: wide ? 22 : 16
    readonly property real artHeight: wide ? (tv ? 260 : 240) : (width - 32 - 2 * pad) * 9 / 16
    readonly property real artWidth: wide ? artHeight * 2 / 3 : width - 32 - 2 * pad
    readonly property bool showPlot: wide && item !== undefined && item.plot !== ""
    readonly property bool poster: item !== undefined && item.valid && !item.isLive && item.poster !== ""

    implicitHeight: panel.height

    GlassPanel {
        id: panel
        x: 16
        width: hero.width - 32
        height: (hero.wide ? (hero.tv ? 260 : 240) : hero.artHeight + 12 + textColumn.implicitHeight) + 2 * hero.pad
        radius: 24
        padding: 0

        Item {
            id: art
            x: hero.wide ? hero.width - 32 - hero.pad - hero.artWidth : hero.pad
            y: hero.pad
            width: hero.artWidth
            height: hero.artHeight
            GradientBox {
                anchors.fill: parent
                radius: 18
                fromTopRight: true
                from: Theme.palette.accent2
                to: "#FF2D1F6B"
            }
            NetImage {
                anchors.fill: parent
                visible: hero.poster
                url: hero.poster ? hero.item.poster : ""
                fit: Image.PreserveAspectCrop
                cacheWidth: 520
            }
        }

        Column {
            id: textColumn
            x: hero.pad
            y: hero.wide ? hero.pad + Math.max(0, (art.height - implicitHeight) / 2) : art.y + art.height + 12
            width: hero.wide ? art.x - 20 - hero.pad : parent.width - 2 * hero.pad

            Eyebrow {
                text: hero.resumed ? "Pick up where you left off" : "Featured"
                color: Theme.palette.accent
            }
            Item { width: 1; height: 6 }
            Text {
                objectName: "glassTitle"
                width: parent.width
                text: hero.item ? hero.item.name : ""
                textFormat: Text.PlainText
                color: Theme.palette.text
                font.pixelSize: hero.wide ? (hero.tv ? 42 : 34) : 26
                font.weight: 800
                font.letterSpacing: -0.5
                lineHeight: 1.02
                maximumLineCount: 2
                wrapMode: Text.Wrap
                elide: Text.ElideRight
            }
            Item { width: 1; height: 8 }
            Text {
                objectName: "glassFacts"
                width: parent.width
                text: hero.facts
                textFormat: Text.PlainText
                color: Theme.palette.muted
                font.pixelSize: hero.wide ? 17 : 14
                elide: Text.ElideRight
            }
            Item { width: 1; height: 6; visible: hero.showPlot }
            Text {
                id: plot
                visible: hero.showPlot
                width: Math.min(parent.width, 520)
                text: hero.item ? hero.item.plot : ""
                textFormat: Text.PlainText
                color: Qt.rgba(Theme.palette.text.r, Theme.palette.text.g, Theme.palette.text.b, 0.9)
                font.pixelSize: 16
                lineHeight: 1.35
                maximumLineCount: 2
                wrapMode: Text.Wrap
                elide: Text.ElideRight
            }
            Item { width: 1; height: 14 }
            HeroButtons {
                width: parent.width
                item: hero.item
                tonal: Qt.rgba(1, 1, 1, 0.2)
                tonalInk: Theme.palette.text
            }
        }
    }
}
