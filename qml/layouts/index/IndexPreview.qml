pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// The index's preview panel for the selected line: an art box, a kicker and up to three titles with their
// sub-lines, or a line saying why there is nothing.
Column {
    id: preview

    // LayoutHomeData.indexPanel(label)
    property var panel: ({})

    readonly property var items: preview.panel.items ?? []

    Item {
        width: parent.width
        height: width * 7 / 16
        GradientBox {
            anchors.fill: parent
            fromTopRight: true
            from: "#FF3A1D9E"
            to: Theme.palette.surfaceHi
        }
        NetImage {
            anchors.fill: parent
            visible: (preview.panel.poster ?? "") !== ""
            url: preview.panel.poster ?? ""
            fit: Image.PreserveAspectCrop
            cacheWidth: 520
        }
        Icon {
            anchors.centerIn: parent
            visible: (preview.panel.poster ?? "") === ""
            name: preview.panel.icon ?? "play_arrow"
            size: 56
            color: Theme.palette.accent
        }
    }
    Item { width: 1; height: 12 }
    Eyebrow {
        objectName: "indexKicker"
        width: parent.width
        text: preview.panel.kicker ?? ""
        color: Theme.palette.accent
    }
    Item { width: 1; height: 6 }
    Text {
        objectName: "indexEmpty"
        visible: preview.items.length === 0
        width: parent.width
        text: !preview.panel.empty ? "" : preview.panel.emptyTranslated ? qsTranslate("Velmora", preview.panel.empty) : preview.panel.empty
        color: Theme.palette.muted
        font.pixelSize: 18
        wrapMode: Text.Wrap
    }
    Repeater {
        model: preview.items
        delegate: Item {
            id: entry
            required property var modelData
            width: preview.width
            height: entryText.implicitHeight + 17
            Rectangle {
                width: parent.width
                height: 1
                color: Theme.palette.line
            }
            Column {
                id: entryText
                y: 9
                width: parent.width
                Text {
                    width: parent.width
                    text: entry.modelData.name
                    textFormat: Text.PlainText
                    color: Theme.palette.text
                    font.pixelSize: 20
                    font.weight: 700
                    elide: Text.ElideRight
                }
                Text {
                    width: parent.width
                    text: entry.modelData.sub
                    textFormat: Text.PlainText
                    color: Theme.palette.muted
                    font.pixelSize: 15
                    elide: Text.ElideRight
                }
            }
        }
    }
}
