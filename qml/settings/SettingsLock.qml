import QtQuick
import Velmora

// What a Kids profile sees instead of the settings: the household PIN opens them for a while; the other
// button goes to the profile picker.
FocusScope {
    id: lock
    objectName: "settingsLock"

    onActiveFocusChanged: if (activeFocus && !pin.activeFocus && !who.activeFocus) pin.forceActiveFocus()

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 520)
        spacing: 14

        Icon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "lock"
            size: 72
            color: Theme.palette.muted
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: qsTranslate("Velmora", "Settings are locked")
            textFormat: Text.PlainText
            color: Theme.palette.text
            font.pixelSize: 26
            font.weight: Font.Bold
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: qsTranslate("Velmora", "This is a Kids profile. Enter the PIN to change anything.")
            textFormat: Text.PlainText
            color: Theme.palette.muted
            font.pixelSize: 16
        }
        Item { width: 1; height: 8 }
        Flow {
            id: buttons
            width: parent.width
            spacing: 12
            // Centred whether the buttons sit side by side or wrap.
            leftPadding: Math.max(0, (width - pin.width - who.width - spacing) / 2)

            Pill {
                id: pin
                objectName: "enterPin"
                icon: "dialpad"
                text: qsTranslate("Velmora", "Enter PIN")
                filled: true
                onTapped: PinDialogs.askPin(lock, ProfilesState, "", "", function(ok) {
                    if (ok)
                        ProfilesState.openSettings()
                    else
                        pin.forceActiveFocus()  // the closed dialog leaves the focus nowhere
                })
            }
            Pill {
                id: who
                objectName: "whoIsWatching"
                icon: "person"
                text: qsTranslate("Velmora", "Who's watching?")
                onTapped: Navigator.open("ProfilePickerScreen", {})
            }
        }
    }

    component Pill: FocusSurface {
        id: pill
        property string icon
        property string text
        property bool filled: false
        radius: height / 2
        label: text
        Rectangle {
            implicitWidth: face.implicitWidth + 44
            implicitHeight: 50
            radius: height / 2
            color: pill.filled ? Theme.palette.accent : Theme.palette.wash(0.1)
            border.width: pill.filled && pill.focused && !pill.tv ? 2 : 0
            border.color: Theme.palette.onAccent
            Row {
                id: face
                anchors.centerIn: parent
                spacing: 10
                Icon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: pill.icon
                    size: 22
                    color: pill.filled ? Theme.palette.onAccent : Theme.palette.text
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: pill.text
                    textFormat: Text.PlainText
                    color: pill.filled ? Theme.palette.onAccent : Theme.palette.text
                    font.pixelSize: 17
                    font.weight: Font.DemiBold
                }
            }
        }
    }
}
