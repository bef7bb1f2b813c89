import QtQuick
import Velmora

// Stand-in for the screens an item opens (detail screens, player) until they exist: the item's name,
// its kind and the size of its zapping list. Back returns.
Rectangle {
    id: page
    objectName: "ItemPage"
    property var item
    property int queueCount: 0

    color: Theme.palette.bg
    focus: true

    PlaceholderView {
        anchors.centerIn: parent
        name: page.item ? page.item.name : ""
        detail: "openItem · " + (page.item ? page.item.kind : "")
                + (page.queueCount > 0 ? " · " + page.queueCount : "")
    }
}
