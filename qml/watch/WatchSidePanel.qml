pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// The side panel: the channel list for a channel; the series' episodes by season and titles like this one
// for a film or an episode.
Column {
    id: side
    objectName: "sidePanel"

    required property WatchScreenModel watch

    spacing: 8
    topPadding: 12

    // A list rebuilt under the focus gives it back to the tile at the same place.
    property string refocus: ""
    function keepFocus(list, index, item) {
        if (side.refocus === list + index) {
            side.refocus = ""
            item.forceActiveFocus()
        }
    }

    // ---- the channel list
    Text {
        visible: side.watch.live
        text: qsTranslate("Velmora", "Channels")
        color: Theme.palette.text
        font.pixelSize: 18
        font.weight: Font.Bold
    }
    Text {
        visible: side.watch.live && side.watch.channelTiles.length === 0
        text: qsTranslate("Velmora", "Nothing else in this category.")
        color: Theme.palette.muted
        font.pixelSize: 14
    }
    Repeater {
        model: side.watch.live ? side.watch.channelTiles : []
        onItemAdded: (index, item) => side.keepFocus("channel", index, item)
        delegate: FocusSurface {
            id: channelTile
            required property var modelData
            required property int index
            Component.onDestruction: if (activeFocus) side.refocus = "channel" + index
            objectName: "channel" + modelData.number
            width: side.width
            radius: 10
            label: modelData.name
            onTapped: side.watch.tuneAt(channelTile.modelData.position)

            Rectangle {
                width: parent.width
                implicitHeight: 56
                radius: 10
                color: channelTile.modelData.current ? DetailsKit.fade(Theme.palette.accent, 0.18) : "transparent"
                Row {
                    anchors.verticalCenter: parent.verticalCenter
                    x: 10
                    spacing: 10
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 36
                        text: channelTile.modelData.number
                        color: Theme.palette.muted
                        font.pixelSize: 14
                    }
                    NetImage {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 40
                        height: 40
                        visible: channelTile.modelData.logo !== ""
                        url: channelTile.modelData.logo
                        cacheWidth: 120
                        fit: Image.PreserveAspectFit
                    }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        width: side.width - 150
                        Text {
                            width: parent.width
                            text: channelTile.modelData.name
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: Theme.palette.text
                            font.pixelSize: 15
                        }
                        Text {
                            width: parent.width
                            visible: text !== ""
                            text: channelTile.modelData.category
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: Theme.palette.muted
                            font.pixelSize: 12
                        }
                    }
                }
                Icon {
                    anchors.right: parent.right
                    anchors.rightMargin: 10
                    anchors.verticalCenter: parent.verticalCenter
                    visible: channelTile.modelData.current
                    name: "play_arrow"
                    size: 22
                    color: Theme.palette.accent
                }
            }
        }
    }

    // ---- episodes
    Item {
        visible: !side.watch.live && side.watch.hasEpisodes
        width: side.width
        height: 44
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTranslate("Velmora", "Episodes")
            color: Theme.palette.text
            font.pixelSize: 18
            font.weight: Font.Bold
        }
        DetailButton {
            id: seasonButton
            objectName: "seasonPicker"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: side.watch.seasons.length >= 2
            text: {
                const rows = side.watch.seasons
                const shown = rows.find(r => r.season === side.watch.seasonShown)
                return shown ? shown.label : (rows.length > 0 ? rows[0].label : "")
            }
            icon: "list"
            onClicked: seasonMenu.open()
            WatchMenu {
                id: seasonMenu
                y: seasonButton.height + 4
                x: seasonButton.width - width
                rows: side.watch.seasons
                onChosen: (row) => side.watch.pickSeason(side.watch.seasons[row].season)
                onClosed: seasonButton.forceActiveFocus()
            }
        }
    }
    Repeater {
        model: side.watch.live ? [] : side.watch.episodeTiles
        onItemAdded: (index, item) => side.keepFocus("episode", index, item)
        delegate: FocusSurface {
            id: episodeTile
            required property var modelData
            required property int index
            Component.onDestruction: if (activeFocus) side.refocus = "episode" + index
            objectName: "episode" + modelData.number
            width: side.width
            radius: 10
            label: modelData.title
            onTapped: side.watch.playEpisode(episodeTile.index)

            Rectangle {
                width: parent.width
                implicitHeight: 84
                radius: 10
                color: episodeTile.modelData.current ? DetailsKit.fade(Theme.palette.accent, 0.18) : "transparent"
                Rectangle {
                    id: thumb
                    x: 8
                    anchors.verticalCenter: parent.verticalCenter
                    width: 120
                    height: 68
                    radius: 6
                    color: Theme.palette.wash(0.08)
                    clip: true
                    NetImage {
                        anchors.fill: parent
                        url: episodeTile.modelData.image
                        cacheWidth: 300
                    }
                    Text {
                        anchors.centerIn: parent
                        visible: episodeTile.modelData.image === "" && !episodeTile.modelData.current
                        text: episodeTile.modelData.number
                        color: Theme.palette.muted
                        font.pixelSize: 28
                        font.weight: Font.Bold
                    }
                    Icon {
                        anchors.centerIn: parent
                        visible: episodeTile.modelData.current
                        name: "play_arrow"
                        size: 32
                        color: Theme.palette.accent
                    }
                    ProgressStripe {
                        anchors.bottom: parent.bottom
                        width: parent.width
                        visible: episodeTile.modelData.progress !== undefined
                        fraction: episodeTile.modelData.progress ?? 0
                    }
                }
                Column {
                    anchors.left: thumb.right
                    anchors.leftMargin: 10
                    anchors.right: check.left
                    anchors.rightMargin: 6
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2
                    Text {
                        width: parent.width
                        text: episodeTile.modelData.title
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        color: Theme.palette.text
                        font.pixelSize: 14
                    }
                    Text {
                        width: parent.width
                        visible: text !== ""
                        text: episodeTile.modelData.facts
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: Theme.palette.muted
                        font.pixelSize: 12
                    }
                }
                Icon {
                    id: check
                    anchors.right: parent.right
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    visible: episodeTile.modelData.watched
                    name: "check_circle"
                    size: 20
                    color: Theme.palette.accent
                }
            }
        }
    }

    // ---- titles like this one
    Text {
        visible: !side.watch.live
        topPadding: 8
        text: qsTranslate("Velmora", "More like this")
        color: Theme.palette.text
        font.pixelSize: 18
        font.weight: Font.Bold
    }
    Text {
        visible: !side.watch.live && side.watch.relatedTiles.length === 0
        text: qsTranslate("Velmora", "Nothing else in this category.")
        color: Theme.palette.muted
        font.pixelSize: 14
    }
    Flow {
        visible: !side.watch.live
        width: side.width
        spacing: 10
        Repeater {
            model: side.watch.live ? [] : side.watch.relatedTiles
            onItemAdded: (index, item) => side.keepFocus("related", index, item)
            delegate: FocusSurface {
                id: relatedTile
                required property var modelData
                required property int index
                Component.onDestruction: if (activeFocus) side.refocus = "related" + index
                objectName: "related" + index
                width: 124
                radius: 8
                label: modelData.name
                onTapped: side.watch.openRelated(relatedTile.index)

                Item {
                    implicitWidth: 120
                    implicitHeight: relatedColumn.implicitHeight
                Column {
                    id: relatedColumn
                    spacing: 4
                    Rectangle {
                        width: 120
                        height: 180
                        radius: 6
                        color: Theme.palette.wash(0.08)
                        clip: true
                        NetImage { anchors.fill: parent; url: relatedTile.modelData.poster; cacheWidth: 200 }
                    }
                    Text {
                        id: relatedName
                        width: 120
                        text: relatedTile.modelData.name
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        color: Theme.palette.text
                        font.pixelSize: 13
                    }
                    Text {
                        id: relatedFacts
                        width: 120
                        visible: text !== ""
                        text: relatedTile.modelData.facts
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: Theme.palette.muted
                        font.pixelSize: 11
                    }
                    Icon {
                        visible: relatedTile.modelData.watched
                        name: "check_circle"
                        size: 16
                        color: Theme.palette.accent
                    }
                    ProgressStripe {
                        width: 120
                        visible: !relatedTile.modelData.watched && relatedTile.modelData.progress !== undefined
                        fraction: relatedTile.modelData.progress ?? 0
                    }
                }
                }
            }
        }
    }
}
