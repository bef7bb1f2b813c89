import QtQuick
import Velmora

// Stand-in for the Hub layout's home view until that layout exists.
PlaceholderView {
    objectName: "HubHome"
    name: "HubHome"
}
