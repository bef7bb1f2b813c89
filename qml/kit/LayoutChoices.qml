pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// The layouts by group, one chip each with the layout's accent; picking one writes "layout" at once.
Column {
    id: choices

    spacing: 16

    Repeater {
        model: Layouts.groupCount

        Column {
            id: group
            required property int index
            width: choices.width
            spacing: 8

            Text {
                width: parent.width
                text: qsTranslate("Velmora", Layouts.groupTitle(group.index))
                textFormat: Text.PlainText
                color: Theme.palette.text
                font.pixelSize: 16
                font.weight: Font.Bold
            }
            Text {
                width: parent.width
                text: qsTranslate("Velmora", Layouts.groupSubtitle(group.index))
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.palette.muted
                font.pixelSize: 14
            }
            Flow {
                width: parent.width
                spacing: 10
                Repeater {
                    model: Layouts.layoutsIn(group.index)

                    FocusSurface {
                        id: chip
                        required property var modelData
                        readonly property string layoutName: Layouts.name(modelData)
                        readonly property bool chosen: SettingsState.layoutName === layoutName

                        objectName: "layout-" + layoutName
                        radius: height / 2
                        label: qsTranslate("Velmora", Layouts.title(modelData))
                        onTapped: SettingsState.setValue("layout", layoutName)

                        Rectangle {
                            implicitWidth: face.implicitWidth + 32
                            implicitHeight: 42
                            radius: height / 2
                            color: ViewKit.chipFill(Theme.palette, chip.chosen)
                            Row {
                                id: face
                                anchors.centerIn: parent
                                spacing: 8
                                Icon {
                                    visible: chip.chosen
                                    anchors.verticalCenter: parent.verticalCenter
                                    name: "check"
                                    size: 18
                                    color: Theme.palette.onAccent
                                }
                                Rectangle {
                                    visible: !chip.chosen
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: 14
                                    height: 14
                                    radius: 7
                                    color: Layouts.palette(chip.modelData).accent
                                    border.width: 1
                                    border.color: Theme.palette.line
                                }
                                Text {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: chip.label
                                    textFormat: Text.PlainText
                                    color: ViewKit.chipLabel(Theme.palette, chip.chosen)
                                    font.pixelSize: 15
                                    font.weight: ViewKit.chipWeight(chip.chosen)
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
