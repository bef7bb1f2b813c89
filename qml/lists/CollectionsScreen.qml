pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// The user's collections: one row each (open, rename, delete) and "New collection" last.
ListsPage {
    id: page
    objectName: "CollectionsScreen"
    title: qsTranslate("Velmora", "Collections")

    CollectionsModel {
        id: vm
        objectName: "collectionsModel"
        app: AppState
        onMessage: (text) => Sheets.message(text)
    }

    // The first collection has the focus, or "New collection" without any.
    Component.onCompleted: Qt.callLater(page.focusStart) // qmllint disable type
    function focusStart() {
        const first = rowsRepeater.count > 0 ? rowsRepeater.itemAt(0) as Item : null
        if (first)
            first.children[0].forceActiveFocus()
        else
            newRow.forceActiveFocus()
    }

    CollectionNameDialog { id: nameDialog }
    ConfirmDialog { id: confirm }

    // The row menu: "Rename" and "Delete" of one collection.
    BottomSheet {
        id: rowMenu
        objectName: "collectionMenu"
        maxWidth: 560
        property string name
        Text {
            width: parent.width
            text: rowMenu.name
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: Theme.palette.text
            font.pixelSize: 20
            font.weight: Font.Black
        }
        ListTile {
            id: renameTile
            objectName: "renameCollection"
            icon: "edit"
            title: qsTranslate("Velmora", "Rename")
            onTapped: {
                const name = rowMenu.name
                rowMenu.close()
                nameDialog.ask(qsTranslate("Velmora", "Rename collection"), name, (text) => {
                    if (text)
                        vm.rename(name, text)
                })
            }
        }
        ListTile {
            objectName: "deleteCollection"
            icon: "delete"
            title: qsTranslate("Velmora", "Delete")
            onTapped: {
                const name = rowMenu.name
                rowMenu.close()
                confirm.ask(qsTranslate("Velmora", "Delete \"{name}\"?").replace("{name}", name),
                            qsTranslate("Velmora", "The items stay in your library."),
                            qsTranslate("Velmora", "Delete"), (yes) => { if (yes) vm.remove(name) })
            }
        }
        onShown: renameTile.forceActiveFocus()
    }

    Flickable {
        id: flick
        anchors.fill: parent
        contentHeight: column.implicitHeight + 24
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: column
            width: Math.min(flick.width, 760)
            spacing: 8

            Text {
                objectName: "collectionsExplanation"
                width: parent.width
                visible: vm.count === 0
                text: qsTranslate("Velmora", "A collection is a list you name, like \"Friday movie night\" or \"Kids\".\nOpen a movie or a series and choose Add to collection.")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                lineHeight: 1.4
                color: Theme.palette.muted
                font.pixelSize: 15
                bottomPadding: 8
            }
            Repeater {
                id: rowsRepeater
                model: vm.rows
                delegate: Item {
                    id: row
                    required property var modelData
                    width: column.width
                    height: tile.height
                    ListTile {
                        id: tile
                        objectName: "collectionRow"
                        width: row.width - more.width - 8
                        icon: "collections_bookmark"
                        title: row.modelData.name
                        subtitle: row.modelData.subtitle
                        onTapped: Navigator.open("CollectionScreen", {list: row.modelData.name})
                        longPress: function() { more.tapped() }
                    }
                    IconAction {
                        id: more
                        objectName: "collectionMore"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        icon: "more_vert"
                        label: qsTranslate("Velmora", "More")
                        onTapped: {
                            rowMenu.name = row.modelData.name
                            rowMenu.open()
                        }
                    }
                }
            }
            ListTile {
                id: newRow
                objectName: "newCollectionRow"
                icon: "add"
                title: qsTranslate("Velmora", "New collection")
                onTapped: nameDialog.ask("", "", (name) => { if (name) vm.create(name) })
            }
        }
    }
}
