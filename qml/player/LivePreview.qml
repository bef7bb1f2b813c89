import QtQuick
import Velmora

// A tile or panel that turns into a small live picture: what it holds shows underneath, and alone until the
// channel plays; about `delay` ms after the channel is wanted, its own small player opens it and the video
// fades in over the content. LivePreviewState decides when it may play.
Item {
    id: preview

    // The channel (a media item value).
    property var item
    property bool audible: false
    // "cover" fills the view, "contain" shows the whole picture.
    property string fit: "cover"
    property int delay: 600
    default property alias content: below.data

    readonly property bool playing: previewState.playing
    readonly property bool failed: previewState.failed

    Item {
        id: below
        anchors.fill: parent
    }

    LivePreviewState {
        id: previewState
        objectName: "livePreviewState"
        anchors.fill: parent
        item: preview.item
        audible: preview.audible
        fit: preview.fit
        delay: preview.delay
    }

    VideoSurface {
        objectName: "previewVideo"
        anchors.fill: parent
        visible: previewState.engine !== null
        engine: previewState.engine
        opacity: previewState.playing ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 350 } }
    }
}
