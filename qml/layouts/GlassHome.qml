import QtQuick
import Velmora

// Stand-in for the Glass layout's home view until that layout exists.
PlaceholderView {
    objectName: "GlassHome"
    name: "GlassHome"
}
