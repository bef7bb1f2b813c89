import QtQuick
import QtQuick.Controls.Basic
import Velmora

// The full-screen player: the video on black, the buffering spinner and the error banner over it. What
// it does lives in its PlayerScreenModel.
FocusScope {
    id: page

    required property PlayerScreenModel player

    Component.onCompleted: player.start()

    Rectangle { anchors.fill: parent; color: "black" }

    VideoSurface {
        id: video
        objectName: "video"
        anchors.fill: parent
        engine: page.player ? page.player.engine : null
    }

    BusyIndicator {
        objectName: "spinner"
        anchors.centerIn: parent
        width: 64
        height: 64
        running: visible
        visible: page.player !== null && page.player.buffering && page.player.errorText === ""
    }

    Rectangle {
        objectName: "errorBanner"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 560)
        height: banner.implicitHeight + 48
        radius: 16
        color: Qt.rgba(0, 0, 0, 0.8)
        visible: page.player !== null && page.player.errorText !== ""

        Column {
            id: banner
            anchors.centerIn: parent
            width: parent.width - 48
            spacing: 12

            Icon {
                anchors.horizontalCenter: parent.horizontalCenter
                name: "error"
                size: 40
                color: Theme.palette.accent2
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: qsTranslate("Velmora", "This can't be played")
                color: "white"
                font.pixelSize: 20
                font.weight: Font.Bold
            }
            Text {
                objectName: "errorMessage"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: page.player ? page.player.errorMessage : ""
                color: Qt.rgba(1, 1, 1, 0.85)
                font.pixelSize: 15
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: page.player && page.player.suggestSoftwareDecoder
                      ? qsTranslate("Velmora", "Press Back to leave. If this keeps happening, try Settings > Playback > Decoder > Software.")
                      : qsTranslate("Velmora", "Press Back to leave.")
                color: Qt.rgba(1, 1, 1, 0.6)
                font.pixelSize: 13
            }
        }
    }

    Connections {
        target: page.player
        function onLeaveRequested() { Navigator.pop() }
    }

    Keys.onPressed: (event) => { event.accepted = page.player.handleKey(event.key, event.isAutoRepeat) }
}
