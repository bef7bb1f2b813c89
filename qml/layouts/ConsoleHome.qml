import QtQuick
import Velmora

// Stand-in for the Console layout's home view until that layout exists.
PlaceholderView {
    objectName: "ConsoleHome"
    name: "ConsoleHome"
}
