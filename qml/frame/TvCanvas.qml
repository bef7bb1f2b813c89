import QtQuick
import QtQuick.Window
import Velmora

// The outermost frame of every screen. In TV mode it lays its content out at a fixed logical width (with the
// window's aspect ratio) and stretches the result over the window; it publishes the screen the views see to
// TvMetrics. Arrow keys no view used move the focus to the nearest focusable item in their direction.
Item {
    id: canvas

    // TV mode is on.
    property bool tv: false
    // The logical width in layout units (the "tvWidth" setting).
    property real logicalWidth: 1280
    // The "uiScale" setting: everything on screen, text first, is drawn that much larger.
    property real textScale: 1
    default property alias content: frame.data

    readonly property var metrics: TvMetrics.compute(tv, logicalWidth, width, height, Screen.devicePixelRatio, textScale)

    onMetricsChanged: TvMetrics.publish(metrics)
    Component.onCompleted: TvMetrics.publish(metrics)

    // Sheets lay themselves over everything in here (objectName "tvFrame"), so that they scale with the screen.
    Item {
        id: frame
        objectName: "tvFrame"
        width: canvas.metrics.width
        height: canvas.metrics.height
        transformOrigin: Item.TopLeft
        scale: canvas.metrics.scale
    }

    Keys.onPressed: (event) => {
        if (DirectionalFocus.handleKey(canvas.Window.activeFocusItem, event.key))
            event.accepted = true
    }
}
