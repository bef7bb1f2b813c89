import QtQuick
import Velmora

// Stand-in for the profile picker until its screen exists: one button per profile.
FocusScope {
    Rectangle { anchors.fill: parent; color: Theme.palette.bg }

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 20
        Repeater {
            model: ProfilesState.profiles
            ActionButton {
                text: modelData.name
                primary: index === 0
                focus: index === 0
                onClicked: ProfilesState.select(modelData.id)
            }
        }
    }
}
