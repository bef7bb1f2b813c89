import QtQuick
import Velmora

// The channel picker of the full-screen player: a filter field over the queue's channels, the current one
// near the top and focused while the filter is empty. Choosing a row closes the sheet and zaps there.
PlayerSheet {
    id: sheet

    required property PlayerScreenModel player

    maxWidth: 560
    heightShare: 0.85
    initialFocus: list

    onClosed: {
        field.text = ""
        sheet.player.sheetClosed()
    }

    // A click chooses the channel under it.
    MouseArea {
        anchors.fill: list
        onClicked: (mouse) => {
            const row = list.indexAt(mouse.x + list.contentX, mouse.y + list.contentY)
            if (row >= 0)
                sheet.choose(sheet.player.picker.positionAt(row))
        }
    }

    function choose(position) {
        sheet.close()
        sheet.player.channelChosen(position)
    }

    // The list starts with the current channel near the top, as far as the list can scroll.
    onVisibleChanged: if (visible) {
        list.forceLayout()
        list.currentIndex = Math.max(0, sheet.player.picker.currentRow)
        list.contentY = Math.min(sheet.player.picker.initialOffset, Math.max(0, list.contentHeight - list.height))
    }

    TvTextField {
        id: field
        objectName: "pickerField"
        width: parent.width
        hint: qsTranslate("Velmora", "Channel name or number")
        icon: "search"
        onChanged: (text) => {
            sheet.player.picker.filter = text
            list.currentIndex = 0
            list.contentY = 0
        }
        Keys.onDownPressed: (event) => { list.forceActiveFocus(); event.accepted = true }
    }

    ListView {
        id: list
        objectName: "pickerList"
        anchors.top: field.bottom
        anchors.topMargin: 12
        width: parent.width
        height: parent.height - field.height - 12
        clip: true
        model: sheet.player?.picker ?? null
        activeFocusOnTab: true
        keyNavigationEnabled: true
        highlightFollowsCurrentItem: true
        highlightMoveDuration: 0

        delegate: Rectangle {
            id: row
            required property int index
            required property int number
            required property string name
            required property bool offline
            required property bool current
            required property int position

            width: ListView.view.width
            height: 56
            radius: 8
            color: row.current ? Qt.rgba(1, 1, 1, 0.12) : "transparent"
            border.width: row.ListView.isCurrentItem && row.ListView.view.activeFocus ? 2 : 0
            border.color: Theme.palette.accent

            Text {
                x: 8
                width: 40
                anchors.verticalCenter: parent.verticalCenter
                text: row.number
                color: Theme.palette.text
                font.pixelSize: 16
                font.weight: Font.Bold
            }
            Column {
                x: 56
                width: parent.width - 64
                anchors.verticalCenter: parent.verticalCenter
                Text {
                    width: parent.width
                    text: row.name
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: Theme.palette.text
                    font.pixelSize: 16
                }
                Text {
                    visible: row.offline
                    text: qsTranslate("Velmora", "Offline at the last check")
                    color: Theme.palette.muted
                    font.pixelSize: 12
                }
            }
        }

        Keys.onPressed: (event) => {
            if (RemoteKeys.isActivation(event.key) && list.currentItem) {
                if (!event.isAutoRepeat)
                    sheet.choose(sheet.player.picker.positionAt(list.currentIndex))
                event.accepted = true
            } else if (event.key === Qt.Key_Up && list.currentIndex === 0) {
                field.forceActiveFocus()
                event.accepted = true
            }
        }
    }
}
