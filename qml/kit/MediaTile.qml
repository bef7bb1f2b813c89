// This file's Loaders instantiate components that read its ids: Qt 6.4's Loader cannot take bound
// components, and Qt 6.4's qmllint cannot follow ids into unbound ones, so that one check is off here.
// qmllint disable unqualified
import QtQuick
import Velmora

// The poster or logo tile of one media item: artwork (or its kind icon), the name along the bottom, the
// OFFLINE veil and the favourite heart.
FocusCard {
    id: tile

    property var item
    property bool favorite: false
    property bool offline: false
    // What lies behind the tile: its corners are painted in it to round the artwork.
    property color cornerColor: Theme.palette.bg
    // onFocus
    signal focusChange(bool focused)

    readonly property bool live: item ? item.isLive : false

    radius: 14
    onFocusedChanged: focusChange(focused)

    // The layers lie straight in the card: an item a tile saves, a screen of tiles saves many times over.
    PosterArt {
        id: art
        item: tile.item
    }

    Rectangle {
        objectName: "art"
        anchors.fill: parent
        color: tile.colors.surfaceHi

        // The artwork or, without one, the kind icon: one loader serves either.
        Loader {
            anchors.fill: parent
            sourceComponent: art.state === "image" ? artwork : kindIcon
        }
    }

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: caption.implicitHeight + 18 + 8
        gradient: Gradient {
            GradientStop { position: 0; color: "transparent" }
            GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.87) }
        }
        Text {
            id: caption
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.leftMargin: 8
            anchors.rightMargin: 8
            anchors.bottomMargin: 8
            text: tile.item ? tile.item.name : ""
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: tile.tv ? 15 : 12
            font.weight: 600
            maximumLineCount: 2
            wrapMode: Text.Wrap
            elide: Text.ElideRight
        }
    }

    // Veil and heart exist only on the tiles that show them: a screen of tiles stays light.
    Loader {
        anchors.fill: parent
        active: tile.offline
        sourceComponent: veil
    }
    Loader {
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.topMargin: 6
        anchors.rightMargin: 6
        width: 16
        height: 16
        active: tile.favorite
        sourceComponent: heart
    }

    RoundedCorners {
        anchors.fill: parent
        radius: tile.radius - tile.ringWidth
        color: tile.cornerColor
    }

    Component {
        id: artwork
        NetImage {
            objectName: "netImage"
            url: art.url
            fit: tile.live ? Image.PreserveAspectFit : Image.PreserveAspectCrop
            cacheWidth: art.decodeWidth
            fallback: kindIcon
        }
    }

    Component {
        id: veil
        Rectangle {
            objectName: "offlineVeil"
            color: Qt.rgba(0, 0, 0, 0.55)
            Text {
                x: 6
                y: 6
                text: qsTranslate("Velmora", "OFFLINE")
                textFormat: Text.PlainText
                color: "white"
                font.pixelSize: 10
                font.weight: 800
                font.letterSpacing: 1.0
            }
        }

    }

    Component {
        id: heart
        Icon {
            objectName: "favoriteHeart"
            name: "favorite"
            size: 16
            color: tile.colors.accent
        }
    }

    Component {
        id: kindIcon
        Item {
            objectName: "kindIcon"
            property string iconName: !tile.item ? "live_tv"
                                      : tile.item.kind === "series" ? "tv"
                                      : tile.item.kind === "movie" ? "movie" : "live_tv"
            Icon {
                anchors.centerIn: parent
                name: parent.iconName
                size: 36
                color: tile.colors ? tile.colors.muted : "transparent"
            }
        }
    }
}
