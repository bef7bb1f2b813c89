pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// The list of a choice row: one entry per option, a check mark on the current one, which has the focus
// first. Choosing an entry answers its value; a dismissal answers nothing.
ModalDialog {
    id: dialog

    property var options: []
    property int current: -1
    property var callback: null

    function ask(title, options, value, done) {
        dialog.title = title
        dialog.options = options
        dialog.current = SettingsKit.indexOf(options, value)
        dialog.callback = done
        open()
        Qt.callLater(dialog.focusCurrent) // qmllint disable type
    }
    // With no current choice (a value shown as "Custom") the first entry takes the focus: the focus is
    // always on an entry, so that the arrows and Tab move in the list.
    function focusCurrent() {
        const at = Math.max(0, current)
        list.forceLayout()
        list.positionViewAtIndex(at, ListView.Contain)
        const entry = list.itemAtIndex(at)
        if (entry)
            entry.forceActiveFocus()
    }
    function answer(index) {
        const done = callback
        callback = null
        const value = options[index].value
        // Written before anything closes: the close moves the focus, which may rebuild the page.
        if (done)
            done(value)
        close()
    }

    panelWidth: 420
    onDismissed: callback = null

    ListView {
        id: list
        objectName: "choiceList"
        width: parent.width
        height: Math.min(contentHeight, Math.max(120, dialog.height - 200))
        clip: true
        cacheBuffer: 4000
        keyNavigationEnabled: false
        boundsBehavior: Flickable.StopAtBounds
        model: dialog.options
        delegate: FocusSurface {
            id: entry
            required property int index
            required property var modelData
            objectName: "choice-" + index
            width: list.width
            radius: 10
            label: qsTranslate("Velmora", modelData.label)
            onTapped: dialog.answer(index)
            onFocusedChanged: if (focused) list.positionViewAtIndex(index, ListView.Contain)
            Rectangle {
                width: entry.width - 2 * entry.ringWidth
                implicitHeight: 46
                radius: 8
                color: entry.focused ? Theme.palette.wash(0.08) : "transparent"
                Text {
                    x: 12
                    anchors.verticalCenter: parent.verticalCenter
                    text: entry.label
                    textFormat: Text.PlainText
                    color: Theme.palette.text
                    font.pixelSize: 16
                }
                Icon {
                    visible: entry.index === dialog.current
                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    name: "check"
                    size: 20
                    color: Theme.palette.accent
                }
            }
        }
    }
}
