import QtQuick
import Velmora

// Stand-in for the spotlight poster view until it exists: its name and the sections it was given.
Item {
    id: view
    objectName: "SpotlightView"

    // A HomeShelves model in spotlight mode: one row per section.
    property var sections: null
    property bool home: false

    PlaceholderView {
        id: label
        anchors.horizontalCenter: parent.horizontalCenter
        y: 24
        name: "SpotlightView"
        detail: view.home ? "home" : ""
    }
    ListView {
        anchors.top: label.bottom
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 16
        clip: true
        model: view.sections
        delegate: Text {
            required property string title
            required property bool translated
            required property int itemCount
            text: (translated ? qsTranslate("Velmora", title) : title) + " · " + itemCount
            textFormat: Text.PlainText
            color: Theme.palette.muted
            font.pixelSize: 15
            height: 28
        }
    }
}
