pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// The home of the deck layout: the day's films and series one card at a time, as a fanned stack, to play,
// save, open or skip for a month; a progress row below, an end panel with a new deck when all are passed.
FocusScope {
    id: page
    objectName: "DeckHome"

    readonly property bool wide: TvScope.tv || width >= 800
    readonly property color ink: "#10142E"

    DeckModel {
        id: deck
        onSay: (text) => page.say(text)
    }

    function say(text) {
        toastLabel.text = text
        toastTimer.restart()
    }

    // A new deck starts on the first card: the focus returns from the end panel to the page.
    Connections {
        target: deck
        function onDealt() {
            if (deck.hasTop && (newDeckButton.activeFocus || forgetButton.activeFocus))
                node.forceActiveFocus()
        }
        function onMoved() {
            if (!deck.hasTop && node.activeFocus)
                Qt.callLater(page.focusEnd) // qmllint disable type
        }
    }
    function focusEnd() {
        if (!deck.hasTop)
            newDeckButton.forceActiveFocus()
    }

    // A new day deals a new deck when the page comes back into view.
    onVisibleChanged: if (visible) deck.ensure()

    Rectangle {
        anchors.fill: parent
        color: Theme.palette.bg
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.palette.surface }
            GradientStop { position: 0.7; color: Theme.palette.bg }
        }
    }

    // The page's focus node: it takes the card keys of everything inside it.
    FocusScope {
        id: node
        objectName: "deckFocus"
        anchors.fill: parent
        focus: true
        activeFocusOnTab: true
        // Without a card the keys belong to the end panel's buttons.
        onActiveFocusChanged: {
            if (activeFocus && !deck.hasTop && !newDeckButton.activeFocus && !forgetButton.activeFocus)
                Qt.callLater(page.focusEnd) // qmllint disable type
        }
        Keys.onPressed: (event) => { event.accepted = deck.key(event.key) }
        Component.onCompleted: if (TvScope.tv && deck.hasTop) forceActiveFocus()

        Item {
            id: content
            anchors.fill: parent
            anchors.margins: 24
            anchors.bottomMargin: deck.hasTop ? 24 + progress.height + 12 : 24

            // ---- end panel
            Column {
                id: endPanel
                objectName: "deckEnd"
                visible: !deck.hasTop
                anchors.centerIn: parent
                width: Math.min(parent.width, 640)
                spacing: 12
                Text {
                    objectName: "deckEndTitle"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: deck.count === 0 ? qsTranslate("Velmora", "Nothing to pick from yet.")
                                           : qsTranslate("Velmora", "That was the deck.")
                    color: Theme.palette.text
                    font.pixelSize: 30
                    font.weight: Font.ExtraBold
                }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: deck.count === 0
                          ? qsTranslate("Velmora", "Movies and series from your library show up here, picked from what you watch and save.")
                          : qsTranslate("Velmora", "Titles you skipped stay out for a month. Saved ones are in My List.")
                    color: Theme.palette.muted
                    font.pixelSize: 16
                }
                Item { width: 1; height: 8 }
                Flow {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(parent.width, 190 + (forgetButton.visible ? 10 + 230 : 0))
                    spacing: 10
                    DeckLegendButton {
                        id: newDeckButton
                        objectName: "deckNew"
                        width: 190
                        symbol: "↻"
                        text: qsTranslate("Velmora", "New deck")
                        primary: true
                        onTapped: deck.newDeck()
                    }
                    DeckLegendButton {
                        id: forgetButton
                        objectName: "deckForget"
                        visible: deck.hasSkips
                        width: 230
                        symbol: "✕"
                        text: qsTranslate("Velmora", "Forget my skips")
                        onTapped: deck.forgetSkips()
                    }
                }
            }

            // ---- wide form: info panel, stack, key legend
            Item {
                id: wideForm
                visible: deck.hasTop && page.wide
                anchors.fill: parent
                readonly property real unit: (width - 2 * 24) / (26 + 46 + 22)

                Flickable {
                    id: info
                    objectName: "deckInfo"
                    width: wideForm.unit * 26
                    height: parent.height
                    contentHeight: infoColumn.height
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    Column {
                        id: infoColumn
                        width: info.width
                        y: Math.max(0, (info.height - height) / 2)
                        spacing: 12
                        Text {
                            text: qsTranslate("Velmora", "PICKED FOR YOU")
                            color: Theme.palette.accent2
                            font.pixelSize: 13
                            font.weight: Font.ExtraBold
                            font.letterSpacing: 2
                        }
                        Text {
                            objectName: "deckTitle"
                            width: parent.width
                            text: deck.topName
                            textFormat: Text.PlainText
                            color: Theme.palette.text
                            font.pixelSize: 40
                            font.weight: Font.ExtraBold
                            font.letterSpacing: -0.5
                            lineHeight: 1.05
                            wrapMode: Text.Wrap
                            maximumLineCount: 3
                            elide: Text.ElideRight
                        }
                        Text {
                            objectName: "deckMeta"
                            width: parent.width
                            text: deck.topMeta
                            textFormat: Text.PlainText
                            color: Theme.palette.muted
                            font.pixelSize: 16
                        }
                        Rectangle {
                            width: Math.min(parent.width, reason.implicitWidth + 24)
                            height: reason.implicitHeight + 12
                            radius: height / 2
                            color: Theme.palette.wash(0.14)
                            border.width: 1
                            border.color: Theme.palette.wash(0.4)
                            Text {
                                id: reason
                                objectName: "deckReason"
                                anchors.centerIn: parent
                                width: Math.min(implicitWidth, parent.width - 24)
                                text: deck.topReason
                                textFormat: Text.PlainText
                                color: Theme.palette.text
                                font.pixelSize: 14
                                font.weight: Font.DemiBold
                                elide: Text.ElideRight
                            }
                        }
                        Text {
                            width: parent.width
                            visible: text !== ""
                            text: deck.topPlot
                            textFormat: Text.PlainText
                            color: Theme.palette.muted
                            font.pixelSize: 15
                            lineHeight: 1.4
                            wrapMode: Text.Wrap
                            maximumLineCount: 6
                            elide: Text.ElideRight
                        }
                    }
                }

                Column {
                    id: legend
                    objectName: "deckLegend"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    width: wideForm.unit * 22
                    spacing: 12
                    DeckLegendButton {
                        objectName: "deckSkip"
                        width: legend.width
                        symbol: "◀"
                        text: qsTranslate("Velmora", "Not tonight")
                        onTapped: deck.skip()
                    }
                    DeckLegendButton {
                        objectName: "deckPlay"
                        width: legend.width
                        symbol: "OK"
                        text: qsTranslate("Velmora", "Play")
                        primary: true
                        onTapped: deck.play()
                    }
                    DeckLegendButton {
                        objectName: "deckSave"
                        width: legend.width
                        symbol: "▲"
                        text: qsTranslate("Velmora", "Save")
                        onTapped: deck.save()
                    }
                    DeckLegendButton {
                        objectName: "deckDetails"
                        width: legend.width
                        symbol: "▼"
                        text: qsTranslate("Velmora", "Details")
                        onTapped: deck.details()
                    }
                }
            }

            // ---- narrow form: stack, reason, round buttons
            Column {
                id: narrowBar
                visible: deck.hasTop && !page.wide
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                spacing: 14
                Text {
                    objectName: "deckNarrowReason"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: deck.topReason
                    textFormat: Text.PlainText
                    color: Theme.palette.text
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                    elide: Text.ElideRight
                }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 22
                    DeckRoundButton {
                        anchors.verticalCenter: parent.verticalCenter
                        objectName: "deckRoundSkip"
                        icon: "close"
                        text: qsTranslate("Velmora", "Not tonight")
                        onTapped: deck.skip()
                    }
                    DeckRoundButton {
                        anchors.verticalCenter: parent.verticalCenter
                        objectName: "deckRoundPlay"
                        icon: "play_arrow"
                        text: qsTranslate("Velmora", "Play")
                        primary: true
                        onTapped: deck.play()
                    }
                    DeckRoundButton {
                        anchors.verticalCenter: parent.verticalCenter
                        objectName: "deckRoundSave"
                        icon: "add"
                        text: qsTranslate("Velmora", "Save")
                        onTapped: deck.save()
                    }
                }
            }

            // ---- the card stack
            Item {
                id: stack
                objectName: "deckStack"
                visible: deck.hasTop
                x: page.wide ? wideForm.unit * 26 + 24 : 0
                width: page.wide ? wideForm.unit * 46 : parent.width
                height: page.wide ? parent.height : parent.height - narrowBar.height - 16

                // Each card keeps its delegate for the whole deck, so that a skip or save glides every card
                // one place forward.
                Repeater {
                    model: deck.cards
                    delegate: Item {
                        id: slot
                        required property var modelData
                        required property int index
                        readonly property int n: index - deck.position
                        readonly property bool placed: n >= -1 && n <= 3
                        readonly property var at: deck.place(Math.max(-1, Math.min(n, 3)), stack.width, stack.height)
                        objectName: "deckCard" + index
                        visible: placed || opacity > 0
                        // The passed card lies above the cards to come but under the top card, whose
                        // picture and name it would otherwise cover.
                        z: n < 0 ? 4.5 : 5 - n
                        x: at.x
                        y: at.y
                        width: at.width
                        height: at.height
                        rotation: at.rotation
                        opacity: placed ? at.opacity : 0
                        Behavior on x { NumberAnimation { duration: 260; easing.type: Easing.OutCubic } }
                        Behavior on y { NumberAnimation { duration: 260; easing.type: Easing.OutCubic } }
                        Behavior on width { NumberAnimation { duration: 260; easing.type: Easing.OutCubic } }
                        Behavior on height { NumberAnimation { duration: 260; easing.type: Easing.OutCubic } }
                        Behavior on rotation { NumberAnimation { duration: 260; easing.type: Easing.OutCubic } }
                        Behavior on opacity { NumberAnimation { duration: 260 } }

                        DeckCardFace {
                            anchors.fill: parent
                            card: slot.modelData
                            isTop: slot.n === 0
                            saved: deck.revision >= 0 && AppState.isFavoriteKey(slot.modelData.key)
                        }
                    }
                }

                TapHandler {
                    onTapped: deck.play()
                }
                DragHandler {
                    id: swipe
                    target: null
                    yAxis.enabled: false
                    property real speed: 0
                    onCentroidChanged: if (active) speed = centroid.velocity.x
                    onActiveChanged: {
                        if (active) {
                            speed = 0
                            return
                        }
                        if (speed < -250)
                            deck.skip()
                        else if (speed > 250)
                            deck.save()
                    }
                }
            }
        }

        // ---- progress row
        Row {
            id: progress
            objectName: "deckProgress"
            visible: deck.hasTop
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 16
            spacing: 6
            Repeater {
                model: deck.count
                delegate: Rectangle {
                    required property int index
                    anchors.verticalCenter: parent.verticalCenter
                    height: 8
                    radius: 4
                    width: index === deck.position ? 22 : 8
                    color: index === deck.position ? Theme.palette.accent
                                                   : Theme.palette.wash(index < deck.position ? 0.15 : 0.35)
                    Behavior on width { NumberAnimation { duration: 200 } }
                    Behavior on color { ColorAnimation { duration: 200 } }
                }
            }
            Text {
                objectName: "deckCount"
                anchors.verticalCenter: parent.verticalCenter
                leftPadding: 8
                text: (deck.position + 1) + " of " + deck.count
                color: Theme.palette.text
                font.pixelSize: 14
                font.bold: true
            }
        }
    }

    // ---- toast
    Rectangle {
        id: toastPill
        objectName: "deckToast"
        visible: toastLabel.text !== ""
        anchors.horizontalCenter: parent.horizontalCenter
        y: 12
        z: 20
        width: toastLabel.implicitWidth + 32
        height: toastLabel.implicitHeight + 16
        radius: height / 2
        color: page.ink
        Text {
            id: toastLabel
            anchors.centerIn: parent
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 15
            font.weight: Font.DemiBold
        }
    }
    Timer {
        id: toastTimer
        interval: 2000
        onTriggered: toastLabel.text = ""
    }
}
