import QtQuick
import Velmora

// One of the easy home's three large buttons: icon, title and (when wide) subtitle in the ink colour on the
// fill colour, with a thick border in the text colour.
FocusSurface {
    id: button

    // English keys.
    property string title
    property string subtitle
    property string iconName
    property color ink
    property bool wide: true

    radius: 28
    label: qsTranslate("Velmora", title)
    implicitHeight: Math.max(wide ? 260 : 110, (wide ? stack.implicitHeight : line.implicitHeight) + 40)

    Rectangle {
        anchors.fill: parent
        radius: 28
        color: button.fill
        border.width: 3
        border.color: Theme.palette.text

        Column {
            id: stack
            visible: button.wide
            anchors.centerIn: parent
            width: parent.width - 32
            spacing: 6
            Icon {
                anchors.horizontalCenter: parent.horizontalCenter
                name: button.iconName
                size: 84
                color: button.ink
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: qsTranslate("Velmora", button.title)
                color: button.ink
                font.pixelSize: 40
                font.weight: 800
                lineHeight: 1.1
                wrapMode: Text.Wrap
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: qsTranslate("Velmora", button.subtitle)
                color: button.ink
                opacity: 0.85
                font.pixelSize: 22
                wrapMode: Text.Wrap
            }
        }
        Row {
            id: line
            visible: !button.wide
            x: 24
            anchors.verticalCenter: parent.verticalCenter
            spacing: 16
            Icon {
                anchors.verticalCenter: parent.verticalCenter
                name: button.iconName
                size: 52
                color: button.ink
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTranslate("Velmora", button.title)
                color: button.ink
                font.pixelSize: 28
                font.weight: 800
                lineHeight: 1.1
            }
        }
    }
}
