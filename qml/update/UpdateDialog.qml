import QtQuick
import QtQuick.Controls.Basic as Basic
import Velmora

// Offers a newer release: its notes as plain text, then the download's progress and the install. A click
// outside does not close it; Back, Escape, "Later" and "Close" do, and closing stops a running download.
ModalDialog {
    id: dialog

    readonly property string phase: updateModel.phase

    title: updateModel.title
    closeOnOutside: false
    panelWidth: 520
    initialFocus: updateNow

    // Shows the release the checker found.
    function show(checker: UpdateChecker) {
        updateModel.showFound(checker)
        dialog.open()
        dialog.focusPhase()
    }

    function focusPhase() {
        if (!dialog.visible)
            return
        if (dialog.phase === "ready")
            updateNow.forceActiveFocus()
        else if (dialog.phase === "downloading")
            cancelDownload.forceActiveFocus()
        else if (dialog.phase === "failed")
            failedClose.forceActiveFocus()
        else if (dialog.phase === "unsupported")
            unsupportedClose.forceActiveFocus()
        else
            dialog.forceActiveFocus()
    }

    onPhaseChanged: dialog.focusPhase()
    onVisibleChanged: {
        if (!visible)
            updateModel.closed()
    }

    UpdateDialogModel {
        id: updateModel
        objectName: "updateDialogModel"
        settings: SettingsState
        onCloseRequested: dialog.close()
    }

    // ---- ready
    Text {
        objectName: "updateReadyText"
        width: parent.width
        visible: dialog.phase === "ready"
        text: updateModel.readyText
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: Theme.palette.text
        font.pixelSize: 15
    }
    Column {
        objectName: "updateNotes"
        width: parent.width
        visible: dialog.phase === "ready" && updateModel.notes !== ""
        spacing: 4
        Text {
            text: qsTranslate("Velmora", "What's new")
            textFormat: Text.PlainText
            color: Theme.palette.text
            font.pixelSize: 15
            font.weight: 800
        }
        Basic.ScrollView {
            width: parent.width
            height: Math.min(220, notesText.implicitHeight)
            Text {
                id: notesText
                objectName: "updateNotesText"
                width: dialog.panelWidth - 48
                text: updateModel.notes
                // Release notes come from the web site: never rendered as markup.
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.palette.muted
                font.pointSize: 13
                lineHeight: 1.35
            }
        }
    }

    // ---- downloading
    Column {
        objectName: "updateDownloading"
        width: parent.width
        visible: dialog.phase === "downloading"
        spacing: 12
        Text {
            width: parent.width
            text: updateModel.downloadingText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.palette.text
            font.pixelSize: 15
        }
        Column {
            width: parent.width
            spacing: 6
            Rectangle {
                objectName: "updateProgressTrack"
                width: parent.width
                height: 4
                radius: 2
                color: Theme.palette.line
                clip: true
                Rectangle {
                    objectName: "updateProgressFill"
                    visible: updateModel.fraction >= 0
                    width: parent.width * Math.max(0, updateModel.fraction)
                    height: parent.height
                    radius: 2
                    color: Theme.palette.accent
                }
                RefreshBar {
                    objectName: "updateProgressMoving"
                    width: parent.width
                    height: parent.height
                    visible: updateModel.fraction < 0
                }
            }
            Text {
                objectName: "updateProgressText"
                text: updateModel.progressText
                textFormat: Text.PlainText
                color: Theme.palette.muted
                font.pointSize: 12
            }
        }
    }

    // ---- installing
    Row {
        objectName: "updateInstalling"
        visible: dialog.phase === "installing"
        spacing: 16
        Spinner {
            size: 22
            stroke: 3
        }
        Text {
            width: dialog.panelWidth - 48 - 22 - 16
            anchors.verticalCenter: parent.verticalCenter
            text: updateModel.installingText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.palette.text
            font.pixelSize: 15
        }
    }

    // ---- failed
    Text {
        objectName: "updateFailedText"
        width: parent.width
        visible: dialog.phase === "failed"
        text: updateModel.failedText
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: Theme.palette.text
        font.pixelSize: 15
    }

    // ---- unsupported
    Text {
        width: parent.width
        visible: dialog.phase === "unsupported"
        text: qsTranslate("Velmora", "This version of Velmora is updated by whatever installed it (the web page itself, or the App Store / TestFlight on Apple devices), not from inside the app.")
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: Theme.palette.text
        font.pixelSize: 15
    }

    actions: [
        FlatButton {
            id: later
            objectName: "updateLater"
            visible: dialog.phase === "ready"
            KeyNavigation.right: updateNow
            text: qsTranslate("Velmora", "Later")
            onClicked: dialog.close()
        },
        ActionButton {
            id: updateNow
            objectName: "updateNow"
            visible: dialog.phase === "ready"
            KeyNavigation.left: later
            primary: true
            text: qsTranslate("Velmora", "Update now")
            onClicked: updateModel.go()
        },
        FlatButton {
            id: cancelDownload
            objectName: "updateCancel"
            visible: dialog.phase === "downloading"
            text: qsTranslate("Velmora", "Cancel")
            onClicked: updateModel.cancel()
        },
        FlatButton {
            id: failedClose
            objectName: "updateFailedClose"
            visible: dialog.phase === "failed"
            KeyNavigation.right: tryAgain
            text: qsTranslate("Velmora", "Close")
            onClicked: dialog.close()
        },
        ActionButton {
            id: tryAgain
            objectName: "updateTryAgain"
            visible: dialog.phase === "failed"
            KeyNavigation.left: failedClose
            primary: true
            text: qsTranslate("Velmora", "Try again")
            onClicked: updateModel.go()
        },
        ActionButton {
            id: unsupportedClose
            objectName: "updateUnsupportedClose"
            visible: dialog.phase === "unsupported"
            primary: true
            text: qsTranslate("Velmora", "Close")
            onClicked: dialog.close()
        }
    ]
}
