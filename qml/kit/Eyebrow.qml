import QtQuick
import Velmora

// A small upper-case kicker above a title. `text` is an English key, shown translated.
Item {
    id: eyebrow

    property string text
    property color color: Theme.palette.accent2

    implicitWidth: label.implicitWidth
    implicitHeight: label.implicitHeight

    Text {
        id: label
        anchors.fill: parent
        text: qsTranslate("Velmora", eyebrow.text).toUpperCase()
        textFormat: Text.PlainText
        color: eyebrow.color
        font.pixelSize: 13
        font.weight: 700
        font.letterSpacing: 1.6
        elide: Text.ElideRight
    }
}
