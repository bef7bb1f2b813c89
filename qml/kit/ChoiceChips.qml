pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// A wrapping row of pill chips, one per option ({ label, chosen }; labels are English keys). The chosen chip
// is filled with the accent and carries a check mark; activating a chip reports its index.
Flow {
    id: chips

    property var options: []
    signal picked(int index)

    spacing: 10

    Repeater {
        // By count, so that a changed choice restyles the chips instead of making new ones (the focus stays).
        model: chips.options.length

        FocusSurface {
            id: chip
            required property int index
            readonly property var option: chips.options[index] || ({})
            readonly property bool chosen: option.chosen === true

            radius: height / 2
            label: qsTranslate("Velmora", option.label || "")
            fill: ViewKit.chipFill(Theme.palette, chip.chosen)
            onTapped: chips.picked(index)

            Rectangle {
                implicitWidth: face.implicitWidth + 36
                implicitHeight: 42
                radius: height / 2
                color: chip.fill
                Row {
                    id: face
                    anchors.centerIn: parent
                    spacing: 6
                    Icon {
                        visible: chip.chosen
                        anchors.verticalCenter: parent.verticalCenter
                        name: "check"
                        size: 18
                        color: Theme.palette.onAccent
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: chip.label
                        textFormat: Text.PlainText
                        color: ViewKit.chipLabel(Theme.palette, chip.chosen)
                        font.pixelSize: 15
                        font.weight: ViewKit.chipWeight(chip.chosen)
                    }
                }
            }
        }
    }
}
