import QtQuick
import Velmora

// Stand-in for the Bento layout's home view until that layout exists.
PlaceholderView {
    objectName: "BentoHome"
    name: "BentoHome"
}
