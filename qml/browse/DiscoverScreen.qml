pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Window
import Velmora

// Discover: TMDB's trending, popular and top-rated films and series, each title marked when the library has
// it. A title the library has opens its page; any other shows a short sheet about it. Needs the user's
// TMDB key.
FocusScope {
    id: screen
    objectName: "DiscoverScreen"
    focus: true

    DiscoverModel {
        id: discover
        objectName: "discoverModel"
        app: AppState
    }

    function choose(card) {
        if (!discover.open(card.row, card.index))
            about.show(card)
    }
    // The first card once there are rows, else the first control of the screen.
    function focusFirst() {
        if (rows.visible && rows.count > 0 && DirectionalFocus.focusFirst(rows))
            return
        DirectionalFocus.focusFirst(screen)
    }
    Component.onCompleted: Qt.callLater(screen.focusFirst) // qmllint disable type
    onActiveFocusChanged: if (activeFocus && Window.activeFocusItem === screen) Qt.callLater(screen.focusFirst) // qmllint disable type

    Rectangle { anchors.fill: parent; color: Theme.palette.bg }

    // ---- top bar
    Item {
        id: bar
        width: parent.width
        height: 64
        // Back for the mouse; the Back key and Escape leave the page as on every page.
        FocusSurface {
            id: back
            objectName: "discoverBack"
            x: 8
            anchors.verticalCenter: parent.verticalCenter
            width: 48
            height: 48
            radius: 24
            label: qsTranslate("Velmora", "Back")
            onTapped: Navigator.pop()
            Icon {
                anchors.centerIn: parent
                name: "arrow_back"
                size: 24
                color: Theme.palette.text
            }
        }
        Text {
            anchors.left: back.right
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            text: qsTranslate("Velmora", "Discover")
            color: Theme.palette.text
            font.pixelSize: 24
            font.weight: 800
        }
        FilterChips {
            objectName: "onlyOwned"
            visible: discover.hasKey
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            options: [{ label: qsTranslate("Velmora", "Only what I have"), selected: discover.onlyOwned }]
            onPicked: discover.onlyOwned = !discover.onlyOwned
        }
    }

    // ---- no key, loading, nothing loaded
    Text {
        objectName: "discoverNoKey"
        visible: !discover.hasKey
        anchors.centerIn: parent
        width: Math.min(520, parent.width - 48)
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: qsTranslate("Velmora", "Discover needs a TMDB key. Add yours in Settings > Network & metadata.")
        color: Theme.palette.muted
        font.pixelSize: 16
    }
    Spinner {
        visible: discover.hasKey && discover.loading
        anchors.centerIn: parent
    }
    Column {
        objectName: "discoverFailed"
        visible: discover.hasKey && discover.failed
        anchors.centerIn: parent
        spacing: 12
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTranslate("Velmora", "Could not load TMDB.")
            color: Theme.palette.muted
            font.pixelSize: 16
        }
        FlatButton {
            objectName: "discoverRetry"
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTranslate("Velmora", "Try again")
            onClicked: discover.retry()
        }
    }

    // ---- the rows
    ListView {
        id: rows
        objectName: "discoverRows"
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        visible: discover.hasKey && !discover.loading && !discover.failed
        clip: true
        spacing: 16
        model: discover.rows
        reuseItems: false
        highlightFollowsCurrentItem: false
        // The rows arrive after the page opened: the focus moves onto them unless it is already there.
        onCountChanged: if (count > 0 && !rows.activeFocus && screen.activeFocus) Qt.callLater(screen.focusFirst) // qmllint disable type
        delegate: Column {
            id: rowView
            required property var modelData
            required property int index
            width: rows.width
            spacing: 8
            Text {
                x: 24
                text: qsTranslate("Velmora", rowView.modelData.title)
                color: Theme.palette.text
                font.pixelSize: 18
                font.weight: Font.Bold
            }
            ListView {
                id: cards
                x: 16
                width: parent.width - 32
                height: 230
                orientation: ListView.Horizontal
                spacing: 14
                clip: true
                model: rowView.modelData.cards
                delegate: FocusSurface {
                    id: card
                    required property var modelData
                    required property int index
                    objectName: "card-" + card.modelData.row + "-" + card.index
                    width: 132
                    height: 224
                    radius: 10
                    label: card.modelData.title
                    onTapped: screen.choose(card.modelData)
                    onActiveFocusChanged: if (activeFocus) cards.positionViewAtIndex(card.index, ListView.Contain)

                    Column {
                        width: 132
                        spacing: 6
                        Rectangle {
                            width: 132
                            height: 190
                            radius: 10
                            color: Theme.palette.surfaceHi
                            clip: true
                            NetImage {
                                anchors.fill: parent
                                visible: card.modelData.poster !== ""
                                url: card.modelData.poster
                                cacheWidth: 300
                                opacity: card.modelData.owned ? 1 : 0.45
                            }
                            Rectangle {
                                objectName: "inLibrary"
                                visible: card.modelData.owned
                                x: 6
                                y: 6
                                width: badge.implicitWidth + 12
                                height: 22
                                radius: 6
                                color: Theme.palette.accent
                                Row {
                                    id: badge
                                    anchors.centerIn: parent
                                    spacing: 4
                                    Icon { name: "check"; size: 14; color: "white" }
                                    Text {
                                        text: qsTranslate("Velmora", "In your library")
                                        color: "white"
                                        font.pixelSize: 11
                                        font.weight: Font.DemiBold
                                    }
                                }
                            }
                        }
                        Text {
                            width: 132
                            text: card.modelData.title
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            color: card.modelData.owned ? Theme.palette.text : Theme.palette.muted
                            font.pixelSize: 14
                        }
                    }
                }
            }
        }
    }

    // ---- a title the library does not have
    BottomSheet {
        id: about
        objectName: "discoverAbout"
        property var card: ({})
        function show(c) {
            about.card = c
            about.open()
        }
        Column {
            width: parent.width
            spacing: 10
            Text {
                objectName: "aboutHeading"
                width: parent.width
                text: about.card.heading || ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.palette.text
                font.pixelSize: 20
                font.weight: Font.Bold
            }
            Text {
                visible: (about.card.rating || "") !== ""
                text: about.card.rating || ""
                color: Theme.palette.muted
                font.pixelSize: 14
            }
            Text {
                width: parent.width
                text: (about.card.overview || "") !== "" ? about.card.overview
                                                         : qsTranslate("Velmora", "No description from your provider yet.")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.palette.text
                font.pixelSize: 15
                lineHeight: 1.3
            }
            Text {
                objectName: "notInLibrary"
                text: qsTranslate("Velmora", "Not in your library")
                color: Theme.palette.muted
                font.pixelSize: 14
                font.weight: 700
            }
        }
    }
}
