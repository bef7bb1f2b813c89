import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Window
import Velmora

// The full-screen player: the video on black, the buffering spinner, the error banner, the typed channel
// number, the flash message and the overlay of controls over it, and its two sheets (channel picker,
// catch-up). What it does lives in its PlayerScreenModel; the page keeps the focus on itself or inside its
// overlay and sheets, and no key leaves it for the page below.
FocusScope {
    id: page

    required property PlayerScreenModel player

    Component.onCompleted: {
        page.player.start()
        // Qt.callLater is a method; the qmllint of Qt 6.4 takes it for a property.
        Qt.callLater(page.focusControls) // qmllint disable type
    }

    Rectangle { anchors.fill: parent; color: "black" }

    VideoSurface {
        id: video
        objectName: "video"
        anchors.fill: parent
        engine: page.player ? page.player.engine : null
    }

    // A tap shows the controls when hidden and hides them when shown.
    MouseArea {
        anchors.fill: parent
        onClicked: page.player.controlsVisible ? page.player.hideControls() : page.player.showControls()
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

    // The typed channel number, top right: the digits, the channel they select now, and how to go at once.
    Column {
        objectName: "typedNumber"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 32
        spacing: 4
        visible: (page.player?.typedDigits ?? "") !== ""

        Text {
            anchors.right: parent.right
            text: page.player?.typedDigits ?? ""
            color: "#FFC107"
            font.pixelSize: 64
            font.weight: Font.Bold
        }
        Text {
            objectName: "typedTarget"
            anchors.right: parent.right
            text: page.player?.typedTarget ?? ""
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 18
        }
        Text {
            anchors.right: parent.right
            text: qsTranslate("Velmora", "OK to go now")
            color: Qt.rgba(1, 1, 1, 0.6)
            font.pixelSize: 13
        }
    }

    // The overlay of controls, darkened towards the top and the bottom.
    FocusScope {
        id: overlay
        objectName: "overlay"
        anchors.fill: parent
        visible: page.player?.controlsVisible ?? false

        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                GradientStop { position: 0.0; color: Qt.rgba(0, 0, 0, 0.7) }
                GradientStop { position: 0.3; color: "transparent" }
                GradientStop { position: 0.7; color: "transparent" }
                GradientStop { position: 1.0; color: Qt.rgba(0, 0, 0, 0.7) }
            }
        }

        Row {
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.margins: 24
            spacing: 16

            PlayerButton {
                objectName: "backButton"
                icon: "arrow_back"
                label: qsTranslate("Velmora", "Back")
                onPressed: Navigator.pop()
            }
            Column {
                width: parent.width - 52 - 16
                spacing: 4
                Text {
                    width: parent.width
                    text: page.player?.title ?? ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: "white"
                    font.pixelSize: 22
                    font.weight: Font.Bold
                }
                Text {
                    objectName: "behindText"
                    visible: text !== ""
                    text: page.player?.behindText ?? ""
                    color: "#FFC107"
                    font.pixelSize: 15
                }
            }
        }

        // The buttons, centred along the bottom.
        Row {
            id: buttons
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 32
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 12

            readonly property bool queue: (page.player?.queueCount ?? 0) > 0
            readonly property int step: page.player?.seekStep ?? 10

            PlayerButton {
                visible: buttons.queue
                icon: "skip_previous"
                label: qsTranslate("Velmora", "Previous channel")
                onPressed: { page.player.scheduleHide(); page.player.zapBy(-1) }
            }
            PlayerButton {
                objectName: "seekBackButton"
                icon: "fast_rewind"
                label: "Back " + buttons.step + "s"
                onPressed: { page.player.scheduleHide(); page.player.seekBackStep() }
            }
            PlayerButton {
                id: playButton
                objectName: "playButton"
                icon: page.player?.playing ? "pause" : "play_arrow"
                label: qsTranslate("Velmora", "Play / pause")
                onPressed: { page.player.scheduleHide(); page.player.playOrPause() }
            }
            PlayerButton {
                objectName: "seekForwardButton"
                icon: "fast_forward"
                label: "Forward " + buttons.step + "s"
                onPressed: { page.player.scheduleHide(); page.player.seekForwardStep() }
            }
            PlayerButton {
                objectName: "backToLiveButton"
                visible: page.player?.behindLive ?? false
                on: true
                icon: "live_tv"
                label: "Back to live (" + (page.player?.behindClock ?? "") + " behind)"
                onPressed: { page.player.scheduleHide(); page.player.goLive() }
            }
            PlayerButton {
                objectName: "catchUpButton"
                visible: page.player?.canCatchUp ?? false
                icon: "history"
                label: qsTranslate("Velmora", "Catch-up")
                onPressed: { page.player.scheduleHide(); page.player.pickCatchUp() }
            }
            PlayerButton {
                visible: buttons.queue
                icon: "skip_next"
                label: qsTranslate("Velmora", "Next channel")
                onPressed: { page.player.scheduleHide(); page.player.zapBy(1) }
            }
            PlayerButton {
                visible: buttons.queue
                icon: "swap_horiz"
                label: qsTranslate("Velmora", "Last channel")
                onPressed: { page.player.scheduleHide(); page.player.goLast() }
            }
            PlayerButton {
                objectName: "channelsButton"
                visible: (page.player?.queueCount ?? 0) > 1
                icon: "list"
                label: qsTranslate("Velmora", "Channels")
                onPressed: { page.player.scheduleHide(); page.openPicker() }
            }
        }
    }

    // The flash message: a rounded dark box centred 96 above the bottom edge.
    Rectangle {
        objectName: "flash"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 96
        width: Math.min(flashLabel.implicitWidth + 32, parent.width - 48)
        height: flashLabel.implicitHeight + 20
        radius: 12
        color: Qt.rgba(0, 0, 0, 0.8)
        visible: (page.player?.flashText ?? "") !== ""

        Text {
            id: flashLabel
            objectName: "flashText"
            anchors.centerIn: parent
            width: parent.width - 32
            horizontalAlignment: Text.AlignHCenter
            text: page.player?.flashText ?? ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: "white"
            font.pixelSize: 17
        }
    }

    ChannelPickerSheet {
        id: picker
        objectName: "channelPicker"
        player: page.player
        onClosed: page.restoreFocus()
    }

    CatchUpSheet {
        id: catchUp
        objectName: "catchUpSheet"
        player: page.player
        onClosed: page.restoreFocus()
    }

    function openPicker() {
        if (page.player.pickChannel())
            picker.open()
    }

    Connections {
        target: page.player
        function onLeaveRequested() { Navigator.pop() }
        function onChannelPickerRequested() { picker.open() }
        function onCatchUpReady() { catchUp.open() }
        function onChanged() {
            // The controls came up: the play button takes the focus after this frame; they went: the page.
            if (page.player.controlsVisible !== page.controlsShown) {
                page.controlsShown = page.player.controlsVisible
                if (page.controlsShown)
                    Qt.callLater(page.focusControls) // qmllint disable type
                else if (!picker.opened && !catchUp.opened)
                    page.focusRoot()
            }
        }
    }

    property bool controlsShown: true

    // The page's own root takes the keys: the focus leaves the hidden overlay for good (a focus scope would
    // hand it back to the button it last held).
    function focusRoot() {
        for (let i = 0; i < page.children.length; ++i)
            page.children[i].focus = false
        page.forceActiveFocus()
    }

    function insideOverlay(item) {
        for (let i = item; i; i = i.parent)
            if (i === overlay)
                return true
        return false
    }

    // A sheet closed: the focus returns to the controls when shown, else to the page.
    function restoreFocus() {
        if (page.player?.controlsVisible)
            playButton.forceActiveFocus()
        else
            page.focusRoot()
    }

    function focusControls() {
        if (page.player.controlsVisible && !picker.opened && !catchUp.opened && !playButton.activeFocus)
            playButton.forceActiveFocus()
    }

    Keys.onPressed: (event) => {
        if (page.player.handleKey(event.key, event.text, event.isAutoRepeat)) {
            event.accepted = true
            return
        }
        // With the controls shown the arrows move among the overlay's buttons. Nothing that reaches here
        // goes on to the page below.
        if (page.player.controlsVisible) {
            if (page.insideOverlay(page.Window.activeFocusItem))
                FormKit.moveWithin(overlay, page.Window.activeFocusItem, event.key)
            else if (RemoteKeys.isArrow(event.key))
                playButton.forceActiveFocus()
        }
        event.accepted = true
    }
}
