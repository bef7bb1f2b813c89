pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// Stand-in for the glass layout's dock of pill tabs.
Item {
    id: dock
    objectName: "GlassDock"
    property int index: 0
    property int layout: 8
    // onSelect
    signal select(int tab)

    readonly property var tabs: {
        const t = [0, 1, 2, 3, 4]
        if (ShellData.animeVisible) t.push(7)
        t.push(5)
        if (ShellData.lumbraVisible) t.push(8)
        t.push(6)
        return t
    }
    implicitHeight: 72

    GlassPanel {
        anchors.centerIn: parent
        scale: Math.min(1, (dock.width - 24) / width)
        width: row.implicitWidth + 16
        height: row.implicitHeight + 12
        radius: 40
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 2
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "GlassDock  "
                color: Theme.palette.muted
                font.pixelSize: 11
            }
            Repeater {
                model: dock.tabs
                NavTab {
                    required property var modelData
                    objectName: "dockTab" + modelData
                    label: qsTranslate("Velmora", NavTable.labelKey(dock.layout, modelData))
                    icon: NavTable.icon(dock.layout, modelData, modelData === dock.index)
                    selected: modelData === dock.index
                    pill: true
                    onTapped: dock.select(modelData)
                }
            }
        }
    }
}
