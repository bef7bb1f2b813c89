pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// The chips of a filter sheet's section, wrapping: one per option ({ label, selected }, labels shown as
// given). A selected chip is filled with the accent; activating a chip reports its index.
Flow {
    id: chips

    property var options: []
    signal picked(int index)

    spacing: 8

    // Gives the focus to the selected chip, else the first.
    function focusSelected() {
        const list = []
        for (let i = 0; i < chips.children.length; ++i) {
            if (chips.children[i].objectName === "filterChip")
                list.push(chips.children[i])
        }
        let at = 0
        for (let j = 0; j < chips.options.length; ++j) {
            if (chips.options[j].selected === true) {
                at = j
                break
            }
        }
        if (at < list.length)
            list[at].forceActiveFocus()
    }

    Repeater {
        // By count, so that a changed choice restyles the chips instead of making new ones (the focus stays).
        model: chips.options.length

        FocusSurface {
            id: chip
            required property int index
            readonly property var option: chips.options[index] || ({})
            readonly property bool selected: option.selected === true

            objectName: "filterChip"
            radius: 12
            label: option.label || ""
            fill: chip.selected ? Theme.palette.accent : "transparent"
            onTapped: chips.picked(index)

            Rectangle {
                implicitWidth: face.implicitWidth + 28
                implicitHeight: 38
                radius: 10
                color: chip.selected ? Theme.palette.accent : "transparent"
                border.width: 1
                border.color: chip.selected ? Theme.palette.accent : Theme.palette.line
                Text {
                    id: face
                    anchors.centerIn: parent
                    text: chip.label
                    textFormat: Text.PlainText
                    color: chip.selected ? Theme.palette.onAccent : Theme.palette.text
                    font.pixelSize: 15
                    font.weight: chip.selected ? Font.Black : Font.Medium
                }
            }
        }
    }
}
