import QtQuick
import Velmora

// Stands in for a settings page that another part of the program provides: the page's name and its section.
FocusScope {
    id: missing
    objectName: "missingPage"

    property string name
    property string detail

    PlaceholderView {
        anchors.centerIn: parent
        name: missing.name
        detail: missing.detail
    }
}
