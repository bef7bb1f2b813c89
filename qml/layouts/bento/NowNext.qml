import QtQuick
import Velmora

// A channel's programme on now and the next one, for any view: give it a live `channel` (an item value) and
// put the line's look inside it; the children read `now` and `next` (each null or {title, start, end, time})
// and `pending`. The short guide is asked once per channel key (once per page with shared `guides`).
Item {
    id: line
    objectName: "NowNext"

    property var channel
    // Shared by the lines of one page, so that each channel's guide is asked once per page (optional).
    property ShortGuides guides: null
    readonly property var now: guide.now
    readonly property var next: guide.next
    readonly property bool pending: guide.pending
    default property alias content: body.data

    implicitWidth: body.children.length > 0 ? body.children[0].implicitWidth : 0
    implicitHeight: body.children.length > 0 ? body.children[0].implicitHeight : 0

    NowNextGuide {
        id: guide
        objectName: "nowNextGuide"
        channel: line.channel
        guides: line.guides
    }
    Item {
        id: body
        anchors.fill: parent
    }
}
