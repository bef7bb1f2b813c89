pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// A frosted panel of name pills under a title (the glass home's "Live now" and "Continue watching"); a pill
// opens its item with the strip's queue. A strip without items draws nothing.
Item {
    id: strip

    property string title
    // A MediaListModel.
    property var items: null
    // The zapping queue handed on when a pill is opened (none: opened alone).
    property var queue: null

    readonly property int itemCount: items ? items.count : 0

    visible: itemCount > 0
    implicitHeight: itemCount > 0 ? panel.height : 0

    GlassPanel {
        id: panel
        x: 16
        width: strip.width - 32
        height: body.implicitHeight + 28
        radius: 22
        padding: 0

        Column {
            id: body
            x: 16
            y: 14
            width: parent.width - 32
            spacing: 10
            Text {
                width: parent.width
                text: strip.title
                textFormat: Text.PlainText
                color: Theme.palette.text
                font.pixelSize: 18
                font.weight: 800
                elide: Text.ElideRight
            }
            ListView {
                id: pills
                width: parent.width
                height: 52
                orientation: ListView.Horizontal
                spacing: 10
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                keyNavigationEnabled: false
                model: strip.items
                delegate: FocusSurface {
                    id: pill
                    required property var item
                    required property bool isLive
                    objectName: "glassPill"
                    height: pills.height
                    radius: 26
                    label: pill.item.name
                    onTapped: Router.open(pill.item, strip.queue)
                    Rectangle {
                        anchors.fill: parent
                        implicitWidth: pillRow.implicitWidth + 36
                        radius: 26
                        color: Qt.rgba(1, 1, 1, 0.16)
                        Row {
                            id: pillRow
                            anchors.centerIn: parent
                            spacing: 10
                            Rectangle {
                                anchors.verticalCenter: parent.verticalCenter
                                width: 8
                                height: 8
                                radius: 4
                                color: pill.isLive ? Theme.palette.accent : Theme.palette.accent2
                            }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                width: Math.min(implicitWidth, 220)
                                text: pill.item.name
                                textFormat: Text.PlainText
                                color: Theme.palette.text
                                font.pixelSize: 15
                                font.weight: 600
                                elide: Text.ElideRight
                            }
                        }
                    }
                }
            }
        }
    }
}
