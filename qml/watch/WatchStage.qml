import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Window
import Velmora

// The watch page's 16:9 stage: the picture (or nothing while the full-screen player has the engine), the
// spinner, the error banner, the up-next card, the flash message and the control bar with its seek bar
// and quality menu.
FocusScope {
    id: stage
    objectName: "stage"

    required property WatchScreenModel watch
    readonly property bool wideEnough: stage.width >= 520
    // The first button of the bar, for the page's focus.
    property alias playButton: playButton

    implicitHeight: width * 9 / 16
    clip: true

    Rectangle { anchors.fill: parent; color: "black" }

    VideoSurface {
        id: video
        objectName: "video"
        anchors.fill: parent
        // One render context per engine: the stage lets go while the full-screen player has it.
        engine: stage.watch.handedOff ? null : stage.watch.engine
    }
    // A new item shows nothing of the last one's picture until it plays itself.
    Rectangle {
        objectName: "pictureCover"
        anchors.fill: parent
        color: "black"
        visible: !stage.watch.pictureShown
    }

    // The model counts the window's frames to know when the stage has let go of the engine.
    Component.onCompleted: stage.watch.watchFrames(stage.Window.window)
    Window.onWindowChanged: if (stage.watch) stage.watch.watchFrames(stage.Window.window)

    // The bar's button that last held the focus. The bar hides (and is disabled) over a playing picture: the
    // focus its button held falls back to the stage itself, which shows no ring. The first key then brings
    // the bar back with that button focused: arrows and OK do only that; other keys go on to the page (Back
    // leaves, the page's own keys act).
    property Item barFocus: null
    Window.onActiveFocusItemChanged: {
        if (FormKit.inside(stage.Window.activeFocusItem, bar))
            stage.barFocus = stage.Window.activeFocusItem
    }
    Keys.onPressed: (event) => {
        event.accepted = false
        if (stage.Window.activeFocusItem !== stage || event.key === Qt.Key_Escape
            || RemoteKeys.logical(event.key) === RemoteKeys.Back)
            return
        stage.watch.showControls()
        const target = stage.barFocus && stage.barFocus.visible ? stage.barFocus : playButton
        if (target.enabled)
            target.forceActiveFocus()
        event.accepted = RemoteKeys.isArrow(event.key) || RemoteKeys.isActivation(event.key)
    }
    Text {
        objectName: "subtitleText"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 44
        width: parent.width - 48
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        visible: text !== "" && !stage.watch.handedOff
        text: stage.watch.engine ? stage.watch.engine.subText : ""
        textFormat: Text.PlainText
        color: stage.watch.subtitleColor
        font.pixelSize: stage.watch.subtitleSize
        font.weight: stage.watch.subtitleBold ? 700 : 400
        lineHeight: 1.4
        Rectangle {
            z: -1
            anchors.centerIn: parent
            width: parent.contentWidth + 12
            height: parent.contentHeight + 4
            color: "#AA000000"
            visible: stage.watch.subtitleBackground
        }
    }

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        onClicked: { stage.watch.togglePlay(); stage.watch.showControls() }
        onDoubleClicked: stage.watch.fullScreen()
        onPositionChanged: stage.watch.showControls()
    }

    BusyIndicator {
        objectName: "spinner"
        anchors.centerIn: parent
        width: 56
        height: 56
        running: visible
        visible: stage.watch.buffering && stage.watch.errorText === "" && !stage.watch.handedOff
    }

    Rectangle {
        objectName: "errorBanner"
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 480)
        height: bannerColumn.implicitHeight + 32
        radius: 12
        color: Qt.rgba(0, 0, 0, 0.82)
        visible: stage.watch.errorText !== ""

        Column {
            id: bannerColumn
            anchors.centerIn: parent
            width: parent.width - 32
            spacing: 6
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: qsTranslate("Velmora", "This did not play.")
                color: "white"
                font.pixelSize: 17
                font.weight: Font.Bold
            }
            Text {
                objectName: "errorMessage"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                maximumLineCount: 3
                elide: Text.ElideRight
                text: stage.watch.errorText
                textFormat: Text.PlainText
                color: Qt.rgba(1, 1, 1, 0.8)
                font.pixelSize: 14
            }
        }
    }

    Rectangle {
        objectName: "toast"
        x: 12
        y: 12
        width: Math.min(toastText.implicitWidth + 24, parent.width - 24)
        height: toastText.implicitHeight + 12
        radius: 8
        color: Qt.rgba(0, 0, 0, 0.78)
        visible: stage.watch.toast !== ""
        Text {
            id: toastText
            objectName: "toastText"
            anchors.centerIn: parent
            width: parent.width - 24
            text: stage.watch.toast
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: "white"
            font.pixelSize: 14
        }
    }

    Rectangle {
        id: card
        objectName: "upNextCard"
        anchors.right: parent.right
        anchors.bottom: bar.top
        anchors.margins: 12
        width: Math.min(300, parent.width - 24)
        height: cardColumn.implicitHeight + 24
        radius: 12
        color: Qt.rgba(0, 0, 0, 0.85)
        visible: stage.watch.upNext

        Column {
            id: cardColumn
            x: 12
            y: 12
            width: parent.width - 24
            spacing: 6
            Text {
                objectName: "upNextCount"
                width: parent.width
                text: qsTranslate("Velmora", "Next episode in {n}").replace("{n}", stage.watch.countdown)
                color: Qt.rgba(1, 1, 1, 0.75)
                font.pixelSize: 13
            }
            Text {
                width: parent.width
                text: stage.watch.upNextTitle
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                color: "white"
                font.pixelSize: 15
                font.weight: Font.Bold
            }
            Row {
                spacing: 8
                DetailButton {
                    objectName: "playNow"
                    filled: true
                    text: qsTranslate("Velmora", "Play now")
                    onClicked: stage.watch.playUpNext()
                }
                DetailButton {
                    flat: true
                    text: qsTranslate("Velmora", "Cancel")
                    onClicked: stage.watch.cancelUpNext()
                }
            }
        }
    }

    // The control bar along the bottom edge, over a gradient.
    Item {
        id: bar
        objectName: "controlBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 56
        readonly property bool shown: stage.watch.controlsVisible || !stage.watch.playing
        opacity: shown ? 1 : 0
        visible: opacity > 0
        enabled: stage.watch.controlsVisible
        Behavior on opacity { NumberAnimation { duration: 180 } }

        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                GradientStop { position: 0.0; color: "transparent" }
                GradientStop { position: 1.0; color: Qt.rgba(0, 0, 0, 0.75) }
            }
        }

        Row {
            id: buttons
            anchors.fill: parent
            anchors.leftMargin: 8
            anchors.rightMargin: 8
            spacing: 4
            readonly property bool zapping: stage.watch.live && stage.watch.channelCount > 1
            readonly property bool seeking: !stage.watch.live && stage.wideEnough

            WatchIconButton {
                id: playButton
                objectName: "playPause"
                anchors.verticalCenter: parent.verticalCenter
                icon: stage.watch.playing ? "pause" : "play_arrow"
                tip: stage.watch.playing ? qsTranslate("Velmora", "Pause") : qsTranslate("Velmora", "Play")
                onClicked: { stage.watch.togglePlay(); stage.watch.showControls() }
            }
            WatchIconButton {
                objectName: "previousChannel"
                anchors.verticalCenter: parent.verticalCenter
                visible: buttons.zapping
                icon: "skip_previous"
                tip: qsTranslate("Velmora", "Previous channel")
                onClicked: { stage.watch.zapBy(-1); stage.watch.showControls() }
            }
            WatchIconButton {
                objectName: "nextChannel"
                anchors.verticalCenter: parent.verticalCenter
                visible: buttons.zapping
                icon: "skip_next"
                tip: qsTranslate("Velmora", "Next channel")
                onClicked: { stage.watch.zapBy(1); stage.watch.showControls() }
            }
            WatchIconButton {
                objectName: "seekBack"
                anchors.verticalCenter: parent.verticalCenter
                visible: buttons.seeking
                icon: "replay"
                tip: "-" + stage.watch.seekSecs + "s"
                onClicked: stage.watch.seekBy(-stage.watch.seekSecs)
            }
            WatchIconButton {
                objectName: "seekForward"
                anchors.verticalCenter: parent.verticalCenter
                visible: buttons.seeking
                icon: "fast_forward"
                tip: "+" + stage.watch.seekSecs + "s"
                onClicked: stage.watch.seekBy(stage.watch.seekSecs)
            }
            Rectangle {
                objectName: "liveChip"
                anchors.verticalCenter: parent.verticalCenter
                visible: stage.watch.live
                width: liveText.implicitWidth + 14
                height: 22
                radius: 4
                color: "#D32F2F"
                Text {
                    id: liveText
                    anchors.centerIn: parent
                    text: qsTranslate("Velmora", "LIVE")
                    color: "white"
                    font.pixelSize: 12
                    font.weight: Font.Bold
                }
            }
            Text {
                id: timeText
                objectName: "timeText"
                anchors.verticalCenter: parent.verticalCenter
                visible: !stage.watch.live
                text: stage.watch.timeText
                color: "white"
                font.pixelSize: 13
            }
            // The seek bar, or empty space for a channel.
            Item {
                id: seekArea
                anchors.verticalCenter: parent.verticalCenter
                height: 28
                width: Math.max(0, buttons.width - buttons.fixedWidth)
                Rectangle {
                    objectName: "seekBar"
                    visible: !stage.watch.live
                    anchors.verticalCenter: parent.verticalCenter
                    x: 8
                    width: parent.width - 16
                    height: 4
                    radius: 2
                    color: Qt.rgba(1, 1, 1, 0.3)
                    opacity: stage.watch.seekable ? 1 : 0.4
                    Rectangle {
                        width: parent.width * stage.watch.seekFraction
                        height: parent.height
                        radius: 2
                        color: Theme.palette.accent
                    }
                    Rectangle {
                        x: parent.width * stage.watch.seekFraction - 7
                        anchors.verticalCenter: parent.verticalCenter
                        width: 14
                        height: 14
                        radius: 7
                        color: Theme.palette.accent
                    }
                    MouseArea {
                        anchors.fill: parent
                        anchors.margins: -12
                        enabled: stage.watch.seekable
                        function fraction(x) { return Math.max(0, Math.min(1, (x - 12) / (width - 24))) }
                        onPressed: (mouse) => stage.watch.dragTo(fraction(mouse.x))
                        onPositionChanged: (mouse) => { if (pressed) stage.watch.dragTo(fraction(mouse.x)) }
                        onReleased: (mouse) => stage.watch.dragEnd(fraction(mouse.x))
                    }
                }
            }
            WatchIconButton {
                id: qualityButton
                objectName: "quality"
                anchors.verticalCenter: parent.verticalCenter
                visible: stage.watch.qualities.length > 0
                icon: "settings"
                tip: qsTranslate("Velmora", "Quality")
                onClicked: { stage.watch.showControls(); qualityMenu.open() }
                WatchMenu {
                    id: qualityMenu
                    objectName: "qualityMenu"
                    y: -height - 8
                    x: -width + qualityButton.width
                    rows: stage.watch.qualities
                    onChosen: (row) => stage.watch.selectQuality(row)
                    onClosed: qualityButton.forceActiveFocus()
                }
            }
            WatchIconButton {
                objectName: "mute"
                anchors.verticalCenter: parent.verticalCenter
                icon: stage.watch.volume > 0 ? "volume_up" : "volume_off"
                tip: stage.watch.volume > 0 ? qsTranslate("Velmora", "Mute") : qsTranslate("Velmora", "Unmute")
                onClicked: { stage.watch.toggleMute(); stage.watch.showControls() }
            }
            WatchIconButton {
                objectName: "fullPlayer"
                anchors.verticalCenter: parent.verticalCenter
                icon: "fullscreen"
                tip: qsTranslate("Velmora", "Full player")
                onClicked: { stage.watch.fullScreen() }
            }

            // What the row holds besides the seek area.
            readonly property real fixedWidth: {
                let w = 0
                let n = 0
                for (let i = 0; i < buttons.children.length; ++i) {
                    const c = buttons.children[i]
                    if (c !== seekArea && c.visible) { w += c.width; ++n }
                }
                return w + n * buttons.spacing
            }
        }
    }
}
