// This file's inline components read its ids: Qt 6.4 cannot run them bound to the file, and the linter of
// Qt 6.4 cannot follow ids into unbound ones, so that one check is off here.
// qmllint disable unqualified
import QtQuick
import Velmora

// The accent colour and the background over the current layout: swatches of the layout's own accent and
// eight presets, a hue slider for any other accent, and chips for the background presets. Every choice
// writes its setting at once (ThemePickerState holds the rules).
Item {
    id: picker

    readonly property alias state: pickerState
    readonly property var colors: Theme.palette

    implicitWidth: 700
    implicitHeight: column.implicitHeight + 4 + 8

    ThemePickerState {
        id: pickerState
        settings: SettingsState
    }

    Column {
        id: column
        x: 16
        y: 4
        width: Math.max(0, picker.width - 32)

        Text {
            text: qsTranslate("Velmora", "Accent color")
            textFormat: Text.PlainText
            color: picker.colors.muted
            font.pixelSize: 14
            font.weight: 700
        }
        Item { width: 1; height: 8 }

        Flow {
            width: parent.width
            spacing: 10
            Swatch {
                objectName: "swatch-own"
                swatchColor: null
                label: qsTranslate("Velmora", "The layout's own accent")
            }
            Repeater {
                model: pickerState.presets
                delegate: Swatch {
                    required property color modelData
                    objectName: "swatch-" + pickerState.swatchLabel(modelData).slice(-8)
                    swatchColor: modelData
                    label: pickerState.swatchLabel(modelData)
                }
            }
        }

        Row {
            width: parent.width
            spacing: 8
            Icon {
                anchors.verticalCenter: parent.verticalCenter
                name: "palette"
                size: 20
                color: picker.colors.muted
            }
            TvSlider {
                objectName: "hue"
                width: parent.width - 28
                height: 48
                min: 0
                max: 360
                divisions: 72
                value: Math.max(0, Math.min(360, pickerState.startHue))
                label: qsTranslate("Velmora", "Hue")
                activeColor: pickerState.hasAccent ? pickerState.accent : picker.colors.accent
                onChanged: (hue) => pickerState.pickHue(hue)
            }
        }

        Item { width: 1; height: 4 }
        Text {
            text: qsTranslate("Velmora", "Background")
            textFormat: Text.PlainText
            color: picker.colors.muted
            font.pixelSize: 14
            font.weight: 700
        }
        Item { width: 1; height: 8 }

        Flow {
            width: parent.width
            spacing: 10
            // By position, so that a choice restyles the chips without rebuilding them (the focus stays).
            Repeater {
                model: pickerState.chips.length
                delegate: BackgroundChip {
                    required property int index
                    objectName: "chip-" + chip.key
                    chip: pickerState.chips[index]
                }
            }
        }

        Text {
            objectName: "backdropNote"
            visible: pickerState.ownBackdrop
            width: parent.width
            topPadding: 8
            text: qsTranslate("Velmora", "{layout} paints its own backdrop, so only the accent changes there.")
                  .replace("{layout}", qsTranslate("Velmora", Layouts.title(pickerState.layout)))
            textFormat: Text.PlainText
            color: picker.colors.muted
            font.pixelSize: 13
            wrapMode: Text.Wrap
        }
    }

    // A round swatch; no colour stands for the layout's own accent.
    component Swatch: FocusSurface {
        id: swatch
        property var swatchColor: null
        readonly property bool own: swatchColor === null
        readonly property bool selected: {
            pickerState.accent  // reread whenever the stored accent changes
            return pickerState.swatchSelected(swatchColor)
        }

        radius: 22 + ringWidth
        colors: picker.colors
        fill: swatch.own ? picker.colors.wash(0.14) : swatch.swatchColor

        onTapped: pickerState.pickAccent(swatchColor)

        Rectangle {
            anchors.fill: parent
            implicitWidth: 44
            implicitHeight: 44
            radius: 22
            color: swatch.fill
            border.width: 3
            border.color: swatch.selected ? picker.colors.text : "transparent"

            Icon {
                anchors.centerIn: parent
                visible: swatch.own
                name: "sparkle"
                size: 20
                color: picker.colors.text
            }
            Icon {
                objectName: "check"
                anchors.centerIn: parent
                visible: !swatch.own && swatch.selected
                name: "check"
                size: 22
                color: swatch.own ? "transparent" : pickerState.checkColor(swatch.swatchColor)
            }
        }
    }

    // A background preset as a small sample of its colours.
    component BackgroundChip: FocusSurface {
        id: bgChip
        property var chip: ({})
        readonly property bool selected: chip.selected === true
        readonly property string name: qsTranslate("Velmora", chip.label || "")

        radius: 14
        colors: picker.colors
        label: name + " background"
        onTapped: pickerState.pickBackground(chip.key)

        Rectangle {
            anchors.fill: parent
            implicitWidth: 108
            implicitHeight: tile.implicitHeight + 16
            radius: ViewKit.surfaceClipRadius(bgChip.radius)
            color: picker.colors.wash(bgChip.selected ? 0.18 : 0.08)

            Column {
                id: tile
                x: 8
                y: 8
                width: parent.width - 16
                spacing: 6

                Rectangle {
                    width: parent.width
                    height: 44
                    radius: 8
                    color: bgChip.chip.bg
                    border.width: bgChip.selected ? 2.5 : 1
                    border.color: bgChip.selected ? picker.colors.accent : picker.colors.wash(0.2)
                    Rectangle {
                        x: 6
                        y: parent.height - height - 6
                        width: 46
                        height: 14
                        radius: 4
                        color: bgChip.chip.surface
                        Rectangle {
                            x: 4
                            anchors.verticalCenter: parent.verticalCenter
                            width: 18
                            height: 4
                            radius: 2
                            color: bgChip.chip.text
                        }
                    }
                }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: bgChip.name
                    textFormat: Text.PlainText
                    color: picker.colors.text
                    font.pixelSize: 12
                    font.weight: bgChip.selected ? 800 : 500
                    elide: Text.ElideRight
                }
            }
        }
    }
}
