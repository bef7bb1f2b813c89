pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as Basic
import Velmora

// The household PIN keypad in a modal dialog: title, hint, four dots, the error line and a keypad of
// digits, Cancel and Delete, for a mouse, a keyboard and a remote. The entry holds the digits and the check;
// PinDialogs opens this dialog and hands out the answer.
Basic.Popup {
    id: dialog

    required property PinEntry entry
    readonly property var colors: Theme.palette

    modal: true
    dim: true
    focus: true
    closePolicy: Basic.Popup.CloseOnEscape | Basic.Popup.CloseOnPressOutside
    anchors.centerIn: parent
    scale: TvMetrics.scale
    padding: 28

    background: Rectangle {
        color: dialog.colors.surface
        radius: 24
        border.width: 1
        border.color: dialog.colors.line
    }

    contentItem: FocusScope {
        id: body
        implicitWidth: Math.max(column.implicitWidth, 264)
        implicitHeight: column.implicitHeight

        function focusedKey() {
            for (let i = 0; i < pad.count; ++i)
                if (pad.itemAt(i) && pad.itemAt(i).activeFocus)
                    return i
            return -1
        }

        Keys.onPressed: (event) => {
            if (dialog.entry.handleKey(event.key, event.text, event.isAutoRepeat)) {
                event.accepted = true
                return
            }
            const from = focusedKey()
            if (RemoteKeys.isArrow(event.key)) {
                const to = dialog.entry.neighbour(from < 0 ? 0 : from, event.key)
                if (to >= 0)
                    pad.itemAt(to).forceActiveFocus()
                event.accepted = true
            }
        }

        Column {
            id: column
            width: parent.width
            spacing: 14

            Text {
                objectName: "title"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: dialog.entry.title
                textFormat: Text.PlainText
                color: dialog.colors.text
                font.pixelSize: 22
                font.weight: Font.Bold
            }
            Text {
                objectName: "hint"
                width: parent.width
                visible: dialog.entry.hasHint
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: dialog.entry.hint
                textFormat: Text.PlainText
                color: dialog.colors.muted
                font.pixelSize: 14
            }
            Row {
                objectName: "dots"
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 16
                topPadding: 6
                Accessible.role: Accessible.Indicator
                Accessible.name: dialog.entry.progressLabel
                Repeater {
                    model: 4
                    delegate: Rectangle {
                        required property int index
                        readonly property bool filled: index < dialog.entry.count
                        width: 16
                        height: 16
                        radius: 8
                        color: filled ? dialog.colors.accent : "transparent"
                        border.width: filled ? 0 : 2
                        border.color: dialog.colors.muted
                    }
                }
            }
            // The error line keeps its height without an error, so the keypad never moves.
            Text {
                objectName: "error"
                width: parent.width
                height: 20
                horizontalAlignment: Text.AlignHCenter
                text: dialog.entry.error
                textFormat: Text.PlainText
                color: dialog.colors.accent2
                font.pixelSize: 14
                font.weight: Font.DemiBold
                elide: Text.ElideRight
            }
            Grid {
                anchors.horizontalCenter: parent.horizontalCenter
                columns: 3
                spacing: 12

                Repeater {
                    id: pad
                    model: dialog.entry.keys
                    delegate: FocusSurface {
                        id: key
                        required property int index
                        required property var modelData
                        objectName: "key-" + (modelData.kind === "digit" ? modelData.text : modelData.kind)
                        width: 80
                        height: 60
                        radius: 16
                        label: modelData.label
                        colors: dialog.colors
                        onTapped: dialog.entry.press(index)

                        Rectangle {
                            anchors.fill: parent
                            radius: ViewKit.surfaceClipRadius(key.radius)
                            color: key.modelData.kind === "digit" ? dialog.colors.surfaceHi : dialog.colors.wash(0.06)
                            Text {
                                anchors.centerIn: parent
                                visible: key.modelData.kind === "digit"
                                text: key.modelData.text
                                color: dialog.colors.text
                                font.pixelSize: 26
                                font.weight: Font.DemiBold
                            }
                            Icon {
                                anchors.centerIn: parent
                                visible: key.modelData.kind !== "digit"
                                name: key.modelData.icon
                                size: 24
                                color: dialog.colors.muted
                            }
                        }
                    }
                }
            }
        }
    }

    onOpened: pad.itemAt(0).forceActiveFocus()
    onClosed: entry.closeDialog()

    Connections {
        target: dialog.entry
        function onFinished() { dialog.close() }
    }
}
