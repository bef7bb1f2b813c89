import QtQuick
import QtQuick.Window
import Velmora

// The body of the film and series pages: one vertical scrolling list inside the TV safe area that keeps the
// focused control in view.
Item {
    id: frame

    default property alias content: body.data
    readonly property real bodyWidth: flick.width

    function reveal(item) {
        if (!item || flick.height <= 0 || !FormKit.inside(item, flick.contentItem))
            return
        const p = item.mapToItem(flick.contentItem, 0, 0)
        flick.contentY = FormKit.reveal(flick.contentY, flick.height, flick.contentHeight, p.y, item.height, 24)
    }
    Window.onActiveFocusItemChanged: reveal(Window.activeFocusItem)

    TvSafe {
        anchors.fill: parent

        Flickable {
            id: flick
            objectName: "detailFlick"
            anchors.fill: parent
            contentHeight: body.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: body
                width: flick.width
            }
        }
    }
}
