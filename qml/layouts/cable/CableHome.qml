pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// The cable layout's home: one large live picture of the current channel with its number, name, category and
// a clock; Up and Down (or a vertical swipe) surf the list. Beside it the category column (a chip row on a
// narrow page), below it the banner with what is on now and next and the neighbouring channels, and the soft
// keys to the other tabs. Everything is set in a monospace face.
FocusScope {
    id: home
    objectName: "CableHome"

    readonly property bool wide: TvScope.tv || width >= 800
    readonly property var palette: Theme.palette
    readonly property string face: "monospace"

    SurfModel {
        id: surf
        objectName: "cableModel"
    }

    function open() {
        if (surf.hasCurrent)
            Router.open(surf.current, surf.channels)
    }

    Text {
        objectName: "cableNoChannels"
        anchors.centerIn: parent
        visible: surf.liveCount === 0
        text: qsTranslate("Velmora", "No live channels in this source.")
        color: home.palette.muted
        font.pixelSize: 16
        font.family: home.face
    }

    Item {
        anchors.fill: parent
        visible: surf.liveCount > 0

        // ---- the picture
        FocusSurface {
            id: picture
            objectName: "cablePicture"
            anchors.left: parent.left
            anchors.top: parent.top
            anchors.right: home.wide ? chipColumn.left : parent.right
            anchors.bottom: home.wide ? banner.top : chipRow.top
            focus: true
            label: "Channel " + (surf.position + 1) + " " + (surf.hasCurrent ? surf.current.name : "") + ", press to watch"
            onTapped: home.open()
            Keys.onPressed: (event) => {
                if (event.key === Qt.Key_Down || event.key === Qt.Key_Up) {
                    surf.step(event.key === Qt.Key_Down ? 1 : -1)
                    event.accepted = true
                }
            }

            Item {
                anchors.fill: parent

                LivePreview {
                    objectName: "cablePreview"
                    anchors.fill: parent
                    // A new channel is a new preview.
                    item: surf.current
                    audible: false
                    fit: "cover"
                    delay: 600
                    // The layout's own teal glow, up and to the left of the centre.
                    Canvas {
                        anchors.fill: parent
                        renderTarget: Canvas.Image
                        onPaint: {
                            const ctx = getContext("2d")
                            const r = Math.max(width, height)
                            const g = ctx.createRadialGradient(width * 0.35, -height * 0.2, 0, width * 0.35, -height * 0.2, r)
                            g.addColorStop(0, "#1f7c86")
                            g.addColorStop(0.45, "#0d3446")
                            g.addColorStop(1, "#05070a")
                            ctx.fillStyle = g
                            ctx.fillRect(0, 0, width, height)
                        }
                        onWidthChanged: requestPaint()
                        onHeightChanged: requestPaint()
                    }
                }
                // Shade, top and bottom.
                Rectangle {
                    anchors.fill: parent
                    gradient: Gradient {
                        GradientStop { position: 0.0; color: "#99000000" }
                        GradientStop { position: 0.35; color: "#00000000" }
                        GradientStop { position: 0.65; color: "#00000000" }
                        GradientStop { position: 1.0; color: "#99000000" }
                    }
                }
                // Scanlines, drawn once into their own layer.
                Canvas {
                    anchors.fill: parent
                    renderTarget: Canvas.Image
                    onPaint: {
                        const ctx = getContext("2d")
                        ctx.reset()
                        ctx.fillStyle = "#38000000"
                        for (let y = 0; y < height; y += 4)
                            ctx.fillRect(0, y, width, 1.4)
                    }
                    onHeightChanged: requestPaint()
                }

                // ---- text layer
                Row {
                    id: ident
                    anchors.left: parent.left
                    anchors.top: parent.top
                    anchors.margins: home.wide ? 28 : 16
                    width: parent.width - clock.width - 3 * anchors.margins
                    spacing: 18
                    Text {
                        id: number
                        objectName: "cableNumber"
                        anchors.bottom: parent.bottom
                        text: surf.position + 1
                        color: home.palette.accent
                        font.family: home.face
                        font.pixelSize: home.wide ? 120 : 96
                        font.weight: Font.Medium
                        lineHeight: 0.9
                        style: Text.Raised
                        styleColor: Qt.alpha(home.palette.accent, 0.6)
                    }
                    Column {
                        anchors.bottom: parent.bottom
                        anchors.bottomMargin: 8
                        width: Math.min(home.wide ? 360 : 220, ident.width - number.width - ident.spacing)
                        spacing: 6
                        Text {
                            objectName: "cableName"
                            width: parent.width
                            text: surf.hasCurrent ? surf.current.name.toUpperCase() : ""
                            textFormat: Text.PlainText
                            color: home.palette.accent2
                            font.family: home.face
                            font.pixelSize: home.wide ? 24 : 18
                            font.weight: Font.Bold
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                        }
                        Text {
                            objectName: "cableCategory"
                            width: parent.width
                            text: surf.count >= 0 && surf.position >= 0 ? surf.categoryLine(home.wide) : ""
                            textFormat: Text.PlainText
                            color: home.palette.muted
                            font.family: home.face
                            font.pixelSize: 15
                            elide: Text.ElideRight
                            maximumLineCount: 1
                        }
                    }
                }
                Text {
                    id: clock
                    objectName: "cableClock"
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.margins: home.wide ? 28 : 16
                    text: surf.clock
                    color: home.palette.accent
                    font.family: home.face
                    font.pixelSize: home.wide ? 34 : 22
                    style: Text.Raised
                    styleColor: Qt.alpha(home.palette.accent, 0.5)
                }
                Text {
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    anchors.margins: home.wide ? 28 : 16
                    text: qsTranslate("Velmora", "▲ ▼  CHANNEL")
                    color: home.palette.muted
                    font.family: home.face
                    font.pixelSize: 14
                    font.letterSpacing: 1.6
                }
            }

            // A quick vertical swipe surfs: up for the next channel, down for the previous.
            DragHandler {
                id: swipe
                target: null
                xAxis.enabled: false
                onActiveChanged: {
                    if (active)
                        return
                    const v = swipe.centroid.velocity.y
                    if (Math.abs(v) > 200)
                        surf.step(v < 0 ? 1 : -1)
                }
            }
        }

        // ---- categories: a column on a wide page
        ListView {
            id: chipColumn
            objectName: "cableCategories"
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: banner.top
            width: home.wide ? 210 : 0
            visible: home.wide
            clip: true
            spacing: 6
            topMargin: 8
            bottomMargin: 8
            keyNavigationEnabled: false
            boundsBehavior: Flickable.StopAtBounds
            model: surf.upperChipLabels
            delegate: FocusSurface {
                id: chip
                required property int index
                required property string modelData
                readonly property bool chosen: chip.index === 0 ? !surf.hasCategory
                                                                 : surf.chosenCategory === chip.index - 1
                objectName: "cableCategory_" + chip.index
                x: 8
                width: chipColumn.width - 16
                height: 40
                label: chip.modelData
                onTapped: surf.pickCategory(chip.index - 1)
                onFocusedChanged: if (focused) chipColumn.positionViewAtIndex(chip.index, ListView.Contain)
                Rectangle {
                    anchors.fill: parent
                    color: chip.chosen ? home.palette.accent : Qt.alpha(home.palette.bg, 0.6)
                    border.width: 1
                    border.color: home.palette.line
                    Text {
                        anchors.fill: parent
                        anchors.leftMargin: 10
                        anchors.rightMargin: 10
                        verticalAlignment: Text.AlignVCenter
                        horizontalAlignment: Text.AlignRight
                        text: chip.modelData
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        color: chip.chosen ? home.palette.onAccent : home.palette.accent
                        font.family: home.face
                        font.weight: chip.chosen ? Font.Bold : Font.Medium
                        font.pixelSize: 14
                    }
                }
            }
        }

        // ---- categories: a chip row on a narrow page
        ChipRow {
            id: chipRow
            objectName: "cableChipRow"
            anchors.bottom: banner.top
            width: parent.width
            visible: !home.wide
            height: visible ? 56 : 0
            labels: surf.upperChipLabels
            selected: surf.chip
            onSelect: (index) => surf.pickChip(index)
        }

        // ---- the banner
        Rectangle {
            id: banner
            objectName: "cableBanner"
            anchors.bottom: keys.top
            anchors.bottomMargin: home.wide ? 8 : 0
            width: parent.width
            height: bannerColumn.implicitHeight + 24
            color: Qt.alpha(home.palette.bg, 0.85)
            border.width: 1
            border.color: home.palette.line

            Column {
                id: bannerColumn
                x: 16
                y: 12
                width: parent.width - 32
                spacing: 8

                CableProgrammeLine {
                    objectName: "cableNow"
                    caption: qsTranslate("Velmora", "NOW")
                    text: surf.nowLine
                    tail: surf.minutesLeft
                }
                Rectangle {
                    width: parent.width
                    height: 6
                    color: Qt.alpha(home.palette.accent, 0.22)
                    Rectangle {
                        objectName: "cableProgress"
                        width: parent.width * surf.progress
                        height: parent.height
                        color: home.palette.accent
                    }
                }
                CableProgrammeLine {
                    objectName: "cableNext"
                    caption: qsTranslate("Velmora", "NEXT")
                    text: surf.nextLine
                    tail: ""
                }
                Row {
                    id: neighbourRow
                    visible: home.wide
                    width: parent.width
                    height: visible ? 58 : 0
                    spacing: 6
                    Repeater {
                        model: surf.neighbours
                        delegate: FocusSurface {
                            id: cell
                            required property var modelData
                            readonly property bool current: cell.modelData.position === surf.position
                            objectName: "cableNeighbour_" + cell.modelData.number
                            width: (neighbourRow.width - 4 * neighbourRow.spacing) / 5
                            height: neighbourRow.height
                            label: "Channel " + cell.modelData.number + " " + cell.modelData.name
                            onTapped: {
                                if (cell.current)
                                    home.open()
                                else
                                    surf.makeCurrent(cell.modelData.position)
                            }
                            Rectangle {
                                anchors.fill: parent
                                color: cell.current ? home.palette.accent : "transparent"
                                border.width: 1
                                border.color: home.palette.line
                                Row {
                                    anchors.fill: parent
                                    anchors.margins: 8
                                    spacing: 8
                                    Text {
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: cell.modelData.number
                                        color: cell.current ? home.palette.onAccent : home.palette.accent
                                        font.family: home.face
                                        font.pixelSize: 22
                                        font.weight: Font.DemiBold
                                    }
                                    Text {
                                        anchors.verticalCenter: parent.verticalCenter
                                        width: parent.width - x
                                        text: cell.modelData.name
                                        textFormat: Text.PlainText
                                        color: cell.current ? home.palette.onAccent : home.palette.text
                                        font.family: home.face
                                        font.pixelSize: 14
                                        elide: Text.ElideRight
                                        maximumLineCount: 1
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }

        SoftKeys {
            id: keys
            objectName: "cableSoftKeys"
            anchors.bottom: parent.bottom
            anchors.bottomMargin: home.wide ? 8 : 0
            width: parent.width
            visible: home.wide
            height: visible ? implicitHeight : 0
            onSelect: (tab) => {
                const nav = ShellNav.maybeOf(home) as ShellState
                if (nav)
                    nav.select(tab)
            }
        }
    }
}
