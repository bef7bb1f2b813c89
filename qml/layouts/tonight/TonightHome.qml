pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// The tonight layout's home: an evening planner in a printed-programme look. A header with the title, the
// date and four day chips, one timeline of what the planner picked for the day, and on wide pages a dark
// panel with the selected line's details, why it is there and what to do with it.
FocusScope {
    id: home
    objectName: "TonightHome"

    readonly property bool wide: TvScope.tv || width >= 800
    // The printed look's own inks.
    readonly property color darkInk: "#241D14"
    readonly property color lightInk: "#F1E8D4"
    readonly property color primaryRed: "#D8552F"
    readonly property color reasonInk: "#E9A58F"
    readonly property color pictureEnd: "#0B3B5C"
    readonly property var palette: Theme.palette

    readonly property var details: plan.details

    function openLine(index) {
        plan.select(index)
        if (plan.open(index))
            sheet.openFor(plan.itemAt(index), plan.programmeAt(index), plan.channels)
    }

    TonightHomeModel {
        id: plan
        objectName: "tonightModel"
    }
    // The guide is asked for once the first frame is up.
    Component.onCompleted: Qt.callLater(plan.requestGuide) // qmllint disable type

    Rectangle {
        anchors.fill: parent
        color: home.palette.bg
    }

    Column {
        id: head
        x: home.wide ? 32 : 16
        y: home.wide ? 20 : 12
        width: lines.width - x - (home.wide ? 12 : 16)
        spacing: 6
        bottomPadding: 14

        Text {
            visible: !home.wide
            text: qsTranslate("Velmora", "VELMORA")
            color: home.palette.muted
            font.pixelSize: 12
            font.weight: Font.ExtraBold
            font.letterSpacing: 2.4
        }
        Text {
            objectName: "tonightTitle"
            text: qsTranslate("Velmora", "Tonight")
            color: home.palette.text
            font.family: "serif"
            font.pixelSize: home.wide ? 58 : 44
            font.weight: Font.Bold
            font.letterSpacing: -1
            lineHeight: 1.0
        }
        Text {
            objectName: "tonightDate"
            width: parent.width
            text: plan.dateLine
            color: home.palette.accent
            font.family: "serif"
            font.italic: true
            font.pixelSize: home.wide ? 19 : 15
            wrapMode: Text.WordWrap
        }
        Flickable {
            width: parent.width
            height: chips.height + 8
            contentWidth: chips.width
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            Row {
                id: chips
                y: 4
                spacing: 8
                Repeater {
                    model: plan.dayLabels
                    delegate: FocusSurface {
                        id: chip
                        required property int index
                        required property string modelData
                        readonly property bool chosen: plan.dayIndex === chip.index
                        objectName: "tonightDay_" + chip.index
                        radius: 24
                        label: chip.modelData
                        onTapped: plan.chooseDay(chip.index)
                        Rectangle {
                            implicitWidth: dayText.implicitWidth + 36
                            implicitHeight: dayText.implicitHeight + 16
                            anchors.fill: parent
                            radius: height / 2
                            color: chip.chosen ? home.darkInk : "transparent"
                            border.width: 1
                            border.color: home.darkInk
                            Text {
                                id: dayText
                                anchors.centerIn: parent
                                text: chip.modelData
                                color: chip.chosen ? home.lightInk : home.darkInk
                                font.pixelSize: home.wide ? 17 : 14
                                font.weight: Font.Bold
                            }
                        }
                    }
                }
            }
        }
        Text {
            objectName: "tonightEmpty"
            visible: plan.count === 0
            width: parent.width
            topPadding: 16
            text: plan.emptyText
            textFormat: Text.PlainText
            color: home.palette.muted
            font.pixelSize: home.wide ? 18 : 15
            wrapMode: Text.WordWrap
        }
    }

    ListView {
        id: lines
        objectName: "tonightLines"
        y: head.y + head.height
        width: home.wide ? Math.round(home.width * 0.6) : home.width
        height: home.height - y
        clip: true
        keyNavigationEnabled: false
        boundsBehavior: Flickable.StopAtBounds
        leftMargin: home.wide ? 32 : 16
        rightMargin: home.wide ? 12 : 16
        bottomMargin: 24
        model: plan.lines

        delegate: Item {
            id: line
            required property int index
            required property string timeLabel
            required property bool hasProgramme
            required property bool live
            required property string title
            required property string subtitleWide
            required property string subtitleNarrow
            required property string tag
            required property bool tagLive
            required property bool tagSaved
            required property string poster
            required property real progress
            required property string spoken
            readonly property bool selected: plan.selectedIndex === line.index

            width: lines.width - lines.leftMargin - lines.rightMargin
            height: card.height + 10

            // Time column
            Column {
                id: timeColumn
                width: home.wide ? 84 : 66
                y: 10
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignRight
                    text: line.timeLabel
                    color: home.palette.text
                    font.family: "serif"
                    font.weight: Font.Bold
                    font.pixelSize: line.hasProgramme ? (home.wide ? 22 : 17) : (home.wide ? 15 : 12)
                }
                Text {
                    visible: line.live
                    width: parent.width
                    horizontalAlignment: Text.AlignRight
                    text: qsTranslate("Velmora", "NOW")
                    color: home.palette.muted
                    font.weight: Font.ExtraBold
                    font.letterSpacing: 1.4
                    font.pixelSize: home.wide ? 11 : 10
                }
            }
            // Rail
            Item {
                id: rail
                anchors.left: timeColumn.right
                width: 28
                height: parent.height
                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 2
                    height: parent.height
                    color: Qt.alpha(home.palette.accent, 0.35)
                }
                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: 18
                    width: 14
                    height: 14
                    radius: 7
                    border.width: 3
                    border.color: home.palette.accent
                    color: line.live ? home.palette.accent : home.palette.bg
                }
            }
            FocusSurface {
                id: card
                objectName: "tonightLine"
                anchors.left: rail.right
                anchors.right: parent.right
                height: (home.wide ? 56 : 44) + 24
                radius: 12
                label: line.spoken
                autofocus: TvScope.tv && line.index === 0
                longPress: line.hasProgramme
                           ? function() { sheet.openFor(plan.itemAt(line.index), plan.programmeAt(line.index), plan.channels) }
                           : null
                onTapped: home.openLine(line.index)
                onFocusedChanged: {
                    if (card.focused) {
                        plan.select(line.index)
                        lines.positionViewAtIndex(line.index, ListView.Contain)
                    }
                }
                Rectangle {
                    anchors.fill: parent
                    radius: 12
                    color: line.selected ? "white" : home.palette.surface
                    border.width: line.selected ? 2 : 1
                    border.color: line.selected ? home.palette.accent : home.palette.line
                    clip: true

                    Rectangle {
                        id: thumb
                        x: 12
                        anchors.verticalCenter: parent.verticalCenter
                        width: home.wide ? 92 : 64
                        height: home.wide ? 56 : 44
                        radius: 6
                        clip: true
                        gradient: Gradient {
                            orientation: Gradient.Horizontal
                            GradientStop { position: 0; color: home.palette.accent2 }
                            GradientStop { position: 1; color: home.darkInk }
                        }
                        NetImage {
                            anchors.fill: parent
                            visible: line.poster !== ""
                            url: line.poster
                            cacheWidth: 520
                        }
                    }
                    Column {
                        anchors.left: thumb.right
                        anchors.leftMargin: 12
                        anchors.right: tagPill.left
                        anchors.rightMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 2
                        Text {
                            width: parent.width
                            text: line.title
                            textFormat: Text.PlainText
                            color: line.selected ? home.darkInk : home.palette.text
                            font.weight: Font.ExtraBold
                            font.pixelSize: home.wide ? 20 : 16
                            elide: Text.ElideRight
                            maximumLineCount: 1
                        }
                        Text {
                            width: parent.width
                            text: home.wide ? line.subtitleWide : line.subtitleNarrow
                            textFormat: Text.PlainText
                            color: home.palette.muted
                            font.pixelSize: home.wide ? 15 : 12
                            elide: Text.ElideRight
                            maximumLineCount: 1
                        }
                    }
                    TonightTag {
                        id: tagPill
                        anchors.right: parent.right
                        anchors.rightMargin: 12
                        anchors.verticalCenter: parent.verticalCenter
                        text: line.tag
                        live: line.tagLive
                        saved: line.tagSaved
                    }
                    Rectangle {
                        visible: line.progress >= 0
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: 3
                        color: home.palette.surfaceHi
                        Rectangle {
                            width: parent.width * Math.max(0, line.progress)
                            height: parent.height
                            color: home.palette.accent
                        }
                    }
                }
            }
        }
    }

    // ---- details panel (wide pages)
    Rectangle {
        id: panel
        objectName: "tonightDetails"
        visible: home.wide
        x: lines.width + 8
        y: 24
        width: home.width - lines.width - 8 - 28
        height: home.height - 48
        radius: 20
        color: home.darkInk

        Text {
            visible: plan.selectedIndex < 0
            anchors.centerIn: parent
            width: parent.width - 48
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: qsTranslate("Velmora", "Pick a line to see what it is.")
            color: Qt.alpha(home.lightInk, 0.7)
            font.pixelSize: 17
        }

        Item {
            visible: plan.selectedIndex >= 0
            anchors.fill: parent
            anchors.margins: 20

            Rectangle {
                id: picture
                width: parent.width
                height: 150
                radius: 12
                clip: true
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: home.palette.accent2 }
                    GradientStop { position: 1; color: home.pictureEnd }
                }
                NetImage {
                    anchors.fill: parent
                    visible: (home.details.poster ?? "") !== ""
                    url: home.details.poster ?? ""
                    cacheWidth: 520
                }
                TonightTag {
                    x: 12
                    y: 12
                    text: home.details.tag ?? ""
                    live: home.details.tagLive ?? false
                    saved: false
                }
            }
            Column {
                anchors.top: picture.bottom
                anchors.topMargin: 14
                width: parent.width
                spacing: 8
                Text {
                    objectName: "tonightDetailsTitle"
                    width: parent.width
                    text: home.details.title ?? ""
                    textFormat: Text.PlainText
                    color: home.lightInk
                    font.family: "serif"
                    font.pixelSize: 28
                    font.weight: Font.Bold
                    lineHeight: 1.1
                    wrapMode: Text.WordWrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
                Text {
                    width: parent.width
                    text: home.details.info ?? ""
                    textFormat: Text.PlainText
                    color: Qt.alpha(home.lightInk, 0.75)
                    font.pixelSize: 14
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                Text {
                    visible: text !== ""
                    width: parent.width
                    text: home.details.description ?? ""
                    textFormat: Text.PlainText
                    color: Qt.alpha(home.lightInk, 0.9)
                    font.pixelSize: 15
                    lineHeight: 1.35
                    wrapMode: Text.WordWrap
                    maximumLineCount: 4
                    elide: Text.ElideRight
                }
            }
            Column {
                anchors.bottom: parent.bottom
                width: parent.width
                spacing: 12
                Rectangle {
                    width: parent.width
                    height: 1
                    color: Qt.alpha(home.lightInk, 0.2)
                }
                Text {
                    objectName: "tonightReason"
                    width: parent.width
                    wrapMode: Text.WordWrap
                    textFormat: Text.StyledText
                    font.pixelSize: 13
                    lineHeight: 1.3
                    // Both parts are escaped by the model.
                    text: home.details.reasonRich ?? ""
                    color: home.lightInk
                }
                Row {
                    id: buttons
                    width: parent.width
                    spacing: 10
                    readonly property bool fromStart: home.details.fromStart ?? false
                    readonly property real iconWidth: 48
                    readonly property real share: (width - iconWidth - spacing * (fromStart ? 2 : 1)) / (fromStart ? 2 : 1)
                    TonightButton {
                        objectName: "tonightPrimary"
                        width: buttons.share
                        text: home.details.primaryLabel ?? ""
                        icon: home.details.primaryIcon ?? ""
                        primary: true
                        onTapped: home.openLine(plan.selectedIndex)
                    }
                    TonightButton {
                        objectName: "tonightFromStart"
                        visible: buttons.fromStart
                        width: buttons.share
                        text: qsTranslate("Velmora", "From the start")
                        onTapped: plan.fromStart()
                    }
                    TonightButton {
                        objectName: "tonightMyList"
                        width: buttons.iconWidth
                        icon: (home.details.favorite ?? false) ? "check" : "add"
                        spoken: (home.details.favorite ?? false) ? qsTranslate("Velmora", "Remove from My List")
                                                                : qsTranslate("Velmora", "Add to My List")
                        onTapped: plan.toggleFavorite()
                    }
                }
            }
        }
    }

    ProgrammeSheet {
        id: sheet
        messages: null
    }
}
