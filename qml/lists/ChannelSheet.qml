import QtQuick
import Velmora

// Every personal change of one live channel: My list, collections, a name of its own, pinning and the order
// of the pinned channels, hiding, undoing, and the way to its page. openFor(channel, details) shows it.
BottomSheet {
    id: sheet
    objectName: "channelSheet"
    maxWidth: 560

    property bool details: true
    required property CollectionNameDialog nameDialog
    required property CollectionsSheet collectionsSheet

    function openFor(channel, details) {
        vm.channel = channel
        sheet.details = details
        open()
        DirectionalFocus.focusFirst(entries)
    }

    ChannelSheetModel {
        id: vm
        objectName: "channelSheetModel"
        app: AppState
    }

    Text {
        objectName: "channelSheetTitle"
        width: parent.width
        text: vm.title
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        color: Theme.palette.text
        font.pixelSize: 20
        font.weight: Font.Bold
    }
    Text {
        objectName: "providerLine"
        width: parent.width
        visible: text !== ""
        text: vm.providerLine
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: Theme.palette.muted
        font.pixelSize: 14
    }
    Column {
        id: entries
        width: parent.width
        spacing: 6

        ListTile {
            objectName: "detailsEntry"
            visible: sheet.details
            icon: "info"
            title: qsTranslate("Velmora", "Channel details")
            subtitle: qsTranslate("Velmora", "What's on, the schedule, other copies")
            onTapped: {
                const channel = vm.channel
                sheet.close()
                Navigator.open("ChannelDetailsScreen", {channel: channel})
            }
        }
        ListTile {
            objectName: "favoriteEntry"
            icon: vm.favorite ? "star" : "star_border"
            title: vm.favorite ? qsTranslate("Velmora", "Remove from My list") : qsTranslate("Velmora", "Add to My list")
            onTapped: vm.toggleFavorite()
        }
        ListTile {
            objectName: "collectionEntry"
            icon: "bookmark"
            title: qsTranslate("Velmora", "Add to a collection")
            onTapped: sheet.collectionsSheet.openFor(vm.channel)
        }
        ListTile {
            objectName: "renameEntry"
            icon: "edit"
            title: qsTranslate("Velmora", "Rename")
            onTapped: sheet.nameDialog.ask(qsTranslate("Velmora", "Rename channel"), vm.title, (name) => {
                if (name !== null)
                    vm.rename(name)
                sheet.close()
            })
        }
        ListTile {
            objectName: "unpinEntry"
            visible: vm.pinned
            icon: "push_pin"
            title: qsTranslate("Velmora", "Unpin")
            onTapped: vm.unpin()
        }
        ListTile {
            objectName: "moveUpEntry"
            visible: vm.canMoveUp
            icon: "arrow_upward"
            title: qsTranslate("Velmora", "Move up among the pinned")
            onTapped: vm.movePinned(-1)
        }
        ListTile {
            objectName: "moveDownEntry"
            visible: vm.canMoveDown
            icon: "arrow_downward"
            title: qsTranslate("Velmora", "Move down among the pinned")
            onTapped: vm.movePinned(1)
        }
        ListTile {
            objectName: "pinEntry"
            visible: !vm.pinned
            icon: "push_pin_outlined"
            title: qsTranslate("Velmora", "Pin to the top")
            subtitle: qsTranslate("Velmora", "Pinned channels come first in every channel list")
            onTapped: vm.pin()
        }
        ListTile {
            objectName: "hideEntry"
            icon: "visibility_off"
            title: qsTranslate("Velmora", "Hide this channel")
            subtitle: qsTranslate("Velmora", "Settings > Library & guide > Edited channels brings it back")
            onTapped: {
                sheet.close()
                vm.hide()
            }
        }
        ListTile {
            objectName: "resetEntry"
            visible: vm.edited
            icon: "restore"
            title: qsTranslate("Velmora", "Undo my changes to this channel")
            onTapped: {
                sheet.close()
                vm.reset()
            }
        }
    }
}
