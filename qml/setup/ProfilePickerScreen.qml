pragma ComponentBehavior: Bound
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
                id: profileButton
                required property var modelData
                required property int index
                text: profileButton.modelData.name
                primary: profileButton.index === 0
                focus: profileButton.index === 0
                onClicked: ProfilesState.select(profileButton.modelData.id)
            }
        }
    }
}
