pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// One card of the deck: the poster over a gradient, the rating badge, a heart when the title is saved, and
// the name below.
Item {
    id: face

    // An entry of DeckModel.cards.
    required property var card
    property bool isTop: false
    property bool saved: false
    readonly property color ink: "#10142E"
    readonly property real corner: isTop ? 22 : 18
    readonly property bool rated: card.rating !== "" && card.rating !== "0"

    BoxShadow {
        anchors.fill: parent
        anchors.margins: -extent
        anchors.topMargin: -extent + 10
        anchors.bottomMargin: -extent - 10
        boxRadius: face.corner
        blur: 18
        color: "#80030832"
    }
    BoxShadow {
        anchors.fill: parent
        anchors.margins: -extent
        boxRadius: face.corner
        blur: 28
        visible: face.isTop
        color: Qt.rgba(Theme.palette.accent.r, Theme.palette.accent.g, Theme.palette.accent.b, 0.6)
    }

    Rectangle {
        anchors.fill: parent
        radius: face.corner
        color: Theme.palette.text
        border.width: face.isTop ? 4 : 0
        border.color: Theme.palette.accent

        Item {
            id: picture
            x: 10
            y: 10
            width: parent.width - 20
            height: parent.height - 20 - name.height - 10
            clip: true

            Rectangle {
                anchors.fill: parent
                radius: face.corner - 8
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: Theme.palette.accent }
                    GradientStop { position: 1; color: "#3A1B6B" }
                }
            }
            NetImage {
                anchors.fill: parent
                visible: face.card.poster !== ""
                url: face.card.poster
                cacheWidth: 520
            }
            Rectangle {
                visible: face.rated
                x: 10
                y: 10
                radius: 8
                color: face.ink
                width: ratingRow.implicitWidth + 14
                height: ratingRow.implicitHeight + 8
                Row {
                    id: ratingRow
                    anchors.centerIn: parent
                    spacing: 4
                    Icon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "star"
                        size: 14
                        color: Theme.palette.accent2
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: face.card.rating
                        textFormat: Text.PlainText
                        color: Theme.palette.accent2
                        font.pixelSize: 13
                        font.weight: Font.ExtraBold
                    }
                }
            }
            Icon {
                objectName: "deckSavedMark"
                visible: face.saved
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: 10
                name: "favorite"
                size: 24
                color: "white"
            }
        }
        Text {
            id: name
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 12
            text: face.card.name
            textFormat: Text.PlainText
            color: face.ink
            font.pixelSize: face.isTop ? 17 : 14
            font.weight: Font.ExtraBold
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }
}
