pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// The guide page's preview card: a small live picture of the chosen channel, what it shows now (or the
// programme chosen in the grid) and the actions Watch, Mini player and View. "Hide player" leaves a slim bar that brings
// the compact player back.
FocusScope {
    id: card
    objectName: "guidePreview"

    // The channel (a media item value) and the programme to show, or nothing for the one on now.
    required property var channel
    property var programme
    // The channels the page shows, the player's zapping list.
    required property MediaListModel queue
    // The window's size, which the video's size follows.
    property real windowWidth: 1280
    property real windowHeight: 720

    readonly property string view: info.view
    readonly property bool wide: windowWidth >= 700
    // The window's width less the margins; theater spans the card, so never more than the card has beside
    // the rail.
    readonly property size video: info.videoSize(view, view === "theater" ? Math.min(windowWidth - 40, width)
                                                                          : windowWidth - 40, windowHeight)
    readonly property bool large: view === "large" || view === "theater"
    // Wide theater: the texts and the actions stand side by side under the video, the actions at the bottom.
    readonly property bool sideBySide: view === "theater" && wide

    implicitHeight: view === "off" ? bar.implicitHeight
                    : view === "theater" ? video.height + 12 + (sideBySide ? Math.max(side.implicitHeight, actions.height)
                                                                           : side.implicitHeight + 6 + actions.height)
                    : Math.max(video.height, side.implicitHeight + 6 + actions.height)

    GuidePreviewModel {
        id: info
        objectName: "guidePreviewModel"
        app: AppState
        settings: SettingsState
        channel: card.channel
        programme: card.programme
    }

    GuideViewMenu {
        id: menu
        opener: viewButton
        current: card.view
        onChosen: (view) => info.setView(view)
    }

    Row {
        id: bar
        objectName: "playerHiddenBar"
        visible: card.view === "off"
        spacing: 16
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTranslate("Velmora", "Player hidden")
            color: Theme.palette.muted
            font.pixelSize: 15
            font.weight: Font.DemiBold
        }
        GuideAction {
            objectName: "showPlayer"
            icon: "visibility"
            label: qsTranslate("Velmora", "Show player")
            onTapped: info.setView("compact")
        }
    }

    Rectangle {
        id: videoBox
        objectName: "previewVideoBox"
        visible: card.view !== "off"
        width: card.video.width
        height: card.video.height
        radius: 12
        clip: true
        color: card.view === "theater" ? "black" : Theme.palette.surfaceHi

        LivePreview {
            objectName: "guideLivePreview"
            anchors.fill: parent
            // The player exists only while the card shows it.
            item: videoBox.visible ? card.channel : undefined
            audible: false
            fit: card.view === "theater" ? "contain" : "cover"
            delay: 600
            NetImage {
                anchors.fill: parent
                anchors.margins: 12
                visible: info.logo !== ""
                url: info.logo
                fit: Image.PreserveAspectFit
            }
        }
        Rectangle {
            x: 8
            y: 8
            width: badge.implicitWidth + 12
            height: badge.implicitHeight + 4
            radius: 4
            color: "#d32f2f"
            Text {
                id: badge
                anchors.centerIn: parent
                text: qsTranslate("Velmora", "LIVE")
                color: "white"
                font.pixelSize: 11
                font.weight: Font.Bold
            }
        }
    }

    Column {
        id: side
        visible: card.view !== "off"
        x: card.view === "theater" ? 0 : videoBox.width + 20
        y: card.view === "theater" ? videoBox.height + 12 : 0
        width: card.sideBySide ? card.width - actions.naturalWidth - 24 : card.width - x
        spacing: 6

        Text {
            width: parent.width
            text: info.channelName
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: Theme.palette.muted
            font.pixelSize: 14
        }
        Text {
            objectName: "previewTitle"
            width: parent.width
            text: info.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            maximumLineCount: card.large ? 4 : 2
            color: Theme.palette.text
            font.pixelSize: !card.wide ? 17 : card.large ? 26 : 22
            font.weight: Font.ExtraBold
        }
        Text {
            objectName: "previewTimes"
            width: parent.width
            visible: info.hasProgramme
            text: info.times + info.nextLine
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: Theme.palette.muted
            font.pixelSize: 14
        }
        Text {
            width: parent.width
            visible: card.view === "large" && info.description !== ""
            text: info.description
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            maximumLineCount: 3
            color: Theme.palette.muted
            font.pixelSize: 14
        }
    }

    Flow {
        id: actions
        // One row's width, for standing beside the texts.
        readonly property real naturalWidth: watch.implicitWidth + mini.implicitWidth + viewButton.implicitWidth + 2 * spacing
        visible: card.view !== "off"
        x: card.sideBySide ? card.width - width : side.x
        y: card.sideBySide ? side.y + Math.max(0, side.implicitHeight - height) : side.y + side.implicitHeight + 6
        width: card.sideBySide ? naturalWidth : side.width
        spacing: 10
        GuideAction {
            id: watch
            objectName: "previewWatch"
            icon: "play_arrow"
            label: qsTranslate("Velmora", "Watch")
            showLabel: card.wide
            primary: true
            onTapped: Router.open(card.channel, card.queue)
        }
        GuideAction {
            id: mini
            objectName: "previewMini"
            icon: "picture_in_picture_alt"
            label: qsTranslate("Velmora", "Mini player")
            showLabel: card.wide
            onTapped: info.playInMiniPlayer(card.queue)
        }
        GuideAction {
            id: viewButton
            objectName: "previewView"
            icon: "event_note"
            label: qsTranslate("Velmora", "View")
            showLabel: card.wide
            onTapped: menu.open()
        }
    }
}
