import QtQuick
import QtQuick.Window
import Velmora

// The layer above every screen that shows the banner of a reminder that came due: the programme, when it
// starts and on which channel, with "Watch" (opens the channel) and a close button. While the banner is up it
// holds the focus; when it goes, the focus returns to where it was.
Item {
    id: host
    objectName: "reminderHost"

    ReminderHostModel {
        id: model
        objectName: "reminderHostModel"
        app: AppState
        onChanged: host.follow()
    }

    // The focus moves once the banner is laid out and shown.
    Timer {
        id: focusLater
        interval: 0
        onTriggered: if (model.up) watchButton.forceActiveFocus()
    }
    property bool wasUp: false

    // The focus moves to the banner when it rises and back when it goes.
    function follow() {
        if (model.up && !wasUp) {
            wasUp = true
            FocusKeeper.remember(banner)
            focusLater.restart()
        } else if (!model.up && wasUp) {
            wasUp = false
            FocusKeeper.restore(banner)
        }
    }

    TvSafe {
        anchors.fill: parent
        visible: model.up

        FocusScope {
            id: banner
            objectName: "reminderBanner"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: parent.top
            anchors.topMargin: 16
            width: Math.min(560, parent.width - 32)
            height: row.implicitHeight + 28

            BoxShadow {
                anchors.fill: parent
                anchors.margins: -extent
                boxRadius: 16
                blur: 24
                color: "#80000000"
            }
            Rectangle {
                anchors.fill: parent
                radius: 16
                color: Theme.palette.surfaceHi
                border.width: 2
                border.color: Theme.palette.accent
            }
            MouseArea { anchors.fill: parent }

            Row {
                id: row
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 32
                spacing: 12

                Icon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "notifications_active"
                    size: 28
                    color: Theme.palette.accent
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    width: row.width - 28 - watchButton.width - closeButton.width - 3 * row.spacing
                    spacing: 2
                    Text {
                        objectName: "reminderTitle"
                        width: parent.width
                        text: model.title
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        color: Theme.palette.text
                        font.pixelSize: 17
                        font.weight: Font.Bold
                    }
                    Text {
                        objectName: "reminderDetail"
                        width: parent.width
                        text: model.detail
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        color: Theme.palette.muted
                        font.pixelSize: 14
                    }
                }
                ActionButton {
                    id: watchButton
                    objectName: "reminderWatch"
                    anchors.verticalCenter: parent.verticalCenter
                    primary: true
                    text: qsTranslate("Velmora", "Watch")
                    // The channel opens over everything: no sheet or dialog stays above it.
                    onClicked: {
                        FocusKeeper.dismissOthers(banner)
                        model.watch()
                    }
                    KeyNavigation.right: closeButton
                }
                FocusSurface {
                    id: closeButton
                    objectName: "reminderClose"
                    anchors.verticalCenter: parent.verticalCenter
                    radius: 22
                    label: qsTranslate("Velmora", "Dismiss")
                    implicitWidth: 44 + 2 * ringWidth
                    implicitHeight: 44 + 2 * ringWidth
                    onTapped: model.dismiss()
                    KeyNavigation.left: watchButton
                    Icon {
                        anchors.centerIn: parent
                        name: "close"
                        size: 22
                        color: Theme.palette.muted
                    }
                }
            }

            // Back (and Escape) put the banner away like its close button.
            Keys.onPressed: (event) => {
                if (event.key === Qt.Key_Escape || RemoteKeys.logical(event.key) === RemoteKeys.Back) {
                    model.dismiss()
                    event.accepted = true
                }
            }
        }
    }
}
