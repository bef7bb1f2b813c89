import QtQuick
import Velmora

// Stand-in for the Easy layout's home view until that layout exists.
PlaceholderView {
    objectName: "EasyHome"
    name: "EasyHome"
}
