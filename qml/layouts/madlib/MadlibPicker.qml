pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// The word picker of the sentence game: one row per choice with the number of titles the sentence would
// then match. Choices that would match nothing are disabled, except the current one, which is marked and
// focused first. Choosing a row answers its choice number; a dismissal answers nothing.
ModalDialog {
    id: dialog

    property var choices: []
    property var callback: null

    function ask(title, choices, done) {
        dialog.title = title
        dialog.choices = choices
        dialog.callback = done
        open()
        Qt.callLater(dialog.focusCurrent) // qmllint disable type
    }
    function focusCurrent() {
        for (let i = 0; i < rows.count; ++i) {
            const row = rows.itemAt(i) as MadlibChoiceRow
            if (row && row.choice.current) {
                row.forceActiveFocus()
                return
            }
        }
        dialog.forceActiveFocus()
    }
    function answer(index) {
        const done = callback
        callback = null
        close()
        if (done)
            done(index)
    }

    panelWidth: 420
    onDismissed: callback = null

    Repeater {
        id: rows
        model: dialog.choices
        delegate: MadlibChoiceRow {
            required property int index
            required property var modelData
            objectName: "madlibChoice" + index
            width: dialog.panelWidth - 48
            choice: modelData
            onTapped: dialog.answer(modelData.choice)
        }
    }
}
