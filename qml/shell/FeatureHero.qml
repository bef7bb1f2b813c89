import QtQuick
import QtQuick.Shapes
import Velmora

// The featured title above the marquee shelves: its poster over the accent gradient, its name, kind and
// rating, and the Play and My list buttons.
Item {
    id: hero

    property var item
    readonly property bool tv: TvScope.tv
    readonly property bool favorite: ShellData.revision >= 0 && ShellData.isFavorite(item)
    readonly property string kindLabel: !item ? "" : item.kind === "live" ? qsTranslate("Velmora", "Live")
                                        : item.kind === "series" ? qsTranslate("Velmora", "Series")
                                        : qsTranslate("Velmora", "Movie")
    readonly property string meta: (item && item.rating !== "" && item.rating !== "0")
                                   ? kindLabel + "  ·  " + "★ " + item.rating : kindLabel

    width: parent ? parent.width : 0
    implicitHeight: (tv ? 360 : 330) + 16

    Item {
        id: card
        x: 16
        width: parent.width - 32
        height: hero.tv ? 360 : 330
        clip: true

        // Accent at the top right to deep violet at the bottom left.
        Shape {
            anchors.fill: parent
            ShapePath {
                strokeWidth: -1
                fillGradient: LinearGradient {
                    x1: card.width; y1: 0; x2: 0; y2: card.height
                    GradientStop { position: 0; color: Theme.palette.accent }
                    GradientStop { position: 1; color: "#FF3B1055" }
                }
                startX: 0; startY: 0
                PathLine { x: card.width; y: 0 }
                PathLine { x: card.width; y: card.height }
                PathLine { x: 0; y: card.height }
                PathLine { x: 0; y: 0 }
            }
        }

        NetImage {
            anchors.fill: parent
            visible: hero.item && hero.item.poster !== "" && !hero.item.isLive
            url: visible ? hero.item.poster : ""
            fit: Image.PreserveAspectCrop
            cacheWidth: 520
        }

        // Darkens towards the bottom left, where the text sits.
        Shape {
            anchors.fill: parent
            ShapePath {
                strokeWidth: -1
                fillGradient: LinearGradient {
                    x1: 0; y1: card.height; x2: card.width; y2: 0
                    GradientStop { position: 0; color: Qt.rgba(Theme.palette.bg.r, Theme.palette.bg.g, Theme.palette.bg.b, 0.95) }
                    GradientStop { position: 0.55; color: Qt.rgba(Theme.palette.bg.r, Theme.palette.bg.g, Theme.palette.bg.b, 0.55) }
                    GradientStop { position: 1; color: Qt.rgba(Theme.palette.bg.r, Theme.palette.bg.g, Theme.palette.bg.b, 0.05) }
                }
                startX: 0; startY: 0
                PathLine { x: card.width; y: 0 }
                PathLine { x: card.width; y: card.height }
                PathLine { x: 0; y: card.height }
                PathLine { x: 0; y: 0 }
            }
        }
        RoundedCorners {
            anchors.fill: parent
            radius: 20
            color: Theme.palette.bg
        }

        Column {
            anchors.left: parent.left
            anchors.bottom: parent.bottom
            anchors.margins: hero.tv ? 32 : 20
            spacing: 0

            Eyebrow { text: "Featured" }
            Item { width: 1; height: 6 }
            Text {
                width: Math.min(implicitWidth, hero.tv ? 620 : 420)
                text: hero.item ? hero.item.name : ""
                textFormat: Text.PlainText
                color: Theme.palette.text
                font.pixelSize: hero.tv ? 46 : 30
                font.weight: 800
                font.letterSpacing: -0.5
                lineHeight: 1.0
                maximumLineCount: 2
                wrapMode: Text.Wrap
                elide: Text.ElideRight
            }
            Item { width: 1; height: 8 }
            Text {
                text: hero.meta
                textFormat: Text.PlainText
                color: Qt.rgba(Theme.palette.text.r, Theme.palette.text.g, Theme.palette.text.b, 0.8)
                font.pixelSize: hero.tv ? 18 : 14
            }
            Item { width: 1; height: 6; visible: plot.visible }
            Text {
                id: plot
                visible: hero.tv && hero.item && hero.item.plot !== ""
                width: Math.min(implicitWidth, 560)
                text: hero.item ? hero.item.plot : ""
                textFormat: Text.PlainText
                color: Qt.rgba(Theme.palette.text.r, Theme.palette.text.g, Theme.palette.text.b, 0.75)
                font.pixelSize: 17
                maximumLineCount: 2
                wrapMode: Text.Wrap
                elide: Text.ElideRight
            }
            Item { width: 1; height: 14 }
            Row {
                spacing: 10
                FocusSurface {
                    objectName: "heroPlay"
                    radius: height / 2
                    label: qsTranslate("Velmora", "Play")
                    autofocus: hero.tv
                    onTapped: Router.open(hero.item, null)
                    Rectangle {
                        implicitWidth: playRow.implicitWidth + 40
                        implicitHeight: 44
                        radius: height / 2
                        color: Theme.palette.accent
                        Row {
                            id: playRow
                            anchors.centerIn: parent
                            spacing: 8
                            Icon { anchors.verticalCenter: parent.verticalCenter; name: "play_arrow"; size: 20; color: Theme.palette.onAccent }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: qsTranslate("Velmora", "Play")
                                color: Theme.palette.onAccent
                                font.pixelSize: 16
                                font.weight: 700
                            }
                        }
                    }
                }
                FocusSurface {
                    objectName: "heroList"
                    radius: height / 2
                    label: listText.text
                    onTapped: ShellData.toggleFavorite(hero.item)
                    Rectangle {
                        implicitWidth: listRow.implicitWidth + 40
                        implicitHeight: 44
                        radius: height / 2
                        color: Theme.palette.surfaceHi
                        Row {
                            id: listRow
                            anchors.centerIn: parent
                            spacing: 8
                            Icon { anchors.verticalCenter: parent.verticalCenter; name: hero.favorite ? "check" : "add"; size: 20; color: Theme.palette.text }
                            Text {
                                id: listText
                                anchors.verticalCenter: parent.verticalCenter
                                text: hero.favorite ? qsTranslate("Velmora", "In My list") : qsTranslate("Velmora", "My list")
                                color: Theme.palette.text
                                font.pixelSize: 16
                                font.weight: 600
                            }
                        }
                    }
                }
            }
        }
    }
}
