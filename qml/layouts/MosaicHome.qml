import QtQuick
import Velmora

// Stand-in for the Mosaic layout's home view until that layout exists.
PlaceholderView {
    objectName: "MosaicHome"
    name: "MosaicHome"
}
