import QtQuick
import Velmora

// A plain piece of the sentence game's sentence, set as high as a word so that the line keeps one middle.
Text {
    verticalAlignment: Text.AlignVCenter
    textFormat: Text.PlainText
    color: Theme.palette.text
}
