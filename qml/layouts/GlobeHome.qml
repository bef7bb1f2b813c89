import QtQuick
import Velmora

// Stand-in for the Globe layout's home view until that layout exists.
PlaceholderView {
    objectName: "GlobeHome"
    name: "GlobeHome"
}
