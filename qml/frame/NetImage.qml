import QtQuick
import Velmora

// The network image view: loads an http(s) address through the image cache, decoded at `cacheWidth`; draws
// nothing while it loads and the fallback (if any) when the address cannot load or the image fails.
Item {
    id: net

    property string url
    property int fit: Image.PreserveAspectCrop
    property Component fallback: null
    property int cacheWidth: 0

    readonly property string source: NetImages.source(url, cacheWidth)
    readonly property bool failed: source === "" || image.status === Image.Error
    readonly property bool ready: image.status === Image.Ready

    Image {
        id: image
        anchors.fill: parent
        source: net.source
        asynchronous: true
        // The provider keeps its own bounded memory cache.
        cache: false
        fillMode: net.fit
        clip: net.fit === Image.PreserveAspectCrop
        smooth: true
        visible: status === Image.Ready
    }

    Loader {
        anchors.fill: parent
        active: net.failed && net.fallback !== null
        sourceComponent: net.fallback
    }
}
