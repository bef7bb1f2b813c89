import QtQuick
import Velmora

// Stand-in for the Playground layout's home view until that layout exists.
PlaceholderView {
    objectName: "PlaygroundHome"
    name: "PlaygroundHome"
}
