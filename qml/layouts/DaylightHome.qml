import QtQuick
import Velmora

// Stand-in for the Daylight layout's home view until that layout exists.
PlaceholderView {
    objectName: "DaylightHome"
    name: "DaylightHome"
}
