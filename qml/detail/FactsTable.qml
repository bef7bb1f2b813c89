pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// Label and value lines; the rows come already without blank values. No row: one sentence instead.
Column {
    id: table
    // [{label, value}]
    property var rows: []

    spacing: 0

    Text {
        objectName: "factsEmpty"
        width: table.width
        visible: table.rows.length === 0
        text: qsTranslate("Velmora", "Nothing more is known about this one.")
        color: Theme.palette.muted
        font.pixelSize: 14
        wrapMode: Text.Wrap
    }

    Repeater {
        model: table.rows
        delegate: Item {
            id: line
            required property var modelData
            required property int index
            width: table.width
            height: Math.max(label.implicitHeight, value.implicitHeight) + 16

            Rectangle {
                visible: line.index > 0
                width: parent.width
                height: 1
                color: Theme.palette.line
            }
            Text {
                id: label
                objectName: "factLabel"
                y: 8
                width: 130
                text: line.modelData.label
                textFormat: Text.PlainText
                color: Theme.palette.muted
                font.pixelSize: 14
                wrapMode: Text.Wrap
            }
            Text {
                id: value
                objectName: "factValue"
                // A gap after the label column, so a long label never runs into its value.
                x: 130 + 16
                y: 8
                width: line.width - x
                text: line.modelData.value
                textFormat: Text.PlainText
                color: Theme.palette.text
                font.pixelSize: 14
                font.weight: Font.DemiBold
                wrapMode: Text.Wrap
            }
        }
    }
}
