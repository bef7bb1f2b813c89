import QtQuick
import Velmora

// One episode of the series page: its mark or number, title with a "NEW" badge for a recent one, length and
// plot, the progress of a started one, and a play symbol. Select plays it; a long press (or the menu, info or
// yellow key) toggles its watched mark.
FocusSurface {
    id: row
    objectName: "episodeRow"

    // {number, title, watched, isNew, detail, progress, label}
    property var episode: ({})

    radius: 12
    label: episode.label || ""
    height: content.implicitHeight + 24 + 2 * ringWidth

    Rectangle {
        anchors.fill: parent
        radius: ViewKit.surfaceClipRadius(row.radius)
        color: Theme.palette.wash(0.06)

        Item {
            id: lead
            x: 12
            width: 34
            height: parent.height
            Icon {
                anchors.centerIn: parent
                visible: row.episode.watched === true
                name: "check_circle"
                color: Theme.palette.accent
            }
            Text {
                anchors.centerIn: parent
                visible: row.episode.watched !== true
                text: row.episode.number !== undefined ? String(row.episode.number) : ""
                color: Theme.palette.muted
                font.pixelSize: 16
                font.weight: Font.DemiBold
            }
        }

        Column {
            id: content
            anchors.left: lead.right
            anchors.leftMargin: 12
            anchors.right: trail.left
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2

            Row {
                width: parent.width
                spacing: 8
                Text {
                    width: Math.min(implicitWidth, parent.width - (badge.visible ? badge.width + 8 : 0))
                    text: row.episode.title || ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: row.episode.watched === true ? Theme.palette.muted : Theme.palette.text
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                }
                Rectangle {
                    id: badge
                    objectName: "newBadge"
                    visible: row.episode.isNew === true
                    anchors.verticalCenter: parent.verticalCenter
                    width: newText.implicitWidth + 10
                    height: newText.implicitHeight + 4
                    radius: 4
                    color: Theme.palette.accent
                    Text {
                        id: newText
                        anchors.centerIn: parent
                        text: qsTranslate("Velmora", "NEW")
                        color: Theme.palette.onAccent
                        font.pixelSize: 11
                        font.weight: Font.ExtraBold
                    }
                }
            }
            Text {
                width: parent.width
                visible: text !== ""
                text: row.episode.detail || ""
                textFormat: Text.PlainText
                color: Theme.palette.muted
                font.pixelSize: 13
                maximumLineCount: 2
                wrapMode: Text.Wrap
                elide: Text.ElideRight
            }
            Item {
                width: parent.width
                height: 11
                visible: row.episode.watched !== true && row.episode.progress >= 0
                ProgressStripe {
                    y: 8
                    width: parent.width
                    fraction: Math.max(0, row.episode.progress)
                }
            }
        }

        Icon {
            id: trail
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            name: "play_circle_outline"
            color: Theme.palette.accent
        }
    }
}
