import QtQuick
import Velmora

// Stand-in for the Index layout's home view until that layout exists.
PlaceholderView {
    objectName: "IndexHome"
    name: "IndexHome"
}
