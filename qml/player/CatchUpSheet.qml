import QtQuick
import Velmora

// The catch-up sheet of the full-screen player: the channel's past and running programmes from the guide,
// newest first. Choosing one closes the sheet and replaces the player with its archive playback.
PlayerSheet {
    id: sheet

    required property PlayerScreenModel player
    readonly property var rows: sheet.player?.catchUpRows ?? []

    title: sheet.player?.catchUpTitle ?? ""
    maxWidth: 640
    heightShare: 0.8
    initialFocus: rows.length > 0 ? list : info
    contentHeight: rows.length > 0 ? rows.length * 64 : info.implicitHeight

    onClosed: sheet.player.sheetClosed()
    onVisibleChanged: if (visible) list.currentIndex = 0

    // Without programmes: one information row.
    Column {
        id: info
        objectName: "catchUpEmpty"
        width: parent.width
        spacing: 6
        visible: sheet.rows.length === 0
        activeFocusOnTab: visible

        Text {
            width: parent.width
            text: qsTranslate("Velmora", "No past programmes in the guide yet")
            wrapMode: Text.Wrap
            color: Theme.palette.text
            font.pixelSize: 16
        }
        Text {
            width: parent.width
            text: qsTranslate("Velmora", "The TV guide has to be loaded, and the provider has to keep an archive for this channel.")
            wrapMode: Text.Wrap
            color: Theme.palette.muted
            font.pixelSize: 13
        }
    }

    ListView {
        id: list
        objectName: "catchUpList"
        anchors.fill: parent
        visible: sheet.rows.length > 0
        clip: true
        model: sheet.rows
        activeFocusOnTab: visible
        keyNavigationEnabled: true
        highlightMoveDuration: 0

        delegate: Rectangle {
            id: row
            required property int index
            required property var modelData

            width: ListView.view.width
            height: 64
            radius: 8
            color: "transparent"
            border.width: row.ListView.isCurrentItem && row.ListView.view.activeFocus ? 2 : 0
            border.color: Theme.palette.accent

            Icon {
                x: 8
                anchors.verticalCenter: parent.verticalCenter
                name: row.modelData.running ? "replay" : "history"
                color: Theme.palette.text
            }
            Column {
                x: 44
                width: parent.width - 52
                anchors.verticalCenter: parent.verticalCenter
                Text {
                    width: parent.width
                    text: row.modelData.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: Theme.palette.text
                    font.pixelSize: 16
                }
                Text {
                    width: parent.width
                    text: row.modelData.times
                    textFormat: Text.PlainText
                    color: Theme.palette.muted
                    font.pixelSize: 13
                }
            }
        }

        Keys.onPressed: (event) => {
            if (RemoteKeys.isActivation(event.key)) {
                if (!event.isAutoRepeat)
                    sheet.choose(list.currentIndex)
                event.accepted = true
            }
        }
    }

    // A click chooses the row under it.
    MouseArea {
        anchors.fill: list
        enabled: list.visible
        onClicked: (mouse) => {
            const row = list.indexAt(mouse.x + list.contentX, mouse.y + list.contentY)
            if (row >= 0)
                sheet.choose(row)
        }
    }

    function choose(row) {
        sheet.close()
        sheet.player.catchUpChosen(row)
    }
}
