pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// How subtitles look in the players, with a live preview of the style.
SettingsPage {
    id: page
    objectName: "SubtitlesPage"

    readonly property real subSize: page.setting("subSize")
    readonly property real subBottom: page.setting("subBottom")
    readonly property real colorValue: page.setting("subColor")

    SettingsHeader { key: "Preview" }
    Rectangle {
        objectName: "subtitlePreview"
        width: parent.width
        height: 110
        radius: 12
        color: Theme.palette.surfaceHi
        Rectangle {
            anchors.centerIn: sample
            width: sample.paintedWidth + 16
            height: sample.paintedHeight + 6
            visible: page.setting("subBg")
            color: "#AA000000"
        }
        Text {
            id: sample
            objectName: "subtitleSample"
            anchors.centerIn: parent
            width: parent.width - 32
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: qsTranslate("Velmora", "The quick brown fox jumps over the lazy dog")
            textFormat: Text.PlainText
            color: SettingsKit.argb(page.colorValue)
            font.pixelSize: Math.max(1, Math.round(page.subSize * 0.6))
            font.weight: page.setting("subBold") ? Font.Bold : Font.Normal
        }
    }
    SliderRow {
        objectName: "row-subSize"
        icon: "subtitles"
        key: "Size"
        value: page.subSize
        min: 20
        max: 64
        divisions: 22
        format: function(v) { return String(Math.round(v)) }
        onMoved: (v) => page.write("subSize", v)
    }
    SliderRow {
        objectName: "row-subBottom"
        icon: "format_list_bulleted"
        key: "Distance from bottom"
        value: page.subBottom
        min: 0
        max: 160
        divisions: 16
        format: function(v) { return Math.round(v) + " px" }
        onMoved: (v) => page.write("subBottom", v)
    }
    Item {
        objectName: "row-subColor"
        width: parent.width
        height: 60
        Icon {
            id: colorIcon
            x: 14
            anchors.verticalCenter: parent.verticalCenter
            name: "palette"
            size: 22
            color: Theme.palette.muted
        }
        Text {
            anchors.left: colorIcon.right
            anchors.leftMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            text: qsTranslate("Velmora", "Color")
            textFormat: Text.PlainText
            color: Theme.palette.text
            font.pixelSize: 16
            font.weight: Font.Medium
        }
        // Centred under the rows above, so that the remote's down key from a slider lands on a swatch.
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            Repeater {
                model: SettingsKit.subtitleColors
                FocusSurface {
                    id: swatch
                    required property var modelData
                    required property int index
                    objectName: "swatch-" + index
                    width: 40
                    height: 40
                    radius: 20
                    label: SettingsKit.argb(modelData).toString()
                    onTapped: page.write("subColor", modelData)
                    Rectangle {
                        anchors.centerIn: parent
                        width: 28
                        height: 28
                        radius: 14
                        color: SettingsKit.argb(swatch.modelData)
                        Icon {
                            anchors.centerIn: parent
                            visible: Number(swatch.modelData) === page.colorValue
                            name: "check"
                            size: 18
                            color: "black"
                        }
                    }
                }
            }
        }
    }
    SwitchRow {
        objectName: "row-subBold"
        icon: "style"
        text: qsTranslate("Velmora", "Bold")
        value: page.setting("subBold")
        onToggled: (v) => page.write("subBold", v)
    }
    SwitchRow {
        objectName: "row-subBg"
        icon: "style_outlined"
        text: qsTranslate("Velmora", "Background box")
        value: page.setting("subBg")
        onToggled: (v) => page.write("subBg", v)
    }
}
