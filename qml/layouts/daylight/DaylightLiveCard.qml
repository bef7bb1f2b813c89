import QtQuick
import Velmora

// One card of the daylight home's live strip: logo and name, what is on now (or "Live") and how far it has
// run. Its channel's short guide is asked for once, when the card first shows the channel.
FocusSurface {
    id: card

    property var channel
    // The strip's whole list: the zapping queue when the card is opened.
    property var queue: null
    // The page's cache of short guides.
    property ShortGuides guides

    readonly property var now: guides && guides.revision >= 0 && channel ? guides.now(channel) : ({})

    radius: 14
    label: channel ? channel.name : ""
    longPress: function() { Router.menu(card.channel) }
    onTapped: Router.open(card.channel, card.queue)

    Rectangle {
        anchors.fill: parent
        radius: 14
        color: Theme.palette.surface

        Row {
            id: head
            x: 12
            y: 12
            width: parent.width - 24
            spacing: 10
            Rectangle {
                width: 30
                height: 30
                radius: 6
                color: Theme.palette.surfaceHi
                clip: true
                NetImage {
                    id: logo
                    anchors.fill: parent
                    url: card.channel && card.channel.poster ? card.channel.poster : ""
                    fit: Image.PreserveAspectFit
                    cacheWidth: 520
                }
                Icon {
                    anchors.centerIn: parent
                    visible: !logo.ready
                    name: "tv"
                    size: 18
                    color: Theme.palette.muted
                }
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 40
                text: card.channel ? card.channel.name : ""
                textFormat: Text.PlainText
                color: Theme.palette.text
                font.pixelSize: 15
                font.weight: 700
                elide: Text.ElideRight
            }
        }
        Text {
            objectName: "liveNowTitle"
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.bottom: track.top
            anchors.bottomMargin: 8
            text: card.now.title ? card.now.title : qsTranslate("Velmora", "Live")
            textFormat: Text.PlainText
            color: Theme.palette.muted
            font.pixelSize: 14
            elide: Text.ElideRight
        }
        Rectangle {
            id: track
            x: 12
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 12
            width: parent.width - 24
            height: 4
            radius: 2
            color: Theme.palette.wash(0.12)
            Rectangle {
                objectName: "liveProgress"
                width: parent.width * Math.max(0, Math.min(1, card.now.progress ?? 0))
                height: parent.height
                radius: 2
                color: Theme.palette.accent
            }
        }
    }
}
