import QtQuick
import Velmora

// Stand-in for the browse page of one kind until it exists: its name, the kind and how many items of that
// kind the catalogue it was given holds.
FocusScope {
    id: page
    objectName: "BrowseScreen"
    // "live", "movie" or "series".
    property string kind: "live"
    // A CatalogRef.
    property var catalog
    readonly property int itemCount: !catalog ? 0
                                     : kind === "live" ? catalog.liveCount
                                     : kind === "movie" ? catalog.movieCount : catalog.seriesCount

    PlaceholderView {
        anchors.fill: parent
        name: "BrowseScreen"
        detail: page.kind + " · " + page.itemCount
    }
}
