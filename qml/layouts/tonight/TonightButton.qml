import QtQuick
import Velmora

// A button of the tonight details panel: primary ones filled in the layout's red, the others outlined in
// light ink; an empty text makes an icon-only button (its spoken label then says what it does).
FocusSurface {
    id: button
    property string text
    property string icon
    property bool primary: false
    // The spoken label of an icon-only button.
    property string spoken

    readonly property color lightInk: "#F1E8D4"
    readonly property color red: "#D8552F"

    radius: 12
    label: button.spoken !== "" ? button.spoken : button.text
    height: 44 + 2 * ringWidth

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: button.primary ? button.red : "transparent"
        border.width: 1
        border.color: button.primary ? button.red : Qt.alpha(button.lightInk, 0.5)
        Row {
            anchors.centerIn: parent
            spacing: 6
            Icon {
                visible: button.icon !== ""
                anchors.verticalCenter: parent.verticalCenter
                name: button.icon
                size: 20
                color: button.primary ? "white" : button.lightInk
            }
            Text {
                visible: button.text !== ""
                anchors.verticalCenter: parent.verticalCenter
                text: button.text
                color: button.primary ? "white" : button.lightInk
                font.pixelSize: 14
                font.weight: Font.ExtraBold
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
    }
}
