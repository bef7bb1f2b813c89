import QtQuick
import Velmora

// The item menu's sheets over every screen and page: the channel sheet for a live channel, the peek sheet
// for a film or series, and the collections sheet; any view opens them through Sheets.
Item {
    id: host
    objectName: "sheetHost"

    CollectionNameDialog {
        id: nameDialog
    }
    ChannelSheet {
        id: channelSheet
        nameDialog: nameDialog
        collectionsSheet: collectionsSheet
        onClosed: Sheets.noteChannelSheetClosed()
    }
    PeekSheet {
        id: peekSheet
    }
    CollectionsSheet {
        id: collectionsSheet
        z: 1001
        nameDialog: nameDialog
    }

    Connections {
        target: Router
        function onMenuRequested(item) { Sheets.itemMenu(item) }
    }
    Connections {
        target: Sheets
        function onChannelSheetRequested(channel, details) { channelSheet.openFor(channel, details) }
        function onPeekRequested(item) { peekSheet.openFor(item) }
        function onCollectionsRequested(item) { collectionsSheet.openFor(item) }
        function onCloseChannelSheetRequested() { channelSheet.close() }
    }
}
