pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Velmora

// A pop-up list of choices under its opener, each with a place for a check mark; chosen with arrows and
// Enter, left with Back. `rows` holds maps with "label" and "checked".
Popup {
    id: menu

    property var rows: []
    // onChosen: the index of the chosen row.
    signal chosen(int row)

    modal: true
    focus: true
    padding: 6
    width: 220
    height: Math.min(list.contentHeight + 12, 360)

    background: Rectangle {
        radius: 12
        color: Theme.palette.surface
        border.width: 1
        border.color: Theme.palette.line
    }

    onOpened: {
        const checked = menu.rows.findIndex(r => r.checked)
        list.currentIndex = Math.max(0, checked)
        list.forceActiveFocus()
    }

    ListView {
        id: list
        objectName: "menuList"
        anchors.fill: parent
        clip: true
        model: menu.rows
        keyNavigationEnabled: true
        highlightMoveDuration: 0

        delegate: Rectangle {
            id: row
            required property var modelData
            required property int index
            objectName: "menuRow" + index
            width: ListView.view.width
            height: 40
            radius: 8
            color: ListView.isCurrentItem && list.activeFocus ? Theme.palette.wash(0.12) : "transparent"
            border.width: ListView.isCurrentItem && list.activeFocus ? 2 : 0
            border.color: Theme.palette.accent

            Row {
                anchors.verticalCenter: parent.verticalCenter
                x: 10
                spacing: 10
                Icon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "check"
                    size: 18
                    color: Theme.palette.accent
                    opacity: row.modelData.checked ? 1 : 0
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    width: row.width - 48
                    text: row.modelData.label
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: Theme.palette.text
                    font.pixelSize: 15
                }
            }
            MouseArea {
                anchors.fill: parent
                onClicked: menu.choose(row.index)
            }
        }

        Keys.onPressed: (event) => {
            if (RemoteKeys.isActivation(event.key)) {
                event.accepted = true
                if (!event.isAutoRepeat)
                    menu.choose(list.currentIndex)
            } else if (event.key === Qt.Key_Escape || RemoteKeys.logical(event.key) === RemoteKeys.Back) {
                event.accepted = true
                menu.close()
            }
        }
    }

    function choose(row) {
        menu.close()
        menu.chosen(row)
    }
}
