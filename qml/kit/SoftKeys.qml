pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// Six on-screen keys that switch the shell's tabs: GUIDE, CHANNELS, MOVIES, SERIES, SEARCH, SETTINGS.
Item {
    id: keys

    property var colors: Theme.palette
    // onSelect: a shell tab number.
    signal select(int tab)

    readonly property real gap: 6
    readonly property real inset: 16

    implicitHeight: row.implicitHeight

    Row {
        id: row
        x: keys.inset
        width: keys.width - 2 * keys.inset
        spacing: keys.gap

        Repeater {
            model: ViewKit.softKeys
            delegate: FocusSurface {
                id: key
                required property var modelData
                readonly property string text: qsTranslate("Velmora", modelData.label)

                // Each key is followed by a gap, the last one too.
                width: (row.width - ViewKit.softKeys.length * keys.gap) / ViewKit.softKeys.length
                radius: 3
                label: text
                colors: keys.colors
                onTapped: keys.select(modelData.tab)

                Rectangle {
                    implicitHeight: caption.implicitHeight + 18
                    anchors.fill: parent
                    radius: ViewKit.surfaceClipRadius(key.radius)
                    color: keys.colors.surface
                    border.width: 1
                    border.color: keys.colors.line
                    Text {
                        id: caption
                        anchors.centerIn: parent
                        text: key.text
                        textFormat: Text.PlainText
                        color: keys.colors.accent
                        font.pixelSize: 14
                        font.letterSpacing: 1.4
                        font.family: "monospace"
                    }
                }
            }
        }
    }
}
