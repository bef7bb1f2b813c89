import QtQuick
import Velmora

// Stand-in for the setup screen until its form exists: the loading state, the activation error and the demo.
FocusScope {
    Rectangle { anchors.fill: parent; color: Theme.palette.bg }

    Column {
        anchors.centerIn: parent
        spacing: 20
        width: Math.min(parent.width - 48, 560)

        Text {
            width: parent.width
            visible: AppState.loading
            horizontalAlignment: Text.AlignHCenter
            text: qsTranslate("Velmora", "Loading your library…")
            color: Theme.palette.text
            font.pixelSize: 22
        }
        Text {
            width: parent.width
            visible: !AppState.loading && AppState.error !== ""
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: AppState.error
            color: Theme.palette.text
            font.pixelSize: 17
        }
        ActionButton {
            id: demo
            anchors.horizontalCenter: parent.horizontalCenter
            visible: !AppState.loading
            primary: true
            focus: true
            text: qsTranslate("Velmora", "Try demo mode")
            onClicked: AppState.openDemo()
        }
    }
}
