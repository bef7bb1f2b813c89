import QtQuick
import QtQuick.Controls.Basic
import Velmora

// A one-line text field with its label above, as the setup forms and dialogs use it. `value` is what the
// field shows; every change the user types is reported through edited(). Kept in this one component so
// that the remote-friendly field can take its place.
FocusScope {
    id: field

    property string label
    property string value
    property bool secret: false
    property int inputHints: Qt.ImhNone
    readonly property alias input: input

    signal edited(string value)
    signal submitted()

    width: parent ? parent.width : 300
    implicitHeight: caption.implicitHeight + 6 + input.implicitHeight

    Text {
        id: caption
        width: parent.width
        text: field.label
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: input.activeFocus ? Theme.palette.accent : Theme.palette.muted
        font.pixelSize: 13
        font.weight: Font.DemiBold
    }

    TextField {
        id: input
        y: caption.implicitHeight + 6
        width: parent.width
        focus: true
        text: field.value
        onTextEdited: field.edited(text)
        onAccepted: field.submitted()
        echoMode: field.secret ? TextInput.Password : TextInput.Normal
        inputMethodHints: field.inputHints | (field.secret ? Qt.ImhSensitiveData | Qt.ImhNoPredictiveText : 0)
        Accessible.name: field.label
        color: Theme.palette.text
        selectionColor: Theme.palette.accent
        selectedTextColor: Theme.palette.onAccent
        placeholderTextColor: Theme.palette.muted
        font.pixelSize: 16
        leftPadding: 14
        rightPadding: 14
        topPadding: 12
        bottomPadding: 12
        background: Rectangle {
            radius: Theme.current.textField.radius
            color: Theme.current.textField.fill
            border.width: input.activeFocus ? 2 : (Theme.current.textField.borderVisible ? 1 : 0)
            border.color: input.activeFocus ? Theme.palette.accent : Theme.palette.line
        }
    }
}
