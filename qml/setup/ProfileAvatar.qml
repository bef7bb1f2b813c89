import QtQuick
import Velmora

// A profile's round initial in the profile's own colour.
Rectangle {
    id: avatar

    property string profileId
    property string name
    property real size: 40

    width: size
    height: size
    radius: size / 2
    color: SettingsKit.avatarColor(avatar.profileId)

    Text {
        anchors.centerIn: parent
        text: SettingsKit.avatarLetter(avatar.name)
        textFormat: Text.PlainText
        color: Qt.rgba(0, 0, 0, 0.78)
        font.pixelSize: Math.max(1, avatar.size * 0.46)
        font.weight: 800
    }
}
