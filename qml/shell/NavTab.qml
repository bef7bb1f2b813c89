import QtQuick
import Velmora

// One tab button of the navigation bars: plain, pill or square, with an optional icon before the label.
Item {
    id: tab

    property string label
    property string icon: ""
    property bool selected: false
    property bool pill: false
    property bool square: false
    property var colors: Theme.palette
    property bool tv: TvScope.tv
    readonly property bool focused: activeFocus

    // onTap
    signal tapped()

    readonly property real radius: square ? 0 : (pill ? 40 : 10)
    readonly property color fill: square ? (selected ? colors.text : colors.surface)
                                  : pill ? (selected ? colors.text : "transparent")
                                  : (selected ? colors.surfaceHi : "transparent")
    readonly property color foreground: square ? (selected ? colors.bg : colors.text)
                                        : pill ? (selected ? colors.bg : Qt.rgba(colors.text.r, colors.text.g, colors.text.b, 0.8))
                                        : (selected ? colors.text : colors.muted)
    readonly property real padH: pill && !square ? 18 : 14
    readonly property real padV: square ? 12 : 8

    implicitWidth: content.implicitWidth + 2 * padH
    implicitHeight: content.implicitHeight + 2 * padV
    activeFocusOnTab: true

    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.checkable: true
    Accessible.checked: selected
    Accessible.onPressAction: tab.tapped()

    // The tab's face and its focus ring in one.
    FocusRing {
        anchors.fill: parent
        radius: tab.radius
        color: tab.fill
        border.width: 3
        band: ViewKit.ringAround(tab.colors, tab.tv, tab.focused, tab.fill)
        face: tab.fill
        colors: tab.colors
        Behavior on color { ColorAnimation { duration: 100 } }
    }

    Row {
        id: content
        anchors.centerIn: parent
        spacing: 6
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            visible: tab.icon !== ""
            name: tab.icon
            size: 20
            color: tab.foreground
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: tab.label
            textFormat: Text.PlainText
            color: tab.foreground
            font.pixelSize: 16
            font.weight: tab.selected ? 700 : 600
        }
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: tab.tapped()
    }

    Keys.onPressed: (event) => {
        if (RemoteKeys.isActivation(event.key)) {
            if (!event.isAutoRepeat)
                tab.tapped()
            event.accepted = true
        }
    }
}
