import QtQuick
import Velmora

// Stand-in for the Anime page until it exists.
FocusScope {
    objectName: "AnimeScreen"
    PlaceholderView {
        anchors.fill: parent
        name: "AnimeScreen"
    }
}
