import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Window
import Velmora

// The full-screen player: the video on black with its subtitles, the buffering spinner, the error banner,
// the statistics, the typed channel number, the flash message, the up-next card, the skip chip and the
// overlay of controls over it, and its two sheets (channel picker, catch-up). What it does lives in its PlayerScreenModel; the page keeps the focus on itself or inside its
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

    // How far up from the bottom edge the shown controls reach: the buttons, the room for a button's
    // tooltip above them and the progress row. What lies near the bottom rises above this while they show.
    readonly property real controlsReach: overlay.visible
        ? buttons.anchors.bottomMargin + buttons.height + buttons.tooltipRoom
          + (progressRow.visible ? progressRow.height : 0)
        : 0
    // The bottom margin of the up-next card: its place at the corner, or above the shown controls.
    readonly property real upNextBottom: overlay.visible ? page.controlsReach + 16 : 24

    VideoSurface {
        id: video
        objectName: "video"
        anchors.fill: parent
        engine: page.player ? page.player.engine : null
    }

    // Subtitles: the engine draws none; its current subtitle text is drawn here as the subtitle settings say.
    Text {
        objectName: "subtitle"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: 24
        // Above the shown controls, and clear of the up-next card at the right.
        anchors.rightMargin: upNextCard.visible ? upNextCard.width + 48 : 24
        anchors.bottomMargin: Math.max(page.player?.subBottom ?? 48, overlay.visible ? page.controlsReach + 16 : 0)
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        visible: text !== ""
        text: page.player?.engine?.subText ?? ""
        color: page.player?.subColor ?? "white"
        font.pixelSize: Math.max(1, page.player?.subSize ?? 36)
        font.bold: page.player?.subBold ?? false
        lineHeight: 1.4

        Rectangle {
            objectName: "subtitleBackground"
            z: -1
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            width: Math.min(parent.width, parent.contentWidth + 16)
            height: parent.contentHeight + 8
            color: "#AA000000"
            visible: page.player?.subBackground ?? true
        }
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
                objectName: "errorHint"
                text: page.player && page.player.suggestSoftwareDecoder
                      ? qsTranslate("Velmora", "Press Back to leave. If this keeps happening, try Settings > Playback > Decoder > Software.")
                      : qsTranslate("Velmora", "Press Back to leave.")
                color: Qt.rgba(1, 1, 1, 0.6)
                font.pixelSize: 13
            }
        }
    }

    // The statistics, top right, monospaced.
    Rectangle {
        objectName: "stats"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.topMargin: 24
        anchors.rightMargin: 24
        width: statsText.implicitWidth + 24
        height: statsText.implicitHeight + 16
        radius: 8
        color: Qt.rgba(0, 0, 0, 0.7)
        visible: page.player?.statsShown ?? false

        Text {
            id: statsText
            objectName: "statsText"
            anchors.centerIn: parent
            text: (page.player?.statsLines ?? []).join("\n")
            textFormat: Text.PlainText
            color: "white"
            font.family: "monospace"
            font.pixelSize: 14
        }
    }

    // The typed channel number, top right: the digits, the channel they select now, and how to go at once.
    // On a dark backing, so that the channel's name reads on a bright picture too.
    Rectangle {
        objectName: "typedBacking"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 32
        width: typedColumn.implicitWidth + 40
        height: typedColumn.implicitHeight + 24
        radius: 12
        color: Qt.rgba(0, 0, 0, 0.75)
        visible: typedColumn.visible
    }
    Column {
        id: typedColumn
        objectName: "typedNumber"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.topMargin: 32 + 12
        anchors.rightMargin: 32 + 20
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

    // The flash message: a rounded dark box centred 96 above the bottom edge, above the shown controls and
    // their tooltips, and above the up-next card.
    Rectangle {
        objectName: "flash"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: upNextCard.visible ? page.upNextBottom + upNextCard.height + 16
                                                 : Math.max(96, overlay.visible ? page.controlsReach + 16 : 0)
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

    // The up-next card, bottom right (above the controls while they show): the countdown, the next episode,
    // play now or cancel.
    Rectangle {
        id: upNextCard
        objectName: "upNextCard"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.rightMargin: 24
        anchors.bottomMargin: page.upNextBottom
        width: 340
        height: upNextColumn.implicitHeight + 32
        radius: 16
        color: Qt.rgba(0.08, 0.08, 0.1, 0.92)
        visible: page.player?.upNextShown ?? false
        onVisibleChanged: {
            if (visible && !page.anySheetOpen())
                playNowButton.forceActiveFocus()
            else if (!visible && (playNowButton.activeFocus || cancelNextButton.activeFocus))
                page.restoreFocus()
        }

        Column {
            id: upNextColumn
            anchors.fill: parent
            anchors.margins: 16
            spacing: 10

            Text {
                objectName: "upNextHeading"
                text: page.player?.upNextHeading ?? ""
                color: "#FFC107"
                font.pixelSize: 13
                font.weight: Font.Bold
            }
            Text {
                objectName: "upNextName"
                width: parent.width
                text: page.player?.upNextName ?? ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                color: "white"
                font.pixelSize: 17
                font.weight: Font.Bold
            }
            Row {
                spacing: 12
                UpNextButton {
                    id: playNowButton
                    objectName: "playNowButton"
                    player: page.player
                    text: qsTranslate("Velmora", "Play now")
                    primary: true
                    onPressed: page.player.playNext()
                    KeyNavigation.right: cancelNextButton
                }
                UpNextButton {
                    id: cancelNextButton
                    objectName: "cancelNextButton"
                    player: page.player
                    text: qsTranslate("Velmora", "Cancel")
                    onPressed: page.player.cancelNext()
                    KeyNavigation.left: playNowButton
                }
            }
        }
    }

    // The skip chip, bottom right, while the controls are hidden and no up-next card shows.
    Rectangle {
        objectName: "skipChip"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.rightMargin: 24
        anchors.bottomMargin: 56
        width: chipRow.implicitWidth + 32
        height: 48
        radius: 24
        color: Qt.rgba(0.08, 0.08, 0.1, 0.92)
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, 0.3)
        visible: (page.player?.skipOffered ?? false) && !(page.player?.controlsVisible ?? true)
                 && !(page.player?.upNextShown ?? false)

        Row {
            id: chipRow
            anchors.centerIn: parent
            spacing: 10
            Icon {
                anchors.verticalCenter: parent.verticalCenter
                name: "skip_next"
                size: 22
                color: "white"
            }
            Text {
                objectName: "skipChipLabel"
                anchors.verticalCenter: parent.verticalCenter
                text: page.player?.skipLabel ?? ""
                color: "white"
                font.pixelSize: 16
                font.weight: Font.Bold
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "OK"
                color: Qt.rgba(1, 1, 1, 0.5)
                font.pixelSize: 12
            }
        }
        MouseArea {
            anchors.fill: parent
            onClicked: page.player.doSkip()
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
                    objectName: "nowNext"
                    width: parent.width
                    visible: text !== ""
                    text: page.player?.nowNext ?? ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: Qt.rgba(1, 1, 1, 0.85)
                    font.pixelSize: 15
                }
                Text {
                    objectName: "behindText"
                    visible: text !== ""
                    text: page.player?.behindText ?? ""
                    color: "#FFC107"
                    font.pixelSize: 15
                }
                Text {
                    objectName: "sleepText"
                    visible: text !== ""
                    text: page.player?.menus?.sleepText ?? ""
                    color: "#FFC107"
                    font.pixelSize: 15
                }
            }
        }

        // The progress of a film or episode: position, a slider over the duration, the duration.
        Row {
            id: progressRow
            objectName: "progressRow"
            anchors.bottom: buttons.top
            anchors.bottomMargin: buttons.tooltipRoom
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width - 64
            spacing: 16
            visible: !(page.player?.live ?? true)

            Text {
                objectName: "positionText"
                anchors.verticalCenter: parent.verticalCenter
                text: page.player?.positionText ?? ""
                color: "white"
                font.pixelSize: 15
            }
            TvSlider {
                id: progress
                objectName: "progress"
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 2 * 80 - 2 * parent.spacing
                min: 0
                max: Math.max(1, page.player?.duration ?? 0)
                onChanged: (v) => page.player.seekFromSlider(Math.round(v))

                Binding on value {
                    when: !progress.pressed
                    value: page.player?.position ?? 0
                }
            }
            Text {
                objectName: "durationText"
                anchors.verticalCenter: parent.verticalCenter
                text: page.player?.durationText ?? ""
                color: "white"
                font.pixelSize: 15
            }
        }

        // The buttons, centred along the bottom, wrapping on narrow windows.
        Flow {
            id: buttons
            objectName: "buttonRow"
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 32
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width - 48, implicitButtonsWidth)
            spacing: 12
            layoutDirection: Qt.LeftToRight
            // Above the buttons: where a button's tooltip shows.
            readonly property real tooltipRoom: 44

            // The row's width when nothing wraps: every shown button and the spaces between them.
            readonly property real implicitButtonsWidth: {
                let w = 0, n = 0
                for (let i = 0; i < children.length; ++i) {
                    const c = children[i]
                    if (c.visible) { w += c.width; ++n }
                }
                return w + Math.max(0, n - 1) * spacing
            }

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
                badge: String(page.player?.seekIcon ?? 10)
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
                badge: String(page.player?.seekIcon ?? 10)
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
            PlayerButton {
                objectName: "favoriteButton"
                on: page.player?.menus?.favorite ?? false
                icon: on ? "star" : "star_border"
                label: on ? "Remove from My list (F)" : "Add to My list (F)"
                onPressed: { page.player.scheduleHide(); page.player.menus.toggleFav() }
            }
            PlayerButton {
                objectName: "channelMenuButton"
                visible: page.player?.live ?? false
                icon: "more_vert"
                label: "Channel options (Menu)"
                onPressed: { page.player.scheduleHide(); page.player.menus.channelMenu() }
            }
            // The skip offer comes and goes while a film plays: its place is kept, so that the buttons do not
            // move under the pointer.
            Item {
                objectName: "skipSlot"
                visible: !(page.player?.live ?? true)
                width: skipButton.implicitWidth
                height: skipButton.implicitHeight
                PlayerButton {
                    id: skipButton
                    objectName: "skipButton"
                    anchors.fill: parent
                    visible: page.player?.skipOffered ?? false
                    on: true
                    icon: "skip_next"
                    label: page.player?.skipLabel ?? ""
                    onPressed: { page.player.scheduleHide(); page.player.doSkip() }
                }
            }
            PlayerButton {
                objectName: "chaptersButton"
                visible: page.player?.menus?.chaptersShown ?? false
                icon: "format_list_bulleted"
                label: qsTranslate("Velmora", "Chapters")
                onPressed: { page.player.scheduleHide(); page.player.menus.pickChapter() }
            }
            PlayerButton {
                objectName: "skipAheadButton"
                visible: !(page.player?.live ?? true)
                icon: "fast_forward"
                badge: "+" + (page.player?.skipSecs ?? 90)
                label: "Skip ahead (+" + (page.player?.skipSecs ?? 90) + "s)"
                onPressed: { page.player.scheduleHide(); page.player.skipAhead() }
            }
            PlayerButton {
                objectName: "shapeButton"
                on: page.player?.menus?.shapeOn ?? false
                icon: "crop_16_9"
                label: "Picture shape (" + (page.player?.menus?.shapeLabel ?? "") + ")"
                onPressed: { page.player.scheduleHide(); page.player.menus.cycleShape() }
            }
            PlayerButton {
                objectName: "audioButton"
                icon: "volume_up"
                label: qsTranslate("Velmora", "Audio")
                onPressed: { page.player.scheduleHide(); page.player.menus.pickAudio() }
            }
            PlayerButton {
                objectName: "subtitlesButton"
                icon: "subtitles"
                label: qsTranslate("Velmora", "Subtitles")
                onPressed: { page.player.scheduleHide(); page.player.menus.pickSubtitle() }
            }
            PlayerButton {
                objectName: "speedButton"
                visible: !(page.player?.live ?? true)
                on: page.player?.menus?.speedOn ?? false
                icon: "bolt"
                label: qsTranslate("Velmora", "Speed")
                onPressed: { page.player.scheduleHide(); page.player.menus.pickSpeed() }
            }
            PlayerButton {
                objectName: "shadersButton"
                on: page.player?.menus?.shadersOn ?? false
                icon: "auto_awesome"
                label: qsTranslate("Velmora", "Shaders")
                onPressed: { page.player.scheduleHide(); page.player.menus.pickShaders() }
            }
            PlayerButton {
                objectName: "sleepButton"
                on: page.player?.menus?.sleepSet ?? false
                icon: "event_note"
                label: qsTranslate("Velmora", "Sleep timer")
                onPressed: { page.player.scheduleHide(); page.player.menus.pickSleep() }
            }
            PlayerButton {
                objectName: "miniPlayerButton"
                visible: page.player?.canMinimize ?? false
                icon: "picture_in_picture_alt"
                label: "Mini player (P)"
                onPressed: page.player.minimize()
            }
            PlayerButton {
                objectName: "castButton"
                icon: "cast"
                label: "Cast to TV (experimental)"
                onPressed: page.openCast()
            }
            PlayerButton {
                objectName: "statsButton"
                on: page.player?.statsShown ?? false
                icon: "info_outline"
                label: qsTranslate("Velmora", "Stats")
                onPressed: { page.player.scheduleHide(); page.player.toggleStats() }
            }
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

    PlayerMenuSheet {
        id: menuSheet
        objectName: "menuSheet"
        menus: page.player?.menus ?? null
        onClosed: page.restoreFocus()
    }

    CastSheet {
        id: castSheet
        objectName: "castSheet"
        onCasting: { page.player.castStarted(); castSheet.close() }
        onClosed: { page.player.sheetClosed(); page.restoreFocus() }
    }

    function openCast() {
        if (page.player.cast())
            castSheet.openFor(page.player.castRequest())
    }

    function openPicker() {
        if (page.player.pickChannel())
            picker.open()
    }

    // The channel sheet of the item menu, opened from here, lies over every page; the page hears of its end.
    property bool channelMenuOpen: false

    Connections {
        target: page.player?.menus ?? null
        function onSheetRequested() { menuSheet.show() }
        function onChannelMenuRequested() {
            page.channelMenuOpen = true
            Sheets.channelSheet(page.player.menus.channelRef(), false)
        }
        function onCloseSheetsRequested() {
            picker.close()
            catchUp.close()
            castSheet.close()
            menuSheet.close()
            if (page.channelMenuOpen)
                Sheets.closeChannelSheet()
        }
    }

    Connections {
        target: Sheets
        function onChannelSheetClosed() {
            if (!page.channelMenuOpen)
                return
            page.channelMenuOpen = false
            page.player.menus.sheetClosed()
            page.restoreFocus()
        }
    }

    function anySheetOpen() {
        return picker.opened || catchUp.opened || menuSheet.opened || castSheet.opened || page.channelMenuOpen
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
                else if (!page.anySheetOpen())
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
        // The up-next card's "Play now" keeps the focus while the card shows; the key table still comes first.
        if (upNextCard.visible)
            playNowButton.forceActiveFocus()
        else
            page.forceActiveFocus()
    }

    // A sheet closed: the focus returns to the controls when shown, else to the page.
    function restoreFocus() {
        if (page.player?.controlsVisible)
            playButton.forceActiveFocus()
        else
            page.focusRoot()
    }

    function focusControls() {
        if (page.player.controlsVisible && !page.anySheetOpen() && !playButton.activeFocus)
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
            if (FormKit.inside(page.Window.activeFocusItem, overlay))
                FormKit.moveWithin(overlay, page.Window.activeFocusItem, event.key)
            else if (RemoteKeys.isArrow(event.key))
                playButton.forceActiveFocus()
        }
        event.accepted = true
    }
}
