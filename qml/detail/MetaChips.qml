pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// A wrapping row of small fact chips (year, runtime, rating, ...). Texts are shown as given.
Flow {
    id: chips
    property var texts: []

    spacing: 8
    visible: texts.length > 0

    Repeater {
        model: chips.texts
        delegate: Rectangle {
            required property string modelData
            width: label.implicitWidth + 20
            height: label.implicitHeight + 10
            radius: 6
            color: Theme.palette.wash(0.12)
            Text {
                id: label
                anchors.centerIn: parent
                text: parent.modelData
                textFormat: Text.PlainText
                color: Theme.palette.text
                font.pixelSize: 13
                font.weight: Font.Bold
            }
        }
    }
}
