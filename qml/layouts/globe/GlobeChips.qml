pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// The globe's category chips: "All" and up to five labels, each with its channel count.
Flickable {
    id: chips
    objectName: "globeChips"

    required property GlobeModel model

    height: 44
    contentWidth: row.width
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    Row {
        id: row
        spacing: 8
        Repeater {
            model: chips.model.chips
            delegate: FocusSurface {
                id: chip
                required property var modelData
                required property int index
                readonly property bool chosen: index === chips.model.chipIndex
                objectName: "globeChip" + index
                label: modelData.label + " " + modelData.count
                radius: height / 2
                height: 40
                width: chipText.implicitWidth + 32
                onTapped: chips.model.chooseChip(index)
                onActiveFocusChanged: {
                    if (!activeFocus)
                        return
                    if (x < chips.contentX)
                        chips.contentX = x
                    else if (x + width > chips.contentX + chips.width)
                        chips.contentX = x + width - chips.width
                }
                Rectangle {
                    anchors.fill: parent
                    radius: height / 2
                    color: chip.chosen ? Theme.palette.accent : "transparent"
                    border.width: 1
                    border.color: chip.chosen ? Theme.palette.accent : Theme.palette.line
                    Row {
                        id: chipText
                        anchors.centerIn: parent
                        Text {
                            text: chip.modelData.label + "  "
                            textFormat: Text.PlainText
                            color: chip.chosen ? Theme.palette.onAccent : Theme.palette.text
                            font.pixelSize: 14
                            font.bold: chip.chosen
                        }
                        Text {
                            text: chip.modelData.count
                            color: chip.chosen ? Theme.palette.onAccent : Theme.palette.muted
                            font.pixelSize: 14
                            font.bold: true
                        }
                    }
                }
            }
        }
    }
}
