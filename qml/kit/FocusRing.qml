import QtQuick
import Velmora

// The focus ring of the kit's controls: a band (ViewKit.ringAround) and, inside it, a thin edge that takes a
// colour of its own where the band would melt into the fill it surrounds (ViewKit.ringEdge). The edge lies
// within the band's width, so the ring takes no room of its own.
Rectangle {
    id: ring
    objectName: "focusRing"

    // The band's colour: transparent while unfocused.
    property color band: "transparent"
    // What the ring surrounds: the face's fill, transparent where the background shows.
    property color face: "transparent"
    property var colors: Theme.palette
    property int fadeMs: ViewKit.surfaceFadeMs
    readonly property color edge: ViewKit.ringEdge(ring.colors, ring.band, ring.face)

    color: "transparent"
    border.color: ring.band
    Behavior on border.color { ColorAnimation { duration: ring.fadeMs } }

    Rectangle {
        objectName: "focusRingEdge"
        visible: ring.border.width > 0
        anchors.fill: parent
        anchors.margins: Math.max(0, ring.border.width - ViewKit.ringEdgeWidth)
        radius: Math.max(0, ring.radius - anchors.margins)
        color: "transparent"
        border.width: ViewKit.ringEdgeWidth
        border.color: ring.edge
        Behavior on border.color { ColorAnimation { duration: ring.fadeMs } }
    }
}
