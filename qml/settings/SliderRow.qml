pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// A number on a slider: the title is the translated key, ": " and the formatted value (unclamped); the slider
// shows the value clamped to its range and reports every move.
Item {
    id: row

    property string icon
    property string key
    property real value
    property real min: 0
    property real max: 1
    property int divisions: 0
    property var format: function(v) { return String(v) }

    signal moved(real value)

    width: parent ? parent.width : 0
    implicitHeight: column.implicitHeight + 16
    activeFocusOnTab: false

    Icon {
        id: leading
        x: 14
        y: 14
        name: row.icon
        size: 22
        color: Theme.palette.muted
    }
    Column {
        id: column
        anchors.left: leading.right
        anchors.leftMargin: 16
        anchors.right: parent.right
        anchors.rightMargin: 14
        y: 8
        spacing: 4
        Text {
            objectName: "sliderTitle"
            text: qsTranslate("Velmora", row.key) + ": " + row.format.call(row, row.value)
            textFormat: Text.PlainText
            color: Theme.palette.text
            font.pixelSize: 16
            font.weight: Font.Medium
        }
        TvSlider {
            id: slider
            objectName: "slider"
            width: parent.width
            min: row.min
            max: row.max
            divisions: row.divisions
            value: Math.max(row.min, Math.min(row.max, row.value))
            onChanged: (v) => row.moved(v)
        }
    }
}
