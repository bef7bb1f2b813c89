// This file's Loaders instantiate components that read its ids: Qt 6.4's Loader cannot take bound
// components, and Qt 6.4's qmllint cannot follow ids into unbound ones, so that one check is off here.
// qmllint disable unqualified
import QtQuick
import QtQuick.Window
import Velmora

// Public playlists of free channels by category, country and language: the ticked lists become one source
// whose address holds all their links. Pushed as a page by the setup screen and the source settings page.
FocusScope {
    id: screen
    objectName: "FreePlaylistsScreen"

    readonly property alias model: lists
    readonly property var tabLabels: ["Categories", "Countries", "Languages", "More"]

    FreePlaylistsModel {
        id: lists
        objectName: "freePlaylistsModel"
        app: AppState
    }

    function close() { Navigator.pop() }

    function add() {
        if (lists.tickedCount === 0)
            return
        if (lists.needsConfirm())
            confirm.open()
        else
            finish()
    }
    function finish() {
        lists.add()
        screen.close()
    }

    Component.onCompleted: Qt.callLater(() => back.forceActiveFocus()) // qmllint disable type

    Rectangle { anchors.fill: parent; color: Theme.palette.bg }

    TvSafe {
        anchors.fill: parent

        Item {
            id: bar
            width: parent.width
            height: 60
            FocusSurface {
                id: back
                objectName: "freeBack"
                x: 8
                anchors.verticalCenter: parent.verticalCenter
                width: 48
                height: 48
                radius: 24
                label: qsTranslate("Velmora", "Back")
                onTapped: screen.close()
                Icon {
                    anchors.centerIn: parent
                    name: "arrow_back"
                    size: 24
                    color: Theme.palette.text
                }
            }
            Text {
                anchors.left: back.right
                anchors.leftMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                text: qsTranslate("Velmora", "Free public channels")
                textFormat: Text.PlainText
                color: Theme.palette.text
                font.pixelSize: 22
                font.weight: Font.Bold
            }
        }

        Rectangle {
            id: note
            anchors.top: bar.bottom
            x: 16
            width: parent.width - 32
            height: noteText.implicitHeight + 24
            radius: 12
            color: Theme.palette.wash(0.06)
            Text {
                id: noteText
                x: 14
                y: 12
                width: parent.width - 28
                text: qsTranslate("Velmora", "These are public lists of free and publicly available channels kept by third parties (iptv-org and Free-TV). Velmora does not host them or check them. Some channels are offline or only work in some countries, and what you may watch depends on where you live. Tick the lists you want; they are combined into one library.")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.palette.muted
                font.pixelSize: 14
                lineHeight: 1.35
            }
        }

        ChipRow {
            id: tabs
            objectName: "freeTabs"
            anchors.top: note.bottom
            anchors.topMargin: 4
            width: parent.width
            labels: screen.tabLabels.map((l) => qsTranslate("Velmora", l))
            selected: lists.tab
            onSelect: (index) => lists.tab = index
        }

        // ---- the tab's lists
        Item {
            id: area
            anchors.top: tabs.bottom
            anchors.bottom: bottomBar.top
            width: parent.width

            Spinner {
                anchors.centerIn: parent
                visible: lists.tab === 1 && lists.countriesLoading
                size: 40
            }

            Column {
                id: head
                x: 16
                width: parent.width - 32
                visible: !(lists.tab === 1 && lists.countriesLoading)
                spacing: 4

                Loader {
                    objectName: "searchLoader"
                    width: parent.width
                    active: lists.tab === 1 && !lists.countriesLoading
                    visible: active
                    sourceComponent: TvTextField {
                        objectName: "countrySearch"
                        width: head.width
                        icon: "search"
                        hint: qsTranslate("Velmora", "Search countries")
                        onChanged: (text) => lists.search = text
                    }
                }
                CheckRow {
                    objectName: "selectAll"
                    width: parent.width
                    text: lists.allLabel
                    bold: true
                    ticked: lists.allTicked
                    enabled: lists.shownCount > 0
                    onTapped: lists.toggleAll()
                }
            }

            ListView {
                id: listView
                objectName: "freeLists"
                anchors.top: head.bottom
                anchors.topMargin: 2
                anchors.bottom: parent.bottom
                x: 16
                width: parent.width - 32
                visible: head.visible
                clip: true
                keyNavigationEnabled: false
                boundsBehavior: Flickable.StopAtBounds
                // By count, so that ticking restyles the rows instead of making new ones (the focus stays).
                model: lists.shownCount
                delegate: CheckRow {
                    id: row
                    required property int index
                    readonly property var list: lists.shown[index] || ({})
                    objectName: "list-" + (list.id || "")
                    width: listView.width
                    text: list.name || ""
                    description: list.description || ""
                    ticked: list.ticked === true
                    onTapped: lists.toggle(list.id)
                    onFocusedChanged: if (focused) listView.positionViewAtIndex(index, ListView.Contain)
                    // Rows off screen do not exist yet: up and down walk the list itself.
                    Keys.onUpPressed: (event) => event.accepted = listView.step(index - 1)
                    Keys.onDownPressed: (event) => event.accepted = listView.step(index + 1)
                }
                function step(to) {
                    if (to < 0 || to >= count)
                        return false
                    forceLayout()
                    positionViewAtIndex(to, ListView.Contain)
                    const item = itemAtIndex(to)
                    if (!item)
                        return false
                    item.forceActiveFocus()
                    return true
                }
            }
        }

        // ---- the bottom bar
        Item {
            id: bottomBar
            anchors.bottom: parent.bottom
            width: parent.width
            height: 72
            Rectangle { width: parent.width; height: 1; color: Theme.palette.line }
            Text {
                objectName: "tickedCount"
                x: 20
                anchors.verticalCenter: parent.verticalCenter
                text: lists.tickedCount === 0 ? qsTranslate("Velmora", "Nothing selected") : lists.tickedCount + " selected"
                textFormat: Text.PlainText
                color: Theme.palette.text
                font.pixelSize: 16
            }
            Row {
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                FlatButton {
                    objectName: "freeClear"
                    visible: lists.tickedCount > 0
                    text: qsTranslate("Velmora", "Clear")
                    onClicked: lists.clear()
                }
                ActionButton {
                    objectName: "freeAdd"
                    primary: true
                    enabled: lists.tickedCount > 0
                    opacity: enabled ? 1 : 0.4
                    text: lists.tickedCount > 1 ? lists.addLabel : qsTranslate("Velmora", "Add")
                    onClicked: screen.add()
                }
            }
        }
    }

    ModalDialog {
        id: confirm
        objectName: "freeConfirm"
        title: qsTranslate("Velmora", "This may take a while")
        initialFocus: addAnyway
        Text {
            width: parent.width
            text: { void lists.tickedCount; return lists.confirmMessage() }
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.palette.muted
            font.pixelSize: 16
        }
        actions: [
            FlatButton {
                objectName: "freeConfirmCancel"
                text: qsTranslate("Velmora", "Cancel")
                onClicked: confirm.close()
            },
            ActionButton {
                id: addAnyway
                objectName: "freeConfirmAdd"
                primary: true
                text: qsTranslate("Velmora", "Add anyway")
                onClicked: {
                    confirm.close()
                    if (screen.visible)
                        screen.finish()
                }
            }
        ]
    }

    // Back closes the page; arrows move only among its own controls, never to the screen under it.
    Keys.onPressed: (event) => {
        if (RemoteKeys.logical(event.key) === RemoteKeys.Back) {
            event.accepted = true
            screen.close()
        } else if (FormKit.moveWithin(screen, screen.Window.activeFocusItem, event.key)) {
            event.accepted = true
        }
    }

    // A tickable list: its name, and below it the description in at most two lines.
    component CheckRow: FocusSurface {
        id: check
        property string text
        property string description
        property bool ticked
        property bool bold: false
        radius: 10
        label: text
        activeFocusOnTab: enabled
        opacity: enabled ? 1 : 0.5
        Rectangle {
            width: check.width - 2 * check.ringWidth
            implicitHeight: Math.max(48, texts.implicitHeight + 14)
            radius: 8
            color: check.focused ? Theme.palette.wash(0.08) : "transparent"
            Icon {
                id: box
                x: 10
                anchors.verticalCenter: parent.verticalCenter
                name: check.ticked ? "check_box" : "check_box_blank"
                size: 24
                color: check.ticked ? Theme.palette.accent : Theme.palette.muted
            }
            Column {
                id: texts
                anchors.left: box.right
                anchors.leftMargin: 14
                anchors.right: parent.right
                anchors.rightMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                Text {
                    width: parent.width
                    text: check.text
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: Theme.palette.text
                    font.pixelSize: 16
                    font.weight: check.bold ? Font.Bold : Font.Normal
                }
                Text {
                    width: parent.width
                    visible: check.description !== ""
                    text: check.description
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    color: Theme.palette.muted
                    font.pixelSize: 13
                }
            }
        }
    }
}
