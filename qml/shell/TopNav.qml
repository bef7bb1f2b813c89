// This file's Loaders instantiate components that read its ids: Qt 6.4's Loader cannot take bound
// components, and Qt 6.4's qmllint cannot follow ids into unbound ones, so that one check is off here.
// qmllint disable unqualified
import QtQuick
import Velmora

// The top bar of most layouts: the wordmark, the tabs, Settings apart and the clock; spotlight's variant is
// a capsule of pill tabs in the middle with Settings at the right.
Item {
    id: nav

    property int layout: 0
    property int index: 0
    // onSelect
    signal select(int tab)

    readonly property var colors: Theme.palette
    readonly property bool spotlight: layout === 2
    readonly property bool daylight: layout === 5
    readonly property bool pill: spotlight || daylight
    readonly property bool square: layout === 9
    readonly property var tabs: NavTable.topTabs(layout, ShellData.animeVisible, ShellData.lumbraVisible)

    implicitHeight: spotlight ? spotlightRow.implicitHeight : 60

    Component {
        id: settingsTab
        NavTab {
            objectName: "navTab6"
            label: qsTranslate("Velmora", "Settings")
            icon: "settings_outlined"
            selected: nav.index === 6
            pill: nav.pill
            square: nav.square
            onTapped: nav.select(6)
        }
    }

    // ---- spotlight
    Item {
        id: spotlightRow
        visible: nav.spotlight
        anchors.fill: parent
        implicitHeight: capsule.height + 10 + 6

        Item {
            id: middle
            x: 16 + (parent.width - 32) / 8
            y: 10
            width: (parent.width - 32) * 6 / 8
            height: capsule.height
            Rectangle {
                id: capsule
                anchors.horizontalCenter: parent.horizontalCenter
                width: capsuleRow.implicitWidth + 8
                height: capsuleRow.implicitHeight + 8
                radius: 40
                color: nav.colors.wash(0.08)
                scale: Math.min(1, middle.width / width)
                Row {
                    id: capsuleRow
                    anchors.centerIn: parent
                    Repeater {
                        model: nav.spotlight ? nav.tabs : []
                        delegate: Item {
                            required property var modelData
                            implicitWidth: t.implicitWidth + 4
                            implicitHeight: t.implicitHeight
                            NavTab {
                                id: t
                                x: 2
                                objectName: "navTab" + parent.modelData
                                label: qsTranslate("Velmora", NavTable.labelKey(nav.layout, parent.modelData))
                                selected: parent.modelData === nav.index
                                pill: true
                                onTapped: nav.select(parent.modelData)
                            }
                        }
                    }
                }
            }
        }
        Item {
            id: right
            x: middle.x + middle.width
            y: 10
            width: (parent.width - 32) / 8
            height: capsule.height
            Loader {
                id: spotlightSettings
                active: nav.spotlight
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                sourceComponent: settingsTab
                scale: item ? Math.min(1, right.width / (item as Item).implicitWidth) : 1
                transformOrigin: Item.Right
            }
        }
    }

    // ---- every other layout
    Rectangle {
        visible: !nav.spotlight
        anchors.fill: parent
        color: nav.colors.surface
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 1
            color: nav.colors.line
        }
        Row {
            id: lead
            x: 16
            height: parent.height
            spacing: 0
            Rectangle {
                visible: nav.daylight
                anchors.verticalCenter: parent.verticalCenter
                width: 12; height: 12; radius: 6
                color: nav.colors.accent
            }
            Item { visible: nav.daylight; width: 8; height: 1 }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTranslate("Velmora", "VELMORA")
                textFormat: Text.PlainText
                color: nav.daylight ? nav.colors.text : nav.colors.accent
                font.pixelSize: 17
                font.weight: 800
                font.letterSpacing: 1.6
            }
            Item { width: 24; height: 1 }
        }
        ListView {
            id: tabList
            anchors.left: lead.right
            anchors.right: trail.left
            anchors.verticalCenter: parent.verticalCenter
            height: parent.height
            orientation: ListView.Horizontal
            clip: true
            interactive: contentWidth > width
            boundsBehavior: Flickable.StopAtBounds
            keyNavigationEnabled: false
            model: nav.spotlight ? [] : nav.tabs
            delegate: Item {
                required property var modelData
                height: tabList.height
                width: navTab.implicitWidth + (nav.square ? 2 : 4)
                NavTab {
                    id: navTab
                    objectName: "navTab" + parent.modelData
                    anchors.verticalCenter: parent.verticalCenter
                    label: qsTranslate("Velmora", NavTable.labelKey(nav.layout, parent.modelData))
                    selected: parent.modelData === nav.index
                    pill: nav.pill
                    square: nav.square
                    onTapped: nav.select(parent.modelData)
                }
            }
        }
        Row {
            id: trail
            anchors.right: parent.right
            anchors.rightMargin: 16
            height: parent.height
            Loader {
                active: !nav.spotlight
                anchors.verticalCenter: parent.verticalCenter
                sourceComponent: settingsTab
            }
            Item { width: 16; height: 1 }
            NavClock { anchors.verticalCenter: parent.verticalCenter }
        }
    }
}
