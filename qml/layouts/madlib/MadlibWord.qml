import QtQuick
import Velmora

// One changeable word of the sentence game: the word in accent2 over an accent underline, on a surfaceHi fill
// while it holds something other than "any" (the kind always has one). Its spoken label is "Change: " and
// the word.
FocusSurface {
    id: slot

    property string word
    property bool filled: true
    property real textSize: 38

    radius: 10
    label: "Change: " + word

    Rectangle {
        implicitWidth: text.implicitWidth + 20
        implicitHeight: text.implicitHeight + 12
        radius: 8
        color: slot.filled ? slot.colors.surfaceHi : "transparent"
        Text {
            id: text
            x: 10
            y: 4
            text: slot.word
            textFormat: Text.PlainText
            color: slot.colors.accent2
            font.pixelSize: slot.textSize
            font.weight: Font.Bold
        }
        Rectangle {
            x: 10
            width: text.implicitWidth
            height: 3
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 4
            color: slot.colors.accent
        }
    }
}
