import QtQuick
import Velmora

// Stand-in for the Guide page until it exists.
FocusScope {
    objectName: "GuideScreen"
    PlaceholderView {
        anchors.fill: parent
        name: "GuideScreen"
    }
}
