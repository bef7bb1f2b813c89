pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Window
import Velmora

// The frame of every settings page: one scrolling column of rows that keeps the focused row in view, with
// the page's choice dialog, confirmation dialog and bottom message. Rows find the page through `settingsPage`.
FocusScope {
    id: page

    default property alias rows: column.data
    readonly property bool settingsPage: true
    readonly property alias contentColumn: column
    // Where the page's dialogs lie: over the whole screen frame when the page is inside one.
    property Item dialogHost: page

    Component.onCompleted: {
        for (let p = page.parent; p; p = p.parent) {
            if (p.objectName === "idleScreensaver") {
                page.dialogHost = p
                break
            }
        }
    }

    // The current value of a setting; bindings through it follow every change of the settings.
    function setting(key) {
        void SettingsState.onboarded
        return SettingsState.value(key)
    }
    function write(key, value) { SettingsState.setValue(key, value) }

    // Asks for one of `options` ({ value, label } with key labels); `done` gets the chosen value.
    function pick(title, options, current, done) { choice.ask(title, options, current, done) }
    function confirm(title, message, confirmLabel, done) { confirmDialog.ask(title, message, confirmLabel, done) }
    function toast(text) { bottom.show(text) }
    // Pushes a page over the screen; a name that is no view opens nothing (the navigator refuses it).
    function openPage(name, properties) {
        return Navigator.open(name, properties || {})
    }

    // The first row that takes the focus, or the first focus stop inside a row (a slider, a swatch).
    function firstRow() { return firstStop(column) }
    function firstStop(item) {
        for (let i = 0; i < item.children.length; ++i) {
            const c = item.children[i]
            if (!c.visible || !c.enabled)
                continue
            if (c.activeFocusOnTab)
                return c
            const inner = firstStop(c)
            if (inner)
                return inner
        }
        return null
    }
    onActiveFocusChanged: {
        if (activeFocus && Window.activeFocusItem === page) {
            const first = firstRow()
            if (first)
                first.forceActiveFocus()
        }
    }

    // Whether the item lies in the page's rows.
    function inside(item) { return FormKit.inside(item, column) }
    FocusInView {
        id: inView
        flickable: flick
        content: column
    }
    function reveal(item) { inView.reveal(item) }
    // After a change of size (a text size or a row shown or hidden) the focused row stays in view.
    function settle() {
        if (flick.height <= 0)
            return
        flick.contentY = FormKit.reveal(flick.contentY, flick.height, flick.contentHeight, flick.contentY, 0, 0)
        reveal(Window.activeFocusItem)
    }

    Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 48
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        onHeightChanged: Qt.callLater(page.settle) // qmllint disable type
        onContentHeightChanged: Qt.callLater(page.settle) // qmllint disable type

        Column {
            id: column
            x: 16
            y: 12
            width: flick.width - 32
            spacing: 2
        }
    }

    ChoiceDialog { id: choice; objectName: "choiceDialog"; parent: page.dialogHost }
    ConfirmDialog { id: confirmDialog; objectName: "confirmDialog"; parent: page.dialogHost }
    Toast { id: bottom; objectName: "toast" }
}
