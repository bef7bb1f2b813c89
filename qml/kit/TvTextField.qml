// This file's Loaders instantiate components that read its ids: Qt 6.4's Loader cannot take bound
// components, and Qt 6.4's qmllint cannot follow ids into unbound ones, so that one check is off here.
// qmllint disable unqualified
import QtQuick
import QtQuick.Window
import QtQuick.Controls.Basic as Basic
import Velmora

// Every text input of the program. Outside TV mode it is an ordinary text field. In TV mode it is first a
// display the remote passes over with the arrow keys; select (or a tap) opens editing, Back or Escape and
// submitting close it and give the focus back to the display (TvFieldState holds these rules). Callers give
// the focus to the field itself; in TV mode it lands on the display.
FocusScope {
    id: field

    property string text
    property string label
    property string hint
    // Name of a leading icon, none when empty.
    property string icon
    property bool obscure: false
    property int maxLength: 32767
    property int maxLines: 1
    property int minLines: 1
    property bool autofocus: false
    property font font: Qt.font({ pixelSize: 16 })
    property color textColor: Theme.palette.text
    property color cursorColor: Theme.palette.accent
    property real cursorWidth: 2
    property int inputMethodHints: Qt.ImhNone
    // The box's look, and room kept free at its right end (for a count a caller lays over it).
    property color fill: Theme.current.textField.fill
    property real radius: Theme.current.textField.radius
    property real trailingSpace: 0

    readonly property bool editing: fieldState.editing
    readonly property bool displayed: fieldState.displayed
    // The focus while the display shows, and its focused look.
    readonly property alias display: display
    // The editing field: a TextField or a TextArea by maxLines.
    readonly property var editor: editorLoader.item
    readonly property bool focusedLook: display.activeFocus || (editor !== null && editor.activeFocus)

    // onChanged: the user changed the text; onSubmitted: the user submitted it.
    signal changed(string text)
    signal submitted(string text)

    implicitWidth: 320
    implicitHeight: box.implicitHeight

    TvFieldState {
        id: fieldState
        tv: TvScope.tv
        onReturnFocus: display.forceActiveFocus()
        onDisplayedChanged: field.placeFocus()
        onEditingChanged: {
            if (editing && field.editor) {
                field.editor.forceActiveFocus()
                field.editor.cursorPosition = field.editor.length
            }
        }
    }

    // Which part takes the focus when the field gets it: the display, or the editor (the loader around it
    // is a focus scope of its own).
    function placeFocus() {
        if (fieldState.displayed) {
            display.focus = true
        } else if (editor) {
            editor.focus = true
            editorLoader.focus = true
        }
    }

    Rectangle {
        id: box
        anchors.fill: parent
        implicitHeight: Math.max(52, column.implicitHeight + 20)
        radius: field.radius
        color: field.fill
        border.width: 2
        border.color: ViewKit.ringAround(Theme.palette, TvScope.tv, field.focusedLook, field.fill)

        Icon {
            id: leading
            visible: field.icon !== ""
            name: field.icon
            size: 20
            color: Theme.palette.muted
            anchors.left: parent.left
            anchors.leftMargin: 14
            anchors.verticalCenter: parent.verticalCenter
        }

        Column {
            id: column
            anchors.left: leading.visible ? leading.right : parent.left
            anchors.leftMargin: leading.visible ? 10 : 14
            anchors.right: parent.right
            anchors.rightMargin: 14 + field.trailingSpace
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2

            // The label sits above the text once there is text or the field has the focus.
            Text {
                id: caption
                width: parent.width
                visible: field.label !== "" && (field.text !== "" || field.focusedLook)
                text: field.label
                textFormat: Text.PlainText
                color: field.focusedLook ? Theme.palette.accent : Theme.palette.muted
                font.pixelSize: 12
                elide: Text.ElideRight
            }

            Item {
                width: parent.width
                implicitHeight: fieldState.displayed ? shown.implicitHeight
                                                     : (editorLoader.item ? (editorLoader.item as Item).implicitHeight : 0)

                // The empty look: the label until the field has the focus, then the hint under it.
                Text {
                    anchors.fill: parent
                    visible: field.text === "" && !(field.editor && field.editor.preeditText)
                    text: caption.visible || field.label === "" ? field.hint : field.label
                    textFormat: Text.PlainText
                    color: Theme.palette.muted
                    font: field.font
                    elide: Text.ElideRight
                    verticalAlignment: Text.AlignTop
                }

                Text {
                    id: shown
                    objectName: "shownText"
                    width: parent.width
                    visible: fieldState.displayed
                    text: fieldState.displayText(field.text, field.obscure)
                    textFormat: Text.PlainText
                    color: field.textColor
                    font: field.font
                    maximumLineCount: Math.max(1, field.maxLines)
                    wrapMode: field.maxLines > 1 ? Text.Wrap : Text.NoWrap
                    elide: Text.ElideRight
                }

                Loader {
                    id: editorLoader
                    width: parent.width
                    visible: !fieldState.displayed
                    sourceComponent: field.maxLines > 1 ? areaEditor : lineEditor
                    onLoaded: field.placeFocus()
                }
            }
        }
    }

    // The display: focusable, passed over by the arrow keys; select or a tap opens editing.
    Item {
        id: display
        objectName: "display"
        anchors.fill: parent
        visible: fieldState.displayed
        activeFocusOnTab: true
        Accessible.role: Accessible.EditableText
        Accessible.name: field.label !== "" ? field.label : field.hint

        Keys.onPressed: (event) => {
            if (!event.isAutoRepeat && fieldState.displayKey(event.key))
                event.accepted = true
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.IBeamCursor
            onClicked: fieldState.start()
        }
    }

    Component {
        id: lineEditor
        Basic.TextField {
            id: lineInput
            // The arrow keys measure the field by its box, not by this thin line inside it.
            readonly property Item focusFrame: field
            text: field.text
            padding: 0
            leftPadding: 0
            rightPadding: 0
            topPadding: 0
            bottomPadding: 0
            background: null
            font: field.font
            color: field.textColor
            selectionColor: Theme.palette.accent
            selectedTextColor: Theme.palette.onAccent
            echoMode: field.obscure ? TextInput.Password : TextInput.Normal
            passwordCharacter: "\u2022"
            maximumLength: field.maxLength
            inputMethodHints: field.inputMethodHints
            cursorDelegate: Rectangle {
                width: field.cursorWidth
                color: field.cursorColor
                visible: lineInput.activeFocus && lineInput.cursorVisible
            }
            Keys.onPressed: (event) => {
                if (fieldState.editingKey(event.key))
                    event.accepted = true
            }
            onTextEdited: {
                field.text = text
                field.changed(text)
            }
            onAccepted: {
                field.submitted(text)
                fieldState.submitted()
            }
            onActiveFocusChanged: {
                // A window that only went to the background keeps its editing state.
                if (!activeFocus && Window.window && !Window.window.active)
                    return
                fieldState.fieldFocusChanged(activeFocus)
            }
        }
    }

    Component {
        id: areaEditor
        Basic.TextArea {
            id: areaInput
            readonly property Item focusFrame: field
            text: field.text
            padding: 0
            leftPadding: 0
            rightPadding: 0
            topPadding: 0
            bottomPadding: 0
            background: null
            font: field.font
            color: field.textColor
            wrapMode: TextEdit.Wrap
            selectionColor: Theme.palette.accent
            selectedTextColor: Theme.palette.onAccent
            inputMethodHints: field.inputMethodHints
            readonly property real lineHeight: Math.ceil(fontMetrics.height)
            implicitHeight: Math.min(Math.max(contentHeight, field.minLines * lineHeight),
                                     field.maxLines * lineHeight)
            FontMetrics { id: fontMetrics; font: field.font }
            cursorDelegate: Rectangle {
                width: field.cursorWidth
                color: field.cursorColor
                visible: areaInput.activeFocus && areaInput.cursorVisible
            }
            Keys.onPressed: (event) => {
                if (fieldState.editingKey(event.key))
                    event.accepted = true
            }
            onTextChanged: {
                if (text === field.text)
                    return
                if (length > field.maxLength)
                    remove(field.maxLength, length)
                field.text = text
                field.changed(text)
            }
            onActiveFocusChanged: {
                if (!activeFocus && Window.window && !Window.window.active)
                    return
                fieldState.fieldFocusChanged(activeFocus)
            }
        }
    }

    Component.onCompleted: {
        placeFocus()
        if (autofocus)
            FormKit.claimFocus(field)
    }
}
