pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Window
import Velmora

// The sentence game's home: "Tonight I feel like a <kind> that is <mood>, <rating>, from <decade>." Each
// word opens a picker that shows how many titles every choice would leave; below the sentence, how many
// titles of the catalogue fit it and a strip of the best of them. The sentence starts afresh with every
// visit of the layout.
FocusScope {
    id: home
    objectName: "MadlibHome"

    readonly property bool tv: TvScope.tv
    readonly property bool wide: tv || width >= 800
    readonly property real sentenceSize: wide ? 38 : 26
    readonly property real pad: wide ? 32 : 16
    // Where the picker lies: over the whole screen frame when the page is inside one.
    property Item dialogHost: home

    Component.onCompleted: {
        for (let p = home.parent; p; p = p.parent) {
            if (p.objectName === "idleScreensaver") {
                home.dialogHost = p
                break
            }
        }
    }

    MadlibModel {
        id: vm
        objectName: "madlibModel"
    }

    // Opens the picker of one word; the chosen choice goes into the sentence.
    function pick(slot, title) {
        picker.ask(title, vm.choices(slot), function(choice) { vm.choose(slot, choice) })
    }

    // The focused item is kept in view.
    FocusInView { flickable: flick; content: column }

    Rectangle {
        anchors.fill: parent
        color: Theme.palette.bg
    }

    Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 2 * home.pad
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            x: home.pad
            y: home.pad
            width: flick.width - 2 * home.pad
            spacing: home.wide ? 28 : 18

            Text {
                width: column.width
                text: qsTranslate("Velmora", "TONIGHT, YOUR WAY")
                textFormat: Text.PlainText
                color: Theme.palette.muted
                font.pixelSize: home.wide ? 16 : 13
                font.weight: Font.Bold
                font.letterSpacing: 2.5
            }

            Flow {
                id: sentence
                objectName: "madlibSentence"
                width: column.width
                spacing: 8

                MadlibPiece { text: qsTranslate("Velmora", "Tonight I feel like a"); height: kindWord.height; font.pixelSize: home.sentenceSize }
                MadlibWord {
                    id: kindWord
                    objectName: "madlibKind"
                    word: vm.words[0].word
                    filled: vm.words[0].filled
                    textSize: home.sentenceSize
                    autofocus: home.tv
                    onTapped: home.pick(MadlibModel.KindSlot, qsTranslate("Velmora", "I feel like a"))
                }
                MadlibPiece { text: "that is"; height: kindWord.height; font.pixelSize: home.sentenceSize }
                // A word and the punctuation after it are one piece of the flow: a line never starts with a
                // comma or the full stop. A comma keeps the room a word has inside its frame before the next.
                Row {
                    MadlibWord {
                        objectName: "madlibMood"
                        word: vm.words[1].word
                        filled: vm.words[1].filled
                        textSize: home.sentenceSize
                        onTapped: home.pick(MadlibModel.MoodSlot, "that is")
                    }
                    MadlibPiece { text: ","; rightPadding: 10; height: kindWord.height; font.pixelSize: home.sentenceSize }
                }
                Row {
                    MadlibWord {
                        objectName: "madlibRating"
                        word: vm.words[2].word
                        filled: vm.words[2].filled
                        textSize: home.sentenceSize
                        onTapped: home.pick(MadlibModel.RatingSlot, "rated")
                    }
                    MadlibPiece { text: ","; rightPadding: 10; height: kindWord.height; font.pixelSize: home.sentenceSize }
                }
                MadlibPiece { text: "from"; height: kindWord.height; font.pixelSize: home.sentenceSize }
                Row {
                    MadlibWord {
                        objectName: "madlibEra"
                        word: vm.words[3].word
                        filled: vm.words[3].filled
                        textSize: home.sentenceSize
                        onTapped: home.pick(MadlibModel.EraSlot, "from")
                    }
                    MadlibPiece { text: "."; height: kindWord.height; font.pixelSize: home.sentenceSize }
                }
            }

            Text {
                objectName: "madlibCount"
                width: column.width
                text: vm.count > 0 ? vm.countLine : qsTranslate("Velmora", "Nothing matches. Loosen a word.")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: vm.count > 0 ? Theme.palette.accent2 : Theme.palette.muted
                font.pixelSize: home.wide ? 22 : 16
                font.weight: Font.Bold
            }

            ListView {
                id: strip
                objectName: "madlibStrip"
                visible: vm.count > 0
                // Room at both ends for the focused tile to grow.
                x: -12
                width: column.width + 24
                leftMargin: 12
                rightMargin: 12
                height: visible ? (home.wide ? 250 : 190) + (home.tv ? 20 : 0) : 0
                orientation: ListView.Horizontal
                spacing: home.tv ? 22 : 12
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                keyNavigationEnabled: false
                model: vm.strip
                delegate: Item {
                    id: cell
                    required property var item
                    required property bool isLive
                    required property int index
                    height: strip.height
                    width: (height - 16) * (isLive ? 1.6 : 2 / 3)

                    MediaTile {
                        objectName: "madlibTile"
                        // Room for the focused tile to grow.
                        anchors.fill: parent
                        anchors.topMargin: 8
                        anchors.bottomMargin: 8
                        item: cell.item
                        favorite: ShellData.revision >= 0 && ShellData.isFavorite(cell.item)
                        offline: false
                        onTapped: Router.open(cell.item, cell.isLive ? vm.matches : null)
                        longPress: function() { Router.menu(cell.item) }
                        onFocusChange: (focused) => { if (focused) strip.positionViewAtIndex(cell.index, ListView.Contain) }
                    }
                }
            }
        }
    }

    MadlibPicker {
        id: picker
        objectName: "madlibPicker"
        parent: home.dialogHost
    }
}
