import QtQuick
import Velmora

// Stand-in for the Tonight layout's home view until that layout exists.
PlaceholderView {
    objectName: "TonightHome"
    name: "TonightHome"
}
