import QtQuick
import Velmora

// One programme of a guide grid's lane: its title and times on the raised surface, tinted with the accent
// while it is on now. A light focusable card: a lane holds one per programme of the window, so it carries no
// shadow, only the focus ring. Placed at its position on the lane's track.
Item {
    id: cell

    // {index, x, width, title, times, onNow} from the grid model.
    required property var info
    property real laneHeight: 60
    property real inset: 4

    signal tapped()
    signal held()

    readonly property real trackX: info.x
    readonly property real ringWidth: ViewKit.surfaceRingWidth

    x: info.x
    y: inset
    width: info.width
    height: laneHeight - 2 * inset
    activeFocusOnTab: true

    Accessible.role: Accessible.Button
    Accessible.name: info.title
    Accessible.onPressAction: cell.tapped()

    // The cell's face and its focus ring in one.
    FocusRing {
        id: cellFace
        anchors.fill: parent
        radius: 8
        color: cell.info.onNow ? Qt.rgba(Theme.palette.accent.r, Theme.palette.accent.g, Theme.palette.accent.b, 0.35)
                               : Theme.palette.surfaceHi
        border.width: cell.activeFocus ? cell.ringWidth : 0
        band: ViewKit.ringAround(Theme.palette, TvScope.tv, cell.activeFocus, cellFace.color)
        face: cellFace.color
        fadeMs: 0
    }

    Text {
        id: title
        x: 8
        y: 7
        width: cell.width - 16
        text: cell.info.title
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        color: Theme.palette.text
        font.pixelSize: 14
        font.weight: Font.DemiBold
    }
    Text {
        x: 8
        anchors.top: title.bottom
        anchors.topMargin: 2
        width: cell.width - 16
        text: cell.info.times
        textFormat: Text.PlainText
        clip: true
        maximumLineCount: 1
        color: Theme.palette.muted
        font.pixelSize: 12
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        pressAndHoldInterval: 500
        onClicked: cell.tapped()
        onPressAndHold: cell.held()
    }

    Keys.onPressed: (event) => {
        if (RemoteKeys.isLongPress(event.key)) {
            if (!event.isAutoRepeat)
                cell.held()
            event.accepted = true
        } else if (RemoteKeys.isActivation(event.key)) {
            if (!event.isAutoRepeat)
                cell.tapped()
            event.accepted = true
        }
    }
}
