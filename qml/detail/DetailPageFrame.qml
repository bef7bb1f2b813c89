import QtQuick
import QtQuick.Window
import Velmora

// The body of the film and series pages: one vertical scrolling list inside the TV safe area that keeps the
// focused control in view.
Item {
    id: frame

    default property alias content: body.data
    readonly property real bodyWidth: flick.width

    FocusInView { flickable: flick }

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
