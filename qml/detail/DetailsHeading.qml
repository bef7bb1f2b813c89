import QtQuick
import Velmora

// A section title of the detail pages: small capitals in the muted colour.
Text {
    textFormat: Text.PlainText
    font.capitalization: Font.AllUppercase
    font.pixelSize: 12
    font.weight: Font.ExtraBold
    font.letterSpacing: 1.1
    color: Theme.palette.muted
}
