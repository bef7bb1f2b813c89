pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// The mini player's floating window: the video of the held engine, the name of the channel it shows, and
// its buttons. It rests in a corner of the screen and glides there after a drag; selecting it opens the
// full-screen player, a long press closes it.
Item {
    id: mini

    required property MiniWindow state
    property bool tv: TvScope.tv
    property real screenWidth: parent ? parent.width : 0
    property real screenHeight: parent ? parent.height : 0
    readonly property rect rest: mini.state.restingRect(mini.screenWidth, mini.screenHeight, mini.tv,
                                                        mini.state.dockedRight, mini.state.dockedBottom)

    x: mini.state.dragging ? mini.state.dragOffset.x : mini.rest.x
    y: mini.state.dragging ? mini.state.dragOffset.y : mini.rest.y
    width: mini.rest.width
    height: mini.rest.height
    Behavior on x { enabled: !mini.state.dragging; NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }
    Behavior on y { enabled: !mini.state.dragging; NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }

    BoxShadow {
        anchors.fill: parent
        anchors.margins: -12
        boxRadius: 12
        blur: 12
        color: Qt.rgba(0, 0, 0, 0.6)
    }

    Rectangle {
        id: card
        anchors.fill: parent
        radius: 12
        color: "black"
        clip: true

        VideoSurface {
            id: video
            objectName: "miniVideo"
            anchors.fill: parent
            anchors.margins: 1
            engine: mini.state.engine
        }
        // The previous owner's surface may still hold the engine for a moment: every new position asks
        // for a frame, which attaches this surface once the other one has let go.
        Connections {
            target: mini.state.engine
            function onPositionChanged() { video.update() }
        }

        FocusSurface {
            id: surface
            objectName: "miniSurface"
            anchors.fill: parent
            radius: 12
            label: mini.state.accessibleName
            onTapped: MiniPlayer.expand()
            longPress: function() { MiniPlayer.close() }
        }

        Spinner {
            anchors.centerIn: parent
            size: 22
            stroke: 2
            visible: mini.state.buffering
        }

        // The name of the channel shown now, on a shade that fades downwards.
        Rectangle {
            anchors.top: parent.top
            width: parent.width
            height: name.implicitHeight + 20
            gradient: Gradient {
                GradientStop { position: 0; color: "#CC000000" }
                GradientStop { position: 1; color: "transparent" }
            }
            Text {
                id: name
                objectName: "miniTitle"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: 8
                text: mini.state.title
                textFormat: Text.PlainText
                color: "white"
                font.bold: true
                font.pointSize: mini.tv ? 15 : 12
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }

        Row {
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 6
            spacing: 4
            MiniButton {
                objectName: "miniPrevious"
                visible: mini.state.hasQueue
                icon: "skip_previous"
                label: qsTranslate("Velmora", "Previous channel")
                onPressed: mini.state.step(-1)
            }
            MiniButton {
                objectName: "miniNext"
                visible: mini.state.hasQueue
                icon: "skip_next"
                label: qsTranslate("Velmora", "Next channel")
                onPressed: mini.state.step(1)
            }
            MiniButton {
                objectName: "miniPlay"
                icon: mini.state.playing ? "pause" : "play_arrow"
                label: mini.state.playing ? qsTranslate("Velmora", "Pause") : qsTranslate("Velmora", "Play")
                onPressed: mini.state.togglePlay()
            }
            MiniButton {
                objectName: "miniMute"
                icon: mini.state.muted ? "volume_off" : "volume_up"
                label: mini.state.muted ? qsTranslate("Velmora", "Unmute") : qsTranslate("Velmora", "Mute")
                onPressed: mini.state.toggleMute()
            }
            MiniButton {
                objectName: "miniFullScreen"
                icon: "open_in_full"
                label: qsTranslate("Velmora", "Full screen")
                onPressed: MiniPlayer.expand()
            }
            MiniButton {
                objectName: "miniClose"
                icon: "close"
                label: qsTranslate("Velmora", "Close mini player")
                onPressed: MiniPlayer.close()
            }
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: "transparent"
        border.width: 1.5
        border.color: Qt.rgba(Theme.palette.accent.r, Theme.palette.accent.g, Theme.palette.accent.b, 0.7)
    }

    DragHandler {
        id: drag
        target: null
        property point last
        onActiveChanged: {
            if (drag.active) {
                drag.last = Qt.point(0, 0)
                mini.state.dragStart(Qt.point(mini.x, mini.y))
            } else {
                mini.state.dragEnd(mini.width, mini.height, mini.screenWidth, mini.screenHeight)
            }
        }
        onTranslationChanged: {
            mini.state.dragBy(drag.translation.x - drag.last.x, drag.translation.y - drag.last.y, mini.width, mini.height,
                              mini.screenWidth, mini.screenHeight)
            drag.last = Qt.point(drag.translation.x, drag.translation.y)
        }
    }
}
