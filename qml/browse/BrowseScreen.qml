import QtQuick
import Velmora

// Stand-in for the browse page of one kind until it exists: its name, the kind and how many items of that
// kind the catalogue it was given holds. The live page already carries the shared channel filter bar, and
// counts the channels that pass it.
FocusScope {
    id: page
    objectName: "BrowseScreen"
    // "live", "movie" or "series".
    property string kind: "live"
    // A CatalogRef.
    property var catalog
    readonly property int itemCount: !catalog ? 0
                                     : kind === "live" ? ShellData.filteredLiveCount
                                     : kind === "movie" ? catalog.movieCount : catalog.seriesCount

    ChannelFilterBar {
        id: filterBar
        visible: page.kind === "live"
        focus: visible
        x: 24
        y: 16
        width: parent.width - 48
        shownCount: page.itemCount
    }

    PlaceholderView {
        anchors.fill: parent
        anchors.topMargin: filterBar.visible ? filterBar.height + 16 : 0
        name: "BrowseScreen"
        detail: page.kind + " · " + page.itemCount
    }
}
