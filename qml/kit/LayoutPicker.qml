pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// Lets the user choose one of the twenty-one layouts: cards in the four groups, each with a miniature of the
// layout's Home page in its own colours. A pick applies at once; the go-back bar returns to the layout from
// before the first pick (LayoutPickerState holds the rules).
Item {
    id: picker

    readonly property alias state: pickerState
    readonly property var colors: Theme.palette
    // The width inside the picker's insets; it decides the card grid.
    readonly property real available: Math.max(0, width - 32)
    readonly property int columns: pickerState.columnsFor(available)

    implicitWidth: 900
    implicitHeight: column.implicitHeight + 4 + 8

    signal cardFocusRequested(int layout)

    LayoutPickerState {
        id: pickerState
        settings: SettingsState
    }

    Column {
        id: column
        x: 16
        y: 4
        width: picker.available

        FocusSurface {
            id: goBack
            objectName: "goBack"
            readonly property string name: pickerState.previous >= 0
                                            ? qsTranslate("Velmora", Layouts.title(pickerState.previous)) : ""
            visible: pickerState.goBackShown
            width: parent.width
            radius: 12
            colors: picker.colors
            label: qsTranslate("Velmora", "Go back to {name}").replace("{name}", name)
            onTapped: {
                const back = pickerState.previous
                pickerState.goBack()
                // The bar goes away: the focus moves to the card of the layout it returned to.
                picker.cardFocusRequested(back)
            }

            Rectangle {
                anchors.fill: parent
                implicitHeight: goBackRow.implicitHeight + 24
                radius: ViewKit.surfaceClipRadius(goBack.radius)
                color: picker.colors.surfaceHi
                Row {
                    id: goBackRow
                    x: 14
                    width: parent.width - 28
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 10
                    Icon { name: "undo"; size: 20; color: picker.colors.accent }
                    Text {
                        objectName: "goBackText"
                        width: parent.width - 30
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTranslate("Velmora", "Not for you? Go back to {name}").replace("{name}", goBack.name)
                        textFormat: Text.PlainText
                        color: picker.colors.text
                        font.pixelSize: 15
                        font.weight: 700
                        elide: Text.ElideRight
                    }
                }
            }
        }
        Item { width: 1; height: 12; visible: goBack.visible }

        Repeater {
            model: Layouts.groupCount
            delegate: Column {
                id: group
                required property int index
                objectName: "group-" + index
                width: column.width

                Column {
                    x: 2
                    width: parent.width - 4
                    topPadding: 6
                    bottomPadding: 8
                    Text {
                        width: parent.width
                        text: qsTranslate("Velmora", Layouts.groupTitle(group.index))
                        textFormat: Text.PlainText
                        color: picker.colors.accent
                        font.pixelSize: 15
                        font.weight: 800
                    }
                    Text {
                        width: parent.width
                        text: qsTranslate("Velmora", Layouts.groupSubtitle(group.index))
                        textFormat: Text.PlainText
                        color: picker.colors.muted
                        font.pixelSize: 13
                        wrapMode: Text.Wrap
                    }
                }

                Repeater {
                    model: pickerState.rows(group.index, picker.columns)
                    delegate: Item {
                        id: cardRow
                        required property var modelData
                        readonly property real cellWidth: (column.width - 12 * (picker.columns - 1)) / picker.columns
                        width: column.width
                        height: cells.height + pickerState.rowGap(picker.available)

                        Row {
                            id: cells
                            spacing: 12
                            Repeater {
                                model: cardRow.modelData
                                delegate: Item {
                                    id: cell
                                    required property int modelData
                                    width: cardRow.cellWidth
                                    height: card.visible ? card.height : 0
                                    LayoutCard {
                                        id: card
                                        visible: cell.modelData >= 0
                                        width: parent.width
                                        layout: Math.max(0, cell.modelData)
                                        selected: cell.modelData === pickerState.current
                                        onTapped: pickerState.pick(cell.modelData)
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    // One layout: its preview in its own colours, its title and description, framed in the current theme.
    component LayoutCard: FocusSurface {
        id: layoutCard
        property int layout
        property bool selected

        objectName: "card-" + Layouts.name(layout)
        radius: 16
        colors: picker.colors
        // The chosen card is marked by an accent border right inside the ring: the ring is never taken for
        // that mark, on the chosen card or beside it.
        ringColor: ViewKit.ringBeside(picker.colors, layoutCard.tv, layoutCard.focused, picker.colors.accent)
        label: pickerState.cardLabel(layout, selected)

        Connections {
            target: picker
            function onCardFocusRequested(layout) {
                if (layout === layoutCard.layout && layoutCard.visible)
                    layoutCard.forceActiveFocus()
            }
        }

        Rectangle {
            anchors.fill: parent
            implicitHeight: face.implicitHeight + 24
            radius: 14
            color: picker.colors.surface
            border.width: 2
            border.color: layoutCard.selected ? picker.colors.accent : "transparent"

            Column {
                id: face
                x: 12
                y: 12
                width: parent.width - 24

                LayoutWireframe {
                    objectName: "wireframe"
                    width: parent.width
                    height: width * 9 / 16
                    layout: layoutCard.layout
                    cornerColor: picker.colors.surface
                }
                Item { width: 1; height: 10 }
                Row {
                    width: parent.width
                    spacing: 8
                    Text {
                        width: parent.width - (check.visible ? check.width + 8 : 0)
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTranslate("Velmora", Layouts.title(layoutCard.layout))
                        textFormat: Text.PlainText
                        color: picker.colors.text
                        font.pixelSize: 17
                        font.weight: 800
                        elide: Text.ElideRight
                    }
                    Icon {
                        id: check
                        objectName: "selectedMark"
                        visible: layoutCard.selected
                        anchors.verticalCenter: parent.verticalCenter
                        name: "check_circle"
                        size: 20
                        color: picker.colors.accent
                    }
                }
                Item { width: 1; height: 4 }
                Text {
                    width: parent.width
                    text: qsTranslate("Velmora", Layouts.description(layoutCard.layout))
                    textFormat: Text.PlainText
                    color: picker.colors.muted
                    font.pixelSize: 13
                    lineHeight: 1.3
                    wrapMode: Text.Wrap
                }
            }
        }
    }
}
