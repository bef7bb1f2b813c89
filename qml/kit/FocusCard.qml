import QtQuick
import Velmora

// The focusable card under every poster and channel tile: it grows while focused and draws a ring (and in
// TV mode a glow) around its content.
Item {
    id: card

    default property alias content: body.data
    property real radius: 0
    property bool autofocus: false
    // A function run on a pointer long press and on the remote's context-menu, info and yellow keys.
    property var longPress: null
    // OK acts on its release, and OK held until the keyboard repeats it runs longPress instead: so a held key
    // neither opens the item nor goes on pressing in the page the item opens.
    property bool holdSelect: false
    property bool selectDown: false
    property bool selectHeld: false
    readonly property bool focused: activeFocus

    property var colors: Theme.palette
    // The colour the content fills the face with: the ring keeps its contrast against it (an accent fill
    // gets a ring that is not the accent).
    property color fill: "transparent"
    property bool tv: TvScope.tv

    signal tapped()

    readonly property real ringWidth: ViewKit.cardRingWidth(tv)

    activeFocusOnTab: true
    z: focused ? 1 : 0
    implicitWidth: (body.children.length > 0 ? body.children[0].implicitWidth : 0) + 2 * ringWidth
    implicitHeight: (body.children.length > 0 ? body.children[0].implicitHeight : 0) + 2 * ringWidth

    scale: ViewKit.cardScale(tv, focused)
    Behavior on scale { NumberAnimation { duration: ViewKit.cardFadeMs } }

    BoxShadow {
        anchors.fill: parent
        anchors.margins: -extent
        boxRadius: card.radius + 3
        blur: ViewKit.cardGlowBlur
        spread: ViewKit.cardGlowSpread
        color: ViewKit.cardGlow(card.colors, true, true)
        opacity: card.tv && card.focused ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: ViewKit.cardFadeMs } }
    }

    FocusRing {
        anchors.fill: parent
        radius: card.radius + 3
        border.width: card.ringWidth
        band: ViewKit.ringAround(card.colors, card.tv, card.focused, card.fill)
        face: card.fill
        colors: card.colors
        fadeMs: ViewKit.cardFadeMs
    }

    Item {
        id: body
        anchors.fill: parent
        anchors.margins: card.ringWidth
        clip: true
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        pressAndHoldInterval: 500
        // A click moves the focus to what it selects: Back from the page it opens returns there.
        onClicked: {
            if (card.activeFocusOnTab)
                card.forceActiveFocus(Qt.MouseFocusReason)
            card.tapped()
        }
        onPressAndHold: (mouse) => {
            if (card.longPress)
                card.longPress()
            else
                mouse.accepted = false
        }
    }

    Keys.onPressed: (event) => {
        // The remote's menu keys open a tile's item menu, as a long press does.
        if (card.longPress && RemoteKeys.isLongPress(event.key)) {
            if (!event.isAutoRepeat) {
                card.longPress()
                event.accepted = true
            }
            return
        }
        if (card.activeFocus && RemoteKeys.isActivation(event.key)) {
            event.accepted = true
            if (card.holdSelect && card.longPress) {
                if (!event.isAutoRepeat) {
                    card.selectDown = true
                    card.selectHeld = false
                } else if (card.selectDown && !card.selectHeld) {
                    card.selectHeld = true
                    card.longPress()
                }
                return
            }
            if (!event.isAutoRepeat)
                card.tapped()
        }
    }
    Keys.onReleased: (event) => {
        if (!card.holdSelect || !RemoteKeys.isActivation(event.key) || event.isAutoRepeat)
            return
        event.accepted = true
        const tap = card.selectDown && !card.selectHeld
        card.selectDown = false
        card.selectHeld = false
        if (tap)
            card.tapped()
    }
    onActiveFocusChanged: if (!activeFocus) { selectDown = false; selectHeld = false }

    Component.onCompleted: if (autofocus) FormKit.claimFocus(card)
}
