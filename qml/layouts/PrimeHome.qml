import QtQuick
import Velmora

// Stand-in for the Prime layout's home view until that layout exists.
PlaceholderView {
    objectName: "PrimeHome"
    name: "PrimeHome"
}
