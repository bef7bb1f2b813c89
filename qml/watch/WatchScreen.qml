import QtQuick
import Velmora

// Stand-in until the page is built; it takes the arguments routing gives it.
PlaceholderPage {
    screenName: "WatchScreen"
}
