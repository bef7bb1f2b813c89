import QtQuick
import Velmora

// Stand-in for the Lumbra page until it exists.
FocusScope {
    objectName: "LumbraScreen"
    PlaceholderView {
        anchors.fill: parent
        name: "LumbraScreen"
    }
}
