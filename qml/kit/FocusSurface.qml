import QtQuick
import Velmora

// A flat surface a remote can reach: it draws a focus ring around its content, and in TV mode a glow in the
// accent colour. The content reads `focused` to change its own look when focused.
Item {
    id: surface

    default property alias content: body.data
    property real radius: 0
    property bool autofocus: false
    // When set, the surface is announced as a button with this label.
    property string label: ""
    // A function run on a pointer long press and on the remote's context-menu, info and yellow keys.
    property var longPress: null
    readonly property bool focused: activeFocus

    property var colors: Theme.palette
    // The colour the content fills the face with: the ring keeps its contrast against it (an accent fill
    // gets a ring that is not the accent). A face drawn as a rectangle in the accent counts without being
    // told: the accent ring would melt into it.
    readonly property Rectangle drawnFace: body.children.length > 0 && body.children[0] instanceof Rectangle
                                           ? body.children[0] as Rectangle : null
    property color fill: drawnFace && Qt.colorEqual(drawnFace.color, colors.accent) ? drawnFace.color : "transparent"
    // The ring's colour while focused; a surface beside a mark it must not be taken for chooses its own.
    property color ringColor: ViewKit.ringAround(surface.colors, surface.tv, surface.focused, surface.fill)
    property bool tv: TvScope.tv

    // onTap
    signal tapped()

    readonly property real ringWidth: ViewKit.surfaceRingWidth

    activeFocusOnTab: true
    implicitWidth: (body.children.length > 0 ? body.children[0].implicitWidth : 0) + 2 * ringWidth
    implicitHeight: (body.children.length > 0 ? body.children[0].implicitHeight : 0) + 2 * ringWidth

    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.ignored: label === ""
    Accessible.onPressAction: surface.tapped()

    BoxShadow {
        id: glow
        anchors.fill: parent
        anchors.margins: -extent
        boxRadius: surface.radius
        blur: ViewKit.surfaceGlowBlur
        color: ViewKit.surfaceGlow(surface.colors, true, true)
        opacity: surface.tv && surface.focused ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: ViewKit.surfaceFadeMs } }
    }

    FocusRing {
        id: ring
        anchors.fill: parent
        radius: surface.radius
        border.width: surface.ringWidth
        band: surface.ringColor
        face: surface.fill
        colors: surface.colors
    }

    Item {
        anchors.fill: parent
        anchors.margins: surface.ringWidth
        clip: true
        Item {
            id: body
            anchors.fill: parent
        }
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        pressAndHoldInterval: 500
        // A click moves the focus to what it selects: a dialog it opens returns there, not elsewhere.
        onClicked: {
            if (surface.activeFocusOnTab)
                surface.forceActiveFocus(Qt.MouseFocusReason)
            surface.tapped()
        }
        onPressAndHold: (mouse) => {
            if (surface.longPress)
                surface.longPress()
            else
                mouse.accepted = false
        }
    }

    Keys.onPressed: (event) => {
        if (surface.longPress && RemoteKeys.isLongPress(event.key)) {
            // Held keys repeat: only the first key-down counts as the long press.
            if (!event.isAutoRepeat) {
                surface.longPress()
                event.accepted = true
            }
            return
        }
        if (surface.activeFocus && RemoteKeys.isActivation(event.key)) {
            if (!event.isAutoRepeat)
                surface.tapped()
            event.accepted = true
        }
    }

    Component.onCompleted: if (autofocus) FormKit.claimFocus(surface)
}
