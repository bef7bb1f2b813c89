import QtQuick
import Velmora

// One square-cornered bento tile: a single focus and tap target on its colour, content 18 px inside.
FocusScope {
    id: tile
    property color fill
    property alias label: surface.label
    property alias autofocus: surface.autofocus
    readonly property bool focused: surface.focused
    default property alias body: inner.data
    // onTap
    signal tapped()

    FocusSurface {
        id: surface
        objectName: tile.objectName + "Surface"
        anchors.fill: parent
        focus: true
        radius: 0
        fill: tile.fill
        onTapped: tile.tapped()
        Rectangle {
            anchors.fill: parent
            color: tile.fill
            Item {
                id: inner
                anchors.fill: parent
                anchors.margins: 18
            }
        }
    }
}
