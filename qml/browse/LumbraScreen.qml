pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// The companion tab: on this desktop the catalogue is not embedded; the page says what it is and opens its
// address in the browser. Without a usable address it says where to set one.
FocusScope {
    id: screen
    objectName: "LumbraScreen"
    focus: true

    CompanionPage {
        id: companion
        objectName: "companionPage"
        settings: SettingsState
    }

    Rectangle { anchors.fill: parent; color: Theme.palette.bg }

    Column {
        id: card
        objectName: companion.hasAddress ? "companionCard" : "companionNoAddress"
        anchors.centerIn: parent
        width: Math.min(420, screen.width - 48)
        spacing: 12

        Icon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: companion.hasAddress ? "explore" : "link"
            size: 44
            color: Theme.palette.accent
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: companion.hasAddress ? "Lumbra" : qsTranslate("Velmora", "Lumbra has no address")
            color: Theme.palette.text
            font.pixelSize: 20
            font.weight: 800
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: companion.hasAddress
                  ? qsTranslate("Velmora", "Find movies and shows to watch. It opens in your browser on this device.")
                  : qsTranslate("Velmora", "Check the Lumbra address in Settings > Appearance.")
            color: Theme.palette.muted
            lineHeight: 1.4
            font.pixelSize: 15
        }
        Item { width: 1; height: 6; visible: companion.hasAddress }
        ActionButton {
            id: openButton
            objectName: "openLumbra"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: companion.hasAddress
            primary: true
            text: qsTranslate("Velmora", "Open Lumbra")
            focus: true
            onClicked: companion.open()
        }
    }
}
