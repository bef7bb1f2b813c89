import QtQuick
import Velmora

// Stand-in for the Search page until it exists.
FocusScope {
    objectName: "SearchScreen"
    PlaceholderView {
        anchors.fill: parent
        name: "SearchScreen"
    }
}
