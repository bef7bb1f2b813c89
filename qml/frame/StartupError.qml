pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Velmora

// The screen shown instead of the program when start-up failed. English only, in a plain dark look of its
// own: none of the program's theme may be needed to show it.
Rectangle {
    id: screen

    property StartupErrorController controller

    readonly property color background: "#141218"
    readonly property color onSurface: "#E6E0E9"
    readonly property color onSurfaceVariant: "#CAC4D0"
    readonly property color primary: "#D0BCFF"
    readonly property color primaryText: "#381E72"
    readonly property color outline: "#938F99"
    readonly property color boxColor: "#211F26"
    readonly property color errorColor: "#F2B8B5"

    color: background

    Flickable {
        id: scroller
        anchors.fill: parent
        anchors.margins: 24
        contentWidth: width
        contentHeight: column.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: column
            width: Math.min(560, scroller.width)
            x: (scroller.width - width) / 2
            spacing: 16

            Icon {
                name: "error"
                size: 48
                color: screen.errorColor
            }

            Text {
                width: column.width
                text: "Velmora couldn't start"
                textFormat: Text.PlainText
                color: screen.onSurface
                font.pixelSize: 24
                font.weight: Font.ExtraBold
                wrapMode: Text.Wrap
            }

            Text {
                width: column.width
                text: "Something went wrong while the app was opening. The details are below; copy them if you need to send them in."
                textFormat: Text.PlainText
                color: screen.onSurfaceVariant
                font.pixelSize: 14
                lineHeight: 1.3
                wrapMode: Text.Wrap
            }

            Rectangle {
                width: column.width
                height: details.implicitHeight + 24
                radius: 8
                color: screen.boxColor
                border.width: 1
                border.color: Qt.rgba(1, 1, 1, 0.08)

                TextEdit {
                    id: details
                    objectName: "details"
                    x: 12
                    y: 12
                    width: parent.width - 24
                    text: screen.controller ? screen.controller.details : ""
                    textFormat: TextEdit.PlainText
                    readOnly: true
                    selectByMouse: true
                    selectByKeyboard: true
                    wrapMode: TextEdit.Wrap
                    color: screen.onSurface
                    selectionColor: Qt.rgba(0.82, 0.74, 1, 0.35)
                    selectedTextColor: screen.onSurface
                    font.family: "monospace"
                    font.pixelSize: 12
                }
            }

            Flow {
                width: column.width
                spacing: 8

                ErrorButton {
                    objectName: "retry"
                    text: "Try again"
                    filled: true
                    focus: true
                    onClicked: screen.controller.retry()
                }
                ErrorButton {
                    objectName: "copy"
                    text: "Copy details"
                    onClicked: screen.controller.copyDetails()
                }
                ErrorButton {
                    objectName: "clear"
                    text: "Clear saved data and try again"
                    onClicked: screen.controller.clearAndRetry()
                }
            }
        }
    }

    component ErrorButton: Button {
        id: button
        property bool filled: false

        enabled: screen.controller !== null && !screen.controller.busy
        implicitHeight: 40
        leftPadding: 24
        rightPadding: 24
        font.pixelSize: 14
        font.weight: Font.Medium
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()

        contentItem: Text {
            text: button.text
            font: button.font
            textFormat: Text.PlainText
            color: button.filled ? screen.primaryText : screen.primary
            opacity: button.enabled ? 1 : 0.5
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        background: Rectangle {
            radius: height / 2
            color: button.filled ? screen.primary : "transparent"
            opacity: button.enabled ? 1 : 0.5
            border.width: button.filled ? 0 : 1
            border.color: screen.outline
            Rectangle {
                anchors.fill: parent
                radius: parent.radius
                color: button.filled ? screen.primaryText : screen.primary
                opacity: button.down ? 0.12 : button.hovered ? 0.08 : 0
            }
            Rectangle {
                anchors.fill: parent
                anchors.margins: -3
                radius: height / 2
                color: "transparent"
                border.width: 2
                border.color: screen.onSurface
                visible: button.visualFocus
            }
        }
    }
}
