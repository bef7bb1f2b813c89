import QtQuick
import Velmora

// The right pane of the channel-first view: the focused channel playing muted after a short delay over its
// logo, with what is on now and next; for a film or series its poster, rating and plot. Its buttons open the
// item and add it to or remove it from My list.
Item {
    id: pane
    objectName: "previewPane"

    // A media item value (invalid: the pane stays empty).
    required property var item
    property ShortGuides guides: null

    readonly property bool live: item && item.valid && item.isLive
    readonly property bool hasPoster: item && item.valid && item.hasPoster && item.poster !== ""
    readonly property var now: live && guides && guides.revision >= 0 ? guides.now(item) : ({})
    readonly property var next: live && guides && guides.revision >= 0 ? guides.upcoming(item) : []
    readonly property bool hasNow: now.title !== undefined && now.title !== ""
    readonly property string facts: {
        if (!item || !item.valid || live)
            return ""
        const parts = []
        if (item.rating !== "" && item.rating !== "0")
            parts.push("★ " + item.rating)
        if (item.plot !== "")
            parts.push(item.plot)
        return parts.join("\n\n")
    }

    visible: item && item.valid

    Column {
        id: column
        anchors.fill: parent
        anchors.margins: 16
        spacing: 12

        Rectangle {
            id: picture
            objectName: "previewPicture"
            width: parent.width
            height: width * 9 / 16
            radius: 12
            clip: true
            color: Theme.palette.bg

            // A diagonal wash from the top left.
            Rectangle {
                anchors.centerIn: parent
                width: Math.hypot(parent.width, parent.height)
                height: width
                rotation: -45
                gradient: Gradient {
                    GradientStop { position: 0; color: Theme.palette.surfaceHi }
                    GradientStop { position: 1; color: Theme.palette.bg }
                }
            }

            LivePreview {
                objectName: "controlLivePreview"
                anchors.fill: parent
                visible: pane.live
                item: pane.live ? pane.item : null
                audible: false
                fit: "cover"
                delay: 600

                NetImage {
                    anchors.fill: parent
                    anchors.margins: 18
                    visible: pane.live && pane.hasPoster
                    url: pane.live && pane.hasPoster ? pane.item.poster : ""
                    fit: Image.PreserveAspectFit
                    cacheWidth: 520
                }
            }

            NetImage {
                anchors.fill: parent
                visible: !pane.live && pane.hasPoster
                url: !pane.live && pane.hasPoster ? pane.item.poster : ""
                fit: Image.PreserveAspectCrop
                cacheWidth: 520
            }

            Rectangle {
                x: 10
                y: 10
                visible: pane.live
                width: badge.implicitWidth + 14
                height: badge.implicitHeight + 6
                radius: 4
                color: "#E5484D"
                Text {
                    id: badge
                    anchors.centerIn: parent
                    text: qsTranslate("Velmora", "LIVE")
                    color: "white"
                    font.pixelSize: 11
                    font.weight: Font.Black
                    font.capitalization: Font.AllUppercase
                    font.letterSpacing: 1.0
                }
            }
        }

        Text {
            id: name
            objectName: "previewName"
            width: parent.width
            text: pane.item && pane.item.valid ? pane.item.name : ""
            textFormat: Text.PlainText
            color: Theme.palette.text
            font.pixelSize: 22
            font.weight: Font.Black
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }

        Item {
            id: middle
            width: parent.width
            height: Math.max(0, column.height - picture.height - name.height - buttons.height - 3 * column.spacing)
            clip: true

            // Live: what is on now at the top, the next three at the bottom.
            Column {
                width: parent.width
                visible: pane.live && pane.hasNow
                spacing: 6
                Text {
                    text: pane.hasNow ? pane.now.range : ""
                    color: Theme.palette.accent
                    font.pixelSize: 14
                    font.weight: Font.Bold
                }
                Text {
                    objectName: "previewNow"
                    width: parent.width
                    text: pane.hasNow ? pane.now.title : ""
                    textFormat: Text.PlainText
                    color: Theme.palette.text
                    font.pixelSize: 16
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
                ProgressLine {
                    width: parent.width
                    value: pane.hasNow ? pane.now.progress : 0
                }
            }
            Column {
                anchors.bottom: parent.bottom
                width: parent.width
                visible: pane.live
                spacing: 4
                Repeater {
                    model: pane.next
                    delegate: Row {
                        id: nextRow
                        required property var modelData
                        width: parent ? parent.width : 0
                        spacing: 10
                        Text {
                            text: nextRow.modelData.time
                            color: Theme.palette.muted
                            font.pixelSize: 13
                        }
                        Text {
                            width: nextRow.width - x
                            text: nextRow.modelData.title
                            textFormat: Text.PlainText
                            color: Theme.palette.text
                            font.pixelSize: 13
                            elide: Text.ElideRight
                            maximumLineCount: 1
                        }
                    }
                }
            }
            Text {
                objectName: "previewNoGuide"
                width: parent.width
                visible: pane.live && !pane.hasNow && pane.next.length === 0
                text: pane.now.pending ? "" : qsTranslate("Velmora", "No guide data for this channel.")
                color: Theme.palette.muted
                font.pixelSize: 14
                wrapMode: Text.Wrap
            }
            // Films and series: rating and plot, faded where they overflow.
            Text {
                objectName: "previewFacts"
                width: parent.width
                height: parent.height
                visible: !pane.live
                text: pane.facts
                textFormat: Text.PlainText
                color: Theme.palette.muted
                font.pixelSize: 14
                lineHeight: 1.2
                wrapMode: Text.Wrap
            }
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 36
                visible: !pane.live
                gradient: Gradient {
                    GradientStop { position: 0; color: "transparent" }
                    GradientStop { position: 1; color: Theme.palette.bg }
                }
            }
        }

        Row {
            id: buttons
            spacing: 10
            ActionButton {
                objectName: "previewOpen"
                primary: true
                text: !pane.item || !pane.item.valid ? ""
                      : pane.item.isLive ? qsTranslate("Velmora", "Watch")
                      : pane.item.kind === "series" ? qsTranslate("Velmora", "Episodes")
                      : qsTranslate("Velmora", "Play")
                onClicked: Router.open(pane.item)
            }
            FocusSurface {
                id: heart
                objectName: "previewFavorite"
                readonly property bool favorite: ShellData.revision >= 0 && ShellData.isFavorite(pane.item)
                radius: height / 2
                label: qsTranslate("Velmora", "My list")
                implicitWidth: 48 + 2 * ringWidth
                implicitHeight: 48 + 2 * ringWidth
                onTapped: ShellData.toggleFavorite(pane.item)
                Rectangle {
                    anchors.fill: parent
                    radius: height / 2
                    color: Theme.palette.surfaceHi
                    Icon {
                        anchors.centerIn: parent
                        name: heart.favorite ? "favorite" : "favorite_border"
                        size: 22
                        color: heart.favorite ? Theme.palette.accent2 : Theme.palette.text
                    }
                }
            }
        }
    }
}
