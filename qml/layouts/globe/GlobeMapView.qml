pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// The globe's map as a focusable box: arrow keys step to the nearest country that way, a press picks the
// marker under the pointer (after taking the focus), the OK keys hand the focus to the channel list.
Item {
    id: box
    objectName: "globeMap"

    required property GlobeModel model
    property bool narrow: false
    // The OK keys on the map.
    signal toList()

    activeFocusOnTab: true
    Accessible.role: Accessible.Graphic
    Accessible.name: model.shownName

    GlobeMapCanvas {
        id: canvas
        objectName: "globeMapCanvas"
        anchors.fill: parent
        model: box.model
        palette: Theme.palette
        narrow: box.narrow
    }

    // The frame shows where the keys go in TV mode; elsewhere the map has no frame.
    Rectangle {
        objectName: "globeMapFrame"
        anchors.fill: parent
        radius: 12
        color: "transparent"
        border.width: 2
        border.color: TvScope.tv ? ViewKit.ringColor(Theme.palette, true, box.activeFocus) : "transparent"
    }

    MouseArea {
        anchors.fill: parent
        onPressed: (mouse) => {
            box.forceActiveFocus()
            box.model.tap(mouse.x, mouse.y, canvas.width, canvas.height)
        }
    }

    Keys.onPressed: (event) => {
        const r = box.model.mapKey(event.key)
        if (r === GlobeModel.ToList)
            box.toList()
        event.accepted = r !== GlobeModel.Ignored
    }

    Component.onCompleted: if (TvScope.tv) forceActiveFocus()
}
