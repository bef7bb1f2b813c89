import QtQuick
import Velmora

// Stand-in for a page that does not exist yet: its name and the title of what it was opened for.
FocusScope {
    id: page

    property string screenName
    property string title
    property var args

    Rectangle { anchors.fill: parent; color: Theme.palette.bg }

    Column {
        anchors.centerIn: parent
        spacing: 10
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: page.screenName
            color: Theme.palette.text
            font.pixelSize: 28
            font.weight: Font.Bold
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            textFormat: Text.PlainText
            text: page.title
            color: Theme.palette.muted
            font.pixelSize: 18
        }
    }

    Keys.onPressed: (event) => {
        if (RemoteKeys.logical(event.key) === RemoteKeys.Back) {
            event.accepted = true
            Navigator.pop()
        }
    }
}
