import QtQuick
import Velmora

// The time of day in the bars, refreshed every 20 seconds and when the 24-hour setting changes.
Text {
    objectName: "navClock"
    NavClockText { id: clock }
    text: clock.text
    textFormat: Text.PlainText
    color: Theme.palette.muted
    font.pixelSize: 16
    // Every digit as wide as the others, so the clock does not jitter.
    font.family: "DejaVu Sans Mono"
}
