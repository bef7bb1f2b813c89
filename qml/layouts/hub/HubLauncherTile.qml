import QtQuick
import Velmora

// One tile of the hub's launcher: a gradient face with an icon, a title and a subtitle (big: a column with
// an "on now" badge; compact: icon above title only). In TV mode a focused tile grows a little.
FocusSurface {
    id: tile

    // {title, subtitle, subtitleKey, badge, icon, from, to, big, compact} (LayoutHomeData.hubTiles)
    property var spec: ({})
    property bool small: false

    readonly property bool big: spec.big === true
    readonly property bool compact: spec.compact === true
    readonly property string titleText: spec.title ? qsTranslate("Velmora", spec.title) : ""
    readonly property string subtitleText: !spec.subtitle ? ""
                                           : spec.subtitleKey ? qsTranslate("Velmora", spec.subtitle) : spec.subtitle

    radius: 20
    label: titleText
    scale: TvScope.tv && focused ? 1.03 : 1
    z: focused ? 1 : 0
    Behavior on scale { NumberAnimation { duration: 100 } }

    Item {
        anchors.fill: parent

        GradientBox {
            anchors.fill: parent
            radius: 20
            from: tile.spec.from ?? "black"
            to: tile.spec.to ?? "black"
        }

        Item {
            id: inner
            anchors.fill: parent
            anchors.margins: tile.small ? 14 : 18

            // big
            Icon {
                visible: tile.big
                name: tile.spec.icon ?? ""
                size: tile.small ? 30 : 40
                color: "white"
            }
            Column {
                id: bigText
                visible: tile.big
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                Text {
                    width: parent.width
                    text: tile.titleText
                    color: Theme.palette.text
                    font.pixelSize: tile.small ? 22 : 28
                    font.weight: 800
                    elide: Text.ElideRight
                }
                Text {
                    width: parent.width
                    text: tile.subtitleText
                    textFormat: Text.PlainText
                    color: Qt.rgba(1, 1, 1, 0.7)
                    font.pixelSize: 15
                    elide: Text.ElideRight
                }
                Item { width: 1; height: 8; visible: (tile.spec.badge ?? "") !== "" }
                Rectangle {
                    id: badge
                    objectName: "hubBadge"
                    visible: (tile.spec.badge ?? "") !== ""
                    width: Math.min(parent.width, badgeText.implicitWidth + 37)
                    height: badgeText.implicitHeight + 10
                    radius: 10
                    color: Qt.rgba(0, 0, 0, 0.26)
                    Rectangle {
                        id: dot
                        x: 10
                        anchors.verticalCenter: parent.verticalCenter
                        width: 9
                        height: 9
                        radius: 4.5
                        color: "#FFFF5B5B"
                    }
                    Text {
                        id: badgeText
                        anchors.left: dot.right
                        anchors.leftMargin: 8
                        anchors.right: parent.right
                        anchors.rightMargin: 10
                        anchors.verticalCenter: parent.verticalCenter
                        text: tile.spec.badge ?? ""
                        textFormat: Text.PlainText
                        color: Theme.palette.text
                        font.pixelSize: 14
                        elide: Text.ElideRight
                    }
                }
            }

            // compact
            Column {
                visible: !tile.big && tile.compact
                anchors.centerIn: parent
                spacing: 6
                scale: Math.min(1, inner.width / Math.max(1, implicitWidth), inner.height / Math.max(1, implicitHeight))
                Icon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    name: tile.spec.icon ?? ""
                    size: 34
                    color: "white"
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: tile.titleText
                    color: Theme.palette.text
                    font.pixelSize: 15
                    font.weight: 700
                }
            }

            // otherwise
            Row {
                visible: !tile.big && !tile.compact
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                spacing: 12
                Icon {
                    id: rowIcon
                    anchors.verticalCenter: parent.verticalCenter
                    name: tile.spec.icon ?? ""
                    size: tile.small ? 28 : 36
                    color: "white"
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - rowIcon.width - 12
                    Text {
                        width: parent.width
                        text: tile.titleText
                        color: Theme.palette.text
                        font.pixelSize: tile.small ? 17 : 22
                        font.weight: 800
                        elide: Text.ElideRight
                    }
                    Text {
                        width: parent.width
                        visible: text !== ""
                        text: tile.subtitleText
                        textFormat: Text.PlainText
                        color: Qt.rgba(1, 1, 1, 0.7)
                        font.pixelSize: 14
                        elide: Text.ElideRight
                    }
                }
            }
        }
    }
}
