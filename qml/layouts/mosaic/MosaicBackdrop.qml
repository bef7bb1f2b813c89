pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// The mosaic layout's page background: eight vertical green bands with hard edges, under a transparent page.
Item {
    id: backdrop
    objectName: "MosaicBackdrop"
    Repeater {
        model: ShellBars.bands(backdrop.width)
        Rectangle {
            required property var modelData
            objectName: "mosaicBand"
            x: modelData.x
            width: modelData.width
            height: backdrop.height
            color: modelData.color
        }
    }
}
