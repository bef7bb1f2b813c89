pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// The cast: one 220-wide cell per person, an avatar (photo or initials) beside the name and the role.
Flow {
    id: wrap
    // [{name, character, photo}]
    property var people: []

    spacing: 12

    Repeater {
        model: wrap.people
        delegate: Item {
            id: cell
            required property var modelData
            width: 220
            height: 56

            Rectangle {
                id: avatar
                width: 52
                height: 52
                anchors.verticalCenter: parent.verticalCenter
                radius: 26
                color: Theme.palette.surfaceHi
                clip: true

                Text {
                    anchors.centerIn: parent
                    visible: !photo.ready
                    text: DetailsKit.initials(cell.modelData.name)
                    textFormat: Text.PlainText
                    color: Theme.palette.text
                    font.weight: Font.ExtraBold
                    font.pixelSize: 16
                }
                NetImage {
                    id: photo
                    anchors.fill: parent
                    url: cell.modelData.photo
                    cacheWidth: 520
                }
                // The photo is cut to the circle by painting the page around it.
                RoundedCorners {
                    anchors.fill: parent
                    visible: photo.ready
                    radius: 26
                    color: Theme.palette.bg
                }
            }
            Column {
                anchors.left: avatar.right
                anchors.leftMargin: 10
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                Text {
                    width: parent.width
                    text: cell.modelData.name
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: Theme.palette.text
                    font.pixelSize: 14
                }
                Text {
                    width: parent.width
                    visible: text !== ""
                    text: cell.modelData.character
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: Theme.palette.muted
                    font.pixelSize: 13
                }
            }
        }
    }
}
