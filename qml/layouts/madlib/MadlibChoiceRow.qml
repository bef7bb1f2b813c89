import QtQuick
import Velmora

// One row of the sentence game's word picker: the word (bold when it is the current one) and, at the end,
// how many titles it would match. Disabled when it would match nothing, unless it is the current choice.
FocusSurface {
    id: row

    // A map of word, count, current and enabled.
    property var choice: ({})

    radius: 10
    enabled: row.choice.enabled === true
    label: row.choice.word + ", " + row.choice.count
    opacity: enabled ? 1 : 0.4

    Rectangle {
        width: row.width - 2 * row.ringWidth
        implicitHeight: 48
        radius: 8
        color: row.choice.current ? row.colors.wash(0.12) : row.focused ? row.colors.wash(0.06) : "transparent"
        Text {
            x: 14
            anchors.verticalCenter: parent.verticalCenter
            text: row.choice.word
            textFormat: Text.PlainText
            color: row.colors.text
            font.pixelSize: 20
            font.weight: row.choice.current ? Font.Bold : Font.Normal
        }
        Text {
            anchors.right: parent.right
            anchors.rightMargin: 14
            anchors.verticalCenter: parent.verticalCenter
            text: String(row.choice.count)
            textFormat: Text.PlainText
            color: row.colors.muted
            font.pixelSize: 18
        }
    }
}
