import QtQuick
import QtQuick.Shapes
import Velmora

// A named icon of qml/frame/icons/, drawn as a filled path in one colour.
Item {
    id: icon

    property string name
    property color color: Theme.palette.text
    property real size: 24

    implicitWidth: size
    implicitHeight: size

    Shape {
        width: 24
        height: 24
        scale: icon.size / 24
        transformOrigin: Item.TopLeft
        antialiasing: true

        ShapePath {
            fillColor: icon.color
            strokeColor: "transparent"
            strokeWidth: -1
            fillRule: Icons.evenOdd(icon.name) ? ShapePath.OddEvenFill : ShapePath.WindingFill
            PathSvg { path: Icons.path(icon.name) }
        }
    }
}
