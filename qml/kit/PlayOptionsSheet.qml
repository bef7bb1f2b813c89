import QtQuick
import QtQuick.Window
import Velmora

// The play options sheet: rises from the bottom of its page over a dimmed backdrop. It chooses where to start,
// which copy, the audio and subtitle languages and the speed for one playback; the main button hands the
// request to the page that opened it, Back or a click outside closes it and changes nothing. While it is
// open the focus stays inside it.
FocusScope {
    id: sheet
    objectName: "playOptionsSheet"

    property PlayOptionsModel options: null
    readonly property bool opened: visible

    anchors.fill: parent
    visible: false
    z: 1000

    function open(model) {
        options = model
        if (!visible)
            FocusKeeper.remember(sheet)
        visible = true
        flick.contentY = 0
        FormKit.holdFocusIn(panel, true)
        playButton.forceActiveFocus()
    }

    function close() {
        if (!visible)
            return
        visible = false
        FormKit.holdFocusIn(panel, false)
        // Back to the control it opened from, found again if it was rebuilt meanwhile.
        FocusKeeper.restore(sheet)
    }

    // Keeps the focused chip in view.
    FocusInView { flickable: flick; margin: 16; enabled: sheet.visible }

    Rectangle {
        anchors.fill: parent
        color: "#000000"
        opacity: 0.6
    }
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        onClicked: sheet.close()
        onWheel: (wheel) => wheel.accepted = true
    }

    Rectangle {
        id: panel
        objectName: "playOptionsPanel"
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(680, sheet.width)
        height: Math.min(column.implicitHeight + 18 + playButton.height + 48, sheet.height * 0.9)
        radius: 20
        color: Theme.palette.surface

        // Square lower corners: the sheet stands on the bottom edge.
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: parent.radius
            color: parent.color
        }
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
        }

        // The choices scroll when the sheet is full; the main button stays below them, always in view.
        Flickable {
            id: flick
            objectName: "playOptionsScroll"
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: playButton.top
            anchors.topMargin: 24
            anchors.leftMargin: 24
            anchors.rightMargin: 24
            anchors.bottomMargin: 18
            contentHeight: column.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: column
                width: flick.width
                spacing: 18

                Text {
                    text: qsTranslate("Velmora", "Play options")
                    color: Theme.palette.text
                    font.pixelSize: 22
                    font.weight: Font.ExtraBold
                }
                OptionChips {
                    objectName: "startSection"
                    width: parent.width
                    heading: qsTranslate("Velmora", "START")
                    chips: sheet.options ? sheet.options.startChips : []
                    onChoose: (index) => sheet.options.choose("start", index)
                }
                OptionChips {
                    objectName: "copySection"
                    width: parent.width
                    heading: qsTranslate("Velmora", "COPY")
                    chips: sheet.options ? sheet.options.copyChips : []
                    onChoose: (index) => sheet.options.choose("copy", index)
                }
                OptionChips {
                    objectName: "audioSection"
                    width: parent.width
                    heading: qsTranslate("Velmora", "AUDIO")
                    chips: sheet.options ? sheet.options.audioChips : []
                    onChoose: (index) => sheet.options.choose("audio", index)
                }
                OptionChips {
                    objectName: "subtitleSection"
                    width: parent.width
                    heading: qsTranslate("Velmora", "SUBTITLES")
                    chips: sheet.options ? sheet.options.subtitleChips : []
                    onChoose: (index) => sheet.options.choose("subtitles", index)
                }
                OptionChips {
                    objectName: "speedSection"
                    width: parent.width
                    heading: qsTranslate("Velmora", "SPEED")
                    chips: sheet.options ? sheet.options.speedChips : []
                    onChoose: (index) => sheet.options.choose("speed", index)
                }
            }
        }
        DetailButton {
            id: playButton
            anchors.left: parent.left
            anchors.bottom: parent.bottom
            anchors.margins: 24
            objectName: "sheetPlay"
            filled: true
            icon: "play_arrow"
            text: sheet.options ? sheet.options.mainLabel : ""
            onClicked: {
                const chosen = sheet.options
                sheet.close()
                if (chosen)
                    chosen.accept()
            }
        }
    }

    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_Escape || RemoteKeys.logical(event.key) === RemoteKeys.Back) {
            sheet.close()
            event.accepted = true
        } else if (FormKit.moveWithin(panel, Window.activeFocusItem, event.key)) {
            event.accepted = true
        }
    }
}
