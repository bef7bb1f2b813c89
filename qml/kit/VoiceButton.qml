import QtQuick
import Velmora

// The voice-search button beside the search box and the filter bars. This desktop build has no speech
// input, so the button keeps its place in the views' contract but never shows.
FocusSurface {
    id: voice

    // onText: the recognised text.
    signal text(string value)

    visible: false
    enabled: false
    radius: 22
    label: qsTranslate("Velmora", "Voice search")
    implicitWidth: 44 + 2 * ringWidth
    implicitHeight: 44 + 2 * ringWidth

    Rectangle {
        anchors.fill: parent
        radius: ViewKit.surfaceClipRadius(voice.radius)
        color: Theme.palette.surfaceHi
        Icon {
            anchors.centerIn: parent
            name: "mic"
            size: 22
            color: Theme.palette.text
        }
    }
}
