import QtQuick
import Velmora

// One numbered row of the channel-first view: number, logo, name with the favourite heart, what is on now
// with its progress, and (on a wide page) the time left. The short guide is read from the view's cache, which
// asks for it the first time a row of the channel is built.
FocusSurface {
    id: row

    required property var item
    required property int number
    property bool compact: false
    property bool wide: true
    property ShortGuides guides: null

    readonly property var now: guides && guides.revision >= 0 ? guides.now(item) : ({})
    readonly property bool hasNow: now.title !== undefined && now.title !== ""
    readonly property bool hasLogo: item && item.hasPoster && item.poster !== ""

    label: item ? item.name : ""
    radius: 10
    implicitHeight: compact ? 58 : 68

    Rectangle {
        anchors.fill: parent
        radius: 8
        color: row.focused ? Theme.palette.surfaceHi : "transparent"

        Text {
            id: number
            x: 0
            width: row.compact ? 30 : 40
            anchors.verticalCenter: parent.verticalCenter
            horizontalAlignment: Text.AlignHCenter
            text: row.number
            color: Theme.palette.muted
            font.pixelSize: 14
        }

        Rectangle {
            id: logo
            anchors.left: number.right
            anchors.verticalCenter: parent.verticalCenter
            width: row.compact ? 38 : 46
            height: width
            radius: 8
            color: Theme.palette.surfaceHi
            NetImage {
                anchors.fill: parent
                anchors.margins: 3
                visible: row.hasLogo
                url: row.hasLogo ? row.item.poster : ""
                fit: Image.PreserveAspectFit
                cacheWidth: 520
                fallback: tvIcon
            }
            Icon {
                anchors.centerIn: parent
                visible: !row.hasLogo
                name: "live_tv"
                size: 22
                color: Theme.palette.muted
            }
            Component {
                id: tvIcon
                Item {
                    Icon {
                        anchors.centerIn: parent
                        name: "live_tv"
                        size: 22
                        color: Theme.palette.muted
                    }
                }
            }
        }

        Column {
            anchors.left: logo.right
            anchors.leftMargin: 12
            anchors.right: left.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 3

            Row {
                width: parent.width
                spacing: 6
                Text {
                    objectName: "channelName"
                    width: Math.min(implicitWidth, parent.width - (heart.visible ? heart.width + 6 : 0))
                    text: row.item ? row.item.name : ""
                    textFormat: Text.PlainText
                    color: Theme.palette.text
                    font.pixelSize: row.compact ? 14 : 15
                    font.weight: Font.Bold
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                Icon {
                    id: heart
                    anchors.verticalCenter: parent.verticalCenter
                    visible: ShellData.revision >= 0 && ShellData.isFavorite(row.item)
                    name: "favorite"
                    size: 13
                    color: Theme.palette.accent2
                }
            }
            Text {
                objectName: "nowTitle"
                width: parent.width
                text: row.hasNow ? row.now.title : (row.now.pending ? " " : qsTranslate("Velmora", "No guide data"))
                textFormat: Text.PlainText
                color: Theme.palette.muted
                font.pixelSize: 13
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            ProgressLine {
                width: parent.width
                visible: row.hasNow
                value: row.hasNow ? row.now.progress : 0
            }
        }

        Text {
            id: left
            anchors.right: parent.right
            anchors.rightMargin: row.wide ? 10 : 0
            anchors.verticalCenter: parent.verticalCenter
            width: row.wide ? 70 : 0
            visible: row.wide
            horizontalAlignment: Text.AlignRight
            text: row.hasNow ? row.now.left : ""
            color: Theme.palette.muted
            font.pixelSize: 12
        }
    }
}
