import QtQuick
import Velmora

// A white pill of the children's home: an icon in the accent colour and a dark-ink text, which is also its
// spoken label.
FocusSurface {
    id: pill

    property string icon
    property string text
    property real textSize: 17
    // The layout's own dark ink.
    readonly property color ink: "#2b2350"

    radius: height / 2
    label: text

    Rectangle {
        implicitWidth: face.implicitWidth + 36
        implicitHeight: 48
        radius: height / 2
        color: "white"
        Row {
            id: face
            anchors.centerIn: parent
            spacing: 8
            Icon {
                anchors.verticalCenter: parent.verticalCenter
                name: pill.icon
                size: 22
                color: pill.colors.accent
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: pill.text
                textFormat: Text.PlainText
                color: pill.ink
                font.pixelSize: pill.textSize
                font.weight: Font.Bold
            }
        }
    }
}
