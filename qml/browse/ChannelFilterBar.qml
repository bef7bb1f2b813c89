import QtQuick
import Velmora

// The one-line bar above every channel list: a field that filters as the user types, the Filters chip that
// opens the filter sheet, and, while the filter does anything, the number of channels shown and a button that
// clears it. The filter is the application state's, shared by every channel list.
FocusScope {
    id: bar
    objectName: "channelFilterBar"

    // How many channels the host view shows after filtering.
    required property int shownCount
    // Empty: the shared channel filter; a page key: that page's film and series filter (VodFilterBar).
    property string filterPage: ""
    property string hint: qsTranslate("Velmora", "Filter channels")

    // The Filters chip of a page's film and series filter was chosen (the channel filter opens its own sheet).
    signal filtersChosen()

    readonly property bool tv: TvScope.tv

    implicitWidth: 640
    implicitHeight: row.implicitHeight

    ChannelFilterBarModel {
        id: model
        objectName: "channelFilterBarModel"
        app: AppState
        pageKey: bar.filterPage
        onFieldTextChanged: field.text = model.fieldText
    }

    Row {
        id: row
        width: parent.width
        spacing: 10

        TvTextField {
            id: field
            objectName: "filterField"
            focus: true
            width: row.width - row.spacing * (voice.visible ? 3 : 2) - (voice.visible ? voice.width : 0)
                   - chip.width - (clear.visible ? clear.width + row.spacing : 0)
            height: bar.tv ? 48 : 42
            anchors.verticalCenter: parent.verticalCenter
            text: model.fieldText
            hint: bar.hint
            icon: "filter_list"
            font.pixelSize: bar.tv ? 18 : 15
            fill: Theme.palette.wash(0.08)
            radius: 24
            trailingSpace: count.visible ? count.implicitWidth + 8 : 0
            inputMethodHints: Qt.ImhNoPredictiveText
            onChanged: (text) => model.typed(text)

            Text {
                id: count
                objectName: "shownCount"
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                visible: model.active
                text: bar.shownCount
                color: Theme.palette.muted
                font.pixelSize: bar.tv ? 16 : 14
                font.weight: Font.Bold
            }
        }

        VoiceButton {
            id: voice
            anchors.verticalCenter: parent.verticalCenter
            onText: (value) => model.voice(value)
        }

        FocusSurface {
            id: chip
            objectName: "filtersChip"
            anchors.verticalCenter: parent.verticalCenter
            radius: height / 2
            label: model.accessibleName
            fill: model.active ? Theme.palette.accent : Theme.palette.wash(0.08)
            onTapped: {
                if (bar.filterPage === "")
                    sheet.open()
                else
                    bar.filtersChosen()
            }

            Rectangle {
                implicitWidth: chipRow.implicitWidth + (bar.tv ? 36 : 28)
                implicitHeight: bar.tv ? 48 : 42
                radius: height / 2
                color: chip.fill
                Row {
                    id: chipRow
                    anchors.centerIn: parent
                    spacing: 6
                    Icon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "tune"
                        size: 18
                        color: model.active ? Theme.palette.onAccent : Theme.palette.text
                    }
                    Text {
                        objectName: "filtersChipLabel"
                        anchors.verticalCenter: parent.verticalCenter
                        text: model.chipLabel
                        color: model.active ? Theme.palette.onAccent : Theme.palette.text
                        font.pixelSize: bar.tv ? 17 : 15
                        font.weight: Font.Bold
                    }
                }
            }
        }

        FocusSurface {
            id: clear
            objectName: "clearFilters"
            anchors.verticalCenter: parent.verticalCenter
            visible: model.active
            radius: 22
            label: qsTranslate("Velmora", "Clear filters")
            implicitWidth: 44 + 2 * ringWidth
            implicitHeight: 44 + 2 * ringWidth
            onTapped: {
                model.clear()
                chip.forceActiveFocus()
            }
            Icon {
                anchors.centerIn: parent
                name: "close"
                size: 22
                color: Theme.palette.muted
            }
        }
    }

    // Built the first time it is asked for: most visits to a list never open it, and every view that shows
    // the bar would otherwise build it with the view.
    Loader {
        id: sheet
        active: false
        sourceComponent: Component { ChannelFilterSheet {} }
        function open() {
            active = true
            const loaded = item as BottomSheet
            loaded.open()
        }
    }
}
