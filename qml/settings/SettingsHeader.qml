import QtQuick
import Velmora

// Opens a group of rows: the translated key in upper case, accent colour, bold, wide letter spacing.
Text {
    property string key

    width: parent ? parent.width : 0
    topPadding: 18
    bottomPadding: 6
    leftPadding: 14
    text: qsTranslate("Velmora", key).toUpperCase()
    textFormat: Text.PlainText
    color: Theme.palette.accent
    font.pixelSize: 13
    font.weight: Font.Bold
    font.letterSpacing: 1.6
}
