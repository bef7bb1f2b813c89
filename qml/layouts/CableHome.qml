import QtQuick
import Velmora

// Stand-in for the Cable layout's home view until that layout exists.
PlaceholderView {
    objectName: "CableHome"
    name: "CableHome"
}
