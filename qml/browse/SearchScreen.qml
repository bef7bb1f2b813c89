import QtQuick
import Velmora

// Stand-in for the Search page until it exists; its "Discover" action already opens the discover screen.
FocusScope {
    objectName: "SearchScreen"
    PlaceholderView {
        anchors.fill: parent
        name: "SearchScreen"
    }
    ActionButton {
        objectName: "openDiscover"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 16
        focus: true
        text: qsTranslate("Velmora", "Discover")
        onClicked: Navigator.open("DiscoverScreen", {})
    }
}
