import QtQuick
import Velmora

// Stand-in for the Madlib layout's home view until that layout exists.
PlaceholderView {
    objectName: "MadlibHome"
    name: "MadlibHome"
}
