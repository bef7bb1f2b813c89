// This file's Loader instantiates components that read its ids: Qt 6.4's Loader cannot take bound
// components, and Qt 6.4's qmllint cannot follow ids into unbound ones, so that one check is off here.
// qmllint disable unqualified
import QtQuick
import Velmora

// The page of the live, films and series tabs: the browse view the chosen layout asks for (the channel-first
// view, the spotlight view or the poster grid). Changing the layout replaces the view.
FocusScope {
    id: page
    objectName: "BrowseScreen"
    // "live", "movie" or "series".
    property string kind: "live"
    // A CatalogRef: the shown catalogue, which the views read through the application state.
    property var catalog
    // How many items of the kind the catalogue holds (channels: those that pass the channel filter).
    readonly property int itemCount: !catalog ? 0
                                     : kind === "live" ? ShellData.filteredLiveCount
                                     : kind === "movie" ? catalog.movieCount : catalog.seriesCount

    readonly property int layout: Layouts.indexOf(SettingsState.layoutName)
    readonly property string view: BrowseViews.viewFor(layout, kind)

    Loader {
        objectName: "browseView"
        anchors.fill: parent
        focus: true
        // A hidden tab builds the view of a new layout in slices between frames, so that the page on screen
        // shows the new layout first; showing the tab finishes the build at once.
        asynchronous: !page.visible
        sourceComponent: page.view === "ControlView" ? control : page.view === "SpotlightView" ? spotlight : marquee
    }

    Component {
        id: control
        ControlView { kind: page.kind }
    }
    Component {
        id: spotlight
        SpotlightBrowse { kind: page.kind }
    }
    Component {
        id: marquee
        MarqueeBrowse { kind: page.kind }
    }
}
