import QtQuick
import Velmora

// Keeps the window's focused item in view in a Flickable: when the focus moves to an item inside `content`,
// the flickable scrolls the least that shows it whole with `margin` around it. Put it beside the flickable.
QtObject {
    id: keeper

    required property Flickable flickable
    // What counts as inside: the flickable's content unless a part of it is named.
    property Item content: flickable ? flickable.contentItem : null
    property real margin: 24
    property bool enabled: true

    function reveal(item) {
        const flick = keeper.flickable
        if (!keeper.enabled || !flick || !item || flick.height <= 0 || !FormKit.inside(item, keeper.content))
            return
        const p = item.mapToItem(flick.contentItem, 0, 0)
        flick.contentY = FormKit.reveal(flick.contentY, flick.height, flick.contentHeight, p.y, item.height,
                                        keeper.margin)
    }

    readonly property Connections focusWatch: Connections {
        target: keeper.flickable ? keeper.flickable.Window.window : null
        function onActiveFocusItemChanged() {
            keeper.reveal(keeper.flickable.Window.activeFocusItem)
        }
    }
}
