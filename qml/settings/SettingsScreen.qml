import QtQuick
import Velmora

// Stand-in for the Settings page until it exists.
FocusScope {
    objectName: "SettingsScreen"
    PlaceholderView {
        anchors.fill: parent
        name: "SettingsScreen"
    }
}
