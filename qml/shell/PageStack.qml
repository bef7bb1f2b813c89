import QtQuick
import QtQuick.Controls.Basic
import Velmora

// The pages pushed over the root screen: follows the navigator's stack, one page per view, found by its type name.
StackView {
    id: stack
    objectName: "pageStack"

    // The stack became empty: the screen below takes the focus back.
    signal emptied()

    visible: depth > 0
    pushEnter: null
    pushExit: null
    popEnter: null
    popExit: null
    replaceEnter: null
    replaceExit: null

    function source(screen) { return Views.url(screen) }

    // What had the focus under each page: Back gives it back, to the same item even when its view was rebuilt
    // meanwhile.
    FocusMemory {
        id: memory
        objectName: "focusMemory"
    }
    // The screen below took the focus back after the stack emptied (the root calls this).
    function restoreFocus(scope) { memory.restore(scope) }

    onCurrentItemChanged: {
        if (currentItem)
            currentItem.forceActiveFocus()
        else
            emptied()
    }

    // Back closes a page that does not use the key itself, so that no page can hold the user.
    Keys.onPressed: (event) => {
        if (RemoteKeys.logical(event.key) === RemoteKeys.Back && Navigator.depth > 0) {
            Navigator.pop()
            event.accepted = true
        }
    }

    Connections {
        target: Navigator
        function onPushed(screen, properties) {
            // Over the screen itself: a mark left from a Back not yet handled is stale.
            if (stack.depth === 0)
                memory.clear()
            memory.remember(stack.Window.activeFocusItem)
            stack.push(stack.source(screen), properties)
        }
        function onReplaced(screen, properties) { stack.replace(stack.source(screen), properties) }
        // StackView keeps its last page on pop(): the last one goes with clear(), and the root gives the
        // focus back to the screen once it shows again.
        function onPopped() {
            if (Navigator.depth === 0) {
                stack.clear()
            } else {
                stack.pop()
                memory.restore(stack.currentItem)
            }
        }
    }
}
