import QtQuick
import Velmora

// The titles of one collection in a grid; a long press (or the menu key) takes a title out.
ListsPage {
    id: page
    objectName: "CollectionScreen"
    required property string list
    title: page.list

    CollectionPageModel {
        id: vm
        objectName: "collectionPageModel"
        app: AppState
        list: page.list
        onMessage: (text) => Sheets.message(text)
    }

    // The first title has the focus; without titles the back action.
    Component.onCompleted: Qt.callLater(page.focusStart) // qmllint disable type
    function focusStart() {
        if (!grid.focusRow(0))
            page.backButton.forceActiveFocus()
    }

    Text {
        objectName: "collectionEmpty"
        anchors.centerIn: parent
        width: Math.min(parent.width, 560)
        visible: vm.titles.count === 0
        horizontalAlignment: Text.AlignHCenter
        text: qsTranslate("Velmora", "Nothing here yet.")
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: Theme.palette.muted
        font.pixelSize: 16
    }
    TitleGrid {
        id: grid
        objectName: "collectionGrid"
        anchors.fill: parent
        visible: vm.titles.count > 0
        model: vm.titles
        maxTileWidth: 160 * SettingsState.posterSize
        onOpen: (row) => Router.open(vm.titles.at(row), null)
        onMenu: (row) => vm.removeAt(row)
    }
}
