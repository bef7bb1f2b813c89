import QtQuick
import QtQuick.Window

Window {
    width: 1280
    height: 720
    visible: true
    color: "#0b0d12"
    title: "Velmora"

    Text {
        anchors.centerIn: parent
        text: "Velmora"
        color: "#f2f4f8"
        font.pixelSize: 48
        font.weight: Font.Bold
    }
}
