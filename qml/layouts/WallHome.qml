import QtQuick
import Velmora

// Stand-in for the Wall layout's home view until that layout exists.
PlaceholderView {
    objectName: "WallHome"
    name: "WallHome"
}
