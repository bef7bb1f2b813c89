import QtQuick
import Velmora

// Stand-in for the Deck layout's home view until that layout exists.
PlaceholderView {
    objectName: "DeckHome"
    name: "DeckHome"
}
