import QtQuick
import Velmora

// A label and a value, not focusable. The label is a key; the value is shown as given.
Item {
    id: row

    property string key
    property string value

    width: parent ? parent.width : 0
    implicitHeight: Math.max(48, valueText.implicitHeight + 16)

    Text {
        id: labelText
        x: 14
        anchors.verticalCenter: parent.verticalCenter
        text: qsTranslate("Velmora", row.key)
        textFormat: Text.PlainText
        color: Theme.palette.text
        font.pixelSize: 16
    }
    Text {
        id: valueText
        anchors.right: parent.right
        anchors.rightMargin: 14
        anchors.left: labelText.right
        anchors.leftMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        horizontalAlignment: Text.AlignRight
        text: row.value
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: Theme.palette.muted
        font.pixelSize: 14
    }
}
