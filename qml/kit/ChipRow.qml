pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// A horizontal strip of selectable chips. Labels are shown as given (callers translate them).
ListView {
    id: row

    property var labels: []
    property int selected: -1
    property real horizontalPadding: 12
    property real verticalPadding: 8
    property var colors: Theme.palette

    // onSelect: the index of the activated chip.
    signal select(int index)

    orientation: ListView.Horizontal
    height: 56
    spacing: 8
    leftMargin: horizontalPadding
    rightMargin: horizontalPadding
    topMargin: verticalPadding
    bottomMargin: verticalPadding
    clip: true
    keyNavigationEnabled: false
    boundsBehavior: Flickable.StopAtBounds
    model: labels

    delegate: FocusSurface {
        id: chip
        required property int index
        required property string modelData
        readonly property bool chosen: index === row.selected

        radius: 22
        label: modelData
        colors: row.colors
        fill: ViewKit.chipFill(row.colors, chip.chosen)
        height: row.height - row.topMargin - row.bottomMargin
        width: name.implicitWidth + 32 + 2 * ringWidth
        onTapped: row.select(index)
        // Keep the focused chip in view.
        onFocusedChanged: if (focused) row.positionViewAtIndex(index, ListView.Contain)

        Rectangle {
            anchors.fill: parent
            radius: ViewKit.surfaceClipRadius(chip.radius)
            color: chip.fill
            Text {
                id: name
                anchors.centerIn: parent
                text: chip.modelData
                textFormat: Text.PlainText
                color: ViewKit.chipLabel(row.colors, chip.chosen)
                font.pixelSize: 14
                font.weight: ViewKit.chipWeight(chip.chosen)
            }
        }
    }
}
