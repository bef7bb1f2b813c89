import QtQuick
import Velmora

// One numbered row of the channel-first view: number, logo, name with the favourite heart, what is on now
// with its progress, and (on a wide page) the time left. Everything it shows comes as roles of the view's
// ChannelRows (worked out in C++ when the row is bound), so a reused row only takes new values.
FocusSurface {
    id: row

    required property var item
    required property string name
    required property string logo
    required property bool favorite
    required property bool pending
    required property bool hasNow
    required property string nowTitle
    required property real nowProgress
    required property string nowLeft
    required property int number
    property bool compact: false
    property bool wide: true
    // The text of a channel without guide data (one translation for the whole list).
    property string noGuideText

    label: name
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
            // Decoded at the size shown (off the GUI thread, by the image provider); one icon stands for a
            // missing logo and one that cannot load, so a row that comes into view creates nothing more.
            Image {
                id: logoImage
                anchors.fill: parent
                anchors.margins: 3
                source: row.logo
                asynchronous: true
                // The image provider keeps its own bounded memory cache.
                cache: false
                fillMode: Image.PreserveAspectFit
                smooth: true
                visible: status === Image.Ready
            }
            Icon {
                anchors.centerIn: parent
                visible: row.logo === "" || logoImage.status === Image.Error
                name: "live_tv"
                size: 22
                color: Theme.palette.muted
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
                    text: row.name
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
                    visible: row.favorite
                    name: "favorite"
                    size: 13
                    color: Theme.palette.accent2
                }
            }
            Text {
                objectName: "nowTitle"
                width: parent.width
                text: row.hasNow ? row.nowTitle : (row.pending ? " " : row.noGuideText)
                textFormat: Text.PlainText
                color: Theme.palette.muted
                font.pixelSize: 13
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            ProgressLine {
                width: parent.width
                visible: row.hasNow
                value: row.nowProgress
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
            text: row.nowLeft
            color: Theme.palette.muted
            font.pixelSize: 12
        }
    }
}
