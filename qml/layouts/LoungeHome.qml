import QtQuick
import Velmora

// Stand-in for the Lounge layout's home view until that layout exists.
PlaceholderView {
    objectName: "LoungeHome"
    name: "LoungeHome"
}
