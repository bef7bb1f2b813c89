import QtQuick
import Velmora

// A one-line field of the setup forms and dialogs: the kit's TV text field (in TV mode the remote passes over
// it and select opens editing) with its label. `value` is what the field shows; every change the user types
// is reported through edited().
FocusScope {
    id: field

    property string label
    property string value
    property bool secret: false
    // Shown in the empty field once it has the focus.
    property string hint: ""
    property int inputHints: Qt.ImhNone
    readonly property alias input: box

    signal edited(string value)
    signal submitted()

    width: parent ? parent.width : 300
    implicitHeight: box.implicitHeight

    // The form rewrites its fields (a pasted link split into its parts): the shown text follows.
    onValueChanged: if (box.text !== value) box.text = value

    TvTextField {
        id: box
        width: parent.width
        focus: true
        text: field.value
        label: field.label
        hint: field.hint
        obscure: field.secret
        inputMethodHints: field.inputHints | (field.secret ? Qt.ImhSensitiveData | Qt.ImhNoPredictiveText : 0)
        onChanged: (text) => field.edited(text)
        onSubmitted: field.submitted()
    }
}
