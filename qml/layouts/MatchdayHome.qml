import QtQuick
import Velmora

// Stand-in for the Matchday layout's home view until that layout exists.
PlaceholderView {
    objectName: "MatchdayHome"
    name: "MatchdayHome"
}
