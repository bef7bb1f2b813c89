pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Velmora

// The wall layout's home, and the home of any layout without its own: all films, series or channels as one
// poster wall at one of three zoom levels, with the selected title's details beside it (wide) or under it
// (narrow). Kind, zoom and selection live as long as the page.
FocusScope {
    id: home
    objectName: "WallHome"

    readonly property bool tv: TvScope.tv
    readonly property bool wide: tv || width >= 800
    readonly property bool live: wall.kind === "live"
    readonly property var colors: Theme.palette

    WallModel {
        id: wall
        objectName: "wallModel"
    }

    // The kind pills, then the zoom button at the right end.
    Item {
        id: top
        x: 16
        y: 12
        width: home.width - 32
        height: 48

        ListView {
            id: pills
            objectName: "kindPills"
            anchors.left: parent.left
            anchors.right: zoom.left
            anchors.rightMargin: 12
            height: parent.height
            orientation: ListView.Horizontal
            spacing: 8
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            keyNavigationEnabled: false
            model: wall.kinds
            delegate: FocusSurface {
                id: pill
                required property var modelData
                readonly property bool chosen: modelData.kind === wall.kind
                objectName: "kindPill_" + modelData.kind
                anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                radius: height / 2
                label: qsTranslate("Velmora", modelData.label)
                onTapped: wall.chooseKind(modelData.kind)
                Rectangle {
                    implicitWidth: pillText.implicitWidth + 36
                    implicitHeight: 40
                    radius: height / 2
                    color: pill.chosen ? home.colors.accent : home.colors.wash(0.08)
                    Text {
                        id: pillText
                        anchors.centerIn: parent
                        text: pill.label
                        textFormat: Text.PlainText
                        color: pill.chosen ? home.colors.onAccent : home.colors.text
                        font.pixelSize: home.tv ? 17 : 15
                        font.weight: 800
                    }
                }
            }
        }

        FocusSurface {
            id: zoom
            objectName: "zoomButton"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            radius: height / 2
            label: wall.zoomTip
            onTapped: wall.cycleZoom()
            Item {
                implicitWidth: 44
                implicitHeight: 44
                Icon {
                    objectName: "zoomIcon"
                    anchors.centerIn: parent
                    name: wall.zoomIcon
                    size: 26
                    color: home.colors.accent
                }
            }
            ToolTip.visible: (zoom.focused || zoomHover.hovered)
            ToolTip.text: wall.zoomTip
            ToolTip.delay: 400
            HoverHandler { id: zoomHover }
        }
    }

    // The film or series filter; none for channels.
    VodFilterBar {
        id: filterBar
        x: 16
        anchors.top: top.bottom
        anchors.topMargin: visible ? 8 : 0
        width: home.width - 32
        height: visible ? implicitHeight : 0
        visible: !home.live
        enabled: visible
        pageKey: home.live ? "movie" : wall.pageKey
        noun: home.live ? "movies" : wall.noun
        shownCount: wall.shownCount
    }

    Item {
        id: body
        objectName: "wallBody"
        anchors.top: filterBar.bottom
        anchors.topMargin: 12
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: 16

        Text {
            objectName: "wallEmpty"
            anchors.centerIn: parent
            visible: wall.emptyText !== ""
            text: wall.emptyText
            textFormat: Text.PlainText
            color: home.colors.muted
            font.pixelSize: 16
        }

        PosterGrid {
            id: grid
            objectName: "wallGrid"
            visible: wall.emptyText === ""
            x: 0
            y: 0
            width: home.wide ? body.width - details.width - 16 : body.width - 12
            height: home.wide ? body.height : body.height - details.height
            model: wall.items
            maxTileWidth: wall.tileWidth
            ratio: home.live ? 1.6 : 2 / 3
            rowGap: wall.gap
            columnGap: wall.gap
            showOffline: home.live
            holdSelect: true  // "hold OK to zoom out"
            onFocusedRow: (row) => wall.focusTile(row, home.tv)
            onActivated: (row, item) => {
                if (wall.tapTile(row, home.tv))
                    Router.open(item, wall.items)
            }
            onHeld: wall.hold()
        }

        // The details: a card at the right (wide), a strip along the bottom (narrow).
        Item {
            id: details
            objectName: "wallDetails"
            readonly property var item: wall.selected
            readonly property bool has: item.valid
            visible: wall.emptyText === ""
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            width: home.wide ? 320 + 16 : body.width
            height: home.wide ? body.height : (has ? strip.implicitHeight : 0)

            Rectangle {
                objectName: "detailsCard"
                visible: home.wide && details.has
                x: 0
                y: 0
                width: 320
                height: details.height - 16
                radius: 14
                color: home.colors.surface
                border.width: 1
                border.color: home.colors.line
                clip: true

                Column {
                    x: 16
                    y: 16
                    width: parent.width - 32
                    spacing: 14
                    Item {
                        readonly property bool channel: details.item.isLive
                        height: channel ? 130 : 210
                        width: parent.width
                        Rectangle {
                            objectName: "detailsPicture"
                            anchors.centerIn: parent
                            height: parent.height
                            width: parent.channel ? height * 1.6 : height * 2 / 3
                            radius: 8
                            color: home.colors.surfaceHi
                            NetImage {
                                anchors.fill: parent
                                url: details.item.poster
                                fit: details.item.isLive ? Image.PreserveAspectFit : Image.PreserveAspectCrop
                                cacheWidth: 520
                            }
                        }
                    }
                    Text {
                        objectName: "detailsTitle"
                        width: parent.width
                        text: details.item.name
                        textFormat: Text.PlainText
                        color: home.colors.text
                        font.pixelSize: 24
                        font.weight: 800
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                    }
                    Text {
                        objectName: "detailsMeta"
                        width: parent.width
                        visible: text !== ""
                        text: wall.metaLine
                        textFormat: Text.PlainText
                        color: home.colors.accent2
                        font.pixelSize: 15
                        font.weight: 600
                    }
                    Text {
                        objectName: "detailsPlot"
                        width: parent.width
                        visible: text !== ""
                        text: details.item.plot
                        textFormat: Text.PlainText
                        color: home.colors.muted
                        font.pixelSize: 14
                        wrapMode: Text.Wrap
                        maximumLineCount: 12
                        elide: Text.ElideRight
                    }
                }
            }

            Rectangle {
                id: strip
                objectName: "detailsStrip"
                visible: !home.wide && details.has
                x: -16
                width: home.width
                height: details.height
                implicitHeight: stripText.implicitHeight + 24
                color: home.colors.surface
                Rectangle {
                    width: parent.width
                    height: 1
                    color: home.colors.line
                }
                Column {
                    id: stripText
                    x: 16
                    y: 12
                    width: parent.width - 32 - heart.width - 12
                    spacing: 4
                    Text {
                        width: parent.width
                        text: details.item.name
                        textFormat: Text.PlainText
                        color: home.colors.text
                        font.pixelSize: 18
                        font.weight: 800
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                    }
                    Text {
                        width: parent.width
                        visible: text !== ""
                        text: wall.metaLine
                        textFormat: Text.PlainText
                        color: home.colors.accent2
                        font.pixelSize: 14
                        font.weight: 600
                    }
                    Text {
                        width: parent.width
                        visible: text !== ""
                        text: details.item.plot
                        textFormat: Text.PlainText
                        color: home.colors.muted
                        font.pixelSize: 13
                        wrapMode: Text.Wrap
                        maximumLineCount: 4
                        elide: Text.ElideRight
                    }
                }
                FocusSurface {
                    id: heart
                    objectName: "detailsHeart"
                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    radius: height / 2
                    enabled: strip.visible
                    label: wall.selectedFavorite ? qsTranslate("Velmora", "Remove from My List")
                                                 : qsTranslate("Velmora", "Add to My List")
                    onTapped: wall.toggleSelectedFavorite()
                    Item {
                        implicitWidth: 44
                        implicitHeight: 44
                        Icon {
                            anchors.centerIn: parent
                            name: wall.selectedFavorite ? "favorite" : "favorite_border"
                            size: 24
                            color: home.colors.accent
                        }
                    }
                    ToolTip.visible: (heart.focused || heartHover.hovered)
                    ToolTip.text: heart.label
                    ToolTip.delay: 400
                    HoverHandler { id: heartHover }
                }
            }
        }
    }
}
