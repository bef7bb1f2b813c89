import QtQuick
import QtQuick.Controls.Basic as Basic
import Velmora

// Every slider of the program. Left and right change the value; up and down move the focus to the control
// above or below instead of being swallowed (TvSliderKeys), and a held key moves it once.
Basic.Slider {
    id: slider

    property real min: 0
    property real max: 1
    // Number of steps between min and max; 0 for a continuous slider.
    property int divisions: 0
    // Shown above the thumb while the slider is used or has the focus.
    property string label
    property color activeColor: Theme.palette.accent

    // onChanged: the new value, after every move by the user.
    signal changed(real value)

    from: min
    to: max
    stepSize: TvSliderKeys.keyStep(min, max, divisions)
    snapMode: divisions > 0 ? Basic.Slider.SnapAlways : Basic.Slider.NoSnap
    activeFocusOnTab: true
    focusPolicy: Qt.StrongFocus
    implicitWidth: 240
    implicitHeight: 40

    onMoved: changed(TvSliderKeys.snap(value, min, max, divisions))

    Keys.onPressed: (event) => {
        switch (TvSliderKeys.keyDown(event.key, event.isAutoRepeat)) {
        case TvSliderKeys.MoveUp:
            DirectionalFocus.move(slider, DirectionalFocus.Up)
            event.accepted = true
            break
        case TvSliderKeys.MoveDown:
            DirectionalFocus.move(slider, DirectionalFocus.Down)
            event.accepted = true
            break
        case TvSliderKeys.Swallow:
            event.accepted = true
            break
        default:
            break
        }
    }

    background: Item {
        x: slider.leftPadding
        width: slider.availableWidth
        height: slider.height
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            height: 4
            radius: 2
            color: Theme.palette.wash(0.16)
            Rectangle {
                width: slider.visualPosition * parent.width
                height: parent.height
                radius: 2
                color: slider.activeColor
            }
        }
        // The focus ring, as on every focusable control.
        FocusRing {
            anchors.fill: parent
            anchors.margins: -4
            radius: 8
            border.width: ViewKit.surfaceRingWidth
            band: ViewKit.ringAround(Theme.palette, TvScope.tv, slider.activeFocus, "transparent")
            fadeMs: 0
        }
    }

    handle: Rectangle {
        x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
        y: slider.topPadding + slider.availableHeight / 2 - height / 2
        width: 20
        height: 20
        radius: 10
        color: slider.activeColor
        border.width: slider.activeFocus ? 3 : 0
        border.color: Theme.palette.text

        Rectangle {
            objectName: "valueLabel"
            visible: slider.label !== "" && (slider.pressed || slider.activeFocus)
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.top
            anchors.bottomMargin: 8
            width: bubble.implicitWidth + 16
            height: bubble.implicitHeight + 8
            radius: height / 2
            color: slider.activeColor
            Text {
                id: bubble
                anchors.centerIn: parent
                text: slider.label
                textFormat: Text.PlainText
                color: Theme.palette.onAccent
                font.pixelSize: 13
                font.weight: Font.DemiBold
            }
        }
    }
}
