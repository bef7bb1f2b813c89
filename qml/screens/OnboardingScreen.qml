import QtQuick
import Velmora

// Stand-in for the first-run onboarding until its steps exist: it only finishes onboarding.
FocusScope {
    Rectangle { anchors.fill: parent; color: Theme.palette.bg }

    Column {
        anchors.centerIn: parent
        spacing: 24
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTranslate("Velmora", "Welcome")
            color: Theme.palette.text
            font.pixelSize: 40
            font.weight: Font.ExtraBold
        }
        ActionButton {
            id: go
            anchors.horizontalCenter: parent.horizontalCenter
            primary: true
            focus: true
            text: qsTranslate("Velmora", "Connect my provider")
            onClicked: Root.finishOnboarding()
        }
    }
}
