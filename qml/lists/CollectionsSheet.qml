pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// The collections of one item: a tick per collection puts the item in or takes it out at once, and
// "New collection" makes one with the item in it. openFor(item) shows it; it stays open after each change.
BottomSheet {
    id: sheet
    objectName: "collectionsSheet"
    maxWidth: 560

    property var item: null
    required property CollectionNameDialog nameDialog

    function openFor(item) {
        sheet.item = item
        open()
        const first = rowRepeater.itemAt(0) as Item
        if (first)
            first.forceActiveFocus()
        else
            newTile.forceActiveFocus()
    }

    CollectionsModel {
        id: vm
        app: AppState
        onMessage: (text) => { if (sheet.visible) Sheets.message(text) }
    }

    Text {
        objectName: "collectionsHeading"
        width: parent.width
        text: vm.count >= 0 ? vm.heading(sheet.item) : ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        color: Theme.palette.text
        font.pixelSize: 18
        font.weight: Font.Black
    }
    Column {
        id: rows
        width: parent.width
        spacing: 6
        Repeater {
            id: rowRepeater
            model: sheet.visible && vm.count >= 0 ? vm.sheetRows(sheet.item) : []
            delegate: ListTile {
                id: row
                required property var modelData
                objectName: "collectionRow"
                icon: "collections_bookmark"
                title: row.modelData.name
                subtitle: row.modelData.subtitle
                checked: row.modelData.ticked ? 1 : 0
                onTapped: vm.toggle(row.modelData.name, sheet.item)
            }
        }
    }
    ListTile {
        id: newTile
        objectName: "newCollectionRow"
        icon: "add"
        title: qsTranslate("Velmora", "New collection")
        onTapped: sheet.nameDialog.ask("", "", (name) => {
            if (name && sheet.item)
                vm.createWith(name, sheet.item)
        })
    }
}
