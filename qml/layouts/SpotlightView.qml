import QtQuick
import Velmora

// Named sections as a row of chips above one poster grid; on a wide page the focused title's details panel
// stands to the left. The home of the spotlight layout and the browse view of its tabs.
FocusScope {
    id: view
    objectName: "SpotlightView"

    // A model of sections with the roles title, translated, items and allLive (HomeShelves).
    property var sections: null
    // The home page: on a narrow page it offers to resume the latest item.
    property bool home: false

    readonly property bool wide: TvScope.tv || width >= 800
    readonly property bool resumeBar: !wide && home && picker.latest.valid

    SectionPicker {
        id: picker
        objectName: "sectionPicker"
        sections: view.sections
    }

    Text {
        anchors.centerIn: parent
        visible: picker.empty
        text: qsTranslate("Velmora", "Nothing here yet.")
        color: Theme.palette.muted
        font.pixelSize: 16
    }

    SpotlightDetails {
        id: details
        x: 24
        y: 16
        width: view.wide ? 380 - 24 : 0
        height: parent.height - 32
        visible: view.wide && !picker.empty
        item: picker.selected
        resumeMinutes: picker.resumeMinutes(picker.selected)
    }

    Item {
        id: column
        anchors.left: details.visible ? details.right : parent.left
        anchors.leftMargin: details.visible ? 16 : 0
        anchors.right: parent.right
        height: parent.height
        visible: !picker.empty

        FocusSurface {
            id: searchPrompt
            objectName: "searchPrompt"
            x: 16
            y: visible ? 12 : 0
            width: parent.width - 32
            height: visible ? 48 : 0
            visible: !view.wide
            radius: 24
            label: qsTranslate("Velmora", "Search")
            onTapped: {
                const nav = ShellNav.maybeOf(view)
                if (nav)
                    nav.select(5)
            }
            Rectangle {
                anchors.fill: parent
                radius: 24
                color: Theme.palette.wash(0.1)
                Row {
                    anchors.left: parent.left
                    anchors.leftMargin: 16
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 10
                    Icon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "search"
                        size: 20
                        color: Theme.palette.muted
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTranslate("Velmora", "Search movies, series, channels")
                        color: Theme.palette.muted
                        font.pixelSize: 15
                        elide: Text.ElideRight
                    }
                }
            }
        }

        ChipRow {
            id: chips
            objectName: "sectionChips"
            anchors.top: searchPrompt.bottom
            anchors.topMargin: 4
            width: parent.width
            labels: picker.labels
            selected: picker.currentIndex
            onSelect: (index) => { picker.index = index }
        }

        PosterGrid {
            objectName: "spotlightGrid"
            anchors.top: chips.bottom
            anchors.bottom: parent.bottom
            anchors.bottomMargin: view.resumeBar ? 64 : 0
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: 16
            anchors.rightMargin: 4
            model: picker.current
            maxTileWidth: (view.wide ? (picker.allLive ? 210 : 150) : (picker.allLive ? 260 : 190)) * SettingsState.posterSize
            ratio: picker.allLive ? 1.6 : 2 / 3
            rowGap: view.wide ? 18 : 12
            columnGap: view.wide ? 14 : 12
            onActivated: (row, item) => Router.open(item, picker.allLive ? picker.current : null)
            onFocusedRow: (row) => picker.focusRow(row)
            onHeld: (row, item) => Router.menu(item)
        }
    }

    FocusSurface {
        id: resume
        objectName: "resumeBar"
        visible: view.resumeBar
        x: 12
        width: parent.width - 24
        height: 56
        y: parent.height - height - 8
        radius: 14
        label: "Resume " + (picker.latest.valid ? picker.latest.name : "")
        readonly property int minutes: visible ? picker.resumeMinutes(picker.latest) : -1
        onTapped: Router.open(picker.latest)
        Rectangle {
            anchors.fill: parent
            radius: 12
            color: Theme.palette.surfaceHi
            Icon {
                id: playIcon
                x: 12
                anchors.verticalCenter: parent.verticalCenter
                name: "play_circle_outline"
                size: 34
                color: Theme.palette.accent
            }
            Column {
                anchors.left: playIcon.right
                anchors.leftMargin: 12
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                Text {
                    width: parent.width
                    text: picker.latest.valid ? picker.latest.name : ""
                    textFormat: Text.PlainText
                    color: Theme.palette.text
                    font.pixelSize: 15
                    font.weight: Font.Bold
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                Text {
                    text: resume.minutes >= 0 ? "Resume from " + resume.minutes + " min"
                                              : qsTranslate("Velmora", "Continue watching")
                    color: Theme.palette.muted
                    font.pixelSize: 13
                }
            }
        }
    }
}
