pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmora

// The bottom bar of narrow windows: at most four tabs and "More", which opens a sheet with the rest.
Rectangle {
    id: nav

    property int layout: 0
    property int index: 0
    // onSelect
    signal select(int tab)

    readonly property var colors: Theme.palette
    readonly property var bar: NavTable.phoneBar(layout, ShellData.animeVisible, ShellData.lumbraVisible)
    readonly property var more: NavTable.phoneMore(layout, ShellData.animeVisible, ShellData.lumbraVisible)
    readonly property int selection: NavTable.phoneSelection(layout, ShellData.animeVisible, ShellData.lumbraVisible, index)
    readonly property int destinations: bar.length + (more.length > 0 ? 1 : 0)

    implicitHeight: 80
    color: Theme.current.navBar.background

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 1
        color: nav.colors.line
    }

    Row {
        anchors.fill: parent
        Repeater {
            model: nav.destinations
            delegate: FocusSurface {
                id: dest
                required property int index
                readonly property bool isMore: index >= nav.bar.length
                readonly property int tab: isMore ? -1 : nav.bar[index]
                readonly property bool chosen: index === nav.selection
                objectName: isMore ? "phoneMore" : "phoneTab" + tab
                width: nav.width / nav.destinations
                height: nav.height
                radius: 12
                label: caption.text
                onTapped: isMore ? sheet.open() : nav.select(tab)

                Item {
                    anchors.fill: parent
                    Rectangle {
                        id: indicator
                        anchors.horizontalCenter: parent.horizontalCenter
                        y: 12
                        width: 64
                        height: 32
                        radius: 16
                        color: dest.chosen ? Theme.current.navBar.indicator : "transparent"
                        Icon {
                            anchors.centerIn: parent
                            name: dest.isMore ? "keyboard_control" : NavTable.icon(nav.layout, dest.tab, dest.chosen)
                            size: 24
                            color: dest.chosen ? nav.colors.text : nav.colors.muted
                        }
                    }
                    Text {
                        id: caption
                        anchors.horizontalCenter: parent.horizontalCenter
                        anchors.top: indicator.bottom
                        anchors.topMargin: 4
                        text: dest.isMore ? qsTranslate("Velmora", "More") : qsTranslate("Velmora", NavTable.labelKey(nav.layout, dest.tab))
                        textFormat: Text.PlainText
                        color: dest.chosen ? nav.colors.text : nav.colors.muted
                        font.pixelSize: 12
                        font.weight: dest.chosen ? 700 : 500
                    }
                }
            }
        }
    }

    // The "More" sheet: one row per remaining tab, the current one highlighted.
    Popup {
        id: sheet
        objectName: "moreSheet"
        parent: Overlay.overlay
        modal: true
        focus: true
        width: parent ? parent.width : 0
        height: Math.min(sheetColumn.implicitHeight + 24, parent ? parent.height : 0)
        x: 0
        y: parent ? parent.height - height : 0
        padding: 0
        background: Rectangle {
            color: nav.colors.surface
            radius: 16
        }
        Column {
            id: sheetColumn
            width: parent.width
            topPadding: 10
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 32; height: 4; radius: 2
                color: nav.colors.muted
            }
            Item { width: 1; height: 10 }
            Repeater {
                model: nav.more
                delegate: FocusSurface {
                    id: row
                    required property var modelData
                    required property int index
                    readonly property bool current: modelData === nav.index
                    objectName: "moreRow" + modelData
                    width: sheetColumn.width
                    height: 56
                    label: rowText.text
                    autofocus: row.index === 0
                    onTapped: {
                        sheet.close()
                        nav.select(modelData)
                    }
                    Rectangle {
                        anchors.fill: parent
                        color: row.current ? nav.colors.surfaceHi : "transparent"
                        Icon {
                            x: 16
                            anchors.verticalCenter: parent.verticalCenter
                            name: NavTable.icon(nav.layout, row.modelData, row.current)
                            size: 24
                            color: nav.colors.text
                        }
                        Text {
                            id: rowText
                            x: 56
                            anchors.verticalCenter: parent.verticalCenter
                            text: qsTranslate("Velmora", NavTable.labelKey(nav.layout, row.modelData))
                            textFormat: Text.PlainText
                            color: nav.colors.text
                            font.pixelSize: 16
                            font.weight: row.current ? 700 : 500
                        }
                    }
                }
            }
        }
    }
}
