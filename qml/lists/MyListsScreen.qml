pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// My list and the named collections: switch lists, order them by the saved order or A to Z, move and remove
// titles, and create, rename and delete collections. Every opening starts on My list in the saved order.
ListsPage {
    id: page
    objectName: "MyListsScreen"
    title: vm.title

    MyListsModel {
        id: vm
        objectName: "myListsModel"
        app: AppState
        onMessage: (text) => Sheets.message(text)
    }

    Component.onCompleted: Qt.callLater(page.focusStart) // qmllint disable type
    function focusStart() {
        if (!grid.focusRow(0))
            DirectionalFocus.focusFirst(chips)
    }

    // The title whose sheet is open.
    property int sheetRow: -1

    function menu(row) {
        page.sheetRow = row
        titleSheet.open()
    }
    function move(id) {
        const item = vm.titles.at(page.sheetRow)
        vm.act(id, page.sheetRow)
        // The moved title keeps the focus in its new place.
        Qt.callLater(() => { // qmllint disable type
            for (let i = 0; i < vm.titles.count; ++i)
                if (vm.titles.at(i).key === item.key) {
                    grid.focusRow(i)
                    return
                }
            page.focusStart()
        })
    }

    actions: [
        IconAction {
            objectName: "newList"
            icon: "add"
            label: qsTranslate("Velmora", "New list")
            onTapped: nameDialog.ask("", "", (name) => { if (name) vm.create(name) })
        },
        IconAction {
            id: listMenu
            objectName: "listMenu"
            visible: vm.current !== ""
            icon: "more_vert"
            label: qsTranslate("Velmora", "More")
            onTapped: listSheet.open()
        }
    ]

    CollectionNameDialog { id: nameDialog }
    ConfirmDialog { id: confirm }

    // "Rename" and "Delete" of the current collection.
    BottomSheet {
        id: listSheet
        objectName: "listSheet"
        maxWidth: 560
        ListTile {
            id: renameList
            objectName: "renameList"
            icon: "edit"
            title: qsTranslate("Velmora", "Rename")
            onTapped: {
                listSheet.close()
                nameDialog.ask(qsTranslate("Velmora", "Rename list"), vm.current, (name) => { if (name) vm.renameCurrent(name) })
            }
        }
        ListTile {
            objectName: "deleteList"
            icon: "delete"
            title: qsTranslate("Velmora", "Delete")
            onTapped: {
                listSheet.close()
                confirm.ask(vm.deleteTitle(), qsTranslate("Velmora", "The titles stay in your library."),
                            qsTranslate("Velmora", "Delete"), (yes) => { if (yes) vm.deleteCurrent() })
            }
        }
        onShown: renameList.forceActiveFocus()
    }

    // The sheet of one title: moves (in the saved order only) and removal.
    BottomSheet {
        id: titleSheet
        objectName: "titleSheet"
        maxWidth: 560
        Text {
            width: parent.width
            text: titleSheet.visible && page.sheetRow >= 0 ? vm.titles.at(page.sheetRow).name : ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            color: Theme.palette.text
            font.pixelSize: 20
            font.weight: Font.Black
        }
        Column {
            id: titleEntries
            width: parent.width
            spacing: 6
            Repeater {
                id: entryRepeater
                model: titleSheet.visible ? vm.entries(page.sheetRow) : []
                delegate: ListTile {
                    id: entry
                    required property var modelData
                    objectName: "entry_" + modelData.id
                    icon: modelData.icon
                    title: modelData.text
                    onTapped: {
                        titleSheet.close()
                        page.move(entry.modelData.id)
                    }
                }
            }
        }
        onShown: {
            const first = entryRepeater.itemAt(0) as Item
            if (first)
                first.forceActiveFocus()
        }
    }

    Column {
        id: head
        width: parent.width
        spacing: 10

        ChipRow {
            id: chips
            objectName: "listChips"
            width: parent.width
            labels: vm.chips
            selected: vm.chipIndex
            onSelect: (index) => vm.choose(index)
        }
        Item {
            width: parent.width
            height: orderRow.height
            Row {
                id: orderRow
                spacing: 8
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTranslate("Velmora", "Order:")
                    textFormat: Text.PlainText
                    color: Theme.palette.muted
                    font.pixelSize: 14
                }
                Repeater {
                    model: ["Mine", qsTranslate("Velmora", "A to Z")]
                    delegate: FocusSurface {
                        id: chip
                        required property int index
                        required property string modelData
                        readonly property bool chosen: (index === 1) === vm.alphabetical
                        objectName: index === 0 ? "orderMine" : "orderAlpha"
                        radius: 16
                        label: qsTranslate("Velmora", "Order:") + " " + modelData
                        onTapped: vm.alphabetical = index === 1
                        Rectangle {
                            implicitWidth: chipText.implicitWidth + 24
                            implicitHeight: 32
                            radius: 16
                            color: chip.chosen ? Theme.palette.accent : Theme.palette.wash(0.08)
                            Text {
                                id: chipText
                                anchors.centerIn: parent
                                text: chip.modelData
                                textFormat: Text.PlainText
                                color: chip.chosen ? Theme.palette.onAccent : Theme.palette.text
                                font.pixelSize: 14
                                font.weight: Font.DemiBold
                            }
                        }
                    }
                }
            }
            Text {
                anchors.left: orderRow.right
                anchors.leftMargin: 16
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                horizontalAlignment: Text.AlignRight
                text: qsTranslate("Velmora", "Press and hold a title to move it")
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: Theme.palette.muted
                font.pixelSize: 12
            }
        }
    }

    Text {
        objectName: "listEmpty"
        anchors.top: head.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        visible: vm.titles.count === 0
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        text: vm.emptyText
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: Theme.palette.muted
        font.pixelSize: 16
    }
    TitleGrid {
        id: grid
        objectName: "listGrid"
        anchors.top: head.bottom
        anchors.topMargin: 12
        anchors.bottom: parent.bottom
        width: parent.width
        visible: vm.titles.count > 0
        model: vm.titles
        maxTileWidth: 170 * SettingsState.posterSize
        onOpen: (row) => vm.open(row)
        onMenu: (row) => page.menu(row)
    }
}
