pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// The side rail of the marquee layout on wide screens: every offered tab in rail order; in TV mode only the
// selected destination shows its label.
Rectangle {
    id: rail

    property int index: 0
    // onSelect
    signal select(int tab)

    readonly property var colors: Theme.palette
    readonly property var railTheme: Theme.current.rail
    readonly property bool tv: TvScope.tv
    readonly property var order: NavTable.railOrder(ShellData.animeVisible, ShellData.lumbraVisible)
    readonly property int selection: NavTable.railSelection(ShellData.animeVisible, ShellData.lumbraVisible, index)

    implicitWidth: railTheme.minWidth !== undefined ? Math.max(88, railTheme.minWidth) : 88
    color: railTheme.background

    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 12
        spacing: 4
        Repeater {
            model: rail.order
            delegate: FocusSurface {
                id: dest
                required property var modelData
                required property int index
                readonly property bool chosen: index === rail.selection
                objectName: "railTab" + modelData
                width: rail.width - 8
                height: 64
                radius: 12
                label: caption.text
                // The tab order is read again when chosen: visibility may have changed meanwhile.
                onTapped: rail.select(NavTable.railOrder(ShellData.animeVisible, ShellData.lumbraVisible)[index])

                Item {
                    anchors.fill: parent
                    Rectangle {
                        id: indicator
                        anchors.horizontalCenter: parent.horizontalCenter
                        y: caption.visible ? 6 : 16
                        width: 56
                        height: 32
                        radius: 16
                        color: dest.chosen ? rail.railTheme.indicator : "transparent"
                        Icon {
                            anchors.centerIn: parent
                            name: dest.chosen ? NavTable.icon(0, dest.modelData, true) : NavTable.icon(0, dest.modelData, false)
                            size: 24
                            color: dest.chosen ? rail.railTheme.selectedIcon : rail.colors.muted
                        }
                    }
                    Text {
                        id: caption
                        visible: !rail.tv || dest.chosen
                        anchors.horizontalCenter: parent.horizontalCenter
                        anchors.top: indicator.bottom
                        anchors.topMargin: 4
                        text: qsTranslate("Velmora", NavTable.labelKey(0, dest.modelData))
                        textFormat: Text.PlainText
                        color: dest.chosen ? rail.railTheme.selectedLabel : rail.colors.muted
                        font.pixelSize: 12
                        font.weight: dest.chosen ? 700 : 500
                    }
                }
            }
        }
    }
}
