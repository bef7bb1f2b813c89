import QtQuick
import Velmora

// The spotlight layout's browse tabs: every item of the kind in an "All" section and one per category; films
// and series under the page's filter bar, channels alone and unfiltered.
FocusScope {
    id: view
    objectName: "SpotlightBrowse"

    // "live", "movie" or "series".
    required property string kind
    readonly property bool live: kind === "live"

    HomeShelves {
        id: sections
        objectName: "browseSections"
        mode: "browse"
        kind: view.kind
    }

    VodFilterBar {
        id: bar
        x: 16
        y: 12
        width: parent.width - 32
        visible: !view.live
        height: visible ? implicitHeight : 0
        pageKey: view.kind === "series" ? "series" : "movie"
        noun: view.kind === "series" ? "series" : "movies"
        shownCount: sections.firstCount
    }

    SpotlightView {
        anchors.top: bar.bottom
        anchors.topMargin: bar.visible ? 8 : 0
        anchors.bottom: parent.bottom
        width: parent.width
        home: false
        sections: sections
    }
}
