pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// The globe's channel list: one numbered row per channel of the chosen chip. Left returns to the map.
ListView {
    id: list
    objectName: "globeList"

    required property GlobeModel globe
    property bool wide: true
    signal backToMap()

    clip: true
    spacing: 4
    boundsBehavior: Flickable.StopAtBounds
    highlightFollowsCurrentItem: false
    activeFocusOnTab: count > 0
    model: list.globe.channels
    // A new list starts at its first row.
    onCountChanged: currentIndex = 0

    delegate: GlobeChannelRow {
        required property var model
        width: list.width
        objectName: "globeRow" + index
        item: model.item
        wide: list.wide
        subtitle: list.globe.revision >= 0 ? list.globe.subtitleAt(index) : ""
        focus: ListView.isCurrentItem
        onTapped: Router.open(item, list.globe.channels)
        onActiveFocusChanged: if (activeFocus) list.currentIndex = index
    }

    Keys.onPressed: (event) => {
        if (RemoteKeys.logical(event.key) === RemoteKeys.Left) {
            list.backToMap()
            event.accepted = true
        }
    }
}
