pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// One section of the play options sheet: a small-capitals heading and a wrapping row of choice chips. The
// selected chip is filled with the accent colour; the others are outlined.
Column {
    id: section

    property string heading
    // [{label, selected}]; an empty list hides the section.
    property var chips: []

    // onChoose: the index of the tapped chip.
    signal choose(int index)

    spacing: 8
    visible: chips.length > 0

    Text {
        text: section.heading
        textFormat: Text.PlainText
        color: Theme.palette.muted
        font.pixelSize: 12
        font.letterSpacing: 1.1
        font.weight: Font.Bold
    }

    Flow {
        width: section.width
        spacing: 8

        Repeater {
            model: section.chips
            delegate: FocusSurface {
                id: chip
                objectName: "optionChip"
                required property var modelData
                required property int index
                readonly property bool chosen: modelData.selected

                radius: 20
                label: modelData.label
                fill: chip.chosen ? Theme.palette.accent : "transparent"
                onTapped: section.choose(index)

                Rectangle {
                    implicitWidth: text.implicitWidth + 28
                    implicitHeight: 38
                    radius: 20 - chip.ringWidth
                    color: chip.chosen ? Theme.palette.accent : "transparent"
                    border.width: 1
                    border.color: chip.chosen ? Theme.palette.accent : Theme.palette.line
                    Text {
                        id: text
                        anchors.centerIn: parent
                        text: chip.modelData.label
                        textFormat: Text.PlainText
                        color: chip.chosen ? Theme.palette.onAccent : Theme.palette.text
                        font.pixelSize: 14
                        font.weight: chip.chosen ? Font.ExtraBold : Font.Medium
                    }
                }
            }
        }
    }
}
