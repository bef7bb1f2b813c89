import QtQuick
import Velmora

// The daylight home's feature card: the title with its kind and rating, Play and My list beside (wide) or
// under (narrow) its art, a gradient with the poster over it.
Item {
    id: card

    property var item
    property bool resumed: false
    property bool wide: true
    // Kind word and rating, already translated.
    property string facts

    readonly property bool tv: TvScope.tv
    readonly property bool showPlot: wide && item !== undefined && item.plot !== ""
    readonly property bool poster: item !== undefined && item.valid && !item.isLive && item.poster !== ""

    implicitHeight: wide ? (tv ? 300 : 260) : 150 + textColumn.implicitHeight + 32

    // A soft shadow in the text colour.
    Rectangle {
        anchors.fill: face
        anchors.topMargin: 4
        anchors.bottomMargin: -6
        radius: 22
        color: Qt.rgba(Theme.palette.text.r, Theme.palette.text.g, Theme.palette.text.b, 0.08)
    }
    Rectangle {
        id: face
        anchors.fill: parent
        radius: 20
        color: Theme.palette.surface
        clip: true

        Item {
            id: art
            x: card.wide ? parent.width * 5 / 9 : 0
            width: card.wide ? parent.width * 4 / 9 : parent.width
            height: card.wide ? parent.height : 150
            GradientBox {
                anchors.fill: parent
                radius: 20
                fromTopRight: true
                from: Theme.palette.accent
                to: "#FF0D1B5C"
            }
            NetImage {
                anchors.fill: parent
                anchors.margins: 0
                visible: card.poster
                url: card.poster ? card.item.poster : ""
                fit: Image.PreserveAspectCrop
                cacheWidth: 520
            }
        }

        Column {
            id: textColumn
            x: card.tv ? 32 : 24
            y: card.wide ? Math.max(16, (parent.height - implicitHeight) / 2) : art.height + 16
            width: (card.wide ? parent.width * 5 / 9 : parent.width) - 2 * x
            spacing: 0

            Eyebrow { text: card.resumed ? "Pick up where you left off" : "Featured" }
            Item { width: 1; height: 6 }
            Text {
                objectName: "featureTitle"
                width: parent.width
                text: card.item ? card.item.name : ""
                textFormat: Text.PlainText
                color: Theme.palette.text
                font.pixelSize: card.tv ? 44 : card.wide ? 36 : 26
                font.weight: 800
                maximumLineCount: 2
                wrapMode: Text.Wrap
                elide: Text.ElideRight
            }
            Item { width: 1; height: 6 }
            Text {
                objectName: "featureFacts"
                width: parent.width
                text: card.facts
                textFormat: Text.PlainText
                color: Theme.palette.muted
                font.pixelSize: 15
                elide: Text.ElideRight
            }
            Item { width: 1; height: 6; visible: card.showPlot }
            Text {
                id: plot
                visible: card.showPlot
                width: Math.min(parent.width, 520)
                text: card.item ? card.item.plot : ""
                textFormat: Text.PlainText
                color: Qt.rgba(Theme.palette.text.r, Theme.palette.text.g, Theme.palette.text.b, 0.8)
                font.pixelSize: 15
                maximumLineCount: 2
                wrapMode: Text.Wrap
                elide: Text.ElideRight
            }
            Item { width: 1; height: 14 }
            HeroButtons {
                width: parent.width
                item: card.item
                tonal: Theme.palette.wash(0.12)
            }
        }
    }
}
