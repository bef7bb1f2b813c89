import QtQuick
import Velmora

// The frame of the list pages: a title bar with a back action, the page's title and its actions at the
// right, and the body below it, inside the safe area. Back leaves the page.
FocusScope {
    id: page

    property string title
    property alias actions: actionRow.data
    default property alias content: body.data
    readonly property alias body: body
    readonly property alias backButton: back

    function leave() { Navigator.pop() }

    Rectangle { anchors.fill: parent; color: Theme.palette.bg }

    TvSafe {
        anchors.fill: parent

        Item {
            id: bar
            width: parent.width
            height: 64
            FocusSurface {
                id: back
                objectName: "pageBack"
                x: 8
                anchors.verticalCenter: parent.verticalCenter
                width: 48
                height: 48
                radius: 24
                label: qsTranslate("Velmora", "Back")
                onTapped: page.leave()
                Icon {
                    anchors.centerIn: parent
                    name: "arrow_back"
                    size: 24
                    color: Theme.palette.text
                }
            }
            Text {
                objectName: "pageTitle"
                anchors.left: back.right
                anchors.leftMargin: 12
                anchors.right: actionRow.left
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                text: page.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: Theme.palette.text
                font.pixelSize: 22
                font.weight: Font.Bold
            }
            Row {
                id: actionRow
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
            }
        }

        Item {
            id: body
            anchors.top: bar.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.leftMargin: 20
            anchors.rightMargin: 20
        }
    }
}
