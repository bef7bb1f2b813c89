pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// The glass layout's floating dock of pill tabs in a frosted panel. It always speaks the glass layout's names;
// the anime and companion tabs come and go with their settings. A dock too narrow for its tabs shrinks as a
// whole instead of dropping or wrapping any.
Item {
    id: dock
    objectName: "GlassDock"
    property int index: 0
    property int layout: ShellBars.glassLayout
    // onSelect
    signal select(int tab)

    readonly property var tabs: ShellBars.dockTabs(ShellData.animeVisible, ShellData.lumbraVisible)
    readonly property real fit: ShellBars.fitScale(width, panel.implicitWidth)

    implicitHeight: panel.implicitHeight + 14

    GlassPanel {
        id: panel
        objectName: "dockPanel"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 14
        width: implicitWidth
        height: implicitHeight
        transformOrigin: Item.Bottom
        scale: dock.fit
        padding: 6
        radius: 40
        Row {
            id: row
            objectName: "dockRow"
            Repeater {
                model: dock.tabs
                Item {
                    id: slot
                    required property int modelData
                    implicitWidth: tab.implicitWidth + 4
                    implicitHeight: tab.implicitHeight
                    NavTab {
                        id: tab
                        x: 2
                        objectName: "dockTab" + slot.modelData
                        label: qsTranslate("Velmora", NavTable.labelKey(ShellBars.glassLayout, slot.modelData))
                        icon: NavTable.icon(ShellBars.glassLayout, slot.modelData, slot.modelData === dock.index)
                        selected: slot.modelData === dock.index
                        pill: true
                        onTapped: dock.select(slot.modelData)
                    }
                }
            }
        }
    }
}
